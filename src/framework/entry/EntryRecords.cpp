/*
 * Wires the entry window's record commands (new, save, cancel, delete, exit, client edit and
 * ordering) to menu items and control events, and resets the File and Order By menus each time
 * they open. The returns table from txForm() is the state everything shares. Its browse, edit or
 * insert state, together with the ImportBusy, BulkUpdateBusy and ReportBusy flags, decides what
 * each command does and which items are enabled. Controls and menus are looked up by name, and any
 * that are not found are skipped. Under auto-insert, saving a new return opens the next one at
 * once. A return opened by NewReturnCarrying sets carriedReturn_, so its save posts once and
 * stops.
 */
#include "framework/entry/EntryWindow.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/entry/CarryReturn.h"
#include "controls/EventHook.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "controls/MenuImages.h"
#include "foundation/MainSettings.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>

void TEntryWindow::BindRecordCommands()
{
    BindMenu(QStringLiteral("muMainFileNew"), [this] { muMainFileNewClick(); });
    BindMenu(QStringLiteral("muMainFileSaveChanges"), [this] { muMainFileSaveChangesClick(); });
    BindMenu(QStringLiteral("muMainFileCancelChanges"), [this] { muMainFileCancelChangesClick(); });
    BindMenu(QStringLiteral("muMainFileDelete"), [this] { muMainFileDeleteClick(); });
    BindMenu(QStringLiteral("muMainFileExit"), [this] { muMainFileExitClick(); });
    BindMenu(QStringLiteral("muMainFileClient"), [this] { muMainFileClientClick(); });
    // Each clickable control named in the description opens the client editor at that click's
    // page. The cursor is a pointing hand so the control reads as a link.
    for (const entry::ClientClick& click : desc_.clientClicks) {
        QWidget* control = Control(click.control);
        if (!control)
            continue;
        // A memo's text lies on its viewport, which is what the mouse meets.
        if (auto* memo = qobject_cast<QAbstractScrollArea*>(control))
            control = memo->viewport();
        control->setCursor(Qt::PointingHandCursor);
        // Only a left-button release opens the editor. Any other button returns false and has no
        // effect here.
        new EventHook(control, QEvent::MouseButtonRelease, [this, page = click.page](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                return false;
            muMainFileClientClick(page);
            return true;
        });
    }
    // Each OrderBy item selects its own index name. Two items may name the same index;
    // muMainOrderByClick deals with their check marks.
    for (const entry::OrderByItem& order : desc_.frameData.orderBy)
        BindMenu(order.item, [this, index = order.index] { OrderBy(index); });
    // The File items are worked out afresh every time the menu is about to show, so they never
    // need updating on each change of table state.
    if (QMenu* file = MenuNamed(QStringLiteral("muMainFile")))
        connect(file, &QMenu::aboutToShow, this, [this] { ui::Guard([this] { muMainFileClick(); }); });

    // The help pop-up of the top check boxes and of the entries that the
    // description gives it. Those that are not drop-downs take the focus on
    // any mouse button, so that "What's this?" names the control pressed.
    auto* popupHelp = new QMenu(this);
    popupHelp->setObjectName(QStringLiteral("popupHelp"));
    QAction* whatsThis = popupHelp->addAction(QStringLiteral("What's this?"));
    whatsThis->setObjectName(desc_.whatsThisItem);
    connect(whatsThis, &QAction::triggered, this, ui::Guarded([this](bool) { popupHelpWhatsThisClick(); }));
    // The top check boxes always take the focus on a press. A description entry takes it unless
    // its kind is List or Lookup.
    std::vector<std::pair<QWidget*, bool>> helped;  // the control, and whether a press focuses it
    for (QWidget* check : std::initializer_list<QWidget*>{chVoid, chCorrectedG, chCorrectedC, chMag, chSummary, chPrinted})
        helped.emplace_back(check, true);
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries)
            if (e.flags & entry::WhatsThis)
                helped.emplace_back(Control(e.control), e.kind != entry::Kind::List && e.kind != entry::Kind::Lookup);
    for (const auto& [control, pressFocuses] : helped) {
        if (!control)
            continue;
        // With CustomContextMenu, a right-click sends a point local to the control, which is
        // mapped to screen coordinates to place the pop-up.
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, popupHelp,
                [popupHelp, control](const QPoint& at) { popupHelp->popup(control->mapToGlobal(at)); });
        // The hook returns false, so the control still gets its press after the focus moves.
        // popupHelpWhatsThisClick reads the focused widget, not the one clicked, so the focus has
        // to move first.
        if (pressFocuses)
            new EventHook(control, QEvent::MouseButtonPress, [control = control](QEvent*) {
                control->setFocus(Qt::MouseFocusReason);
                return false;
            });
    }
    if (QMenu* order = MenuNamed(QStringLiteral("muMainOrderBy")))
        connect(order, &QMenu::aboutToShow, this, [this] { ui::Guard([this] { muMainOrderByClick(); }); });
}

