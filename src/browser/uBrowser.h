#pragma once
// The built-in browser: a window on the filing agencies' sites (IRS FIRE and
// SSA Business Services Online) that fills their sign-in and account forms
// from the transmitter data and keeps the sign-in values the operator types
// there, for the next visit.
#include "browser/BrowserRules.h"
#include "foundation/BrowserHook.h"

#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QWebChannel;
class QWebEngineView;
class TBrowserPage;
class TCaptureReceiver;

class TqlBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TqlBrowser(QWidget* parent = nullptr);
    ~TqlBrowser() override;

    void SetFIREMode(bool on);
    // Sets FIRE mode along with it.
    void SetFIRETestMode(bool on);
    void SetBSOMode(bool on);
    const BrowserRules::Modes& Modes() const { return modes_; }
    void SetURL(const QUrl& address) { url_ = address; }
    void SetTransmittalPath(const QString& path);

    // The page is gone for good (its renderer ended): the window cannot be used.
    bool Unusable() const { return unusable_; }

    // Handlers.
    void Formshow();
    void WebBrowser1TitleChange(const QString& title);
    void WebBrowser1ProgressChange(int progress, int maximum);
    void WebBrowser1NavigateComplete2();
    void WebBrowser1DocumentComplete(const QUrl& address);
    void bNextClick();
    void bPrevClick();
    void bRefreshClick();
    void bCloseClick();
    void bFillClick();
    void bHelpClick();
    void sbCopyClick();
    void sbPrintClick();
    void Timer1Timer();
    bool FormCloseQuery();
    // Keeps what was captured for every mode that is on; all modes are off afterwards.
    void SaveCapturedCredentials();

    QWebEngineView* WebBrowser1 = nullptr;
    QLabel* PathToTransmittal = nullptr;
    QToolButton* sbCopy = nullptr;
    QToolButton* sbPrint = nullptr;
    QPushButton* bNext = nullptr;
    QPushButton* bPrev = nullptr;
    QPushButton* bRefresh = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* bFill = nullptr;
    QPushButton* bHelp = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Certificates the browser trusts beyond the system's: none in the
    // program. A test trusts its own loopback server's certificate here.
    static void SetTrustedCertificate(const QSslCertificate& certificate);

signals:
    // A Fill-in ran in the page: the number of fields set, -1 on a page that
    // is no agency page.
    void FillFinished(int fieldsSet);
    // The page reported its sign-in fields on being left.
    void FieldsReported();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TCaptureReceiver;
    void Captured(const QString& address, const QVariantList& reads);
    void SetNavigationEnabled(bool on);
    QString ValueOf(const QString& name) const;
    void CheckFillInPassword();

    BrowserRules::Modes modes_;
    BrowserRules::Captured captured_;
    QStringList hosts_;
    QUrl url_;
    QString acceptedPassword_;
    bool noticeShown_ = false;
    bool unusable_ = false;
    int ended_ = 0;  // how the page's process ended, once it did
    TBrowserPage* page_ = nullptr;
    TCaptureReceiver* receiver_ = nullptr;
    QWebChannel* channel_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

// The browser window while it is open.
inline QPointer<TqlBrowser> qlBrowser;

namespace uBrowser {

// Opens the site in the browser window as the Module menu asks: creates the
// window when needed, sets the mode, the transmittal path and the address,
// and shows it (a window already on screen keeps its page). Where the web
// engine cannot start, says so and opens the site in the default browser.
void OpenSite(BrowserHook::Site site, const QUrl& address, const QString& transmittalPath);

// Makes the Module menu open FIRE and BSO here.
void Install();

}  // namespace uBrowser
