/*
 * Gives the program's system-facing helpers: the user name, choosing and describing printers,
 * error texts built from errno, the single-instance lock, keyboard and focus handling on forms,
 * moving the mouse pointer, testing whether a key exists in a table, and reading files and icons.
 * The printer routines report failures by setting errno and passing LastErrorText to RaiseError,
 * so the errno value chosen decides the text the operator sees. Form keys pass through two event
 * filters. KeyPreviewFilter is installed once for each form on the application and calls
 * HandleEnterAndAutoTab. A single AutoSelectFilter, owned by the application, is shared by every
 * edit that ApplyAutoSelect touches.
 */
#include "foundation/VexaSystem.h"

#include "foundation/Vexa.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"
#include "platform/sys/Services.h"
#include "platform/sys/SingleInstance.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Vexa {

namespace {

const QString kSystemCrLf = QStringLiteral("\r\n");

// The system's "invalid parameter": what the spooler reports for a printer set
// to print directly.
constexpr int kInvalidParameter = EINVAL;

const QString kDirectPrintAdvice = QStringLiteral(
    "Your printer is probably configured to print direct.  Check the \"Spool Settings...\" on the "
    "\"Details\" tab of your printer properties.  Make sure that jobs are set to print after the last "
    "page has been spooled.");

// The text is trimmed after it is cut, so the result can be shorter than n.
QString LeftTrimmed(const QString& text, int n) { return TrimText(LeftStr(text, n)); }

// Keys that type a character (what a key-press handler sees): everything
// below the special keys, and Enter.
bool TypesCharacter(int key)
{
    // Qt gives printable keys codes below Key_Escape and special keys codes from it upwards; 0 is
    // left out because HandleEnterAndAutoTab uses it to mark a key as taken.
    return key > 0 && (key < Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter);
}

// Multi-line editors need Enter for new lines, so the Enter and auto-tab handling leaves them
// alone.
bool IsMemo(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

// The edit inside a spin box or combo box belongs to that control, not to the form.
bool IsFormEdit(const QLineEdit* edit)
{
    const QObject* parent = edit->parent();
    return !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent);
}

// The next control of the form in tab order after from, as Tab would choose it.
void FocusNext(QWidget* form, QWidget* from)
{
    // The search stops once the chain wraps back to from; if no control qualifies, the focus stays
    // where it is.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(form))
            continue;
        // Only controls that accept Tab focus themselves are chosen; a control with a focus proxy
        // is passed over.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// Qt's edits always select their text when entered by Tab; the filter undoes
// that for the edits whose "autoSelect" property is false.
class AutoSelectFilter : public QObject {
public:
    static AutoSelectFilter* Instance()
    {
        // A QPointer is used so that once the application deletes the filter, the next call
        // creates a new one instead of returning a deleted object.
        static QPointer<AutoSelectFilter> filter;
        if (!filter)
            filter = new AutoSelectFilter(QCoreApplication::instance());
        return filter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An edit whose autoSelect is true, and every event other than focus-in, pass through
        // untouched.
        if (event->type() != QEvent::FocusIn || watched->property("autoSelect").toBool())
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!edit || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        // The edit handles the focus-in itself first, which selects its text on Tab. Then the
        // selection is cleared, and returning true keeps the normal delivery from selecting it
        // again.
        static_cast<QObject*>(edit)->event(event);
        edit->deselect();
        return true;
    }

private:
    using QObject::QObject;
};

const char* const kKeyPreviewProperty = "keyPreview";

// A key belongs to the nearest form around the control that previews keys (an
// entry window inside the main window, not the main window as well).
QWidget* NearestPreviewForm(QWidget* control)
{
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (w->property(kKeyPreviewProperty).toBool())
            return w;
    return nullptr;
}

// The form's key preview: sees the key before the control that has the focus.
class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(QWidget* form, std::function<bool()> enterIsTab, std::function<bool()> autoTab)
        : QObject(form), form_(form), enterIsTab_(std::move(enterIsTab)), autoTab_(std::move(autoTab))
    {
        // The property marks the form so that NearestPreviewForm can tell which form owns a
        // control.
        form->setProperty(kKeyPreviewProperty, true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A key goes up the parents while nobody takes it; look at it once, at the control.
        auto* target = static_cast<QWidget*>(watched);
        // The application-wide filter sees the key at each widget it climbs through. It acts only
        // at the focused control, and only for its nearest preview form, so nested forms do not
        // both handle the same key.
        if (target != form_->focusWidget() || NearestPreviewForm(target) != form_)
            return false;
        int key = static_cast<QKeyEvent*>(event)->key();
        HandleEnterAndAutoTab(form_, key, enterIsTab_ && enterIsTab_(), autoTab_ && autoTab_());
        // HandleEnterAndAutoTab sets key to 0 when it used Enter as Tab; returning true then keeps
        // the Enter from reaching the control.
        return key == 0;
    }

private:
    QWidget* form_;
    std::function<bool()> enterIsTab_;
    std::function<bool()> autoTab_;
};

}  // namespace

// --- user and printers ----------------------------------------------------------

QString WindowsUserName()
{
    QString name = sys::UserName();
    CutAtNul(name);
    name = TrimText(name);
    // A name that is empty after cutting at NUL and trimming comes back as "UNKNOWN"; a longer
    // name is cut to 32 characters and trimmed again.
    if (name.isEmpty())
        return QStringLiteral("UNKNOWN");
    if (name.size() > 32)
        name = LeftTrimmed(name, 32);
    return name;
}

QString DefaultPrinterName() { return spool::SelectedPrinterName(); }

void GetPrinterInfo(const QString& printerName, TPrinterInfo& info)
{
    spool::PrinterList& printers = spool::CurrentPrinters();
    spool::SelectPrinter(int(printers.Names().indexOf(printerName)));
    // The index is read back after the selection rather than taken from indexOf.
    const int index = spool::SelectedPrinterIndex();
    const QString device = spool::SelectedPrinterName();
    if (device.isEmpty()) {
        // ENODEV makes LastErrorText describe a missing device.
        errno = ENODEV;
        RaiseError(LastErrorText() + QStringLiteral(" (VEXA.GetPrinterInfo)"));
    }
    const std::optional<spool::PrinterDescription> d = printers.Describe(device);
    if (!d) {
        // An ENODEV left by Describe means the printer could not be opened and gets the routine's
        // own suffix; any other errno is labelled as coming from GetPrinter.
        const bool notOpened = (errno == ENODEV);
        RaiseError(LastErrorText() + (notOpened ? QStringLiteral(" (VEXA.GetPrinterInfo)") : QStringLiteral(" (GetPrinter)")));
    }
    info.PrinterIndex = index;
    info.ServerName = d->server.isEmpty() ? QStringLiteral("LOCAL") : d->server;
    info.ShareName = d->share;
    info.Comment = d->comment;
    info.Location = d->location;
    info.PrinterName = d->name;
    info.DriverName = d->driver;
    info.PortName = d->port;
    info.IsDefault = d->isDefault;
    info.IsShared = d->isShared;
    info.IsQueued = d->isQueued;
    info.IsDirect = d->isDirect;
}

QString AvailablePrinter(const QString& printerName)
{
    spool::PrinterList& printers = spool::CurrentPrinters();
    const QString fallback = printers.DefaultName();
    // With no name given, the default printer is used without asking.
    if (printerName.isEmpty())
        return fallback;
    if (printers.Names().contains(printerName))
        return printerName;
    // A queue taken away, or a network printer gone, since the settings named it.
    if (!ConfirmQuestion(QStringLiteral("The printer \"%1\" is not available.").arg(printerName) + kSystemCrLf + kSystemCrLf +
                         QStringLiteral("Print on \"%1\" instead").arg(fallback)))
        rtl::Abort();
    return fallback;
}

void SelectAvailablePrinter(const QString& printerName)
{
    // The name is resolved through AvailablePrinter, so this may ask the operator and may abort.
    spool::SelectPrinter(int(spool::CurrentPrinters().Names().indexOf(AvailablePrinter(printerName))));
}

void SetPaperSize(int code)
{
    // Code 0 means legal and 1 means letter; any other code leaves the selected paper as it is.
    if (code == 0)
        spool::SetSelectedPaper(QPageSize::Legal);
    else if (code == 1)
        spool::SetSelectedPaper(QPageSize::Letter);
}

// --- errors -----------------------------------------------------------------------

QString LastErrorText() { return ErrorText(errno); }

QString ErrorText(int code)
{
    QString message = QString::fromLocal8Bit(std::strerror(code));
    CutAtNul(message);
    // The result reads "(Error N) " followed by the system's message, cut at NUL and to at most
    // 200 characters.
    QString text = QStringLiteral("(Error %1) ").arg(code) + LeftStr(message, 200);
    if (code == kInvalidParameter)
        text += kSystemCrLf + kDirectPrintAdvice + kSystemCrLf + kSystemCrLf;
    return text;
}

// --- single instance --------------------------------------------------------------

bool IsAlreadyRunning(const QString& name)
{
    // Parented to the application, so the lock is held until the program ends.
    auto* guard = new sys::SingleInstance(name, {});
    guard->setParent(QCoreApplication::instance());
    // Acquire fails when another running instance holds the lock; the guard is then deleted and
    // true tells the caller to stop.
    if (!guard->Acquire()) {
        delete guard;
        return true;
    }
    // RaiseMainWindow is registered as the guard's raise handler.
    guard->SetRaiseHandler(&RaiseMainWindow);
    return false;
}

void RaiseMainWindow()
{
    // Only the first top-level QMainWindow is used. A minimized one is restored by clearing the
    // minimized flag, and any other is raised; either way it is then activated.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(w))
            continue;
        if (w->isMinimized()) {
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->show();
        } else {
            w->raise();
        }
        w->activateWindow();
        return;
    }
}

