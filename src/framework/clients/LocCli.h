#pragma once
// Client management: the list of the clients (filers) of the current-year
// database, the one client this session has on line, and the hub of every
// client command. Made hidden at start-up and kept until exit; the main
// window reaches it through its TClientManagementLink.
//
// Its members are defined in one file per concern: LocCli.cpp (creation,
// layout, the list and its look), LocCliSession.cpp (the client on line and
// the session table), LocCliCommands.cpp (the side bar's commands) and
// LocCliFeedback.cpp (what the import and the roll-forward show).
#include "framework/clients/ClientActivity.h"
#include "framework/clients/ClientFeedback.h"
#include "foundation/ClientManagementLink.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class TQLDM;
class TfmErrorLog;
class TqlProgress;

namespace db {
class Field;
class Table;
}
namespace ui {
class DataSource;
class DBGrid;
class RowView;
struct CellStyle;
}

// The commands other units provide, set to them by default; tests put
// recorders in their place. The extension of time has none until the
// electronic-filing windows install theirs, and is disabled until then.
namespace LocCli {

// Client Master: the report of the list under its index.
extern std::function<void(TQLDM& dm, const QString& listIndex, QWidget* managementWindow)> RunClientMaster;
// Activity Report over the list, with the window's flags of a run.
extern std::function<void(TQLDM& dm, db::Table& clientList, TActivityFlags& flags, QWidget* managementWindow)>
    RunActivityReport;
extern std::function<void(TQLDM& dm)> RunRecipientMaster;
// Export...: the export-options dialog over the list.
extern std::function<void(db::Table& clientList, QWidget* managementWindow)> RunExport;
// Gives the list's fields their export tags once it is open.
extern std::function<void(db::Table& client)> TagClientFields;
// The client's forms with returns in either year: the row the operator chose
// to open, or -1.
extern std::function<int(TQLDM& dm, const QString& clientName, const QString& activeClient, const QString& clientId,
                         QWidget* parent)>
    RunActiveForms;
// The extension-of-time request window, made for one run that frees it.
extern std::function<QDialog*(QWidget* parent)> ExtensionOfTimeWindow;

// The TIN as the list shows it: formatted by its type, dashes as set.
QString TaxPayerID(const QString& tinType, const QString& tin);
// "\"ID\" has been marked INACTIVE"
QString InactiveText(const QString& clientId);
// The window's size from the saved one: below the minimum or at least the
// screen's size it is the minimum; never wider than 800 pixels at 96 dots per inch.
int FitWidth(int stored, int minimum, int screenWidth, double dpiScale);
int FitHeight(int stored, int minimum, int screenHeight);

}  // namespace LocCli

// What the text import and the roll-forward show: the Warning Log, the
// progress window and the busy cursor.
class TLocateClientFeedback : public TClientFeedback {
public:
    explicit TLocateClientFeedback(QWidget* owner) : owner_(owner) {}
    ~TLocateClientFeedback() override;

    void StartLog(const QString& caption) override;
    void AddLogLine(const QString& text) override;
    void StartProgress(const QString& caption, int steps) override;
    bool Step(int done, const QString& workingOn) override;
    void Counters(int excluded, int imported) override;
    void Finish() override;

private:
    QWidget* owner_;
    QPointer<TqlProgress> progress_;
    bool busy_ = false;
    int excluded_ = 0;
    int imported_ = 0;
    // Drawing the bar and the name for every row costs more than the rows:
    // they are drawn a few times a second, the window answering in between.
    QElapsedTimer clock_;
    qint64 nextPump_ = 0;
    qint64 nextDraw_ = 0;
};

class TqlLocateClient : public QDialog, public TClientManagementLink {
    Q_OBJECT
public:
    // Form-type rows: 0 to 28 open an entry window, 29 and 30 only hide this one.
    static constexpr int kLastFormRow = 30;
    static constexpr int kLastMenuRow = 28;
    static constexpr int kHelpTopic = 1130;
    static constexpr int kMinimumWidth = 720;
    static constexpr int kMinimumHeight = 400;
    static constexpr int kDesignHeight = 460;
    static constexpr int kMaximumWidth = 800;  // at 96 dots per inch

    explicit TqlLocateClient(QWidget* parent = nullptr);
    ~TqlLocateClient() override;

    // The window's own cursor on Client (not the data module's).
    db::Table& Client() const { return *client_; }

    // --- the client on line (LocCliSession.cpp) -----------------------------------
    // Makes the client the client on line of this session; errors end it with
    // the silent abort, both Client cursors back in browse state.
    void PutOnLine(const QString& clientId);
    void ReleaseActiveClient() override;
    int CountSessionsOnClient(const QString& clientId);
    QString UsersOnClient(const QString& clientId);
    bool IsOnLineHere(const QString& clientId);

