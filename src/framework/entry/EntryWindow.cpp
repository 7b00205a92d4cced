/*
 * The data-entry window of one form type for the client on line. The constructor ties the form's
 * table to a data source, binds every named command and the data rules, then FormCreate opens the
 * client's table and restores the saved orders. showEvent runs FormShow once, and FormActivate
 * runs each time the frame becomes active. Keys pass through an application-wide filter so that
 * each is handled once, with menu shortcuts winning over the focused edit. FormDestroy undoes the
 * setup: it removes the filter, saves the index names, closes the tables and drops the tool bar's
 * actions.
 */
#include "framework/entry/EntryWindow.h"

#include "controls/EventHook.h"
#include "platform/rtl/Exception.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/entry/TxPanel.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/settings/Registry.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

const QString kWindowCrLf = QStringLiteral("\r\n");
// The order FormCreate sets before moving to the last return, and the fallback whenever the
// settings name an index the table lacks.
const QString kDefaultIndex = QStringLiteral("IX_DEFAULT");

// The settings section of the windows' order and locate index.
QString FormsSection() { return QStringLiteral("Forms\\") + QString::fromLatin1(Main::kYearTag); }

// Reads the current row of the client table, so callers must have positioned it first;
// RefreshPayerPanel stops early when LocateClientOnLine fails.
QString ClientText(const char* column) { return QLDM->Client.FieldByName(QLatin1String(column)).AsString(); }
bool ClientFlag(const char* column) { return QLDM->Client.FieldByName(QLatin1String(column)).AsBoolean(); }

}  // namespace