// --- controls ---------------------------------------------------------------------

void EnableControls(QWidget* container, bool disable)
{
    if (!container)
        return;
    // Every descendant is changed, not only the direct children, and the flag is inverted: true
    // disables.
    for (QWidget* w : container->findChildren<QWidget*>())
        w->setEnabled(!disable);
}

void HandleEnterAndAutoTab(QWidget* form, int& key, bool enterIsTab, bool autoTab)
{
    if (!form)
        return;
    QWidget* active = form->focusWidget();
    if (!active || IsMemo(active))
        return;
    if (enterIsTab && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Setting key to 0 tells the caller that the key was used; KeyPreviewFilter then swallows
        // it.
        key = 0;
        FocusNext(form, active);
        return;
    }
    if (!autoTab || key == Qt::Key_Backspace || !TypesCharacter(key))
        return;
    auto* edit = qobject_cast<QLineEdit*>(active);
    if (!edit || edit->property("Tag").toInt() != kAutoTabTag || edit->maxLength() <= 0)
        return;
    // The test runs before the typed key is applied, and blanks are trimmed before counting. With
    // maxLength 5 and text "1234", the fifth character fills the edit, so the focus moves on.
    if (TrimText(edit->text()).size() != edit->maxLength() - 1)
        return;
    if (edit->property("dataAware").toBool()) {
        // A data-aware edit takes the key into its field first; move afterwards.
        QPointer<QWidget> from(edit);
        // A queued call runs after the current key has been delivered. The QPointer skips the move
        // if the edit has been destroyed by then.
        QMetaObject::invokeMethod(
            form, [form, from] {
                if (from)
                    FocusNext(form, from);
            },
            Qt::QueuedConnection);
    } else {
        FocusNext(form, active);
    }
}

