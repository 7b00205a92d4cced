#include "shell/Main.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/umsgwindow.h"
#include "controls/Drawing.h"
#include "controls/FocusColor.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "shell/About.h"
#include "shell/FormsDivision.h"
#include "shell/MainServices.h"
#include "foundation/MainSettings.h"
#include "shell/StatusPane.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace MainServices {

BalloonIcon IconFor(const QString& title, const QString& text)
{
    const QString upperTitle = title.toUpper();
    const QString upperText = text.toUpper();
    if (upperTitle.contains(QLatin1String("ERROR")) || upperText.contains(QLatin1String("ERROR")))
        return BalloonIcon::Error;
    if (upperTitle.contains(QLatin1String("WARNING")) || upperText.contains(QLatin1String("WARNING")))
        return BalloonIcon::Warning;
    return BalloonIcon::Information;
}

QString ReturnCountCaption(int count)
{
    if (count == 0)
        return {};
    return QString::number(count) + QStringLiteral(" Return") + (count > 1 ? QStringLiteral("s") : QString());
}

TINStatus TINStatusOf(bool applies, const QString& resultCode, int controlNumber)
{
    if (!applies)
        return {GlyphTINNotApplicable, QStringLiteral("TIN Matching does not apply|"), true};
    if (controlNumber == -1)
        return {};
    const QString code = resultCode.trimmed();
    QString result;
    if (!code.isEmpty()) {
        result = QStringLiteral("TIN Matching Result = ") + code;
        bool number = false;
        const int index = code.toInt(&number);
        if (number && index >= 0 && index < int(Main::TINMatchResults.size()))
            result += QLatin1Char('~') + QString::fromUtf8(Main::TINMatchResults[index]);
    }
    TINStatus status;
    status.showGlyph = true;
    if (code.isEmpty() || code == QLatin1String("5")) {
        status.glyph = GlyphTINReady;
        status.hint = QStringLiteral("TIN is ready for testing against IRS records");
    } else {
        status.glyph = code == QLatin1String("0") ? GlyphTINMatched : GlyphTINResult;
        status.hint = result;
    }
    status.hint += QStringLiteral("|Bulk TIN Control # ") + QString::number(controlNumber);
    return status;
}

QString ServiceSubject(const QString& serviceCode, const QString& yearTag)
{
    static const std::pair<const char*, const char*> kServices[] = {
        {"I", " IRS EFILE Service"},          {"W2", " SSA (W2) EFILE Service"},
        {"W2C", " SSA (W2C) EFILE Service"}, {"T", " TIN MATCHING Service"},
        {"P", " PMAIL Service"},
    };
    QString subject = Vexa::RightStr(yearTag, 4);
    for (const auto& [code, name] : kServices)
        if (serviceCode == QLatin1String(code))
            subject += QLatin1String(name);
    return subject;
}

void ResetPDFDriver()
{
    // CombinePDFs is the print run's own choice and stays as it is.
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"BypassSaveAs", "0"}, {"OutputFile", ""}, {"AddSecurity", "0"}, {"Level", "1"},
        {"UserPassword", ""},  {"MasterPassword", ""}, {"Author", ""}, {"Title", ""},
        {"Subject", ""},       {"Creator", ""},        {"Producer", ""},
    };
    const settings::AppKey key(QStringLiteral("Software\\ZIROROV"));
    for (const auto& [name, value] : kDefaults)
        key.WriteString(QString(), QLatin1String(name), QLatin1String(value));
    key.Flush();
}

std::optional<QUrl> BrowsableUrl(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    static const QStringList kSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    if (!url.isValid() || !kSchemes.contains(url.scheme(), Qt::CaseInsensitive))
        return std::nullopt;
    return url;
}

namespace {

// The tray that shows a balloon the services put up, so that hiding touches
// no tray that shows none.
QPointer<QSystemTrayIcon> balloonTray;

Desktop* installed = nullptr;

}  // namespace

// A desktop without a tray (many have none) would take the balloon and show
// nothing: its messages then go to the message pane.
bool Desktop::BalloonsSupported()
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void Desktop::ShowBalloon(QSystemTrayIcon* tray, const QString& title, const QString& text, BalloonIcon icon,
                          int timeoutSeconds)
{
    if (!tray)
        return;
    static const QSystemTrayIcon::MessageIcon kIcons[] = {QSystemTrayIcon::Information, QSystemTrayIcon::Warning,
                                                          QSystemTrayIcon::Critical};
    tray->showMessage(title, text, kIcons[int(icon)], timeoutSeconds * 1000);
    balloonTray = tray;
}