// The table exists before the data source wraps it. FormCreate, which opens the table, runs only
// after every command is bound and the data rules are installed.
TEntryWindow::TEntryWindow(const entry::FormDesc& desc, QWidget* parent) : TTaxChild(parent), desc_(desc)
{
    SetFormRow(desc.row);
    txForm_ = std::make_unique<db::Table>(QLDM->ABSCYearDataBase);
    DataSource = new ui::DataSource(txForm_.get(), this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    SetFormDataSource(DataSource);
    BuildLayout();
    BindRecordCommands();
    BindLocateCommands();
    BindTotalsCommands();
    BindVerifyCommands();
    BindFilterCommands();
    BindToolsCommands();
    BindSecurityCommands();
    BindBNoticeCommands();
    BindPrintCommands();
    BindEfileCommands();
    BindTextImportCommands();
    BindIrstaxImportCommands();
    BindWageImportCommands();
    BindRollForwardCommands();
    BindFileCommands();
    BindControlReportCommands();
    BindRegisterCommands();
    BindWorkReportCommands();
    BindAggregateCommands();
    InstallDataRules();
    FormCreate();
}

TEntryWindow::~TEntryWindow()
{
    // The hooks on the window's controls go first: the focus leaving a
    // control as the closing window hides would run them on a window whose
    // form part is already gone.
    // (EventHook has no meta-object of its own, so it is told by its type.)
    std::vector<EventHook*> hooks;
    for (QObject* child : findChildren<QObject*>())
        if (auto* hook = dynamic_cast<EventHook*>(child))
            hooks.push_back(hook);
    qDeleteAll(hooks);
    // Runs after the hooks are deleted, so a focus change during teardown finds no hook to call.
    FormDestroy();
}

// Made on first use on the same database; FormDestroy closes it only if it was ever made.
db::Table& TEntryWindow::txShadow()
{
    if (!txShadow_)
        txShadow_ = std::make_unique<db::Table>(QLDM->ABSCYearDataBase);
    return *txShadow_;
}

// ---- creation, show, activation, destruction ------------------------------------------

void TEntryWindow::FormCreate()
{
    TTaxChild::FormCreate();
    FormName = desc_.formName;
    SetTypeOfReturn(desc_.typeOfReturn);
    // The row is checked before FormTypes is indexed; a row out of range throws with the window's
    // class name rather than reading past the array.
    if (desc_.row < 0 || desc_.row >= Main::kFormTypeCount)
        throw rtl::Exception(QStringLiteral("No form type for window ") + desc_.className);
    const TFormTypeInfo& formType = Main::FormTypes[size_t(desc_.row)];
    SetClientId(Main::ClientOnLine);
    // The table name is the type's prefix followed by the client id; for example, prefix "P" and
    // client "C1" give "PC1".
    txForm().SetTableName(QString::fromLatin1(formType.TablePrefix) + Main::ClientOnLine);
    // TIN matching applies only when the type's flag text is exactly "1".
    SetTINMatchingApplies(QLatin1String(formType.TINMatching) == QLatin1String("1"));
    if (WarningLog)
        WarningLog->setWindowTitle(desc_.formLabel + QStringLiteral(" - ") + Main::ClientOnLine +
                                   QStringLiteral(" Warning Log"));
    RecipientNoun = desc_.recipientNoun;
    NameColumn = desc_.nameColumn;
    FormFiles = desc_.returnFiles;
    move(0, 0);
    // The city edits' design places, which a domestic address takes back.
    for (const entry::ForeignAddress::City& block : entry::ForeignCities(desc_.frameData.foreign))
        if (QWidget* city = Control(block.city)) {
            // Both the city edit and its parent box keep their design geometry, so a domestic
            // address can restore both.
            city->setProperty(kDesignPlace, city->geometry());
            if (QWidget* box = city->parentWidget())
                box->setProperty(kDesignPlace, box->geometry());
        }
    if (lbRecNo)
        lbRecNo->setText(QStringLiteral("(FILE IS CLOSED)"));
    txForm().Open();
    db::Table& client = QLDM->Client;
    // Protection is set only when the client row is found and the form has a password column; any
    // non-blank password protects the form.
    if (QLDM->LocateClientOnLine())
        if (db::Field* password = client.FindField(desc_.passwordColumn))
            SetFormProtected(Vexa::NotBlank(password->AsString()));
    // On a non-empty table, the last return in default order is made current so that its address
    // is remembered; the saved order is applied afterwards.
    if (!txForm().IsEmpty()) {
        txForm().SetIndexName(kDefaultIndex);
        txForm().Last();
        RememberLastAddress();
    }
    // Names read from the settings are taken only when the table has such an index.
    const settings::AppKey key;
    const QStringList indexes = txForm().IndexNames();
    // Saved names are upper-cased before they are compared with the table's index names; for
    // example, a stored "ix_name" is used as "IX_NAME" only if the table lists it. An unknown
    // locate name becomes blank.
    const QString index = key.ReadString(FormsSection(), desc_.className, kDefaultIndex).toUpper();
    txForm().SetIndexName(indexes.contains(index) ? index : kDefaultIndex);
    const QString locate = key.ReadString(FormsSection(), desc_.className + QStringLiteral("Locate")).toUpper();
    SetLocateIndexName(indexes.contains(locate) ? locate : QString());
    RefreshPayerPanel();
    // Whatever order was chosen, the window opens on its first return.
    txForm().First();
}

namespace {

// The event the application's filters hand on now.
const QEvent* appEvent = nullptr;

// A window's filter on the whole application. A key is the window's once,
// where the application's filters see it, however many filters of the
// window its control has besides.
class AppEvents : public QObject {
public:
    // The window's filter, made the first time.
    static AppEvents* Of(TEntryWindow* window)
    {
        // One filter per window, found again by its object name among the window's direct
        // children; it is parented to the window, so it goes when the window does.
        if (QObject* events = Find(window))
            return static_cast<AppEvents*>(events);
        auto* events = new AppEvents(window);
        events->setObjectName(kName);
        return events;
    }
    static QObject* Find(TEntryWindow* window)
    {
        return window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The outer event is saved and restored, so that an event dispatched while another is
        // being filtered does not leave appEvent pointing at the inner one.
        const QEvent* outer = appEvent;
        appEvent = event;
        const auto restore = qScopeGuard([outer] { appEvent = outer; });
        // Calling through QObject reaches the window's override by virtual dispatch. The window
        // then sees event == appEvent and knows that this pass came from the application's
        // filters.
        return static_cast<QObject*>(window_)->eventFilter(watched, event);
    }

private:
    static inline const QString kName = QStringLiteral("qlAppEvents");
    explicit AppEvents(TEntryWindow* window) : QObject(window), window_(window) {}
    TEntryWindow* window_;
};

}  // namespace

void TEntryWindow::FormShow()
{
    TTaxChild::FormShow();
    // Entries flagged PlainAmount lose their OnSetText handler on their DB edit, so their text is
    // set without it.
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries)
            if (e.flags & entry::PlainAmount)
                if (auto* edit = dynamic_cast<ui::DBEdit*>(Control(e.control)))
                    edit->OnSetText = nullptr;
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });
    // The icon box is filtered for painting and the status control for clicks; both are handled in
    // eventFilter.
    for (QWidget* watched : {static_cast<QWidget*>(PaintBox), static_cast<QWidget*>(RzDBStateStatus1)})
        if (watched)
            watched->installEventFilter(this);
    // The window sees every key before the focused control does.
    qApp->installEventFilter(AppEvents::Of(this));
}

