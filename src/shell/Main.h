#pragma once
// The main window of the program: the frame of the entry windows, the menus,
// the tool bar the active entry window drives, the status panes, the tray
// icon, the one-second timer and the services every other window uses.
//
// Its members are defined in one file per concern: Main.cpp (creation,
// layout, destruction), MainServices.cpp, MainForms.cpp, MainTimer.cpp,
// MainModule.cpp, MainHelp.cpp, MainPreferences.cpp, MainShortcuts.cpp and
// MainDatabase.cpp.
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "shell/MainRequests.h"

#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QToolButton;
class TBalloonHint;
class TBalloonHintWindow;
class TFocusColor;
class TStatusPane;
class TTips;

// While it exists it is the link the other layers reach it through, and the
// requests of the shell's own dialogs.
class TqlMain : public QMainWindow, public TMainWindowLink, public TMainRequests {
    Q_OBJECT
public:
    explicit TqlMain(QWidget* parent = nullptr);
    ~TqlMain() override;

    // ---- layout (Main.cpp) ---------------------------------------------------
    QMdiArea* MdiArea() const override { return mdiArea_; }
    // The tip of the day.
    TTips* Tips1() const { return tips1_; }
    TBalloonHint* BalloonHint1() const override { return balloonHint1_; }
    TFocusColor* FocusColor1() const override { return focusColor1_; }
    QTimer* Timer1() const { return timer1_; }
    QSystemTrayIcon* TrayIcon() const { return trayIcon_; }
    QProgressBar* Meter() const override { return meter_; }
    // Set once the creation handler has finished (the Forms command may be enabled).
    bool Created() const { return created_; }

    // The open entry windows (the MDI children's widgets), in window-list order.
    QList<QWidget*> EntryWindows() const override;
    // The active entry window, or nullptr when none is open.
    QWidget* ActiveEntryWindow() const override;
    // Ends every entry window, the last made first, as the program ends
    // (from then on Closing() holds): each saves its settings and closes its
    // tables while the databases are still open.
    void CloseEntryWindows();
    bool Closing() const override { return closing_; }
    // The active entry window's own menus stand in the menu bar before the
    // main window's, as long as it is the active one.
    void MergeEntryMenus();

    // Form-wide string lists other windows borrow.
    QStringList ScratchList;
    QStringList ScratchList2;

    // The creation handler, run once by start-up right after the window is
    // made: session, screen, formats, folders, the default database, the
    // settings, the database paths and the start-up notices. The window's
    // destruction undoes what it set up.
    void FormCreate();

    // Handlers of the tool bar, the status panes, the tray icon and the Window menu.
    void sbExitClick();
    void sbExitMouseMove();
    void sbCalculatorClick();
    void pnClientOnLineClick();
    void muMainWindowClick();
    void muMainWindowCascadeClick();
    void muMainWindowStackClick();
    // Below Cascade and Stack the Window menu lists the open entry windows
    // in window-list order, the active one checked; choosing one brings it
    // forward. Made again each time the menu opens.
    void ListOpenWindows();
    void TrayIconRestore();
    void AppMinimize();
    void AppRestore();

    // The application's events, installed by the creation handler: a hint
    // about to show over a control (false when none is shown), the hint under
    // the mouse changed, the program became active.
    bool AppShowHint(QWidget* control, const QPoint& globalPos);
    void AppHint();
    void AppActivate();
    // The balloon of the hint on screen, once one was shown.
    TBalloonHintWindow* HintWindow() const;

    // ---- settings (Main.cpp) -------------------------------------------------
    // Reads every setting of the main window, then refreshes the record buttons.
    void ReadSettings() override;
    // Writes one group of settings ("Desktop", "Windows", "Import", "LastSession" or "*").
    void WriteSettings(const QString& group) override;

