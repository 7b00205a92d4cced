/*
 * Shows which tax forms one client has returns in, counted in the current-year and the prior-year
 * databases. Callers set the client name and the active client, then call ShowClientForms for the
 * listed client before showing the dialog. Picking a row enables Open. If the listed client is not
 * the active one, Open raises a message explaining how to switch clients; otherwise it accepts the
 * dialog with ChosenRow set to the index of the form type. The status message on the main window
 * is set while the list is prepared and when it is shown, and cleared when the dialog closes.
 */
#include "framework/clients/uActiveForms.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientActivity.h"
#include "framework/clients/ClientDelete.h"
#include "platform/ui/Guard.h"
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Glyphs of the client pane: the client on line, and a client that is not.
constexpr int kGlyphClient = 19;
constexpr int kGlyphNotSelected = 47;

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Zero counts show as "N/A" and any other count as its number: 0 gives "N/A", 3 gives "3".
QString CountText(int count) { return count == 0 ? QStringLiteral("N/A") : QString::number(count); }

void ShowMessage(const QString& title, const QString& text)
{
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(title, text);
}

}  // namespace

// The dialog stays on top of other windows. tbCYear and tbPYear are bound to the current-year and
// prior-year databases.
TfmActiveForms::TfmActiveForms(TQLDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), tbCYear(dm.ABSCYearDataBase),
      tbPYear(dm.ABSPYearDataBase), dm_(dm)
{
    setObjectName(QStringLiteral("fmActiveForms"));
    setWindowTitle(QStringLiteral("Active Forms List"));

    gsClientID = new TStatusPane(QStringLiteral("gsClientID"), this);
    gsClientID->SetCaption(QStringLiteral("CLIENT"));
    gsClientID->SetGlyph(kGlyphClient);
    // Clicking the client pane explains why the listed client is offline.
    gsClientID->OnClick = ui::Guarded([this] { gsClientIDClick(); });
    gsClientName = new TStatusPane(QStringLiteral("gsClientName"), this);

    ActivityList = new QTreeWidget(this);
    ActivityList->setObjectName(QStringLiteral("ActivityList"));
    ActivityList->setRootIsDecorated(false);
    ActivityList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ActivityList->setSelectionMode(QAbstractItemView::SingleSelection);
    ActivityList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ActivityList->setAllColumnsShowFocus(true);
    ActivityList->setHeaderLabels({QStringLiteral("TAX FORM"), Vexa::RightStr(QLatin1String(Main::kYearTag), 4),
                                   Vexa::RightStr(QLatin1String(Main::kPriorYearTag), 4)});
    // Column widths total 90 + 75 + 75 = 240, inside the 260 minimum width of the list.
    ActivityList->header()->resizeSection(0, 90);
    // The two counts share what is left, so the list needs no sideways scrolling.
    ActivityList->header()->resizeSection(1, 75);
    ActivityList->header()->resizeSection(2, 75);
    ActivityList->setMinimumSize(260, 240);

    bClose = new QPushButton(QStringLiteral("Close"), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bSelectForm = new QPushButton(QStringLiteral("Open"), this);
    bSelectForm->setObjectName(QStringLiteral("bSelectForm"));
    // Stays disabled until ActivityListSelectItem finds a form row.
    bSelectForm->setEnabled(false);

    auto* panes = new QHBoxLayout;
    panes->addWidget(gsClientID);
    panes->addWidget(gsClientName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bSelectForm);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addWidget(ActivityList, 1);
    layout->addLayout(buttons);

    // Both a selection change and a click rerun ActivityListSelectItem, which rebuilds the
    // selection state from scratch each time.
    connect(ActivityList, &QTreeWidget::itemSelectionChanged, this, ui::Guarded([this] { ActivityListSelectItem(); }));
    connect(ActivityList, &QTreeWidget::itemClicked, this,
            ui::Guarded([this](QTreeWidgetItem*, int) { ActivityListSelectItem(); }));
    connect(bSelectForm, &QPushButton::clicked, this, ui::Guarded([this](bool) { bSelectFormClick(); }));
    // Close rejects the dialog, and done then clears the status message.
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfmActiveForms::~TfmActiveForms()
{
    // The destructor closes the prior-year table, then the prior-year database if it is still
    // connected.
    tbPYear.Close();
    if (dm_.ABSPYearDataBase.Connected())
        dm_.ABSPYearDataBase.Close();
}

void TfmActiveForms::SetClientName(const QString& name)
{
    ClientName = name;
    gsClientName->SetCaption(name);
    // The hint is the name with a trailing "|", the same form used for the Open button's tooltip.
    gsClientName->SetHint(name + QLatin1Char('|'));
}

void TfmActiveForms::SetActiveClient(const QString& clientId) { ActiveClientId = clientId; }

void TfmActiveForms::ShowClientForms(const QString& clientId)
{
    // Last year's counts come from last year's file; without one they are 0.
    dm_.RollForwardTableBeforeOpen(tbPYear);
    // Uses ClientName, so SetClientName should run first.
    ShowMessage(QStringLiteral("Preparing Active Forms for ") + Quoted(clientId), ClientName);
    ListedClientId = clientId;
    // Example: active "A1" and listed "B2" set the not-selected glyph and the caption "B2 (NOT
    // SELECTED)". The matching branch sets only the caption and leaves the glyph as it was.
    if (ListedClientId != ActiveClientId) {
        gsClientID->SetGlyph(kGlyphNotSelected);
        gsClientID->SetCaption(clientId + QStringLiteral(" (NOT SELECTED)"));
    } else {
        gsClientID->SetCaption(clientId);
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    ActivityList->clear();
    // An Id that fails IsClientId lists nothing and ends up as "No activity".
    if (ClientDelete::IsClientId(clientId)) {
        for (const TFormTypeInfo& type : Main::FormTypes) {
            // Form types with an empty table prefix have no returns table and are skipped.
            if (!*type.TablePrefix)
                continue;
            const QString table = QLatin1String(type.TablePrefix) + clientId;
            const int prior = ClientActivity::CountReturns(tbPYear, table);
            const int current = ClientActivity::CountReturns(tbCYear, table);
            // A form is listed when either year has returns: current 0 and prior 4 shows "N/A" and
            // "4".
            if (current > 0 || prior > 0)
                new QTreeWidgetItem(ActivityList, {QLatin1String(type.Title), CountText(current), CountText(prior)});
        }
    }
    // Saved so that showEvent can report no activity; the placeholder row matches no form title,
    // so it can never be opened.
    NoActivity = ActivityList->topLevelItemCount() == 0;
    if (NoActivity)
        new QTreeWidgetItem(ActivityList, {QStringLiteral("No activity")});
}

void TfmActiveForms::ActivityListSelectItem()
{
    SelectedForm.clear();
    bSelectForm->setToolTip(QString());
    SelectedRow = -1;
    OpenError.clear();
    // The row is matched to a form type by its title text, and SelectedRow becomes that type's
    // index in Main::FormTypes.
    if (const QTreeWidgetItem* item = ActivityList->currentItem(); item && item->isSelected()) {
        for (int row = 0; row < Main::kFormTypeCount; ++row) {
            if (item->text(0) == QLatin1String(Main::FormTypes[row].Title)) {
                SelectedForm = item->text(0);
                bSelectForm->setToolTip(QStringLiteral("Open tax form ") + SelectedForm + QLatin1Char('|'));
                SelectedRow = row;
                break;
            }
        }
    }
    bSelectForm->setEnabled(!SelectedForm.isEmpty());
    // With no form picked, or with the listed client active, no error is built and SelectedRow is
    // kept.
    if (SelectedForm.isEmpty() || ActiveClientId == ListedClientId)
        return;
    // For an offline client the button stays enabled, but the row is dropped and the explanation
    // is stored for bSelectFormClick.
    SelectedRow = -1;
    OpenError = QStringLiteral("Unable to open tax form ") + SelectedForm + QStringLiteral(" for client ") +
                Quoted(ListedClientId) + QStringLiteral(".\r\n");
    const QString closeList = QStringLiteral("close the 'Active Forms List' window,\r\n");
    if (ActiveClientId.isEmpty()) {
        OpenError += QStringLiteral("To select ") + Quoted(ListedClientId) + QStringLiteral(", ") + closeList +
                     QStringLiteral("then click the 'Select' button");
    } else {
        OpenError += QStringLiteral("Client ") + Quoted(ActiveClientId) + QStringLiteral(" is currently active!") +
                     QStringLiteral("\r\n") + QStringLiteral("To release client ") + Quoted(ActiveClientId) +
                     QStringLiteral(", ") + closeList;
        // The step of closing tax forms is added only while the main window has entry windows
        // open.
        if (!Main::Window().EntryWindows().isEmpty())
            OpenError += QStringLiteral("close any open tax forms, ");
        OpenError += QStringLiteral(" then click the 'Release' button");
    }
}

void TfmActiveForms::bSelectFormClick()
{
    // A stored error is raised before ChosenRow is taken or the dialog accepted.
    if (!OpenError.isEmpty())
        Vexa::RaiseError(OpenError);
    ChosenRow = SelectedRow;
    accept();
}

void TfmActiveForms::gsClientIDClick()
{
    // When the listed client is the active one, a click shows nothing.
    if (ListedClientId == ActiveClientId)
        return;
    QString text = QStringLiteral("Active Client = ") +
                   (ActiveClientId.isEmpty() ? QStringLiteral("NO CLIENT ONLINE") : ActiveClientId) +
                   QStringLiteral("\r\n\r\n");
    if (!ActiveClientId.isEmpty())
        text += QStringLiteral("You can only open a form for the active client.");
    Vexa::MessageBoxText(text, QStringLiteral("Client ") + ListedClientId + QStringLiteral(" is currently OFFLINE"), 1,
                         0, 2);
}

void TfmActiveForms::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Brought to the front and activated after the base show.
    raise();
    activateWindow();
    // The found count is the number of listed rows, one per form type with returns.
    ShowMessage(QStringLiteral("Active Forms for Client ") + Quoted(ListedClientId),
                NoActivity ? QStringLiteral("No activity")
                           : QStringLiteral("Total types of ") + Quoted(QStringLiteral("Tax Forms")) +
                                 QStringLiteral(" found = ") + QString::number(ActivityList->topLevelItemCount()));
}

void TfmActiveForms::done(int result)
{
    // Clears the status message on every close, whether the dialog is accepted or rejected.
    ShowMessage(QString(), QString());
    QDialog::done(result);
}