void TEntryWindow::FormActivate()
{
    TTaxChild::FormActivate();
    RegisterToolbarActions();
    DataSourceStateChange();
    RefreshPayerPanel();
    Vexa::ApplyAutoSelect(this, Main::AutoSelect);
    ShowRecordNumber();
    // The table is refreshed only in browse state; an edit or insert under way is left as it is.
    if (txForm().State() == db::dsBrowse)
        txForm().Refresh();
}

void TEntryWindow::FormDestroy()
{
    // The application filter goes first, so no key reaches the window while it is torn down. Each
    // later step runs in its own Guard, so a failure in one does not stop the next.
    if (QObject* events = AppEvents::Find(this))
        qApp->removeEventFilter(events);
    ui::Guard([this] { TTaxChild::FormDestroy(); });
    ui::Guard([this] {
        const settings::AppKey key;
        // Writes the names that FormCreate reads back and validates on the next opening.
        key.WriteString(FormsSection(), desc_.className, txForm().IndexName());
        key.WriteString(FormsSection(), desc_.className + QStringLiteral("Locate"), LocateIndexName);
    });
    ui::Guard([this] {
        txForm().Close();
        if (txShadow_)
            txShadow_->Close();
    });
    // Whatever failed above, the tool bar must not call into a window that is gone.
    UnregisterToolbarActions();
    Main::Window().SetReturnCount(0);
}

void TEntryWindow::RegisterToolbarActions()
{
    // Each toolbar button runs the named command through RunCommand, so a later BindMenu of that
    // name changes both the menu item and the button.
    const auto command = [this](const char* name) {
        return [this, name = QString::fromLatin1(name)] { RunCommand(name); };
    };
    SetToolbarAction(slNew, command("muMainFileNew"));
    SetToolbarAction(slLocate, command("muMainFileLocate"));
    SetToolbarAction(slDelete, command("muMainFileDelete"));
    SetToolbarAction(slTotals, command("muMainFileTotals"));
    SetToolbarAction(slControlReport, command("muMainFilePrintControl"));
    SetToolbarAction(slPrintForms, command("muMainFilePrintForms"));
    SetToolbarAction(slEfile, command("muMainFileMagMedia"));
    SetToolbarAction(slSave, command("muMainFileSaveChanges"));
    SetToolbarAction(slCancel, [this] { CancelEdits(); });
    TTaxChild::RegisterToolbarActions();
}

void TEntryWindow::showEvent(QShowEvent* event)
{
    TTaxChild::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The shown_ flag keeps FormShow to the first show, even when the window is hidden and shown
    // again.
    ui::Guard([this] { FormShow(); });
    // Inside the main window the frame says when the window becomes the active one.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // FormActivate runs only on the change from inactive to active, not on other
                    // state changes.
                    if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                        ui::Guard([this] { FormActivate(); });
                });
        // A frame that is already active when the window first shows sends no change, so
        // activation runs here.
        if (frame->windowState() & Qt::WindowActive)
            ui::Guard([this] { FormActivate(); });
    }
}

