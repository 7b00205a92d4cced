/*
 * Runs the built-in browser as a single stay-on-top window that loads agency sites, fills their
 * sign-in forms on request and keeps what the operator types into them. OpenSite creates or reuses
 * the window, turns a mode on, sets the address and shows it; showing loads the address. A capture
 * script in each main-frame page reports field reads over a web channel to TCaptureReceiver, which
 * hands them to Captured. Closing the window saves them through BrowserRules::SaveCaptured.
 * Fill-in asks for the Fill-in password and then runs the fill script. A render process that ends
 * abnormally marks the window unusable, and it closes after telling why.
 */
#include "browser/uBrowser.h"

#include "browser/BrowserEngine.h"
#include "efile/uTransmitter.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/WebPages.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/SecretStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>

namespace {

const QString kNotice = QStringLiteral(
    "Quillant's Integrated Browser (\"Browser\")\r\nis used in place of your computer's web browser when\r\n"
    "connecting to the IRS FIRE System and/or SSA BSO.\r\n\r\nThe Browser's \"Fill-in\" button (shown below) "
    "eliminates\r\nthe need to remember User Ids, Passwords, PINs, etc.\r\n\r\nFor complete details, click the "
    "\"Help\" button below.\r\n\r\nDo you want to display this message in the future?");

constexpr int kYesNo = 4;
constexpr int kOk = 1;
constexpr int kIconInformation = 2;
constexpr int kIconWarning = 3;
constexpr int kIconQuestion = 4;

// One certificate shared by every page and popup, set through SetTrustedCertificate; while it is
// null, nothing is accepted.
QSslCertificate& TrustedCertificate()
{
    static QSslCertificate certificate;
    return certificate;
}

// Names listed here are read from the secret store rather than from the Transmitter table.
bool IsSignInName(const QString& name)
{
    return std::any_of(std::begin(uTransmitter::kSignInNames), std::end(uTransmitter::kSignInNames),
                       [&name](const char* signIn) { return name == QLatin1String(signIn); });
}

db::Table* TransmitterRow()
{
    // Null when the module or its Transmitter table is not open, so callers fall back to blank
    // values.
    return QLDM && QLDM->Transmitter.Active() ? &QLDM->Transmitter : nullptr;
}

QString FillInPassword()
{
    db::Table* t = TransmitterRow();
    // A blank result means no Fill-in password is set: the prompt is skipped and the register page
    // is filled at once.
    return t ? t->FieldByName(QStringLiteral("FPSWD")).AsString().trimmed() : QString();
}

}  // namespace

// The page of the browser window and of the windows its pages open: script
// messages stay quiet, and a certificate the system does not trust is refused.
class TBrowserPage : public QWebEnginePage {
public:
    TBrowserPage(QWidget* window, QObject* parent) : QWebEnginePage(parent), window_(window)
    {
        // The error arrives as const, so it is copied in order to call acceptCertificate; only a
        // chain whose first certificate equals the trusted one is accepted.
        connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
            const QList<QSslCertificate> chain = error.certificateChain();
            const QSslCertificate& trusted = TrustedCertificate();
            if (!trusted.isNull() && !chain.isEmpty() && chain.first() == trusted) {
                QWebEngineCertificateError accepted = error;
                accepted.acceptCertificate();
            }
        });
    }

protected:
    QWebEnginePage* createWindow(WebWindowType) override
    {
        // Logging out of BSO opens a window of its own, which is not wanted.
        if (window_->windowTitle().toUpper().contains(QStringLiteral("LOG OUT OF BSO")))
            return nullptr;
        // The popup is a top-level window parented to this one, so it goes when it is closed or
        // with its parent. It gets the same page class and certificate rule but not the capture
        // script, so nothing typed in a popup is captured.
        auto* view = new QWebEngineView(window_);
        view->setWindowFlag(Qt::Window);
        view->setAttribute(Qt::WA_DeleteOnClose);
        auto* page = new TBrowserPage(view, view);
        view->setPage(page);
        // Example: a 1900 by 980 window opens its popups at 1425 by 735.
        view->resize(window_->size() * 3 / 4);
        view->show();
        return page;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    QWidget* window_;
};