void Desktop::HideBalloon(QSystemTrayIcon* tray)
{
    if (!tray || balloonTray != tray)
        return;
    // The tray has no call that takes its balloon down: an empty balloon
    // replaces it and is gone at once.
    tray->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 1);
    balloonTray = nullptr;
}

int Desktop::ScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

bool Desktop::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

Desktop& CurrentDesktop()
{
    static Desktop real;
    return installed ? *installed : real;
}

void InstallDesktop(Desktop* desktop) { installed = desktop; }

}  // namespace MainServices

namespace {

// Switches the focus colouring off while the message window is up and gives
// it back its state once the window hides.
class FocusColourPause : public QObject {
public:
    static constexpr const char* kName = "FocusColourPause";

    FocusColourPause(QWidget* window, TFocusColor* focus) : QObject(window), focus_(focus)
    {
        setObjectName(QLatin1String(kName));
        if (focus_) {
            wasActive_ = focus_->Active();
            focus_->SetActive(false);
        }
        window->installEventFilter(this);
    }
    ~FocusColourPause() override
    {
        if (focus_)
            focus_->SetActive(wasActive_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent())
            deleteLater();
        return false;
    }

private:
    QPointer<TFocusColor> focus_;
    bool wasActive_ = false;
};

// The tool-bar picture of a record button's glyph: the glyph number stays
// on the button, and each number has a picture of its own.
void SetRecordButtonGlyph(QToolButton* button, int glyph)
{
    if (!button)
        return;
    QStyle::StandardPixmap picture = QStyle::SP_FileIcon;
    switch (glyph) {
    case 1004: picture = QStyle::SP_MessageBoxQuestion; break;   // deletes are confirmed
    case 1005: picture = QStyle::SP_TrashIcon; break;
    case 1007: picture = QStyle::SP_FileDialogNewFolder; break;  // a new record is inserted at once
    case 1008: picture = QStyle::SP_FileIcon; break;
    }
    button->setProperty("Glyph", glyph);
    button->setIcon(QApplication::style()->standardIcon(picture));
}

}  // namespace

void TqlMain::ShowMessage(const QString& title, const QString& text)
{
    MainServices::Desktop& desktop = MainServices::CurrentDesktop();
    // The forms notice stays up long; a balloon beside it gets the same time.
    const int timeout = fmFormsDivision ? 60 : 30;
    const bool both = !title.isEmpty() && !text.isEmpty();
    if (!both && desktop.ScreenWidth() <= 800)
        ClearMessage();
    if (desktop.BalloonsSupported()) {
        if (both)
            desktop.ShowBalloon(trayIcon_, title.left(MainServices::kBalloonTitleLength),
                                text.left(MainServices::kBalloonTextLength), MainServices::IconFor(title, text),
                                timeout);
        else
            desktop.HideBalloon(trayIcon_);
    } else if (both) {
        SetMessageText(text);
    } else {
        ClearMessage();
    }
}

// The pane is painted at once, and nothing else is run: it is set from
// inside other work (a window's show among it), where pending events, a
// deferred delete among them, would pull widgets from under that work.
void TqlMain::SetMessageText(const QString& text)
{
    pnMessages->SetCaption(text);
    pnMessages->repaint();
}

void TqlMain::ClearMessage()
{
    pnMessages->SetCaption(QString());
    pnMessages->SetFillColor(Drawing::BtnFace());
    pnMessages->SetFontColor(Qt::black);
    pnMessages->repaint();
}

void TqlMain::SetMessageColor(int colour)
{
    const QColor fill = Drawing::FromColorNumber(colour);
    if (pnMessages->FillColor() != fill || pnMessages->FontColor() != QColor(Qt::white)) {
        pnMessages->SetFillColor(fill);
        pnMessages->SetFontColor(Qt::white);
    }
}

void TqlMain::ProgressMessage(const QString& title, const QString& text, int threshold, int count)
{
    if (count >= threshold) {
        MainServices::Desktop& desktop = MainServices::CurrentDesktop();
        // A balloon covers too much of a small screen: the pane says it there.
        if (desktop.ScreenWidth() < 801) {
            desktop.HideBalloon(trayIcon_);
            SetMessageText(title);
        } else {
            ShowMessage(title, text);
        }
    }
    QCoreApplication::processEvents();
}