void TEntryWindow::closeEvent(QCloseEvent* event)
{
    bool close = false;
    // If FormCloseQuery throws, close stays false and the close is refused.
    ui::Guard([&] { close = FormCloseQuery(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void TEntryWindow::keyPressEvent(QKeyEvent* event) { TTaxChild::keyPressEvent(event); }

namespace {

// The menus that hold an item, the outermost first.
QList<QMenu*> MenusOf(QAction* action)
{
    // Recurses through the first menu holding the item, then appends that menu, which gives the
    // outermost first. For an item in Import under File, the call on Import's action yields
    // [File], then [File, Import]. An action that is in no menu gives an empty list.
    QList<QMenu*> chain;
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            chain = MenusOf(menu->menuAction());
            chain << menu;
            break;
        }
    return chain;
}

}  // namespace

bool TEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A control the window also filters itself (a form watching its own
    // boxes) hands the key to this filter a second time: it was taken, or
    // left, when the application's filters saw it. Taken twice, an Esc that
    // cancelled a new return would go on to close the window.
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && event != appEvent)
        return TTaxChild::eventFilter(watched, event);
    // A key is the window's only when both the focused widget and the receiver are inside it; keys
    // in other windows find no menu item.
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType()) {
        // A key that its control leaves goes on to the control's parents: it
        // is seen once, where it was first sent.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        auto* receiver = static_cast<QWidget*>(watched);
        const bool ours = (first == this || isAncestorOf(first)) && (receiver == this || isAncestorOf(receiver));
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* item = ours ? MenuKey(key) : nullptr;
        if (type == QEvent::ShortcutOverride) {
            // A key of the window's menus is the menu's, not the focused
            // edit's (Ctrl+V is Verify, not paste). The item's menus are
            // opened first, as a click on the item opens them, so that its
            // enabling is that of the moment.
            if (!item)
                return TTaxChild::eventFilter(watched, event);
            // Menus are primed only at the focused widget, so aboutToShow is emitted once per key,
            // not once for each parent the key travels through.
            if (watched == first)
                ui::Guard([item] {
                    for (QMenu* menu : MenusOf(item))
                        emit menu->aboutToShow();
                });
            // Ignoring the override leaves the key to the shortcut system rather than the edit,
            // and returning true keeps the edit from seeing it.
            event->ignore();
            return true;
        }
        // A menu key reaches the window when no short-cut took it: a disabled
        // item does nothing, an enabled one runs (keys sent by a program).
        if (item) {
            // The key is swallowed even when the item is disabled, so a menu key never reaches the
            // control as text.
            if (watched == first && item->isEnabled())
                item->trigger();
            return true;
        }
        // FormKeyDown runs once, at the widget the key was sent to, never again at its parents.
        if (watched == first && ours)
            ui::Guard([&] { FormKeyDown(key); });
        return TTaxChild::eventFilter(watched, event);
    } else if (watched == PaintBox && event->type() == QEvent::Paint) {
        // Returning true keeps the default painting from drawing over the icon.
        PaintBoxPaint();
        return true;
    } else if (watched == RzDBStateStatus1 && event->type() == QEvent::MouseButtonPress) {
        // The click is handled, then still passed on to the base filter.
        ui::Guard([this] { RzDBStateStatus1Click(); });
    }
    return TTaxChild::eventFilter(watched, event);
}

// ---- commands bound by name ------------------------------------------------------------------

void TEntryWindow::BindMenu(const QString& name, std::function<void()> command)
{
    // A second binding replaces the command: the item runs it once, not both.
    const bool connected = commands_.contains(name);
    // insert replaces any earlier command; the action is connected only on the first binding, so a
    // triggered item runs a single command.
    commands_.insert(name, command);
    if (QAction* action = actions_.value(name); action && !connected)
        connect(action, &QAction::triggered, this, [this, name] { ui::Guard([this, name] { RunCommand(name); }); });
}

void TEntryWindow::RunCommand(const QString& name)
{
    // An unbound name does nothing.
    if (const auto command = commands_.value(name))
        command();
}

QWidget* TEntryWindow::Control(const QString& name) const { return controls_.value(name); }

TTaxPanel* TEntryWindow::Panel(const QString& name) const { return qobject_cast<TTaxPanel*>(controls_.value(name)); }

QAction* TEntryWindow::MenuAction(const QString& name) const { return actions_.value(name); }

QMenu* TEntryWindow::MenuNamed(const QString& name) const
{
    // A name is first looked up as an action carrying a submenu, then among the menus by object
    // name.
    if (QAction* action = MenuAction(name); action && action->menu())
        return action->menu();
    for (QMenu* menu : menus_)
        if (menu->objectName() == name)
            return menu;
    return nullptr;
}

void TEntryWindow::FocusControl(const QString& name)
{
    // A disabled control is not given focus; an unknown name does nothing.
    if (QWidget* control = Control(name); control && control->isEnabled())
        control->setFocus();
}

QString TEntryWindow::ControlText(const QString& control, const QString& column)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Control(control)))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(Control(control))) {
        // A drop-down list shows the text of the code the return holds (the
        // type of wager); the code is what the return has.
        if (db::Field* field = combo->isEditable() ? nullptr : txForm().FindField(column))
            return field->AsString();
        return combo->currentText();
    }
    // Other controls, or none, read the column straight from the table; a missing column gives
    // empty text.
    db::Field* field = txForm().FindField(column);
    return field ? field->AsString() : QString();
}