// What the page's capture script calls when a form is submitted or the page is left.
class TCaptureReceiver : public QObject {
    Q_OBJECT
public:
    explicit TCaptureReceiver(TqlBrowser* owner) : QObject(owner), owner_(owner) {}

public slots:
    // A public slot, which the web channel exposes to the page's script as Captured.
    void Captured(const QString& address, const QVariantList& reads) { owner_->Captured(address, reads); }

private:
    TqlBrowser* owner_;
};

TqlBrowser::TqlBrowser(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("qlBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quillant's Integrated Browser"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Inset from the primary screen: on 1920 by 1080 the window sits at 10, 50 with a size of 1900
    // by 980.
    setGeometry(10, 50, screen.width() - 20, screen.height() - 100);
    // Hosts are taken once, so a host changed in the settings while this window lives is not seen
    // until a new window is built.
    hosts_ = BrowserRules::AgencyHosts();

    // The page below starts the web engine in this program.
    BrowserEngine::MarkStarted();
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    page_ = new TBrowserPage(this, WebBrowser1);
    WebBrowser1->setPage(page_);

    // The capture script lives in a script world of its own: the page's
    // scripts can neither see the channel nor call the receiver.
    receiver_ = new TCaptureReceiver(this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(QLatin1String(BrowserRules::kCaptureObject), receiver_);
    page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
    QFile channelSource(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    channelSource.open(QIODevice::ReadOnly);
    const auto addScript = [this](const QString& name, const QString& source,
                                  QWebEngineScript::InjectionPoint point) {
        QWebEngineScript script;
        script.setName(name);
        script.setSourceCode(source);
        script.setInjectionPoint(point);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        // Both scripts go only into this page, not into frames or popups, so only a top-level
        // document is read.
        script.setRunsOnSubFrames(false);
        page_->scripts().insert(script);
    };
    // The channel library is injected at document creation, so QWebChannel already exists when the
    // capture script runs at document ready.
    addScript(QStringLiteral("qwebchannel"), QString::fromUtf8(channelSource.readAll()),
              QWebEngineScript::DocumentCreation);
    addScript(QStringLiteral("capture"), BrowserRules::CaptureScript(hosts_), QWebEngineScript::DocumentReady);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnBottom"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 4, 4, 4);
    PathToTransmittal = new QLabel(bottom);
    PathToTransmittal->setObjectName(QStringLiteral("PathToTransmittal"));
    PathToTransmittal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PathToTransmittal->setToolTip(QStringLiteral("Path to transmittal file|"));
    PathToTransmittal->setMinimumWidth(200);
    row->addWidget(PathToTransmittal, 1);
    const auto tool = [bottom, row](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(bottom);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setIcon(bottom->style()->standardIcon(icon));
        row->addWidget(button);
        return button;
    };
    sbCopy = tool("sbCopy", QStringLiteral("Copy path to clipboard|"), QStyle::SP_FileDialogDetailedView);
    sbPrint = tool("sbPrint", QStringLiteral("Print|"), QStyle::SP_FileIcon);
    sbPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), sbPrint->icon()));
    const auto button = [bottom, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, bottom);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    bNext = button("bNext", QStringLiteral("Next"));
    bPrev = button("bPrev", QStringLiteral("Prev"));
    bRefresh = button("bRefresh", QStringLiteral("Refresh"));
    bClose = button("bClose", QStringLiteral("Close"));
    bFill = button("bFill", QStringLiteral("Fill-in"));
    bHelp = button("bHelp", QStringLiteral("Help"));
    bHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    ProgressBar1 = new QProgressBar(bottom);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(150);
    ProgressBar1->setTextVisible(false);
    row->addWidget(ProgressBar1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(bottom);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Besides ticking, a running timer is what Timer1Timer checks to show the end-of-process
    // notice only once.
    Timer1->setInterval(5000);

    connect(bNext, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bNextClick(); }));
    connect(bPrev, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bPrevClick(); }));
    connect(bRefresh, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bRefreshClick(); }));
    connect(bClose, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bCloseClick(); }));
    connect(bFill, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bFillClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bHelpClick(); }));
    connect(sbCopy, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { sbCopyClick(); }));
    connect(sbPrint, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { sbPrintClick(); }));
    connect(Timer1, &QTimer::timeout, this, ui::Guarded([this](auto&&...) { Timer1Timer(); }));
    connect(WebBrowser1, &QWebEngineView::titleChanged, this,
            ui::Guarded([this](const QString& title) { WebBrowser1TitleChange(title); }));
    connect(WebBrowser1, &QWebEngineView::loadProgress, this,
            ui::Guarded([this](int progress) { WebBrowser1ProgressChange(progress, 100); }));
    // Each finished load runs the once-per-window notice check, then the address rules on the
    // view's current address.
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, ui::Guarded([this](bool) {
                WebBrowser1NavigateComplete2();
                WebBrowser1DocumentComplete(WebBrowser1->url());
            }));
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                // A normal end is ignored; any other marks the window unusable, which OpenSite and
                // Timer1Timer act on.
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                unusable_ = true;
                ended_ = status;
                // Said at once, not at the timer's next tick: the page is blank.
                QTimer::singleShot(0, this, [this] { ui::Guard([this] { Timer1Timer(); }); });
            });
    // Releasing the printer when printing ends is what lets sbPrintClick start the next print.
    connect(WebBrowser1, &QWebEngineView::printFinished, this, [this](bool) { printer_.reset(); });
    Timer1->start();
}