    // --- the list -------------------------------------------------------------------
    void UpdateTaskActions() override;
    void UpdateActionHints();
    void ApplyListFilter(const QString& filter);
    // CLIENT, IX_NAME or IX_TIN: the order, the label and the bold title follow.
    void SetListIndex(const QString& index);
    void OpenFormByIndex(QObject* sender, int row);
    void SetTerminating(bool terminating);
    void SetStayOnTop(bool onTop);
    bool StayOnTop() const;
    // Opens one side-bar group and closes the other two (0 to 2).
    void OpenGroup(int group);
    int OpenedGroup() const;

    QString DesignCaption;
    // Terminating, ActivityRunning and ActivityCancel of the activity report.
    TActivityFlags Activity;
    QStringList ScratchList;

    // --- commands (LocCliCommands.cpp) -------------------------------------------------
    void bSelectClick();
    void bReleaseClientClick();
    void ClientGridDblClick();
    void ActionNewClientExecute();
    void ActionEditClientExecute(QObject* sender);
    void ActionCopyClientExecute();
    void ActionDeleteClientExecute();
    void ActionNotesExecute();
    void ActionActiveFormsExecute();
    void ActionActiveUsersExecute();
    void ActionActivityReportExecute();
    void ActionClientMasterExecute();
    void ActionRecipientMasterExecute();
    void ActionExtensionOfTimeExecute();
    void ActionRollForwardExecute();
    void ActionImportTextFileExecute();
    void ActionExportExecute();
    void bHelpClick();

    // --- TClientManagementLink ---------------------------------------------------------
    QWidget* Window() override { return this; }
    void SetTerminating() override { SetTerminating(true); }
    void SetReleaseState(bool enabled, const QString& hint) override;
    void CloseClientTable() override;
    void OpenClientTable() override;
    // Puts the client on line; errors are shown, false when it is not on line.
    bool SelectClient(const QString& clientId) override;
    void RefreshClients() override;
    void ActiveForms() override { ActionActiveForms->trigger(); }
    Main::WindowsState::ClientManagement SavedState() override;
    QString CurrentClientId() override { return SelectedId(); }

    // --- controls -----------------------------------------------------------------------
    ui::DBGrid* ClientGrid = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* imSearch = nullptr;
    QLineEdit* IncSearch = nullptr;
    QPushButton* bSelect = nullptr;
    QPushButton* bReleaseClient = nullptr;
    QPushButton* bHelp = nullptr;
    // The side bar: a header per group and the group's entries.
    QToolButton* gpClientTasks = nullptr;
    QToolButton* gpReports = nullptr;
    QToolButton* gpImportExport = nullptr;

    QAction* ActionNewClient = nullptr;
    QAction* ActionEditClient = nullptr;
    QAction* ActionDeleteClient = nullptr;
    QAction* ActionCopyClient = nullptr;
    QAction* ActionActiveForms = nullptr;
    QAction* ActionNotes = nullptr;
    QAction* ActionActiveUsers = nullptr;
    QAction* ActionActivityReport = nullptr;
    QAction* ActionClientMaster = nullptr;
    QAction* ActionRecipientMaster = nullptr;
    QAction* ActionExtensionOfTime = nullptr;
    QAction* ActionRollForward = nullptr;
    QAction* ActionImportTextFile = nullptr;
    QAction* ActionExport = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* puSelectClient = nullptr;
    QAction* puOrderById = nullptr;
    QAction* puOrderByName = nullptr;
    QAction* puOrderByTIN = nullptr;
    QAction* puCompleteList = nullptr;
    QAction* puActiveOnly = nullptr;
    QAction* puStayOnTop = nullptr;
    QAction* puActiveUsers = nullptr;
    QMenu* IndexMenu = nullptr;  // "Select Index", from the label and the picture

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildList();
    void BuildSideBar();
    void BuildMenus();
    void ApplySettings();
    void OpenClient();
    void RowChanged();
    void Activated();
    void PopupMenuShow();
    void IndexMenuShow();
    QString SelectedId() const;
    bool ListEmpty() const;
    int EntryWindowCount() const;
    // The session's row of ActiveUsers made current, or a new one appended.
    void EditSessionRow();
    bool FindSessionRow();
    // The client editor in a mode, shown modally.
    void RunEditor(int mode);
    void CellColors(const db::Field& field, const ui::RowView& row, ui::CellStyle& style) const;

    std::unique_ptr<db::Table> client_;
    ui::DataSource* dsClient_ = nullptr;
    QWidget* groupBodies_[3] = {};
    QToolButton* groupHeaders_[3] = {};
    int designHeight_ = kDesignHeight;
    int minimumWidth_ = kMinimumWidth;
    bool shownOnce_ = false;
    QIcon plainIcon_, lockIcon_, notesIcon_, seeNotesIcon_;
    std::unique_ptr<TfmErrorLog> errorLog_;
    TLocateClientFeedback feedback_{this};
};

// The window while it exists.
inline TqlLocateClient* qlLocateClient = nullptr;