void InstallEnterAndAutoTab(QWidget* form, std::function<bool()> enterIsTab, std::function<bool()> autoTab)
{
    if (!form)
        return;
    // Filters of the application see a key at the control it is sent to; the
    // filter is a child of the form and leaves with it.
    qApp->installEventFilter(new KeyPreviewFilter(form, std::move(enterIsTab), std::move(autoTab)));
}

// True for any column name containing "mail" in any case, such as "EMail".
bool TypedAsItStands(const QString& column) { return column.contains(QStringLiteral("mail"), Qt::CaseInsensitive); }

void ApplyAutoSelect(QWidget* form, bool autoSelect)
{
    if (!form)
        return;
    AutoSelectFilter* filter = AutoSelectFilter::Instance();
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!IsFormEdit(edit))
            continue;
        edit->setProperty("autoSelect", autoSelect);
        // Removing the filter before installing it keeps one filter per edit when the routine runs
        // again on the same form.
        edit->removeEventFilter(filter);
        edit->installEventFilter(filter);
        // Each edit is left with no selection and the cursor at its start.
        edit->deselect();
        edit->setCursorPosition(0);
    }
}

// --- the mouse pointer ------------------------------------------------------------

std::optional<QPoint> EditMouseTarget(const QRect& controlOnScreen, const QPoint& pointer)
{
    const int left = controlOnScreen.left();
    const int right = left + controlOnScreen.width();
    const int height = controlOnScreen.height();
    const int middle = controlOnScreen.top() + height / 2;
    // The pointer must lie strictly inside the control across and within one control height of its
    // middle up or down. For a control at (100,200) of size 80x20, x runs 101 to 179 and y 191 to
    // 229, and the pointer goes to (180,210).
    if (pointer.x() > left && pointer.x() < right && pointer.y() > middle - height && pointer.y() < middle + height)
        return QPoint(right, middle);
    return std::nullopt;
}

