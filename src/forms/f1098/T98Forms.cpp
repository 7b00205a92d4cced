/*
 * Builds the 1098's form description and the rules of its returns, and registers the windows of
 * all four 1098 forms. T98Desc starts from the family frame in T98Parts, points its records at
 * T98Rules, and adds the apartment's owner button, the box panels and the cooperative panel.
 * T98Filing, T98Reports and T98Printing then hang their parts on it. Both descriptions are built
 * once, on first call, into function-local statics, so the pointer T98Desc keeps to T98Rules stays
 * valid. The rules' state hook shows, hides and enables the owner button placed here.
 */
#include "forms/f1098/T98Forms.h"

#include "forms/f1098/FmT98.h"
#include "forms/f1098/FmT98C.h"
#include "forms/f1098/FmT98E.h"
#include "forms/f1098/FmT98T.h"
#include "forms/f1098/T98CForms.h"
#include "forms/f1098/T98EForms.h"
#include "forms/f1098/T98Filing.h"
#include "forms/f1098/T98Printing.h"
#include "forms/f1098/T98Parts.h"
#include "forms/f1098/T98RecordRules.h"
#include "forms/f1098/T98Reports.h"
#include "forms/f1098/T98TForms.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "platform/db/Table.h"

namespace T98Forms {

using namespace FormParts;

// Starts from the shared recipient rules and replaces only the members set below; every other
// member keeps its RecipientRules value.
const entry::RecordRulesDesc& T98Rules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = &T98RecordRules::AfterInsert;
        r.save = &T98RecordRules::Save;
        // The cooperative's checks come before the TIN's.
        r.check = &T98RecordRules::Check;
        r.checkPlace = entry::RecordRulesDesc::kBeforeTIN;
        r.afterPost = &T98RecordRules::Remembered;
        // A cooperative's next owner lives at the same street, when the address is carried at all.
        r.carriedWithAddress = &T98RecordRules::Cooperative;
        // Each calculated column gives a name, a type and a size. The integer and currency columns
        // take size 0, and the strings take a length: 32 for Ownership and 26 for each description
        // line.
        r.calculated = {{"DaysOccupied", db::FieldType::Integer, 0},
                        {"Ownership", db::FieldType::String, 32},
                        {"Description1", db::FieldType::String, 26},
                        {"Description2", db::FieldType::String, 26},
                        {"Description3", db::FieldType::String, 26},
                        {"Description4", db::FieldType::String, 26},
                        {"MIP", db::FieldType::Currency, 0}};
        r.calc = &T98RecordRules::Calc;
        // The apartment's add-owner button works while the window browses a table it may change.
        r.onStateChange = [](TEntryWindow& window, int state) {
            // Control finds nothing when the window has no sbNewOwner, and the hook then does
            // nothing. The button shows only while the form's table is active and modifiable, and
            // it is enabled only when state is also 1. A read-only table hides it; a modifiable
            // one in any other state shows it disabled.
            if (QWidget* button = window.Control(QStringLiteral("sbNewOwner"))) {
                const bool modifiable = window.txForm().Active() && window.txForm().CanModify();
                button->setVisible(modifiable);
                button->setEnabled(modifiable && state == 1);
            }
        };
        return r;
    }();
    return rules;
}

