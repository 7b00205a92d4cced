#include "forms/property/SForms.h"

#include "forms/property/PropertyParts.h"
#include "forms/property/SFiling.h"
#include "forms/property/SPrinting.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace PropertyForms {

using namespace FormParts;

namespace {

bool NoDate(const db::Field& date) { return date.IsNull() || !date.AsDate().isValid() || date.AsDate() == rtl::ZeroDate(); }

// A new return is closed on the day the last one saved was, the first of the
// window on the first day of the tax year.
entry::Values FirstClosingDate(const db::Table& row, const db::Table*)
{
    if (!NoDate(row.FieldByName(QStringLiteral("Closing"))))
        return {};
    return {{QStringLiteral("Closing"), PropertyParts::FirstDayOfYear()}};
}

entry::Values LastClosingDate(const db::Table& row, const db::Table*)
{
    const db::Field& closing = row.FieldByName(QStringLiteral("Closing"));
    if (NoDate(closing))
        return {};
    return {{QStringLiteral("Closing"), closing.AsDate()}};
}

// The button that starts another transferor stands only on a table that
// takes returns, and works only while no return is being edited.
void ShowTransferorButton(TEntryWindow& window, int state)
{
    QWidget* button = window.Control(QStringLiteral("sbNewTransferor"));
    if (!button)
        return;
    const bool modify = window.txForm().CanModify();
    button->setVisible(modify);
    button->setEnabled(modify && state == 1);
}

entry::FrameDesc SFrame()
{
    // Box 1 is asked of every return, a correction's too, before its taxpayer id.
    entry::FrameDesc f = PropertyParts::DatedPayeeFrame(S("muMainOrderByTransferorName"), S("Transferor's Name"), 20,
                                                        {S("edClosing"), S("Closing"), S("Date of closing"), 1052});
    // The filer's block: 10 points for three or four lines, 8 for five;
    // two lines keep the size it has, at first its design size.
    f.payer.memoPoints = {0, 0, 0, 10, 10, 8};
    f.payer.designPoints = 8;
    return f;
}

}  // namespace

QString AdditionalTransferorRefusal(bool browsing, int returns, bool isVoid)
{
    if (!browsing)
        return S("You must be in \"Browse\" mode!");
    if (returns <= 0)
        return S("There are no 1099-S returns recorded.");
    if (isVoid)
        return S("The selected 1099-S has been marked VOID!");
    return {};
}

const entry::RecordRulesDesc& SRules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = FirstClosingDate;
        r.afterPost = LastClosingDate;
        r.onStateChange = ShowTransferorButton;
        return r;
    }();
    return rules;
}

const entry::FormDesc& SDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 14;
        d.className = S("TqlS");
        d.designCaption = S("1099-S");
        d.formName = S("1099-S");
        d.typeOfReturn = S("S");
        d.passwordColumn = S("PasswordS");
        d.titleLines = {S("Proceeds From"), S("Real Estate"), S("Transactions")};
        d.ombCaption = S("OMB No. 1545-0997");
        d.formLabel = S("1099-S");
        d.clientSize = QSize(742, 375);
        d.firstBox = S("edClosing");
        d.recipientNoun = S("transferor");
        d.records = &SRules();
        d.frameData = SFrame();

        // The transferor in the left column; boxes 1 and 2 one below the
        // other beside the filer, the description, box 4 and box 5 beside the
        // transferor; the title column at the right.
        const LeftColumn c{26, 130, 168, 222, 276, 314, 352, 38, 54};
        const int c1 = 300, c2 = 440, w = 140, h = 52;
        d.boxes = PropertyParts::PayeeBoxes(c, S("TRANSFEROR'S ID No."), S("TRANSFEROR'S name"));
        for (Box& box : d.boxes)
            if (box.panel == QLatin1String("pnAccount"))
                box.caption = S("Account or escrow number");

        const int box4Top = 240, box5Top = 294;
        const auto line = [w](const char* control, const char* column, int top) {
            return Upper(S(control), S(column), QRect(3, top, 2 * w - 34, 18));
        };
        Entry newTransferor = Edit(S("sbNewTransferor"), QString(), Kind::Button, 0, QRect(2 * w - 28, 16, 24, 24));
        newTransferor.hint = S("Add an additional transferor to this transaction|");
        const std::vector<Box> boxes = {
            MakeBox("pnBox1", S("1 Date of closing"), QRect(c1, 26, w, h), {Edit("edClosing", "Closing", Kind::Date)}),
            Amount("pnBox2", "2 Gross proceeds", QRect(c1, 26 + h, w, h), "edGross", "Gross"),
            MakeBox("pnBox3", S("3 Address or legal description"), QRect(c1, c.idTop, 2 * w, box4Top - c.idTop),
                    {line("edDescription1", "Description1", 16), line("edDescription2", "Description2", 38),
                     line("edDescription3", "Description3", 60), line("edDescription4", "Description4", 82),
                     newTransferor}),
            MakeBox("pnBox4", S("4 Transferor received or will receive property or\nservices as part of the consideration"),
                    QRect(c1, box4Top, 2 * w, box5Top - box4Top),
                    {Edit("chReceive", "Receive", Kind::Check, 0, QRect(2 * w - 26, 30, 18, 18))},
                    entry::Releasable | entry::FocusFill),
            Amount("pnBox5", "5 Buyer's part of real\nestate tax", QRect(c1, box5Top, w, c.emailTop - box5Top), "edTax",
                   "Tax"),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // The area of the paper form without an entry: beside box 5.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c2, box5Top, w, c.emailTop - box5Top)));
        // The title has three lines: the right column below it moves down by one.
        d.frame = PropertyParts::PayeeFramePlaces(
            c, QRect(c2, 26, w, 2 * h),
            {S("FILER'S name, street address, city, state, ZIP code, and telephone number"),
             S("Click here to edit FILER information|"), S("FILER'S Federal ID Number")},
            12);
        d.menus = PropertyParts::PayeeMenus(S("muMainOrderByTransferorName"), S("Transferor Name"));
        d.clientClicks = PropertyParts::PayeeClicks();
        // The next transferor of a transaction starts with its closing, its property and its account.
        d.carriedColumns = {S("Closing"), S("Description1"), S("Description2"), S("Description3"), S("Description4"),
                            S("Account")};
        d.hiddenInPrint = {S("sbNewTransferor")};
        // Box 5 of the 1096 is box 2; no tax is withheld.
        d.amountColumns = {S("Gross")};
        d.federalColumn = {};
        SFiling::Describe(d);
        SPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace PropertyForms