    // ---- services to the other windows (MainServices.cpp) ----------------------
    // A tray balloon; two empty texts hide it.
    void ShowMessage(const QString& title, const QString& text) override;
    void SetMessageText(const QString& text) override;
    void ClearMessage() override;
    // A colour of the original platform's colour numbers (0x00BBGGRR).
    void SetMessageColor(int colour) override;
    void ProgressMessage(const QString& title, const QString& text, int threshold, int count) override;
    void ShowMsgWindow(const QString& text) override;
    void WarnCapsLock() override;
    bool CapsLockWarned() const { return capsLockWarned_; }
    void CopyToClipboard(const QString& text);
    void CopyAndAnnounce(const QString& text) override;
    void SetReturnCount(int count) override;
    void ShowTINStatus(bool applies, const QString& resultCode, int controlNumber) override;
    // Tells the active entry window that the settings changed.
    void RefreshRecordButtonGlyphs();
    // Hides the balloon and closes the about box opened from the Help menu.
    void CloseSplash();
    QString PlatformName() const;
    int OSMajorVersion() const;
    void ResetPDFDriver() override;
    void SetPriorYearPath(const QString& path);
    QString PriorYearPath() const;
    void SetExploreFolder(const QString& folder) override;
    // The folder the next Explore opens; taking it clears it.
    QString TakeExploreFolder();
    // Opens the address in the default web browser.
    void OpenURL(const QString& address) override;
    static QString ServiceSubject(const QString& serviceCode, const QString& yearTag);
    // Lets the data module show its notices in the balloon and the message pane.
    void InstallServiceHooks();

    // One-shot requests, each cleared by its reader's Take.
    void SetClientPage(ClientPage page, bool on) override;
    bool TakeClientPage(ClientPage page) override;
    void RequestSupportMail() override { supportMailRequested_ = true; }
    void RequestURL(const QString& address) override { requestedUrl_ = address; }
    void RequestPrintForm4419() { printForm4419Requested_ = true; }
    bool TakePrintForm4419();

