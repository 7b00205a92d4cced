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
#include "foundation/MainServices.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"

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
    // The pane is painted now, but no click or key is let in: the count is
    // shown again as a box hands its value to the return, which is while
    // the click that left the box is being delivered. Its release, let in
    // here, would reach the drop-down or check box before its press.
    BulkJob::PumpUnlessRunning(QEventLoop::ExcludeUserInputEvents);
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