// ---- the payer panel, the record number and the state icon -----------------------------------------

bool TEntryWindow::RefreshPayerPanel()
{
    // The title is set even when the client row is not found; the rest of the panel is then left
    // unchanged.
    const bool found = QLDM->LocateClientOnLine();
    setWindowTitle(FormName + QStringLiteral(" - ") + ClientId);
    if (!found)
        return false;

    if (lbPayerFederalId)
        lbPayerFederalId->setText(Vexa::FormatTIN(ClientText("TINType"), ClientText("TIN"), Main::SuppressDashes));
    const QString taxYear = ClientText("TaxYear");
    // Compares the client's TaxYear with the last four characters of the year tag. When they
    // differ, the panel turns yellow with string 113 as its tool tip and shows the client's year;
    // otherwise it shows the fixed year text.
    const bool priorYear = taxYear != QString::fromLatin1(Main::kYearTag).right(4);
    if (lbTaxYear)
        lbTaxYear->setText(priorYear ? taxYear : QStringLiteral("2014"));
    if (pnOMB) {
        pnOMB->SetColor(priorYear ? QColor(Qt::yellow) : QColor(Qt::white));
        pnOMB->setToolTip(priorYear ? StringTable::Load(113) : QString());
        if (!desc_.yearCaption.isEmpty())
            pnOMB->SetCaption((priorYear ? taxYear : QStringLiteral("2014")) + desc_.yearCaption);
    }

    if (memoClientInformation) {
        // The block starts with a blank line, and the blank is dropped only when more than four
        // lines result. Name1, Street1 and the city line give four lines and keep it; Name1,
        // Name2, Street1 and the city give five and lose it.
        QStringList lines{QString()};
        for (const char* column : {"Name1", "Name2", "Street1", "Street2"})
            if (Vexa::NotBlank(ClientText(column)))
                lines << ClientText(column);
        lines << (ClientFlag("Foreign") ? Vexa::CityLine40(ClientText("Street3"), ClientText("MMREFForeignState"),
                                                            ClientText("MMREFPostalCode"), QString())
                                         : Vexa::CityStateZipWide(ClientText("City"), ClientText("State"),
                                                                  ClientText("Zip"), ClientText("ZipExt")));
        if (lines.size() > 4)
            lines.removeFirst();
        memoClientInformation->setPlainText(lines.join(QLatin1Char('\n')));
        // The form says the font of the block by its lines; the telephone line takes the same.
        const auto& points = desc_.frameData.payer.memoPoints;
        // The point size is chosen by line count, capped at the last entry of the form's list; a
        // zero entry keeps the current font.
        if (const int size = points[size_t(std::min<qsizetype>(lines.size(), qsizetype(points.size()) - 1))]) {
            QFont font = memoClientInformation->font();
            font.setPointSize(size);
            memoClientInformation->setFont(font);
        }
    }
    if (lbTelephone) {
        const QString& flag = desc_.frameData.payer.telephoneFlag;
        // An empty flag column means the phone line is always shown.
        lbTelephone->setText(QLDM->FilerPhoneLine(flag.isEmpty() || QLDM->Client.FieldByName(flag).AsBoolean()));
        QFont font = lbTelephone->font();
        font.setPointSize(memoClientInformation ? memoClientInformation->font().pointSize() : font.pointSize());
        lbTelephone->setFont(font);
    }

    // The corrected-return boxes are enabled and take focus only when the client allows corrected
    // returns.
    const bool corrections = ClientFlag("CorrectedReturns");
    for (ui::DBCheckBox* box : {chCorrectedG, chCorrectedC})
        if (box) {
            box->setEnabled(corrections);
            box->setFocusPolicy(corrections ? Qt::StrongFocus : Qt::NoFocus);
        }
    // Combined-filing controls are focusable only when the client's CFSP flag is set.
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries)
            if (QWidget* control = (e.flags & entry::CombinedFilingStop) ? Control(e.control) : nullptr)
                control->setFocusPolicy(ClientFlag("CFSP") ? Qt::StrongFocus : Qt::NoFocus);
    if (Locator)
        Locator->setToolTip(StringTable::Load(1047) + QLatin1Char('|'));

    if (lbPayerFederalId) {
        // An owned payer is shown in bold red, and its tool tip names the panel's caption and the
        // owner's first name line.
        const bool corporate = ClientFlag("CorporateApplies");
        QFont font = lbPayerFederalId->font();
        font.setBold(corporate);
        lbPayerFederalId->setFont(font);
        QPalette palette = lbPayerFederalId->palette();
        palette.setColor(QPalette::WindowText, corporate ? QColor(Qt::red) : QColor(Qt::black));
        lbPayerFederalId->setPalette(palette);
        const auto* box = qobject_cast<TTaxPanel*>(lbPayerFederalId->parentWidget());
        lbPayerFederalId->setToolTip(corporate ? (box ? box->Caption() : QString()) + QStringLiteral(" is owned by ") +
                                                     kWindowCrLf + ClientText("CorporateName1") + QLatin1Char('|')
                                               : QString());
    }

    // The payer's state ids shown beside each return may have changed in the client editor.
    const auto& stateIds = desc_.frameData.stateIds;
    // In browse state the rows are re-read. While editing, the first state-id field is written
    // back with its own value, and the form's afterPayerPanel rule, if any, is applied to the
    // current return.
    if (txForm().State() == db::dsBrowse) {
        txForm().Refresh();
    } else if (txForm().Active()) {
        if (db::Field* state = stateIds.empty() ? nullptr : txForm().FindField(stateIds.front().state))
            state->SetValue(state->Value());
        if (Rules().afterPayerPanel)
            RecordRules::Apply(txForm(), Rules().afterPayerPanel(txForm(), HookClient()));
    }
    FormPayerPanel();
    return true;
}

