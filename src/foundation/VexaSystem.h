#pragma once
// The system side of the common routines: the user name that stamps sessions
// and audit fields, the printer description of the print dialogs, the last
// system error as text, the single-instance guard of start-up, routines for
// windows and controls (enabling a group, Enter as Tab, automatic advance of
// full fields, auto-select, moving the mouse pointer) and small file routines.
// Part of unit Vexa, kept apart from the text routines in Vexa.h.
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;

namespace db {
class Database;
class Table;
}

namespace Vexa {

// The description of one printer, as the print dialogs show it.
struct TPrinterInfo {
    int PrinterIndex = -1;  // index in the print system's printer list
    QString ServerName;     // "LOCAL" when the printer has no server
    QString ShareName;
    QString Comment;
    QString Location;
    QString PrinterName;
    QString DriverName;
    QString PortName;
    bool IsDefault = false;
    bool IsShared = false;
    bool IsQueued = false;
    bool IsDirect = false;
    int Spare = 0;
};

// The logged-on user's name: cut at its first NUL, trimmed, "UNKNOWN" when
// empty, at most 32 characters (trimmed again after the cut).
QString WindowsUserName();

// The printer currently selected for the driver print path; empty when none.
QString DefaultPrinterName();
// Selects the printer of that name (an unknown name selects the default
// printer) and describes it. Raises through RaiseError when it cannot be read.
void GetPrinterInfo(const QString& printerName, TPrinterInfo& info);
// The printer of that name when the printer list has it (an empty name is the
// default printer's). A printer that is no longer there is named in a
// question that offers the default printer instead: Yes gives the default
// printer's name, No ends the command through the silent abort.
QString AvailablePrinter(const QString& printerName);
// Selects the printer of that name for the next job, asked about as above when it is gone.
void SelectAvailablePrinter(const QString& printerName);
// Paper of the selected printer's next job: 0 legal, 1 letter; other codes change nothing.
void SetPaperSize(int code);

// "(Error n) " and the system's text for the last system error (errno); after
// an invalid parameter (EINVAL) the advice for a printer set to print direct.
QString LastErrorText();
// The same for a given error code.
QString ErrorText(int code);

// True when another copy of the program runs under this name: that copy is
// asked to raise its main window. The first copy holds the guard until exit.
bool IsAlreadyRunning(const QString& name);
// Brings the program's main window up: restored when minimised, otherwise to
// the front. What the first copy does when a later start asks.
void RaiseMainWindow();

// Every control inside the container, at every depth, is disabled (disable
// true) or enabled; the container itself keeps its state.
void EnableControls(QWidget* container, bool disable);

// The key-press routine of entry windows and dialogs: Enter moves to the next
// control when enterIsTab; with autoTab an edit marked for automatic advance
// (property "Tag" 65535) moves on when its last character is typed: a plain
// edit before the key reaches it, a data-aware edit (property "dataAware"
// true) once the key has been entered. key is a Qt key code; it becomes 0
// when the key is consumed.
void HandleEnterAndAutoTab(QWidget* form, int& key, bool enterIsTab, bool autoTab);
inline constexpr int kAutoTabTag = 65535;
// Routes every key pressed in a control of the form through
// HandleEnterAndAutoTab before the control sees it (the form's key preview).
// The two settings are read at each key press. Ends with the form.
void InstallEnterAndAutoTab(QWidget* form, std::function<bool()> enterIsTab, std::function<bool()> autoTab);

// Capitalize Words leaves an edit of this column as typed: an e-mail
// address ("Email", "ContactEmail") is not a name.
bool TypedAsItStands(const QString& column);

// Every edit of the form gets that auto-select setting (select all on
// entering by Tab) and has its selection collapsed to the start.
void ApplyAutoSelect(QWidget* form, bool autoSelect);

// Where MouseToEdit moves the pointer for a control at that place on the
// screen: the right end of its middle line, but only when the pointer is
// strictly between its left and right edge and strictly within one control
// height of that line; nullopt when it stays.
std::optional<QPoint> EditMouseTarget(const QRect& controlOnScreen, const QPoint& pointer);
void MouseToEdit(QWidget* control);
void MouseToControlCentre(QWidget* control);
void MouseToPoint(QWidget* control, int x, int y);

// Whether a row with those key values exists in the table under that index
// (fewer values than the index has fields match on the leading fields); with a
// client Id only among the rows whose ID is that Id. Read on a statement of
// its own, so no cursor of the caller moves. An unknown table or index raises.
bool KeyExists(const QVariantList& keyValues, db::Database& database, const QString& table,
               const QString& indexName, const QString& clientId);
// The same on the caller's table (its database and table name); the table does not move.
bool KeyExists(const QVariantList& keyValues, db::Table& table, const QString& indexName, const QString& clientId);

// True when the folder exists or could be created (one level). Never raises.
bool ForceDirectory(const QString& folder);
// The first n bytes of the file as text, cut at the first NUL; empty when the
// file cannot be read. Never raises.
QString ReadFileHead(const QString& fileName, int n);

// The program's icon largeId with large fonts (small icons wider than 22
// pixels), otherwise smallId.
QIcon ResourceIcon(int smallId, int largeId);
int ResourceIconId(int smallId, int largeId, int smallIconWidth);
// System icons: 0 application, 1 information, 2 warning, 3 error, 4 question,
// 5 the system's logo; a null icon for any other code.
QIcon StockIcon(int code);

}  // namespace Vexa