    // ---- opening entry windows (MainForms.cpp) ---------------------------------
    // Opens (or brings forward) the entry window of a form-type row.
    void OpenForm(int row) override;
    // Ends the operation silently unless the form may be opened.
    void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId) override;
    void ShowChild(QWidget* window);
    // The entry window of a form-type row, while it is open.
    QWidget* FormWindow(int row) const;
    // The stored form passwords given correctly since the last entry window
    // closed, per form-type row.
    std::array<QStringList, Main::kFormTypeCount> AcceptedPasswords;
    // The Forms menu and the Forms pop-up before they show: check and enable the items.
    void muMainFormsClick();
    void popupFormsPopup();
    // The Forms button (and the client pane): pops up the Forms menu.
    void sbFormsClick();
    // Binds a record button of the tool bar to the active entry window's
    // handler; an empty handler unbinds it.
    void BindRecordButton(const QString& name, std::function<void()> handler) override;
    bool RecordButtonBound(const QString& name) const;

    // ---- timer, command states, closing (MainTimer.cpp) --------------------------
    void Timer1Timer();
    void ShowClientOnLine();
    void UpdateCommandStates();
    bool FormCloseQuery();
    int UpdateCheckTick = 0;
    void SetUpdateCheckDone(bool done) { updateCheckDone_ = done; }
    bool UpdateCheckDone() const { return updateCheckDone_; }
    void SetFormsNoticeShown(bool shown) { formsNoticeShown_ = shown; }
    bool BackupDone = false;
    // A window whose caption flashes on each tick while repeat is set.
    void FlashWindow(QWidget* window, bool repeat);
    void RequestCloseActiveChild() { closeActiveChildRequested_ = true; }

    // ---- shortcuts (MainShortcuts.cpp) -------------------------------------------
    void CreateProgramShortcut(int folderId, const QString& folderText);
    void DeleteProgramShortcut(int folderId, const QString& folderText);
    void CreateUpdateShortcut(const QString& installerPath, const QString& newVersion) override;
    void DeleteUpdateShortcut() override;

    // ---- database location and information (MainDatabase.cpp) --------------------
    void muMainModuleReallocateDatabaseClick();
    void muMainHelpLocatePriorYearClick();
    void muMainHelpAboutDBClick();

    // ---- preferences (MainPreferences.cpp) ---------------------------------------
    void ShowPreferences(int page);

    // ---- Help menu (MainHelp.cpp) --------------------------------------------------
    // The menu opens: its check marks, the instructions item and the year captions.
    void muMainHelpClick();
    // The form name of the active entry window ("1099-MISC"); empty when none is open.
    QString ActiveFormName() const;
    void muMainHelpTopicsClick();
    // The active form's IRS instructions, its important dates and its IRS page.
    void pnInformationClick();
    void sbDueDatesClick();
    void sbIRSInformationClick();
    // The hints of those three controls follow the active entry window.
    void pnInformationMouseEnter();
    void sbDueDatesMouseEnter();
    void sbIRSInformationMouseEnter();
    void muMainHelpVEXAFormsClick();
    void muMainHelpUSPSClick();
    void muMainHelpDeskSupportClick();
    void muMainHelpSampleASCFilesClick();
    void muMainHelpAboutQLClick();

    // ---- Module menu (MainModule.cpp) ----------------------------------------------
    // The menu opens: the states of its items.
    void muMainModuleClick();
    void muMainModuleTransmitterNotesClick();
    void muMainModuleClientManagementClick();
    void muMainModulePrepareLaserClick();
    // The W-2 item, or the W-2c item when w2c is set.
    void muMainModuleLaunchAccuwageClick(bool w2c);
    void muMainModuleLaunchImportMappingClick();
    void muMainModuleReallocateClick();
    void muMainModuleReallocateImportMappingUtilityClick();
    void muMainModuleLoggedUsersClick();
    void muMainModuleBackupClick();

    // ---- agency sites in the built-in browser (MainBrowser.cpp) --------------------
    // The FIRE items (the test site when testSite is set) and SSA BSO.
    void muMainModuleIRSFIREClick(bool testSite);
    void muMainModuleSSABSOClick();
    void muMainModuleIRSEServicesClick();

    // ---- outsourcing services and the support mail (MainOrders.cpp) ----------------
    void muMainHelpEMailTechnicalSupportClick();
    void muMainModuleIRSEFileServiceClick();
    // The W-2 item, or the W-2c item when w2c is set.
    void muMainModuleSSAW2EFileServiceClick(bool w2c);
    void muMainModuleIRSTINTestingServiceClick();
    void muMainModulePrintandMailServiceClick();

    // ---- bulk TIN matching (MainBulkTin.cpp, MainBulkTinResponse.cpp) --------------
    // Create a BULKTIN Transmittal (or, with missingTin, a Missing TIN Response File).
    void muMainModuleCreateBULKTINClick(bool missingTin);
    // Renames a request file to the tracking number the IRS gave it.
    void muMainModuleRenameBULKTINClick();
    void muMainModuleProcessBULKTINHelpClick();
    // Both Open items; missingTin preselects the missing-TIN filter.
    void muMainModuleProcessBULKTINResponseClick(bool missingTin);

    // ---- transmittal file utilities (MainTransmittals.cpp) --------------------------
    enum class Transmittal { Irs, W2, W2c, BulkTin };
    // The copy-path or view submenu opens: each copy-path item takes its
    // folder as its hint (where the viewers start) and is enabled when the
    // folder holds its transmittal.
    void muMainModuleCopyPathClick();
    void muMainModuleViewFilersClick();
    // View (and delete) the filers of a transmittal the operator picks.
    void muMainModuleViewClick(Transmittal kind);
    // Renames a transmittal to the name the agency gave it.
    void muMainModuleRenameClick(Transmittal kind);
    void muMainModuleMagTransmittalsClick();
    // Opens the explore folder once set, else the program folder.
    void muMainModuleLaunchExplorerClick() override;

    // ---- the rest of the link the other layers use (MainServices.cpp) ----------
    QToolBar* RecordToolBar() const override { return RzToolbar2; }
    QWidget* DialogParent() override { return this; }
    bool IsShown() const override { return isVisible(); }
    void HideWindow() override { hide(); }
    void ShowWindow() override { show(); }
    QStringList& PdfIndexLines() override { return ScratchList; }
    void FormsButtonClick() override { sbFormsClick(); }
    void ShowFormsMenu() override;
    void OpenClientManagement() override { muMainModuleClientManagementClick(); }
    void OpenUSPSLookup() override { muMainHelpUSPSClick(); }

    // ---- menus ----------------------------------------------------------------
    QMenu* muMainModule = nullptr;
    QMenu* muMainPreferences = nullptr;
    QMenu* muMainForms = nullptr;
    QMenu* muMainWindow = nullptr;
    QMenu* muMainHelp = nullptr;
    QMenu* popupForms = nullptr;
    QAction* muMainSeparator = nullptr;   // the "||" item
    QAction* muMainHelpDesk = nullptr;
    QAction* muMainWindowCascade = nullptr;
    QAction* muMainWindowStack = nullptr;

    // ---- tool bar -------------------------------------------------------------
    QToolBar* RzToolbar2 = nullptr;
    QToolButton* Button(const QString& name) const override;
    // The record buttons the active entry window drives, in tool-bar order.
    static const QStringList& RecordButtonNames();

    // ---- status bar -----------------------------------------------------------
    TStatusPane* pnDateTime = nullptr;
    TStatusPane* pnClientOnLine = nullptr;
    TStatusPane* pnInformation = nullptr;
    TStatusPane* CapsLock = nullptr;
    TStatusPane* NumLock = nullptr;
    TStatusPane* pnReturnCount = nullptr;
    TStatusPane* pnFormsDivision = nullptr;
    TStatusPane* pnCurrentUser = nullptr;
    TStatusPane* pnMessages = nullptr;
    TStatusPane* pnTINStatus = nullptr;
    TStatusPane* pnFacebook = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Each fills its own menu; defined with its commands.
    void CreateModuleMenu();
    // The items of the copy-path and view submenus.
    void CreateTransmittalMenus(QMenu* copyPath, QMenu* viewFilers);
    // The TIN Matching and Outsourcing Services submenus.
    void CreateTINMatchingMenu(QMenu* tinMatching);
    void CreateServicesMenu(QMenu* services);
    void CreatePreferencesMenu();
    void CreateFormsMenus();
    void CreateHelpMenu();
    void CreateToolBar();
    void CreateStatusBar();

    QMdiArea* mdiArea_ = nullptr;
    QList<QPointer<QMenu>> mergedMenus_;
    // The Window menu's separator and list items of the open windows.
    QList<QAction*> windowList_;
    TTips* tips1_ = nullptr;
    TBalloonHint* balloonHint1_ = nullptr;
    TFocusColor* focusColor1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    QProgressBar* meter_ = nullptr;
    bool created_ = false;
    bool closing_ = false;
    // layout
    QTimer* clock_ = nullptr;
    QObject* appEvents_ = nullptr;
    QPointer<TBalloonHintWindow> hintWindow_;
    QTimer* hintHide_ = nullptr;
    bool trayNoticeShown_ = false;
    bool shown_ = false;
    bool minimised_ = false;
    QString calculatorProgram_;
    qint64 calculatorPid_ = 0;

    // services
    bool capsLockWarned_ = false;
    QString exploreFolder_;
    std::array<bool, kClientPageCount> clientPages_{};
    bool supportMailRequested_ = false;
    QString requestedUrl_;
    bool printForm4419Requested_ = false;

    // entry windows
    std::array<QPointer<QWidget>, Main::kFormTypeCount> formWindows_{};
    QHash<QString, std::function<void()>> recordHandlers_;

    // Help menu
    bool sampleFilesShown_ = false;

    // timer
    bool updateCheckDone_ = false;
    bool formsNoticeShown_ = false;
    bool tipShown_ = false;
    bool closeActiveChildRequested_ = false;
    QPointer<QWidget> flashWindow_;
    bool flashRepeat_ = false;
};

// The single main window while it exists.
extern TqlMain* qlMain;
