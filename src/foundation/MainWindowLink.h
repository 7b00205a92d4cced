#pragma once
// What the entry windows, client management, printing, filing and backup ask
// of the main window: its message pane and meter, the return count and TIN
// panes, the record buttons, the client page and Explore requests, the open
// entry windows, the settings. The main window installs itself here when it
// is made; until then (tests, tools, a bulk job with no window) the calls are
// quiet, or go to whatever a test installed to record them.
#include <QEvent>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QMdiArea;
class QProgressBar;
class QToolBar;
class QToolButton;
class QWidget;

// Posted to the active entry window after every settings read or write, so it
// re-reads its own settings.
inline constexpr QEvent::Type kSettingsChangedEvent = QEvent::Type(QEvent::User + 0x590);
// Posted to an entry window when its returns changed behind it (TIN-matching
// results), so it reads them again.
inline constexpr QEvent::Type kRefreshDataEvent = QEvent::Type(QEvent::User + 0x591);

class TMainWindowLink {
public:
    virtual ~TMainWindowLink() = default;

    // ---- message pane and tray balloon --------------------------------------
    // A tray balloon and the message pane; two empty texts hide the balloon.
    virtual void ShowMessage(const QString& title, const QString& text) { (void)title, (void)text; }
    virtual void SetMessageText(const QString& text) { (void)text; }
    virtual void ClearMessage() {}
    // A colour of the original platform's colour numbers (0x00BBGGRR).
    virtual void SetMessageColor(int colour) { (void)colour; }
    // The message of a long run: shown once count reaches threshold.
    virtual void ProgressMessage(const QString& title, const QString& text, int threshold, int count)
    {
        (void)title, (void)text, (void)threshold, (void)count;
    }
    // Copies the text to the clipboard and says so in the message pane.
    virtual void CopyAndAnnounce(const QString& text) { (void)text; }
    // Warns once, while a password is asked, that caps lock is on.
    virtual void WarnCapsLock() {}

    // ---- meter and status panes ---------------------------------------------
    // The progress bar of the status line; nullptr when there is none.
    virtual QProgressBar* Meter() const { return nullptr; }
    virtual void SetReturnCount(int count) { (void)count; }
    virtual void ShowTINStatus(bool applies, const QString& resultCode, int controlNumber)
    {
        (void)applies, (void)resultCode, (void)controlNumber;
    }

    // ---- one-shot requests ----------------------------------------------------
    // The client editor opens on one of these pages when its request is set.
    enum ClientPage { PageRTN, PageStateID, PageCustomize, Page1098T, Page1098Setup, kClientPageCount };
    virtual void SetClientPage(ClientPage page, bool on) { (void)page, (void)on; }
    // Whether the request was set; taking it clears it.
    virtual bool TakeClientPage(ClientPage page) { (void)page; return false; }
    // The folder the next Explore opens.
    virtual void SetExploreFolder(const QString& folder) { (void)folder; }
    // Opens a web page or a mail address in the desktop's default program;
    // any other address is refused.
    virtual void OpenURL(const QString& address) { (void)address; }

    // ---- tool bar ---------------------------------------------------------------
    // Binds a record button of the tool bar to the active entry window's
    // handler; an empty handler unbinds it.
    virtual void BindRecordButton(const QString& name, std::function<void()> handler) { (void)name, (void)handler; }
    virtual QToolButton* Button(const QString& name) const { (void)name; return nullptr; }
    // The tool bar the active entry window drives.
    virtual QToolBar* RecordToolBar() const { return nullptr; }

    // ---- entry windows ------------------------------------------------------------
    // The open entry windows in window-list order, and the active one.
    virtual QList<QWidget*> EntryWindows() const { return {}; }
    virtual QWidget* ActiveEntryWindow() const { return nullptr; }
    // The area the entry windows live in.
    virtual QMdiArea* MdiArea() const { return nullptr; }
    // Opens (or brings forward) the entry window of a form-type row.
    virtual void OpenForm(int row) { (void)row; }
    // Ends the operation silently unless the client's password of the form
    // is given (or was given before in this run).
    virtual void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId)
    {
        (void)row, (void)storedPassword, (void)clientId;
    }
    // The Forms button: pops up the Forms menu below it; ShowFormsMenu pops
    // it up at the mouse.
    virtual void FormsButtonClick() {}
    virtual void ShowFormsMenu() {}
    // Module > Client (Filer, Entity) Management.
    virtual void OpenClientManagement() {}
    // The program is ending: the exit was confirmed and the entry windows go
    // with it, so nothing is brought back or shown for them any more.
    virtual bool Closing() const { return false; }
    // Help > USPS ZIP code lookup.
    virtual void OpenUSPSLookup() {}

    // ---- the main window itself -----------------------------------------------------
    // The parent of the dialogs and tool windows the other layers open, so
    // that they stay above it and close with it; nullptr when there is none.
    virtual QWidget* DialogParent() { return nullptr; }
    virtual bool IsShown() const { return false; }
    // Hides and shows it again (a backup runs with the main window hidden).
    virtual void HideWindow() {}
    virtual void ShowWindow() {}
    // Reads every setting of the main window again; writes one group.
    virtual void ReadSettings() {}
    virtual void WriteSettings(const QString& group) { (void)group; }
    // Resets the PDF printer's defaults.
    virtual void ResetPDFDriver() {}
    // The lines of the PDF index of the print run under way.
    virtual QStringList& PdfIndexLines() { return pdfIndexLines_; }

private:
    QStringList pdfIndexLines_;
};

namespace Main {

// The main window's services: the installed link, or a quiet one.
TMainWindowLink& Window();
// Whether a main window (or a test's stand-in) is installed.
bool HasWindow();
// Installs the link (nullptr: none); the caller keeps ownership.
void InstallWindow(TMainWindowLink* link);

}  // namespace Main