// Exactly one of the four page flags is set to true and the others to false, so an earlier request
// does not carry over. For example, ClientPage::StateID sets PageStateID and clears PageRTN,
// Page1098Setup and Page1098T.
void TEntryWindow::muMainFileClientClick(entry::ClientPage page)
{
    // One-shot requests that the next client editor serves; a plain edit clears them.
    TMainWindowLink& mainWindow = Main::Window();
    mainWindow.SetClientPage(TMainWindowLink::PageRTN, page == entry::ClientPage::RTN);
    mainWindow.SetClientPage(TMainWindowLink::PageStateID, page == entry::ClientPage::StateID);
    mainWindow.SetClientPage(TMainWindowLink::Page1098Setup, page == entry::ClientPage::Setup1098);
    mainWindow.SetClientPage(TMainWindowLink::Page1098T, page == entry::ClientPage::Instructions1098T);
    EditCurrentClient();
    // The state ids shown beside the return come from the client: refreshed there.
    RefreshPayerPanel();
}

void TEntryWindow::popupHelpWhatsThisClick()
{
    // A combo box's own edit holds the focus for it: the topic is the combo's.
    QWidget* control = QApplication::focusWidget();
    // The search climbs from the focused widget through its parents until Control() resolves a
    // widget's own name back to that same widget. For example, the inner line edit of a combo box
    // yields the combo. Reaching this window, or null, means no named control has the focus.
    while (control && control != this && Control(control->objectName()) != control)
        control = control->parentWidget();
    if (!control || control == this)
        return;
    // A missing helpContext converts to 0, which shows no topic.
    if (const int topic = control->property("helpContext").toInt())
        Vexa::ShowHelpTopic(topic);
}

void TEntryWindow::muMainFileNewClick()
{
    db::Table& table = txForm();
    if (!table.Active())
        return;
    // The guard restores the cursor even if Insert throws, and it does so before the focus moves.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        table.Insert();
    }
    // The focus goes to the G-correction box when it exists and is enabled, and otherwise to the
    // return's start box.
    FocusControl(chCorrectedG && chCorrectedG->isEnabled() ? QStringLiteral("chCorrectedG") : ReturnStartBox());
}

// This runs only on a browsed table that has a current return. The carried columns are read before
// the insert moves off that return. They are written only if the insert really left the table in
// insert state.
void TEntryWindow::NewReturnCarrying()
{
    db::Table& table = txForm();
    if (!table.Active() || table.State() != db::dsBrowse || table.RecordCount() == 0)
        return;
    const CarryReturn::Values carried = CarryReturn::Take(table, Desc().carriedColumns);
    muMainFileNewClick();
    if (table.State() == db::dsInsert) {
        CarryReturn::Give(table, carried);
        // This flag sends the next save down the single-post branch, even when AutoInsert is on.
        carriedReturn_ = true;
    }
}

