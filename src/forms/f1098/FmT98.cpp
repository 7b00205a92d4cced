/*
 * Runs the 1098 entry window. The constructor binds the File menu's Share Apartment and Apportion
 * items and the sbNewOwner button, rechecks both items' enabled state each time the File menu is
 * about to show, and hooks a hint onto the first description line. FormPayerPanel enables the
 * cooperative boxes only for a cooperative client, and ApportionEnabled depends on one of those
 * boxes, so apportioning is open only to cooperatives. Apportioning spreads the client row's four
 * cooperative totals over every return by that return's share factor, editing and posting each row
 * in turn.
 */
#include "forms/f1098/FmT98.h"
#include "platform/rtl/Text.h"

#include "controls/EventHook.h"

#include "forms/f1098/T98Forms.h"
#include "forms/f1098/T98RecordRules.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"
#include "foundation/MainWindowLink.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TqlT98* qlT98 = nullptr;

namespace {

// Caption of every refusal message that sbNewOwnerClick shows.
const QString kAddOwnerCaption = S("Unable to add an additional owner...");
const QString kApportionQuestion =
    S("You are requesting that\r\n\r\nMortgage Interest Received\r\nAmortization\r\nReal Estate Taxes, and\r\n"
      "Capital Reserve Fund\r\n\r\nbe apportioned among all shareholders in this cooperative.");

// A cooperative of this many returns or more is told in the balloon that the apportionment runs.
constexpr int kApportionBalloonThreshold = 200;

// The cooperative's boxes, enabled only for a cooperative client.
const char* const kCoopControls[] = {"edFrom", "edTo", "edShares", "edMnt", "pnPeriodOccupied", "pnSharesOwned",
                                     "pnMaintenancePercent"};

}  // namespace

TqlT98::TqlT98(QWidget* parent) : TEntryWindow(T98Forms::T98Desc(), parent)
{
    setObjectName(QStringLiteral("qlT98"));
    qlT98 = this;
    // Each menu handler retests the condition that enables its item, so a triggered item does
    // nothing once that condition no longer holds.
    BindMenu(S("muMainFileShareApartment"), [this] {
        if (AddOwnerEnabled())
            sbNewOwnerClick();
    });
    if (QAction* item = MenuAction(S("muMainFileShareApartment")))
        item->setToolTip(S("Add an additional owner to the selected apartment"));
    BindMenu(S("muMainFileApportion"), [this] {
        if (ApportionEnabled())
            muMainFileApportionClick();
    });
    // The button goes straight to sbNewOwnerClick, without AddOwnerEnabled; that method's own
    // checks refuse with a message instead.
    if (auto* button = qobject_cast<QToolButton*>(Control(S("sbNewOwner"))))
        connect(button, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbNewOwnerClick(); }));
    for (QMenu* menu : Menus())
        if (menu->objectName() == QLatin1String("muMainFile"))
            connect(menu, &QMenu::aboutToShow, this, [this] { ui::Guard([this] { UpdateOwnMenus(); }); });
    // The first description line is where a mortgage insurance premium goes: the message pane says so.
    if (QWidget* desc1 = Control(S("edDesc1"))) {
        // Builds an event handler that writes the given text to the main window's message pane;
        // focus out passes an empty string, which clears the hint.
        const auto say = [](const QString& text) {
            return [text](QEvent*) {
                Main::Window().SetMessageText(text);
                return false;
            };
        };
        new EventHook(desc1, QEvent::FocusIn, say(S("For MIP, enter MIP amount on this line")));
        new EventHook(desc1, QEvent::FocusOut, say(QString()));
    }
    // Sets the cooperative boxes and the apartment colours once at construction.
    FormPayerPanel();
}

TqlT98::~TqlT98()
{
    if (qlT98 == this)
        qlT98 = nullptr;
}

// True only while the returns table is open, in browse state, holds at least one return and can be
// modified, and no import, bulk update or report is under way.
bool TqlT98::AddOwnerEnabled()
{
    db::Table& table = txForm();
    return table.Active() && table.State() == db::dsBrowse && !ImportBusy && !BulkUpdateBusy && !ReportBusy &&
           table.RecordCount() > 0 && table.CanModify();
}

// Adds to AddOwnerEnabled: not a corrections client, a client TaxYear equal to the last four
// characters of Main::kYearTag, and an enabled edFrom, which FormPayerPanel enables only for a
// cooperative.
bool TqlT98::ApportionEnabled()
{
    QWidget* from = Control(S("edFrom"));
    return AddOwnerEnabled() && !CorrectionsClient() &&
           ClientRow().FieldByName(S("TaxYear")).AsString() == QString::fromLatin1(Main::kYearTag).right(4) && from &&
           from->isEnabled();
}

void TqlT98::UpdateOwnMenus()
{
    if (QAction* item = MenuAction(S("muMainFileShareApartment")))
        item->setEnabled(AddOwnerEnabled());
    if (QAction* item = MenuAction(S("muMainFileApportion")))
        item->setEnabled(ApportionEnabled());
}