TqlBrowser::~TqlBrowser()
{
    // Clears the address that WebBrowser1DocumentComplete put in the main window's message area.
    Main::Window().ClearMessage();
}

// --- modes ------------------------------------------------------------------------------------

void TqlBrowser::SetNavigationEnabled(bool on)
{
    // Only Next, Prev and Refresh are switched; Fill-in, Close, Help, Copy and Print stay enabled
    // in every mode.
    for (QPushButton* b : {bNext, bPrev, bRefresh})
        b->setEnabled(on);
}

void TqlBrowser::SetFIREMode(bool on)
{
    modes_.fire = on;
    SetNavigationEnabled(on);
}

void TqlBrowser::SetFIRETestMode(bool on)
{
    modes_.fireTest = on;
    // FIRE mode follows test mode, so SetFIRETestMode(false) ends both FIRE modes and disables
    // navigation.
    SetFIREMode(on);
}

void TqlBrowser::SetBSOMode(bool on)
{
    modes_.bso = on;
    // BSO mode turns navigation off, the reverse of FIRE mode, so whichever setter runs last
    // decides the buttons.
    SetNavigationEnabled(!on);
}

void TqlBrowser::SetTransmittalPath(const QString& path) { PathToTransmittal->setText(path); }

// --- showing and closing ----------------------------------------------------------------------

void TqlBrowser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows made by the program, such as show(), load the address; a show coming from the
    // window system does not reload it.
    if (!event->spontaneous())
        ui::Guard([this] { Formshow(); });
}

void TqlBrowser::Formshow()
{
    // url_ must be set before the window is shown; otherwise only a warning appears and the page
    // stays blank.
    if (url_.isEmpty()) {
        Vexa::MessageBoxText(QStringLiteral("URL not specified"), QStringLiteral("Integrated Browser"), kOk, 0,
                             kIconWarning);
        return;
    }
    ui::WaitCursor wait;
    WebBrowser1->setUrl(url_);
}

bool TqlBrowser::FormCloseQuery()
{
    if (page_->isLoading()) {
        // The window is lowered while the question shows, because a stay-on-top window could cover
        // the message box, and it is raised again afterwards.
        lower();
        const int answer = Vexa::MessageBoxText(QStringLiteral("Are you sure you want to end this session?"),
                                                QStringLiteral("Browser is Busy"), kYesNo, 1, kIconQuestion);
        raise();
        if (answer != ui::Yes)
            return false;
    }
    // Once closing is allowed, loading is stopped before the window goes.
    WebBrowser1->stop();
    return true;
}