// In insert state without auto-insert, or for a carried return, the save posts and focuses the
// start box, or edTIN when the description gives no start box. In edit state it only posts. In
// insert state under auto-insert it posts and opens the next return. Browse state does nothing.
void TEntryWindow::muMainFileSaveChangesClick()
{
    db::Table& table = txForm();
    const db::DataSetState state = table.State();
    if ((!Main::AutoInsert || carriedReturn_) && state == db::dsInsert) {
        table.Post();
        FocusControl(desc_.startBox.isEmpty() ? QStringLiteral("edTIN") : desc_.startBox);
    } else if (state == db::dsEdit) {
        table.Post();
    } else if (state == db::dsInsert) {
        // A run of returns is entered with F8 alone: each save opens the next one.
        PostBusy = true;
        // PostBusy stays true across both the post and the new insert. The guard clears it even if
        // either call throws.
        const auto clear = qScopeGuard([this] { PostBusy = false; });
        table.Post();
        table.Insert();
        FocusControl(chCorrectedG && chCorrectedG->isEnabled() ? QStringLiteral("chCorrectedG") : ReturnStartBox());
    }
}

void TEntryWindow::muMainFileCancelChangesClick() { CancelEdits(); }

void TEntryWindow::muMainFileDeleteClick()
{
    // The return is deleted only when ConfirmDelete returns true. Main::ConfirmDeletes is passed
    // along, and the menu's tooltip reflects the same setting.
    if (Vexa::ConfirmDelete(QStringLiteral("this ") + RecipientNoun, Main::ConfirmDeletes))
        txForm().Delete();
}

void TEntryWindow::muMainFileExitClick()
{
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = Main::Window().MdiArea();
    // When this window's frame sits in the main window's MDI area, the area's active sub-window is
    // closed. Otherwise this window closes itself.
    if (area && frame && frame->mdiArea() == area) {
        if (QMdiSubWindow* active = area->activeSubWindow())
            active->close();
    } else {
        close();
    }
}

bool TEntryWindow::FormCloseQuery()
{
    // Closing is refused while an import, bulk update or report runs. A table that is not being
    // edited closes freely. Unsaved edits are cancelled only once the operator confirms, with the
    // window raised first so the prompt is seen beside it.
    if (ImportBusy || BulkUpdateBusy || ReportBusy)
        return false;
    const db::DataSetState state = txForm().State();
    if (state != db::dsEdit && state != db::dsInsert)
        return true;
    raise();
    if (!Vexa::ConfirmCancelChanges())
        return false;
    txForm().Cancel();
    return true;
}

// Maps each File item's name to whether it is enabled. For muMainFileUserInformation the flag
// means visible instead.
QHash<QString, bool> TEntryWindow::FileMenuState()
{
    db::Table& table = txForm();
    const db::DataSetState state = table.State();
    const bool browse = state == db::dsBrowse;
    const bool editing = state == db::dsEdit || state == db::dsInsert;
    // The count comes from the window's RecordCount(), not from the table's.
    const bool returns = RecordCount() > 0;
    const bool modify = table.Active() && table.CanModify();
    const bool idle = !ImportBusy && !BulkUpdateBusy && !ReportBusy;
    const bool canNew = browse && idle && modify;
    // An empty ClientId falls back to the online client. The CFSP flag is the client row's CFSP
    // field for that Id, and it is false when there is no data module or the client table is
    // closed.
    const QString client = ClientId.isEmpty() ? Main::ClientOnLine : ClientId;
    const bool cfspClient = QLDM && QLDM->Client.Active() &&
                            QLDM->Client.Lookup(QStringLiteral("Id"), {client}, QStringLiteral("CFSP")).toBool();
    QHash<QString, bool> items{
        {QStringLiteral("muMainFileUserInformation"), returns},
        {QStringLiteral("muMainFileNew"), canNew},
        {QStringLiteral("muMainFileSaveChanges"), editing && idle},
        {QStringLiteral("muMainFileCancelChanges"), editing && idle},
        {QStringLiteral("muMainFileLocate"), browse && returns},
        {QStringLiteral("muMainFileDelete"), canNew && returns && modify},
        {QStringLiteral("muMainFileImport"), browse && modify},
        {QStringLiteral("muMainFileRestore"), browse && modify},
        {QStringLiteral("muMainFilePrintControl"), table.Active()},
        {QStringLiteral("muMainFileRegisterListing"), table.Active()},
        // It lists the returns without a combined federal/state code: only a
        // client in that program has any to list.
        {QStringLiteral("muMainFileCFSPExceptionReport"), browse && returns && cfspClient},
    };
    // These eight items all need a browsed table that holds at least one return.
    for (const char* name : {"muMainFileExport", "muMainFilePrintForms", "muMainFilePrintSelectedRecord",
                             "muMainFilePrintAggregateOptions",
                             "muMainFileTotals", "muMainFileMagMedia", "muMainFilePrintandMail", "muMainFileBackup"})
        items.insert(QLatin1String(name), browse && returns);
    return items;
}