// Covers every case: a closed table; a saved return shows its Counter through string 143; an
// unsaved one (Counter 0) shows string 590, or nothing while totals run; an empty table shows 590
// during an insert and 515 otherwise.
QString TEntryWindow::RecordNumberText()
{
    db::Table& table = txForm();
    if (!table.Active())
        return QStringLiteral("(FILE IS CLOSED)");
    if (RecordCount() > 0) {
        const qint64 counter = table.FieldByName(QStringLiteral("Counter")).AsInteger();
        if (counter != 0)
            return StringTable::Fmt(143, {counter});
        return TotalsBusy ? QString() : StringTable::Load(590);
    }
    return table.State() == db::dsInsert ? StringTable::Load(590) : StringTable::Load(515);
}

// The main window gets zero whenever the table is empty. A non-zero count is sent only in browse
// or edit with controls enabled, so a run that disables controls, such as an import, does not
// update it.
void TEntryWindow::ShowRecordNumber()
{
    const int count = RecordCount();
    SetRecordCount(count);
    if (lbRecNo) {
        lbRecNo->setToolTip(QString());
        lbRecNo->setText(RecordNumberText());
        if (count > 0)
            lbRecNo->setToolTip(QStringLiteral("System assigned ID~(Natural Order)|See \"Natural Order\" on the "
                                               "'Order By' menu"));
    }
    ShowBNoticePane();
    if (!Main::HasWindow())
        return;
    const db::DataSetState state = txForm().State();
    if (count == 0)
        Main::Window().SetReturnCount(0);
    else if ((state == db::dsBrowse || state == db::dsEdit) && !txForm().ControlsDisabled())
        Main::Window().SetReturnCount(count);
}

namespace {

// The state icons: without and with the key of a form password.
enum StateIcon { kBrowseIcon = 14, kInsertIcon = 15, kEditIcon = 16, kTotalsIcon = 17 };
// Maps each plain icon to its keyed number; browse, and any other value, gives 30.
int WithKey(int icon)
{
    switch (icon) {
    case kEditIcon: return 31;
    case kInsertIcon: return 32;
    case kTotalsIcon: return 33;
    default: return 30;
    }
}

}  // namespace