void TqlMain::ShowMsgWindow(const QString& text)
{
    if (!fmMsgWindow)
        return;
    if (!fmMsgWindow->findChild<QObject*>(QLatin1String(FocusColourPause::kName), Qt::FindDirectChildrenOnly))
        new FocusColourPause(fmMsgWindow, focusColor1_);
    fmMsgWindow->ShowText(text.trimmed());
    // An empty text leaves the window down: nothing to wait for.
    if (!fmMsgWindow->isVisible())
        delete fmMsgWindow->findChild<QObject*>(QLatin1String(FocusColourPause::kName), Qt::FindDirectChildrenOnly);
}

void TqlMain::WarnCapsLock()
{
    if (!sys::Current().CapsLockOn())
        return;
    capsLockWarned_ = true;
    ShowMessage(QStringLiteral("Caps Lock is ON"), QStringLiteral("Passwords are case sensitive"));
}

void TqlMain::CopyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void TqlMain::CopyAndAnnounce(const QString& text)
{
    CopyToClipboard(text);
    ShowMessage(QStringLiteral("Copied to Clipboard"), text);
}

void TqlMain::SetReturnCount(int count)
{
    pnReturnCount->SetCaption(MainServices::ReturnCountCaption(count));
    pnReturnCount->SetFillColor(count != 0 ? Drawing::InfoBk() : Drawing::BtnFace());
    BulkJob::PumpUnlessRunning();
}

void TqlMain::ShowTINStatus(bool applies, const QString& resultCode, int controlNumber)
{
    const MainServices::TINStatus status = MainServices::TINStatusOf(applies, resultCode, controlNumber);
    pnTINStatus->SetGlyph(status.glyph);
    pnTINStatus->SetHint(status.hint);
    if (status.showGlyph) {
        pnTINStatus->setEnabled(true);
        pnTINStatus->SetGlyphVisible(true);
    }
}

void TqlMain::RefreshRecordButtonGlyphs()
{
    SetRecordButtonGlyph(Button(QStringLiteral("sbDeleteRecipient")), Main::ConfirmDeletes ? 1004 : 1005);
    SetRecordButtonGlyph(Button(QStringLiteral("sbNewRecipient")), Main::AutoInsert ? 1007 : 1008);
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow())
        if (active->widget())
            QCoreApplication::postEvent(active->widget(), new QEvent(kSettingsChangedEvent));
}

void TqlMain::CloseSplash()
{
    ShowMessage(QString(), QString());
    if (qlAbout && qlAbout->IsAboutRole())
        qlAbout->close();
}

// There is no Windows platform here, so the name is empty; callers that
// branch on it take their other way.
QString TqlMain::PlatformName() const { return {}; }

// The major version of the running kernel (6 for "6.1.0-18-amd64"), the
// nearest thing to the Windows version the callers compare.
int TqlMain::OSMajorVersion() const { return QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt(); }

void TqlMain::ResetPDFDriver() { MainServices::ResetPDFDriver(); }
void TqlMain::SetPriorYearPath(const QString& path) { Main::SetPriorYearPath(path.trimmed()); }
QString TqlMain::PriorYearPath() const { return Main::PriorYearDatabase; }
void TqlMain::SetExploreFolder(const QString& folder) { exploreFolder_ = folder; }
QString TqlMain::TakeExploreFolder() { return std::exchange(exploreFolder_, QString()); }

void TqlMain::OpenURL(const QString& address)
{
    // Only web pages and mail: an address of another kind could run or open
    // anything the desktop knows a handler for.
    if (const auto url = MainServices::BrowsableUrl(address))
        MainServices::CurrentDesktop().OpenUrl(*url);
}

QString TqlMain::ServiceSubject(const QString& serviceCode, const QString& yearTag)
{
    return MainServices::ServiceSubject(serviceCode, yearTag);
}

void TqlMain::SetClientPage(ClientPage page, bool on) { clientPages_[page] = on; }
bool TqlMain::TakeClientPage(ClientPage page) { return std::exchange(clientPages_[page], false); }
bool TqlMain::TakePrintForm4419() { return std::exchange(printForm4419Requested_, false); }

void TqlMain::InstallServiceHooks()
{
    const QPointer<TqlMain> self(this);
    QLDMod::ShowMainMessage = [self](const QString& title, const QString& text) {
        if (self)
            self->ShowMessage(title, text);
    };
    QLDMod::MainMessagePane = [self](const QString& text, int colour) {
        if (!self)
            return;
        if (text.isEmpty()) {
            self->ClearMessage();
        } else {
            self->SetMessageText(text);
            self->SetMessageColor(colour);
        }
    };
    // The PDF printer asks for a file name in the program's PDF folder.
    pdf::InstallSaveFolder([] { return Main::PdfOutputPath; });
}