void TqlT98::FormPayerPanel()
{
    // Does nothing while QLDM is null, leaving the controls as they stand.
    if (!QLDM)
        return;
    const db::Table* client = &ClientRow();
    const bool cooperative = T98RecordRules::Cooperative(client);
    for (const char* name : kCoopControls)
        if (QWidget* control = Control(QLatin1String(name)))
            control->setEnabled(cooperative);
    // An apartment the client does not report shows so.
    const bool suppressed = client->FieldByName(S("T98SuppressApartment")).AsBoolean();
    const QColor color = suppressed ? QColor(Qt::lightGray) : QColor(Qt::white);
    if (TTaxPanel* box = Panel(S("pnApartment")))
        box->SetColor(color);
    if (QWidget* edit = Control(S("edApartment"))) {
        // The edit fills itself: it takes the box's colour too.
        QPalette palette = edit->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
            palette.setColor(role, color);
        edit->setPalette(palette);
        // The tooltip is cleared once the apartment is no longer suppressed.
        edit->setToolTip(suppressed ? S("Apartment will not be printed or reported|") : QString());
    }
}

// Computes the effective shares total over the returns table, passing summary through. The total
// is written only when a scratch table is given, into its TotalShares.
void TqlT98::FormTotals(bool summary, db::Table* scratch)
{
    const double shares = T98RecordRules::EffectiveSharesTotal(txForm(), summary);
    if (scratch)
        scratch->FieldByName(S("TotalShares")).SetAsFloat(shares);
}

// The checks run in order, and the first failure shows its reason under kAddOwnerCaption and
// stops: not browsing, no returns, a null or zero TotalShares on the current return, or a void
// return. Only when all of them pass does the status line prompt for the owner and
// NewReturnCarrying run.
void TqlT98::sbNewOwnerClick()
{
    db::Table& table = txForm();
    const auto refuse = [](const char* reason) {
        Vexa::MessageBoxText(S(reason), kAddOwnerCaption, 1, 0, 3);
    };
    if (table.State() != db::dsBrowse)
        return refuse("You must be in \"Browse\" mode!");
    if (table.RecordCount() == 0)
        return refuse("There are no 1098s recorded.");
    const db::Field& shares = table.FieldByName(S("TotalShares"));
    if (shares.IsNull() || shares.AsFloat() == 0)
        return refuse("No shares have been allocated to the selected 1098.");
    if (table.FieldByName(S("Void")).AsBoolean())
        return refuse("The selected 1098 has been marked VOID!");
    Main::Window().ShowMessage(S("Additional Owner"), S("Enter additional owner information"));
    NewReturnCarrying();
}

void TqlT98::muMainFileApportionClick()
{
    if (QWidget* tin = Control(S("edTIN")))
        tin->setFocus();
    if (!Vexa::ConfirmProceed(kApportionQuestion))
        return;
    db::Table& table = txForm();
    const db::Table& client = ClientRow();
    // The client row's four totals and its total shares are read once, before the loop, and reused
    // for every return.
    const auto total = [&client](const char* column) { return client.FieldByName(QLatin1String(column)).AsCurrency(); };
    const Currency interest = total("T98MortgageInterest");
    const Currency amortization = total("T98Amortization");
    const Currency reserve = total("T98CapitalReserve");
    const Currency taxes = total("T98RealEstateTaxes");
    const double clientShares = client.FieldByName(S("T98TotalShares")).AsFloat();
    Main::Window().ProgressMessage(S("Apportioning..."), windowTitle(), kApportionBalloonThreshold,
                                   int(table.RecordCount()));
    RunRowUpdate(
        [&] {
            // A null field counts as 0.0, so a return with no shares or maintenance percent still
            // gets a factor.
            const auto number = [&table](const char* column) {
                const db::Field& field = table.FieldByName(QLatin1String(column));
                return field.IsNull() ? 0.0 : field.AsFloat();
            };
            const int days = T98RecordRules::DaysOccupied(table.FieldByName(S("Void")).AsBoolean(),
                                                          table.FieldByName(S("OwnedFrom")).AsDate(),
                                                          table.FieldByName(S("OwnedTo")).AsDate());
            // One factor per return, from its shares, the client's total shares, its days occupied
            // and its maintenance percent, scales all four totals alike.
            const long double factor =
                T98RecordRules::CoopShareFactor(number("TotalShares"), clientShares, days, number("MntPaidPct"));
            table.Edit();
            table.FieldByName(S("Interest")).SetAsCurrency(T98RecordRules::Apportioned(factor, interest));
            table.FieldByName(S("Amortization")).SetAsCurrency(T98RecordRules::Apportioned(factor, amortization));
            table.FieldByName(S("CapitalReserve")).SetAsCurrency(T98RecordRules::Apportioned(factor, reserve));
            table.FieldByName(S("RETax")).SetAsCurrency(T98RecordRules::Apportioned(factor, taxes));
            table.Post();
            return true;
        },
        {}, table.IndexName());
    Main::Window().ShowMessage(QString(), QString());
    Vexa::InfoMessage(S("Apportionment complete."));
}