void MouseToEdit(QWidget* control)
{
    if (!qobject_cast<QLineEdit*>(control))
        return;
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    if (const auto target = EditMouseTarget(onScreen, QCursor::pos()))
        QCursor::setPos(*target);
}

void MouseToControlCentre(QWidget* control)
{
    if (control)
        QCursor::setPos(control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2)));
}

void MouseToPoint(QWidget* control, int x, int y)
{
    if (control)
        QCursor::setPos(control->mapToGlobal(QPoint(x, y)));
}

// --- keys -------------------------------------------------------------------------

bool KeyExists(const QVariantList& keyValues, db::Database& database, const QString& table,
               const QString& indexName, const QString& clientId)
{
    const auto schema = database.Schema(database.CheckTableName(table));
    const db::IndexInfo* index = schema->IndexOf(indexName);
    if (!index)
        throw db::EngineError(db::kGeneralError,
                              QStringLiteral("Index '%1' not found in table %2").arg(indexName, schema->name));
    // Values beyond the index's fields are ignored, and fewer values test only the leading fields.
    // With no values it answers false without a query.
    const int count = int(std::min<qsizetype>(keyValues.size(), index->fields.size()));
    if (count == 0)
        return false;
    QStringList terms;
    std::vector<db::FieldType> types;
    for (int i = 0; i < count; ++i) {
        const db::ColumnInfo& column = schema->columns[size_t(schema->ColumnOf(index->fields[i]))];
        // The collation of the index on every column it covers, numbers too: a
        // term of another collation cannot use the index, and each look-up
        // would read the whole table. Numbers compare alike under either.
        QString term = db::Quote(column.name) + QStringLiteral("=?");
        if (index->options & db::ixCaseInsensitive)
            term += db::CollateNoCase();
        terms << term;
        types.push_back(column.type);
    }
    // The client Id adds a condition on the ID column, bound last at position count + 1 after the
    // key values, which start at 1.
    if (!clientId.isEmpty()) {
        const int id = schema->ColumnOf(QStringLiteral("ID"));
        if (id < 0)
            throw db::EngineError(db::kGeneralError, QStringLiteral("Field 'ID' not found in table %1").arg(schema->name));
        terms << db::Quote(schema->columns[size_t(id)].name) + QStringLiteral("=?");
    }
    db::Statement st = database.Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                            .arg(db::Quote(schema->name), terms.join(QStringLiteral(" AND "))));
    for (int i = 0; i < count; ++i)
        st.Bind(i + 1, types[size_t(i)], db::Canonical(types[size_t(i)], keyValues[i]));
    if (!clientId.isEmpty())
        st.Bind(count + 1, QVariant(clientId));
    // The query selects at most one row, so a successful Step means a matching row exists.
    return st.Step();
}

bool KeyExists(const QVariantList& keyValues, db::Table& table, const QString& indexName, const QString& clientId)
{
    return KeyExists(keyValues, table.GetDatabase(), table.TableName(), indexName, clientId);
}

// --- files and icons --------------------------------------------------------------

bool ForceDirectory(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // QDir::mkdir makes only the last folder, so a missing parent folder makes this return false.
    return QDir(folder).exists() || QDir().mkdir(folder);
}

QString ReadFileHead(const QString& fileName, int n)
{
    if (n <= 0)
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most n bytes are read and cut at the first NUL before decoding as Windows-1252; a file
    // that cannot be opened gives an empty text.
    QByteArray bytes = file.read(n);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return cp1252::Decode(bytes);
}

// A small-icon size above 22 pixels picks the large image, for example 32 gives largeId and 16
// gives smallId.
int ResourceIconId(int smallId, int largeId, int smallIconWidth) { return smallIconWidth > 22 ? largeId : smallId; }

QIcon ResourceIcon(int smallId, int largeId)
{
    const int width = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    return QIcon(QStringLiteral(":/icons/%1.png").arg(ResourceIconId(smallId, largeId, width)));
}

QIcon StockIcon(int code)
{
    // Codes 0 to 5 are valid and anything else gives a null icon. Code 0 prefers the application's
    // own window icon and falls back to the desktop icon when none is set.
    static constexpr QStyle::StandardPixmap kIcons[] = {
        QStyle::SP_DesktopIcon,        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,    QStyle::SP_ComputerIcon,
    };
    if (code < 0 || code >= int(std::size(kIcons)))
        return {};
    if (code == 0 && !QApplication::windowIcon().isNull())
        return QApplication::windowIcon();
    return QApplication::style()->standardIcon(kIcons[code]);
}

}  // namespace Vexa