void TEntryWindow::muMainFileClick()
{
    const QHash<QString, bool> items = FileMenuState();
    // Names with no matching action are skipped. User information is hidden rather than greyed.
    for (auto it = items.begin(); it != items.end(); ++it)
        if (QAction* action = MenuAction(it.key())) {
            if (it.key() == QLatin1String("muMainFileUserInformation"))
                action->setVisible(it.value());
            else
                action->setEnabled(it.value());
        }
    if (QAction* client = MenuAction(QStringLiteral("muMainFileClient"))) {
        client->setText(QStringLiteral("Edit Filer \"") + ClientId + QLatin1Char('"'));
        client->setToolTip(StringTable::Load(533));
    }
    // New and Delete show by their pictures what the settings make them do.
    MenuImages::Apply(MenuAction(QStringLiteral("muMainFileNew")), Main::AutoInsert ? 50 : 1);
    if (QAction* remove = MenuAction(QStringLiteral("muMainFileDelete"))) {
        remove->setToolTip(Main::ConfirmDeletes ? QStringLiteral("(with confirmation)")
                                                : QStringLiteral("(without confirmation)"));
        MenuImages::Apply(remove, Main::ConfirmDeletes ? 3 : 49);
    }
}

void TEntryWindow::muMainOrderByClick()
{
    // Ordering is offered on the same terms as New, except that it does not need the table to be
    // modifiable.
    const bool enabled = txForm().State() == db::dsBrowse && !ImportBusy && !BulkUpdateBusy && !ReportBusy;
    // Where two items select one index both carry the check mark: their
    // radio group then lets more than one stay checked.
    QStringList indexes;
    // The first pass records each index the first time it is seen. The item that repeats an index
    // gets its group made non-exclusive. For example, if items A and B both name IX_NAME, A is
    // recorded and B's group stops being exclusive.
    for (const entry::OrderByItem& order : desc_.frameData.orderBy)
        if (indexes.contains(order.index)) {
            if (QAction* action = MenuAction(order.item); action && action->actionGroup())
                action->actionGroup()->setExclusive(false);
        } else {
            indexes << order.index;
        }
    for (const entry::OrderByItem& order : desc_.frameData.orderBy)
        if (QAction* action = MenuAction(order.item)) {
            action->setEnabled(enabled);
            action->setCheckable(true);
            // Every item whose index is the table's current one is checked, so a shared index
            // checks both of its items.
            action->setChecked(txForm().IndexName() == order.index);
        }
}

void TEntryWindow::OrderBy(const QString& index) { txForm().SetIndexName(index); }

// Acts only in browse state. An empty table gets a new return; otherwise the current one is put
// into edit. A failure of either call is answered with a beep rather than passed on. The TIN
// warning is suppressed before the call, and it is not turned back on here.
void TEntryWindow::RzDBStateStatus1Click()
{
    db::Table& table = txForm();
    if (table.State() != db::dsBrowse)
        return;
    // An edit begun here is the operator's own choice: no taxpayer-id warning.
    SetSuppressTINWarning(true);
    try {
        if (table.IsEmpty())
            table.Insert();
        else
            table.Edit();
    } catch (const std::exception&) {
        ui::Beep();
    }
}