const entry::FormDesc& T98Desc()
{
    static const entry::FormDesc desc = [] {
        // The payer in the left column; boxes 1 to 4 in two columns right of
        // it, the cooperative's shares, period and percentage and the three
        // apportioned amounts below them; the title at the right.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 366, 40, 56};
        // The two box columns and the right column abut: c1 + w = 450 = c2, and c2 + w = 600 =
        // right.
        const int c1 = 300, c2 = 450, right = 600, w = 150;
        // The OMB rectangle has box 1's row and height in the second column, so it sits beside box
        // 1. Three title lines are more than two, so Frame applies FourLineTitle.
        entry::FormDesc d = T98Parts::Frame(T98Parts::Form::F1098, c, QRect(c2, 26, w, 80), right, 150,
                                            {S("Mortgage"), S("Interest"), S("Statement")});
        d.records = &T98Rules();

        // The apartment box holds the button that starts another owner of it.
        for (Box& box : d.boxes)
            if (box.panel == QLatin1String("pnApartment")) {
                // Frame's pnApartment box gets the sbNewOwner button that onStateChange looks up.
                // The button takes the top at (20, 14) and the box's first entry moves down to (2,
                // 34), so the box must already hold an entry.
                Entry button = Edit(S("sbNewOwner"), {}, Kind::Button, 0, QRect(20, 14, 18, 18));
                button.checkCaption = S("+");
                button.hint = S("Add an additional owner to this apartment|");
                box.entries.front().place = QRect(2, 34, 36, 18);
                box.entries.push_back(button);
            }

        // Line k of box 4 sits at 12 + 20 * (k - 1): 12, 32, 52 and 72 for k = 1 to 4. Each is 18
        // high inside the 96-high box and 294 wide inside its 300.
        const auto desc = [](int k) {
            return Edit(S("edDesc%1").arg(k), S("Desc%1").arg(k), Kind::Text, entry::UpperCase,
                        QRect(3, 12 + 20 * (k - 1), 294, 18));
        };
        Entry from = Edit(S("edFrom"), S("OwnedFrom"), Kind::Date, entry::WhatsThis, QRect(30, 17, 80, 18));
        Entry to = Edit(S("edTo"), S("OwnedTo"), Kind::Date, entry::WhatsThis, QRect(130, 17, 78, 18));
        const auto label = [](const char* control, const char* text, QRect place) {
            Entry e = Edit(S(control), {}, Kind::Static, 0, place);
            e.checkCaption = S(text);
            return e;
        };
        Entry shares = Edit(S("edShares"), S("TotalShares"), Kind::Text);
        // One digit place, six optional ones, then an optional part made of a dot and up to four
        // more.
        shares.picture = S("#[#][#][#][#][#][#][.[#][#][#][#]]");
        Entry mnt = Edit(S("edMnt"), S("MntPaidPct"), Kind::Integer);
        mnt.picture = S("#[#][#]");

        // The rows stack without gaps: box 1 at 26 to 106, boxes 2 and 3 at 106 to 162, and box 4
        // at 162 to 258, 2 * w wide. Shares, period and %Mnt take 258 to 298 at 45 + 210 + 45 =
        // 300, and the three apportioned boxes take 298 to 352 at 100 each.
        const std::vector<Box> boxes = {
            MakeBox("pnMortgageInterest", S("1 Mortgage interest received\nfrom payer(s)/borrower(s)"),
                    QRect(c1, 26, w, 80), {Edit(S("edInterest"), S("Interest"))}),
            MakeBox("pnPointsPaid", S("2 Points paid on purchase of\nprincipal residence"), QRect(c1, 106, w, 56),
                    {Edit(S("edPointsPaid"), S("PointsPaid"))}),
            MakeBox("pnRefund", S("3 Refund of overpaid\ninterest"), QRect(c2, 106, w, 56),
                    {Edit(S("edRefund"), S("Refund"))}),
            MakeBox("pnDescription", S("4"), QRect(c1, 162, 2 * w, 96), {desc(1), desc(2), desc(3), desc(4)}),
            MakeBox("pnSharesOwned", S("Shares"), QRect(c1, 258, 45, 40), {shares}),
            MakeBox("pnPeriodOccupied", S("Period of occupancy"), QRect(c1 + 45, 258, 210, 40),
                    {label("Label3", "From", QRect(4, 20, 26, 14)), from, label("Label2", "To", QRect(114, 20, 16, 14)),
                     to}),
            MakeBox("pnMaintenancePercent", S("%Mnt"), QRect(c1 + 255, 258, 45, 40), {mnt}),
            MakeBox("pnRETax", S("RE Taxes\n(Apportioned)"), QRect(c1, 298, 100, 54), {Edit(S("edRETax"), S("RETax"))}),
            MakeBox("pnAmortization", S("Amortization\n(Apportioned)"), QRect(c1 + 100, 298, 100, 54),
                    {Edit(S("edAmortization"), S("Amortization"))}),
            MakeBox("pnCapitalReserve", S("Capital Reserve\n(Apportioned)"), QRect(c1 + 200, 298, 100, 54),
                    {Edit(S("edCapitalReserve"), S("CapitalReserve"))}),
        };
        // Appended after Frame's payee boxes, which the apartment loop above has already searched.
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // The cooperative's yearly totals from the client's 1098 setup, in
        // the right column under the window's state; a click opens that setup.
        Box coop = MakeBox("pnCoopInformation", S("Cooperative"), QRect(right + 4, 262, 142, 100), {},
                           entry::NoCaptionClick);
        // Each row gives the edit's control, its label's text, and the client column the edit
        // shows.
        const char* const coopTotals[][3] = {{"lbCoopShares", "Shares:", "T98TotalShares"},
                                             {"lbCoopAmortization", "Amort:", "T98Amortization"},
                                             {"lbCoopRETaxes", "R/E Taxes:", "T98RealEstateTaxes"},
                                             {"lbCoopCapital", "Capital:", "T98CapitalReserve"},
                                             {"lbCoopInterest", "Interest:", "T98MortgageInterest"}};
        // Appended, so it follows the memo and telephone clicks Frame set; the loop adds one click
        // for each total's edit, and all of them open the 1098 setup page.
        d.clientClicks.push_back({S("pnCoopInformation"), entry::ClientPage::Setup1098});
        for (int k = 0; k < 5; ++k) {
            // Rows sit 17 apart starting at 14, so the fifth (k = 4) starts at 82 and ends at 98,
            // inside the 100-high panel; each label sits 2 lower than its edit.
            const int top = 14 + 17 * k;
            coop.entries.push_back(label("", coopTotals[k][1], QRect(4, top + 2, 52, 14)));
            coop.entries.push_back(Edit(S(coopTotals[k][0]), S(coopTotals[k][2]), Kind::ClientText, 0,
                                        QRect(56, top, 82, 16)));
            d.clientClicks.push_back({S(coopTotals[k][0]), entry::ClientPage::Setup1098});
        }
        d.boxes.push_back(coop);
        d.frameData.dateRanges = {{S("edFrom"), T98RecordRules::TaxYearStart(), T98RecordRules::TaxYearEnd()},
                                  {S("edTo"), T98RecordRules::TaxYearStart(), T98RecordRules::TaxYearEnd()}};
        // An additional owner of the apartment starts from the selected return's address, shares, period and lines.
        d.carriedColumns = {S("Foreign"),    S("Street"),    S("Street2"),       S("Street3"),     S("Apartment"),
                            S("City"),       S("State"),     S("Zip"),           S("ZipExt"),      S("DeliveryPoint"),
                            S("TotalShares"), S("OwnedFrom"), S("OwnedTo"),      S("MntPaidPct"),  S("Desc1"),
                            S("Desc2"),      S("Desc3"),     S("Desc4")};

        d.totalsPanel = S("pnRecipientName");
        d.totalsColumns = {S("Interest"), S("PointsPaid"), S("Refund"), S("RETax"), S("Amortization"),
                           S("CapitalReserve")};
        d.amountColumns = {S("Interest"), S("PointsPaid")};
        // The Negative rule covers the same six columns listed as totals, while only Interest and
        // PointsPaid are amount columns.
        d.verify.rules = {{entry::VerifyRule::Account},
                          {entry::VerifyRule::Negative,
                           {S("Interest"), S("PointsPaid"), S("Refund"), S("RETax"), S("Amortization"),
                            S("CapitalReserve")}}};
        // These run last and write into the finished d; T98Filing sets the e-file, IRSTAX and text
        // imports, roll forward and return files.
        T98Filing::Describe(d);
        d.controlReport = T98Reports::ControlReport();
        d.registers = T98Reports::Register();
        T98Printing::Describe(d);
        return d;
    }();
    return desc;
}

// Calling each Desc here builds it if it is not yet built. For the 1098 the factory creates
// TqlT98, the className its Constants row gives.
void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(T98Desc(), [] { return new TqlT98; });
    EntryWindowRegistry::Instance().Register(T98CDesc(), [] { return new TqlT98C; });
    EntryWindowRegistry::Instance().Register(T98EDesc(), [] { return new TqlT98E; });
    EntryWindowRegistry::Instance().Register(T98TDesc(), [] { return new TqlT98T; });
}

}  // namespace T98Forms