void TqlBrowser::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    ui::Guard([this, &mayClose] {
        mayClose = FormCloseQuery();
        if (!mayClose)
            return;
        // SaveCaptured turns every mode off, so this body runs once, or not at all when no mode is
        // on.
        while (modes_.Any())
            SaveCapturedCredentials();
    });
    // mayClose is set only by FormCloseQuery's return, so an error there keeps the window open;
    // once it is true, the window closes even if saving fails.
    if (!mayClose) {
        event->ignore();
        return;
    }
    Timer1->stop();
    event->accept();
}

void TqlBrowser::SaveCapturedCredentials()
{
    QStringList failed;
    // Failed names are shown and written ones only counted, so a save that writes nothing, as when
    // every value is unchanged, shows no success message.
    const int written = BrowserRules::SaveCaptured(captured_, modes_, failed);
    if (!failed.isEmpty())
        Vexa::MessageBoxText(QStringLiteral("These sign-in values could not be kept in the desktop's secret store: ") +
                                 failed.join(QStringLiteral(", ")) +
                                 QStringLiteral(".\r\n\r\nStart the desktop's keyring to keep them next time."),
                             QStringLiteral("Integrated Browser"), kOk, 0, kIconWarning);
    if (written > 0)
        Main::Window().ShowMessage(QStringLiteral("Integrated Browser"),
                                   QStringLiteral("Changes have been successfully recorded"));
}

void TqlBrowser::Timer1Timer()
{
    // Acts only after an abnormal render end and only while the timer runs; stopping the timer
    // first keeps a later tick or the single-shot call from repeating the message.
    if (!unusable_ || !Timer1->isActive())
        return;
    Timer1->stop();
    // The page went blank when its process ended: the operator is told why
    // before the window goes.
    const QString how = ended_ == QWebEnginePage::CrashedTerminationStatus ? QStringLiteral("crashed")
                        : ended_ == QWebEnginePage::KilledTerminationStatus ? QStringLiteral("was killed")
                                                                             : QStringLiteral("ended abnormally");
    // The message box runs its own loop, during which the window may be closed and deleted, so
    // close is called only if it still exists.
    const QPointer<TqlBrowser> self(this);
    Vexa::MessageBoxText(QStringLiteral("The web page's process %1, so the page cannot be shown.\r\n\r\n"
                                        "The Integrated Browser closes; open the site again from the Module menu.")
                             .arg(how),
                         QStringLiteral("Integrated Browser"), kOk, 0, kIconWarning);
    if (self)
        close();
}

// --- page events ------------------------------------------------------------------------------

void TqlBrowser::WebBrowser1TitleChange(const QString& title)
{
    setWindowTitle(QStringLiteral("Integrated Browser: ") + title);
}

void TqlBrowser::WebBrowser1ProgressChange(int progress, int maximum)
{
    // A zero or negative progress resets the bar without touching its maximum.
    if (progress <= 0) {
        ProgressBar1->setValue(0);
        return;
    }
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(progress);
}

void TqlBrowser::WebBrowser1NavigateComplete2()
{
    // The notice is weighed once per window, and only when some sign-in value is already kept.
    if (noticeShown_ || !BrowserRules::AnySignInKept())
        return;
    // Marked as shown before the setting is checked, so a disabled notice is not re-checked on
    // every load.
    noticeShown_ = true;
    if (!Main::IntegratedBrowserDlg)
        return;
    const int answer = Vexa::MessageBoxText(kNotice, QStringLiteral("Quillant's Integrated Browser < Please Read >"),
                                            kYesNo, 0, kIconInformation);
    if (answer == ui::Yes)
        return;
    // Answering No turns the setting off and saves it at once, so later windows stop asking.
    Main::IntegratedBrowserDlg = false;
    Main::SaveSettings(QStringLiteral("Desktop"));
}