// With no data source the state counts as inactive and the browse icon is used. An insert made by
// a totals run shows the totals icon instead of the insert one.
int TEntryWindow::StateIconNumber() const
{
    const db::DataSetState state = DataSource ? DataSource->State() : db::dsInactive;
    int icon = kBrowseIcon;
    if (state == db::dsEdit)
        icon = kEditIcon;
    else if (state == db::dsInsert)
        icon = TotalsBusy ? kTotalsIcon : kInsertIcon;
    return HasPassword ? WithKey(icon) : icon;
}

// Maps a keyed number back to its plain icon by testing both forms, so the same drawing is used
// and the key is painted over it afterwards.
void TEntryWindow::PaintBoxPaint()
{
    const int number = StateIconNumber();
    int icon = kBrowseIcon;
    for (int plain : {kBrowseIcon, kInsertIcon, kEditIcon, kTotalsIcon})
        if (number == plain || number == WithKey(plain))
            icon = plain;
    switch (icon) {
    case kEditIcon: PaintBox->setToolTip(StringTable::Load(508)); break;
    case kInsertIcon: PaintBox->setToolTip(StringTable::Load(506)); break;
    case kTotalsIcon: PaintBox->setToolTip(QString()); break;
    default: PaintBox->setToolTip(StringTable::Load(507)); break;
    }
    QPainter p(PaintBox);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case kBrowseIcon:  // a magnifying glass
        p.setPen(QPen(Qt::darkBlue, 3));
        p.drawEllipse(QRectF(4, 4, 16, 16));
        p.setPen(QPen(Qt::darkBlue, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        break;
    case kEditIcon: {  // a pencil
        p.setPen(QPen(QColor(200, 140, 0), 6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(27, 5), QPointF(10, 22));
        QPainterPath tip;
        tip.moveTo(10, 22);
        tip.lineTo(5, 27);
        tip.lineTo(7, 20);
        p.fillPath(tip, Qt::black);
        break;
    }
    case kInsertIcon:  // a green plus
        p.fillRect(QRectF(13, 4, 6, 24), QColor(0, 160, 0));
        p.fillRect(QRectF(4, 13, 24, 6), QColor(0, 160, 0));
        break;
    default: {  // a sigma
        QFont font(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
        p.setFont(font);
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
    }
    }
    if (HasPassword) {  // the key
        p.setPen(QPen(QColor(160, 120, 0), 2));
        p.drawEllipse(QRectF(18, 22, 6, 6));
        p.drawLine(QPointF(24, 25), QPointF(31, 25));
        p.drawLine(QPointF(29, 25), QPointF(29, 29));
    }
}

// ---- keys ------------------------------------------------------------------------------------------

QAction* TEntryWindow::MenuKey(const QKeyEvent* event) const
{
    // The keypad modifier is stripped, so a keypad key matches the same shortcut as the main key;
    // only exact matches count.
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (QAction* action : actions())
        if (!action->shortcut().isEmpty() && action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return action;
    return nullptr;
}

void TEntryWindow::FormKeyDown(QKeyEvent* event)
{
    // Keys held with Ctrl or Alt are left to menus and controls.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return;
    db::Table& table = txForm();
    if (!table.Active())
        return;
    const db::DataSetState state = table.State();
    const bool browse = state == db::dsBrowse;
    const bool edit = state == db::dsEdit;
    // What each navigation key does depends on the table's state: Esc exits in browse and cancels
    // otherwise, Page Up and Page Down move in browse or edit, and Home and End move only in
    // browse.
    switch (event->key()) {
    case Qt::Key_Escape:
        if (browse)
            muMainFileExitClick();
        else
            CancelEdits();
        break;
    case Qt::Key_PageUp:
        if (browse || edit)
            NavigatePrior();
        break;
    case Qt::Key_PageDown:
        if (browse || edit)
            NavigateNext();
        break;
    case Qt::Key_Home:
        if (browse)
            NavigateFirst();
        break;
    case Qt::Key_End:
        if (browse)
            NavigateLast();
        break;
    case Qt::Key_F8:
        // Save's own key when no menu item takes it: one command either way.
        if (!browse)
            muMainFileSaveChangesClick();
        break;
    default:
        break;
    }
}