void TqlBrowser::WebBrowser1DocumentComplete(const QUrl& address)
{
    Main::Window().SetMessageText(address.toString());
    const QString upper = address.toString().toUpper();
    // After FIRE reported an error nothing typed is kept.
    if (upper.contains(QStringLiteral("/FIREERROR/")))
        SetFIRETestMode(false);
    // The register page is filled unasked only in FIRE mode and only when no Fill-in password is
    // set, so the password prompt never appears without a click.
    if (upper.contains(QStringLiteral("REGISTER.ASPX")) && modes_.fire && FillInPassword().isEmpty())
        bFillClick();
}

void TqlBrowser::Captured(const QString& address, const QVariantList& reads)
{
    // The script reports only from agency pages; the address is checked again
    // here all the same.
    if (!BrowserRules::IsAgencyPage(QUrl(address), hosts_))
        return;
    // Reads are taken under the modes at the moment of the report, so a read arriving after a FIRE
    // error page no longer counts for FIRE.
    BrowserRules::TakeReads(captured_, reads, modes_);
    emit FieldsReported();
}

// --- buttons ----------------------------------------------------------------------------------

void TqlBrowser::bNextClick()
{
    // Beeps when there is no later page; Prev does the same going back.
    if (WebBrowser1->history()->canGoForward())
        WebBrowser1->forward();
    else
        ui::Beep();
}

void TqlBrowser::bPrevClick()
{
    if (WebBrowser1->history()->canGoBack())
        WebBrowser1->back();
    else
        ui::Beep();
}

void TqlBrowser::bRefreshClick()
{
    // Beeps when nothing has been loaded yet.
    if (WebBrowser1->url().isEmpty())
        ui::Beep();
    else
        WebBrowser1->reload();
}

void TqlBrowser::bCloseClick() { close(); }

void TqlBrowser::bHelpClick() { Vexa::ShowHelpTopic(3360); }

void TqlBrowser::sbCopyClick()
{
    Main::Window().CopyAndAnnounce(PathToTransmittal->text());
}

void TqlBrowser::sbPrintClick()
{
    if (WebBrowser1->url().isEmpty())
        Vexa::RaiseError(QStringLiteral("Unable to convert the WebBrowser to an IHTMLDocument2"));
    // One page at a time: the printer stays with the page until it is done.
    if (printer_) {
        ui::Beep();
        return;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // When the dialog is cancelled, the new printer is dropped and printer_ stays empty.
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        return;
    printer_ = std::move(printer);
    // Printing goes on after this returns, so printer_ owns the printer until printFinished
    // releases it.
    WebBrowser1->print(printer_.get());
}

QString TqlBrowser::ValueOf(const QString& name) const
{
    if (IsSignInName(name)) {
        try {
            // Sign-in values come untrimmed from the secret store; a read failure gives a blank
            // value, which the fill script then skips.
            return sys::ReadSecret(name);
        } catch (const sys::SecretStoreError&) {
            return QString();
        }
    }
    db::Table* t = TransmitterRow();
    return t ? t->FieldByName(name).AsString() : QString();
}

void TqlBrowser::CheckFillInPassword()
{
    const QString stored = FillInPassword();
    // The prompt is skipped when no Fill-in password is set or when the stored one was already
    // accepted in this window; a changed stored password asks again.
    if (stored.isEmpty() || stored == acceptedPassword_)
        return;
    Main::Window().ShowMessage(QString(), QString());
    if (!fmGetPasswordDlg)
        new TfmGetPasswordDlg(Main::Window().DialogParent());
    fmGetPasswordDlg->SetTitle(QStringLiteral("Browser Fill-in Security"));
    // The browser stays on top of every window: the prompt must too, or it
    // would wait unseen behind it.
    const bool onTop = fmGetPasswordDlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    fmGetPasswordDlg->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int result = ui::RunModal(fmGetPasswordDlg);
    // The dialog's own on-top setting is restored whatever the result.
    fmGetPasswordDlg->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (result != QDialog::Accepted)
        rtl::Abort();
    // The entry is trimmed and upper-cased before matching, and the local copy is overwritten with
    // spaces right after the comparison.
    QString typed = fmGetPasswordDlg->TakePassword().trimmed().toUpper();
    const bool matches = uTransmitter::FillInPasswordMatches(typed, stored);
    typed.fill(QLatin1Char(' '));
    if (!matches)
        Vexa::RaiseResError(505);  // "Access denied!"
    // Remembered only after a match, so a wrong entry is asked for again next time.
    acceptedPassword_ = stored;
}

void TqlBrowser::bFillClick()
{
    // Refreshed so the fill uses the Transmitter row's current values.
    if (db::Table* t = TransmitterRow())
        t->Refresh();
    CheckFillInPassword();
    // Sign-in values go only to the agencies' own pages.
    if (!BrowserRules::IsAgencyPage(WebBrowser1->url(), hosts_)) {
        Main::Window().SetMessageText(QStringLiteral("Fill-in works only on the IRS FIRE and SSA BSO sites"));
        // -1 tells listeners that nothing was filled, the same value the script returns on a
        // non-agency page.
        emit FillFinished(-1);
        return;
    }
    const auto groups = BrowserRules::FillGroups(modes_, [this](const QString& name) { return ValueOf(name); });
    // The script answers after this returns; the weak pointer drops the result if the window has
    // gone by then.
    QPointer<TqlBrowser> self(this);
    page_->runJavaScript(BrowserRules::FillScript(hosts_, groups), QWebEngineScript::ApplicationWorld,
                         [self](const QVariant& result) {
                             // An invalid result, as when the script fails, is reported as -1.
                             if (self)
                                 emit self->FillFinished(result.isValid() ? result.toInt() : -1);
                         });
}

void TqlBrowser::SetTrustedCertificate(const QSslCertificate& certificate) { TrustedCertificate() = certificate; }

// --- the Module menu's way in ------------------------------------------------------------------

namespace uBrowser {

void OpenSite(BrowserHook::Site site, const QUrl& address, const QString& transmittalPath)
{
    // An engine that cannot start would end the program from inside its
    // start: the site goes to the default browser instead.
    if (!qlBrowser) {
        // The engine check runs only when no window exists yet; an existing window means the
        // engine already started.
        bool canStart = false;
        {
            ui::WaitCursor wait;
            canStart = BrowserEngine::CanStart();
        }
        if (!canStart) {
            Vexa::MessageBoxText(BrowserEngine::CannotStartText(address.toString(QUrl::FullyEncoded)),
                                 QStringLiteral("Integrated Browser"), kOk, 0, kIconWarning);
            WebPages::Open(address);
            return;
        }
    }
    // A window whose render process ended is forgotten before it is closed, and the error is
    // raised afterwards, so the next call builds a new window.
    if (qlBrowser && qlBrowser->Unusable()) {
        TqlBrowser* broken = qlBrowser;
        qlBrowser = nullptr;
        broken->close();
        Vexa::RaiseResError(64478);  // "It is necessary to restart the integrated browser"
    }
    if (!qlBrowser)
        qlBrowser = new TqlBrowser(Main::Window().DialogParent());
    // Modes are only ever turned on here, so opening another site keeps the modes already on, and
    // all of them are saved on close.
    if (site == BrowserHook::Site::BSO) {
        qlBrowser->SetBSOMode(true);
        qlBrowser->SetTransmittalPath(transmittalPath);
    } else {
        qlBrowser->SetTransmittalPath(transmittalPath);
        if (site == BrowserHook::Site::FIRETest)
            qlBrowser->SetFIRETestMode(true);
        else
            qlBrowser->SetFIREMode(true);
    }
    qlBrowser->SetURL(address);
    // A hidden window loads the address when it is shown, through showEvent.
    if (qlBrowser->isVisible()) {
        qlBrowser->raise();
        qlBrowser->activateWindow();
    } else {
        qlBrowser->show();
    }
}

// Registers OpenSite as the hook through which a site is opened.
void Install() { BrowserHook::Install(&OpenSite); }

}  // namespace uBrowser

#include "uBrowser.moc"
