/*
 * Builds and runs the program's main window: a QMainWindow whose central MDI area holds the entry
 * windows, with a tool bar built from a table, a row of status panes, and a menu bar into which
 * the active entry window's menus are merged. The constructor creates the widgets, timers and
 * menus and registers the window globally, and FormCreate must then run to set up the session,
 * folders, database and settings; created_ records that FormCreate reached its settings step, and
 * the destructor and the first showing check it. An application-wide event filter turns tooltip,
 * enter, leave and key events into balloon hints and message-pane text. Hints use a "short|long"
 * form: the part before the bar goes to the balloon and the part after it goes to the message
 * pane. ReadSettings applies the values held in Main to the balloon, the focus colours and the
 * background, and WriteSettings gathers the window state back into Main.
 */
#include "shell/Main.h"

#include "foundation/GuidGen.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "controls/Balloon.h"
#include "controls/Drawing.h"
#include "framework/entry/EntryWindow.h"
#include "controls/FocusColor.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateFormat.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "platform/spool/Printers.h"
#include "platform/sys/Services.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "foundation/ClientManagementLink.h"
#include "foundation/MainSettings.h"
#include "shell/MainTips.h"
#include "controls/StatusPane.h"
#include "shell/TipsUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <csignal>

// The one main window, set in the constructor and cleared in the destructor only while it still
// points at that window.
TqlMain* qlMain = nullptr;

namespace {

// One tool bar entry: name becomes the button's objectName, which Button() later looks up; hint
// becomes its tooltip in "short|long" form; glyph picks a stock picture of the current style.
struct ToolButtonDef {
    const char* name;
    const char* hint;
    QStyle::StandardPixmap glyph;
};

// The tool bar in its order; nullptr names mark the spacer. The program's
// own glyphs are not ours to ship: the style's stock pictures stand in.
const ToolButtonDef kToolButtons[] = {
    {"sbClientManagement", "Client (Filer, Entity) Management", QStyle::SP_DirHomeIcon},
    {"sbForms", "", QStyle::SP_DirOpenIcon},
    {"sbNewRecipient", "", QStyle::SP_FileIcon},
    {"sbLocateRecipient", "", QStyle::SP_FileDialogContentsView},
    {"sbDeleteRecipient", "", QStyle::SP_TrashIcon},
    {"sbTotals", "", QStyle::SP_FileDialogInfoView},
    {"sbPrint", "", QStyle::SP_FileDialogListView},
    {"sbPrintForms", "", QStyle::SP_FileDialogDetailedView},
    {"sbMagMedia", "", QStyle::SP_DriveNetIcon},
    {"sbOK", "", QStyle::SP_DialogApplyButton},
    {"sbCancel", "", QStyle::SP_DialogCancelButton},
    {"sbExit", "Exit Quillant", QStyle::SP_DialogCloseButton},
    {"sbFirst", "", QStyle::SP_MediaSkipBackward},
    {"sbPrior", "", QStyle::SP_MediaSeekBackward},
    {"sbNext", "", QStyle::SP_MediaSeekForward},
    {"sbLast", "", QStyle::SP_MediaSkipForward},
    {nullptr, nullptr, QStyle::SP_CustomBase},
    {"sbCalculator", "|Windows calculator", QStyle::SP_ComputerIcon},
    {"sbDueDates", "", QStyle::SP_FileDialogStart},
    {"sbIRSInformation", "", QStyle::SP_MessageBoxInformation},
};

// Calculators of the desktops, looked for on the PATH in this order.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};

// The title sbCalculatorClick looks for among the application's own top-level widgets before it
// starts a new calculator process.
const QString kCalculatorTitle = QStringLiteral("Calculator");
// The application-workspace colour of a palette screen.
const QColor kWorkspace(171, 171, 171);

// The long part of a "short|long" hint: what follows the bar, or the whole hint.
QString LongHint(const QString& hint)
{
    // Splits at the first bar only, so "Close X (F10)|Close (F10)" gives "Close (F10)", and a hint
    // ending in "|" gives an empty long part.
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The short part is what the balloon shows: "|some text" gives an empty short part, so AppShowHint
// shows no balloon for it and only the message pane gets the text.
QString ShortHint(const QString& hint)
{
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    return bar < 0 ? hint : hint.left(bar);
}

// The hint of a control: its own, or its nearest parent's when it has none.
QString HintOf(QWidget* control)
{
    // Walks up the parent chain and stops at the first non-empty tooltip; a control with no hint
    // anywhere above it yields an empty string, which clears the message pane.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    return {};
}

// The balloon corner of the Hints "Corner" value (values above 3 count as 3).
TBalloonPosition BalloonCorner(int corner)
{
    // Only values above 3 are clamped; a negative corner also falls through to the default, so -1
    // gives bpAboveRight just as 7 does.
    switch (std::min(corner, 3)) {
    case 0: return bpBelowLeft;
    case 1: return bpBelowRight;
    case 2: return bpAboveLeft;
    default: return bpAboveRight;
    }
}

// The program's flag: the picture of its icon and its tray icon.
QIcon ProgramIcon()
{
    // One icon carrying six pixmap sizes, so the window frame, tray and emblem each draw from the
    // closest size instead of scaling a single picture.
    QIcon icon;
    for (const int size : {16, 22, 32, 48, 64, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // All geometry is a fraction of the pixmap side: at 32 px the pole is 3.84 wide, the cloth
        // starts at x 6.4 and is about 25 by 16.6, and each of the 7 stripes is about 2.38 high.
        const qreal pole = size * 0.12;
        p.fillRect(QRectF(size * 0.08, size * 0.06, pole, size * 0.88), QColor(90, 70, 50));
        const QRectF cloth(size * 0.08 + pole, size * 0.1, size * 0.78, size * 0.52);
        const qreal stripe = cloth.height() / 7;
        // Stripes alternate starting with the coloured one at i = 0; each is drawn half a pixel
        // taller so neighbouring antialiased edges overlap and no background line shows between
        // them.
        for (int i = 0; i < 7; ++i)
            p.fillRect(QRectF(cloth.left(), cloth.top() + i * stripe, cloth.width(), stripe + 0.5),
                       i % 2 ? QColor(Qt::white) : QColor(178, 34, 52));
        // The corner block spans 42% of the cloth width and the top four stripes.
        p.fillRect(QRectF(cloth.left(), cloth.top(), cloth.width() * 0.42, stripe * 4), QColor(60, 59, 110));
        // The outline is at least 1 px and grows with the picture, reaching 8 px at 256.
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, size / 32.0)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cloth);
        icon.addPixmap(pm);
    }
    return icon;
}

// The client area behind the entry windows: a gradient, and the program's
// emblem in the middle while the background picture is on.
class TMdiBackground : public QMdiArea {
public:
    // The MDI area that paints its own backdrop; the entry windows' subwindows are laid over this
    // painting.
    explicit TMdiBackground(QWidget* parent) : QMdiArea(parent) {}

    // Only the viewport is repainted, since that is where paintEvent draws; the caller decides the
    // colours and whether the emblem shows.
    void SetLook(const QColor& top, const QColor& bottom, bool picture)
    {
        top_ = top;
        bottom_ = bottom;
        picture_ = picture;
        viewport()->update();
    }
    bool PictureVisible() const { return picture_; }

protected:
    // QMdiArea is a scroll area, so painting must target the viewport rather than the area itself.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        const QRect r = viewport()->rect();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, top_);
        g.setColorAt(1, bottom_);
        p.fillRect(r, g);
        if (!picture_)
            return;
        // The emblem is a quarter of the smaller side and is skipped below 32 px: a 1000 by 600
        // viewport gives 150, while one only 100 high gives 25 and shows the gradient alone.
        const int side = std::min(r.width(), r.height()) / 4;
        if (side < 32)
            return;
        p.setOpacity(0.18);
        // Centred horizontally and raised a quarter side above the centre, leaving room for the
        // caption below it.
        const QRect emblem(r.center().x() - side / 2, r.center().y() - side * 3 / 4, side, side);
        ProgramIcon().paint(&p, emblem);
        QFont f = font();
        // The caption font is a fifth of the emblem side but never below 14 px: side 150 gives 30
        // px.
        f.setPixelSize(std::max(14, side / 5));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The caption box starts an eighth of the emblem side below the emblem and spans the full
        // viewport width.
        p.drawText(QRect(r.left(), emblem.bottom() + side / 8, r.width(), side / 2), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Quillant 2014"));
    }

private:
    // These defaults match the colours ReadSettings passes on a true-colour screen, so the first
    // paint before ReadSettings looks the same.
    QColor top_{70, 110, 160};
    QColor bottom_{20, 45, 85};
    bool picture_ = true;
};

// The pauses of the hint balloon: the wait before a hint shows, also when
// moving from one control to the next while hints show.
class THintPauseStyle : public QProxyStyle {
public:
    // Both the first-show delay and the delay between neighbouring controls come from
    // Main::HintShowDelay in seconds; a value of 1 gives 1000 ms. Every other style hint is left
    // to the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay)
            return Main::HintShowDelay * 1000;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The application's events the main window handles: hints about to show,
// the hint under the mouse, and the exit button's hint as the mouse moves.
class TAppEvents : public QObject {
public:
    // Installed on the application object, so it sees every object's events; the destructor
    // removes it again, and the owner, as its QObject parent, deletes it.
    explicit TAppEvents(TqlMain* owner) : QObject(owner), owner_(owner) { qApp->installEventFilter(this); }
    ~TAppEvents() override { qApp->removeEventFilter(this); }

    // The hint text last seen under the mouse; AppHint reads it through appEvents_ after the
    // queued call arrives.
    QString hint;

protected:
    // Only widget events matter; apart from the tooltip case, every event is passed on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control)
            return false;
        switch (event->type()) {
        case QEvent::ToolTip:
            // A control without a hint leaves it to its parent.
            if (control->toolTip().isEmpty())
                return false;
            // Returning true stops Qt's own tooltip, so the balloon replaces it rather than
            // showing beside it.
            owner_->AppShowHint(control, static_cast<QHelpEvent*>(event)->globalPos());
            return true;
        case QEvent::Enter:
            HintUnder(control);
            // The exit button's hint is rewritten on entry and on each move, so it names whichever
            // entry window is active when the hint appears.
            if (control->objectName() == QLatin1String("sbExit"))
                owner_->sbExitMouseMove();
            break;
        case QEvent::MouseMove:
            if (control->objectName() == QLatin1String("sbExit"))
                owner_->sbExitMouseMove();
            break;
        case QEvent::Leave:
            if (owner_->HintWindow())
                owner_->HintWindow()->hide();
            // After leaving a control, the hint under the mouse is the parent's (or one further
            // up); leaving a top-level window clears it.
            HintUnder(control->isWindow() ? nullptr : control->parentWidget());
            break;
        case QEvent::KeyPress:
            // Any key press hides a showing balloon.
            if (owner_->HintWindow())
                owner_->HintWindow()->hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The hint under the mouse changed: the message pane follows once the
    // event is done.
    void HintUnder(QWidget* control)
    {
        // Unchanged hints are ignored, so moving within one control does not queue repeated
        // message-pane updates.
        const QString now = control ? HintOf(control) : QString();
        if (now == hint)
            return;
        hint = now;
        // A queued call posted to owner_ is discarded by Qt if owner_ is destroyed before it runs.
        QMetaObject::invokeMethod(owner_, &TqlMain::AppHint, Qt::QueuedConnection);
    }

    TqlMain* owner_;
};

}  // namespace

// Only builds widgets, timers and menus and registers the window; FormCreate does the session and
// settings work afterwards.
TqlMain::TqlMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("qlMain"));
    // String 100 of the table is the program title, used again for the tray notice and the welcome
    // message.
    const QString title = StringTable::Load(100);
    ui::SetApplicationTitle(title);
    setWindowTitle(title);
    mdiArea_ = new TMdiBackground(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    // Each activation of an entry window re-merges its menus into the menu bar.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { MergeEntryMenus(); });

    tips1_ = new TTips(this);
    tips1_->setObjectName(QStringLiteral("Tips1"));
    Main::SetUpTips(*tips1_);
    balloonHint1_ = new TBalloonHint(this);
    balloonHint1_->setObjectName(QStringLiteral("BalloonHint1"));
    focusColor1_ = new TFocusColor(this);
    focusColor1_->setObjectName(QStringLiteral("FocusColor1"));
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Once started, it calls Timer1Timer every second; the constructor does not start it.
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &TqlMain::Timer1Timer);
    trayIcon_ = new QSystemTrayIcon(ProgramIcon(), this);
    trayIcon_->setObjectName(QStringLiteral("TrayIcon"));
    // Only a plain click (Trigger) restores the window; double clicks, context clicks and other
    // reasons are ignored.
    connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            TrayIconRestore();
    });
    // The clock and the lock-key panes follow the second.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("ClockTimer"));
    clock_->setInterval(1000);
    // Single shot: AppShowHint restarts it each time, so the balloon hides HintHideDelay seconds
    // after it was last shown.
    hintHide_ = new QTimer(this);
    hintHide_->setObjectName(QStringLiteral("HintHideTimer"));
    hintHide_->setSingleShot(true);
    connect(hintHide_, &QTimer::timeout, this, [this] {
        if (hintWindow_)
            hintWindow_->hide();
    });

    // The top-level items in their order.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("muMain"));
    // A hidden, disabled marker placed first on the bar; MergeEntryMenus inserts the entry
    // window's menus before it, so they lead the menu bar.
    muMainSeparator = bar->addAction(QStringLiteral("||"));
    muMainSeparator->setObjectName(QStringLiteral("muMainSeparator"));
    muMainSeparator->setEnabled(false);
    muMainSeparator->setVisible(false);
    muMainModule = bar->addMenu(QStringLiteral("&Module"));
    muMainModule->setObjectName(QStringLiteral("muMainModule"));
    muMainPreferences = bar->addMenu(QStringLiteral("&Preferences"));
    muMainPreferences->setObjectName(QStringLiteral("muMainPreferences"));
    muMainForms = bar->addMenu(QStringLiteral("&Forms"));
    muMainForms->setObjectName(QStringLiteral("muMainForms"));
    muMainWindow = bar->addMenu(QStringLiteral("&Window"));
    muMainWindow->setObjectName(QStringLiteral("muMainWindow"));
    muMainWindowCascade = muMainWindow->addAction(QStringLiteral("Cascade"));
    muMainWindowCascade->setObjectName(QStringLiteral("muMainWindowCascade"));
    muMainWindowStack = muMainWindow->addAction(QStringLiteral("Stack"));
    muMainWindowStack->setObjectName(QStringLiteral("muMainWindowStack"));
    // The Window menu is updated just before it opens: Cascade and Stack are enabled to match, and
    // the list of open windows is rebuilt.
    connect(muMainWindow, &QMenu::aboutToShow, this, ui::Guarded([this] {
                muMainWindowClick();
                ListOpenWindows();
            }));
    connect(muMainWindowCascade, &QAction::triggered, this, ui::Guarded([this](bool) { muMainWindowCascadeClick(); }));
    connect(muMainWindowStack, &QAction::triggered, this, ui::Guarded([this](bool) { muMainWindowStackClick(); }));
    muMainHelpDesk = bar->addAction(QStringLiteral("Help Desk"));
    muMainHelpDesk->setObjectName(QStringLiteral("muMainHelpDesk"));
    muMainHelp = bar->addMenu(QStringLiteral("&Help"));
    muMainHelp->setObjectName(QStringLiteral("muMainHelp"));
    popupForms = new QMenu(this);
    popupForms->setObjectName(QStringLiteral("popupForms"));

    // Tool bar and status bar come first, because the tick below and FormCreate read their buttons
    // and panes.
    CreateToolBar();
    CreateStatusBar();
    InstallServiceHooks();
    CreateModuleMenu();
    CreatePreferencesMenu();
    CreateFormsMenus();
    CreateHelpMenu();

    // Each second: the date pane, then the lock-key panes drawn in the normal text colour when the
    // key is on and in the button-shadow colour when it is off.
    const auto tick = [this] {
        pnDateTime->SetCaption(rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy"), sys::Now()));
        const QColor on = palette().color(QPalette::WindowText);
        CapsLock->SetFontColor(sys::Current().CapsLockOn() ? on : Drawing::BtnShadow());
        NumLock->SetFontColor(sys::Current().NumLockOn() ? on : Drawing::BtnShadow());
        // The Caps Lock warning goes as soon as the key is off again.
        if (capsLockWarned_ && !sys::Current().CapsLockOn()) {
            // Empty text and empty title clear whatever warning is in the message pane.
            ShowMessage({}, {});
            capsLockWarned_ = false;
        }
    };
    connect(clock_, &QTimer::timeout, this, tick);
    clock_->start();
    // Run once at once, so the panes are not blank until the first timeout.
    tick();

    setWindowIcon(ProgramIcon());
    resize(1024, 720);
    // Where the window manager cannot maximise it (twm), a window that never
    // asked for a place is put somewhere new each time it is mapped, at each
    // start and each time the backup window gives it back. Asked for once, the
    // place is Qt's to ask for again at every showing.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    // Registered before FormCreate so other code can reach the window while it sets up.
    qlMain = this;
    Main::Requests = this;
    Main::InstallWindow(this);
    // Lets other code save the window's state under a settings group without holding this class.
    Main::MainWindowWriteSettings = [this](const QString& group) { WriteSettings(group); };
}

// Undoes what the constructor and FormCreate set up, in an order that keeps the MDI area from
// calling back into a half-destroyed window.
TqlMain::~TqlMain()
{
    // The entry windows close after the window's own members are gone: the
    // area must not call back into it for them.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // What the creation handler set up for the run is put back.
    if (created_)
        ui::Guard([this] { ResetPDFDriver(); });
    // The calculator this program started goes with it; one the operator
    // started is left alone.
    if (calculatorPid_ > 0) {
        // The process's NUL-separated command line must still contain the program started, so a
        // pid since reused by another process is never signalled; if the calculator already exited
        // the file does not open and nothing is sent.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(calculatorPid_));
        if (cmdline.open(QIODevice::ReadOnly) &&
            cmdline.readAll().split('\0').contains(QFile::encodeName(calculatorProgram_)))
            ::kill(pid_t(calculatorPid_), SIGTERM);
    }
    // Cleared only while it still refers to this window, so a newer main window stays registered.
    if (qlMain == this) {
        qlMain = nullptr;
        Main::Requests = nullptr;
        Main::MainWindowWriteSettings = nullptr;
    }
    // A test's stand-in installed meanwhile stays.
    if (Main::HasWindow() && &Main::Window() == this)
        Main::InstallWindow(nullptr);
}

// Creates one button per table entry in table order; later code finds them only through Button()
// and their objectName.
void TqlMain::CreateToolBar()
{
    RzToolbar2 = addToolBar(QStringLiteral("Tools"));
    RzToolbar2->setObjectName(QStringLiteral("RzToolbar2"));
    RzToolbar2->setMovable(false);
    for (const ToolButtonDef& def : kToolButtons) {
        if (!def.name) {
            auto* spacer = new QWidget(RzToolbar2);
            // A fixed 16 px gap where the table has a null name.
            spacer->setFixedWidth(16);
            RzToolbar2->addWidget(spacer);
            continue;
        }
        auto* button = new QToolButton(RzToolbar2);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setToolTip(QString::fromLatin1(def.hint));
        button->setIcon(style()->standardIcon(def.glyph));
        button->setAutoRaise(true);
        RzToolbar2->addWidget(button);
    }
    // Button() returns null for a name not in kToolButtons, so these names must match the table
    // exactly.
    connect(Button(QStringLiteral("sbExit")), &QToolButton::clicked, this, ui::Guarded([this](bool) { sbExitClick(); }));
    connect(Button(QStringLiteral("sbCalculator")), &QToolButton::clicked, this,
            ui::Guarded([this](bool) { sbCalculatorClick(); }));
    // The record buttons, and the last two buttons below, start disabled.
    for (const QString& name : RecordButtonNames())
        Button(name)->setEnabled(false);
    Button(QStringLiteral("sbDueDates"))->setEnabled(false);
    Button(QStringLiteral("sbIRSInformation"))->setEnabled(false);
}

// Creates the status panes left to right in the order listed; the message pane stretches to fill
// the free room.
void TqlMain::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Each pane is named, given its starting caption and added without stretch.
    auto pane = [this, bar](const char* name, const QString& caption = {}) {
        auto* p = new TStatusPane(QString::fromLatin1(name), this);
        p->SetCaption(caption);
        bar->addWidget(p);
        return p;
    };
    pnDateTime = pane("pnDateTime");
    pnClientOnLine = pane("pnClientOnLine");
    pnInformation = pane("pnInformation");
    CapsLock = pane("CapsLock", QStringLiteral("CAPS"));
    NumLock = pane("NumLock", QStringLiteral("NUM"));
    pnReturnCount = pane("pnReturnCount");
    pnFormsDivision = pane("pnFormsDivision", QStringLiteral("Order Forms"));
    pnCurrentUser = pane("pnCurrentUser");
    pnMessages = pane("pnMessages", QStringLiteral("Messages"));
    // The message pane takes the room the others leave.
    bar->removeWidget(pnMessages);
    bar->addWidget(pnMessages, 1);
    pnMessages->show();
    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("Meter"));
    // Hidden until some task shows it; FormCreate hides it again.
    meter_->hide();
    bar->addWidget(meter_);
    pnTINStatus = pane("pnTINStatus");
    pnFacebook = pane("pnFacebook");
    pnFacebook->SetHint(QStringLiteral("Follow Quillant on facebook|"));

    // The long date is built on each entry so it is current; with an empty short part, it shows
    // only in the message pane and not in a balloon.
    pnDateTime->OnMouseEnter = [this] {
        pnDateTime->SetHint(QStringLiteral("|") + rtl::FormatDateTime(QStringLiteral("dddd, mmmm d, yyyy"), sys::Today()));
    };
    pnClientOnLine->OnClick = [this] { ui::Guard([this] { pnClientOnLineClick(); }); };
    pnMessages->OnMouseEnter = [this] {
        // Both hints end in "|", so the text goes to the balloon and the message pane gets
        // nothing; "~" turns into a line break in the balloon.
        pnMessages->SetHint(pnMessages->Caption().isEmpty()
                                ? QStringLiteral("Message Panel:~Helpful hints and messages display here|")
                                : pnMessages->Caption() + QLatin1Char('|'));
    };
    // An empty count means no hint at all.
    pnReturnCount->OnMouseEnter = [this] {
        if (pnReturnCount->Caption().isEmpty()) {
            pnReturnCount->SetHint({});
            return;
        }
        QString form;
        if (QWidget* active = ActiveEntryWindow()) {
            bool ok = false;
            const int row = active->property("Tag").toInt(&ok);
            // The active window's Tag indexes Main::FormTypes; a non-number or out-of-range Tag
            // leaves out the form title. Tag 2 gives "Total <title of FormTypes[2]> returns
            // recorded for client "X"".
            if (ok && row >= 0 && row < Main::kFormTypeCount)
                form = QString::fromLatin1(Main::FormTypes[row].Title) + QLatin1Char(' ');
        }
        pnReturnCount->SetHint(QStringLiteral("Total ") + form + QStringLiteral("returns recorded for client \"") +
                               Main::ClientOnLine + QStringLiteral("\"|"));
    };
    // Read on every move, so the hint follows the key even while the mouse rests on the pane.
    CapsLock->OnMouseMove = [this] {
        CapsLock->SetHint(QStringLiteral("CAPS Lock is ") +
                          (sys::Current().CapsLockOn() ? QStringLiteral("ON|") : QStringLiteral("OFF|")));
    };
    NumLock->OnMouseMove = [this] {
        NumLock->SetHint(QStringLiteral("NUM Lock is ") +
                         (sys::Current().NumLockOn() ? QStringLiteral("ON|") : QStringLiteral("OFF|")));
    };
}

// Searches recursively by objectName and returns null when no button has that name.
QToolButton* TqlMain::Button(const QString& name) const { return RzToolbar2->findChild<QToolButton*>(name); }

// Built once on first use and shared by every caller.
const QStringList& TqlMain::RecordButtonNames()
{
    static const QStringList names = {
        QStringLiteral("sbNewRecipient"), QStringLiteral("sbLocateRecipient"), QStringLiteral("sbDeleteRecipient"),
        QStringLiteral("sbTotals"),       QStringLiteral("sbOK"),              QStringLiteral("sbCancel"),
        QStringLiteral("sbPrint"),        QStringLiteral("sbPrintForms"),      QStringLiteral("sbMagMedia"),
        QStringLiteral("sbFirst"),        QStringLiteral("sbPrior"),           QStringLiteral("sbNext"),
        QStringLiteral("sbLast"),
    };
    return names;
}

// Creation order, skipping subwindows that hold no widget.
QList<QWidget*> TqlMain::EntryWindows() const
{
    QList<QWidget*> windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            windows.append(sub->widget());
    return windows;
}

// closing_ is set before any deletion; deleting each subwindow, newest first, also deletes the
// entry window it holds as a child.
void TqlMain::CloseEntryWindows()
{
    closing_ = true;
    const QList<QWidget*> windows = EntryWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        delete qobject_cast<QMdiSubWindow*>((*it)->parentWidget());
}

// With no active subwindow, the topmost of the stacking order (its last element) stands in; with
// none at all, null.
QWidget* TqlMain::ActiveEntryWindow() const
{
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (!active) {
        const auto all = mdiArea_->subWindowList(QMdiArea::StackingOrder);
        active = all.isEmpty() ? nullptr : all.last();
    }
    return active ? active->widget() : nullptr;
}

// Swaps the menu bar's merged menus for the active entry window's menus; with no entry window, the
// merged menus are simply removed.
void TqlMain::MergeEntryMenus()
{
    const auto* entry = qobject_cast<const TEntryWindow*>(ActiveEntryWindow());
    const QList<QMenu*> menus = entry ? entry->Menus() : QList<QMenu*>();
    // The stored QPointers become null when their menus are deleted, so such a list never compares
    // equal and a re-merge follows.
    if (menus == QList<QMenu*>(mergedMenus_.begin(), mergedMenus_.end()))
        return;
    for (const QPointer<QMenu>& menu : std::as_const(mergedMenus_))
        if (menu)
            menuBar()->removeAction(menu->menuAction());
    mergedMenus_.clear();
    for (QMenu* menu : menus) {
        // Each menu goes before the marker, so the menus keep their order and lead the bar.
        menuBar()->insertAction(muMainSeparator, menu->menuAction());
        mergedMenus_.append(menu);
    }
}

// Must run once after the constructor: resets session state, then sets up folders, the database
// and settings in the order later steps need.
void TqlMain::FormCreate()
{
    SetUpdateCheckDone(false);
    balloonHint1_->SetMaxWidth(-2);
    meter_->hide();
    for (QStringList& accepted : AcceptedPasswords)
        accepted.clear();
    ScratchList.clear();
    ScratchList2.clear();

    TGuid guid;
    GuidGen::CreateRandomGuid(guid);
    // A fresh random id for each run, shown in the current-user pane's hint.
    Main::SessionGuid = GuidGen::GuidToString(guid);

    const QString user = Vexa::WindowsUserName();
    // Sized for the name plus one character using the wide letter W: a three-letter name reserves
    // the width of "WWWW".
    pnCurrentUser->setFixedWidth(pnCurrentUser->TextWidth(QString(user.size() + 1, QLatin1Char('W'))));
    pnCurrentUser->SetCaption(user);
    pnCurrentUser->SetHint(QStringLiteral("Session ID = ") + Main::SessionGuid + QStringLiteral("|Logged User: ") +
                           user);

    // Scaling is followed only for moderately large screen fonts.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // 96 dpi is 1.0 and 120 dpi gives 1.25, which is kept; 144 dpi gives 1.5 and 72 dpi gives
        // 0.75, and both fall back to 1.0.
        const auto scale = [](qreal dpi) {
            const double f = dpi / 96.0;
            return f >= 1.0 && f <= 1.25 ? f : 1.0;
        };
        Main::DpiScaleX = scale(screen->logicalDotsPerInchX());
        Main::DpiScaleY = scale(screen->logicalDotsPerInchY());
        // Screens of 8 bits or fewer count as palette screens, which ReadSettings gives a plain
        // backdrop.
        Main::TrueColor = screen->depth() > 8;
    }

    // Numbers and dates in the program's own formats, whatever the desktop's region.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The welcome below shows only if a later step turns FirstRun back on.
    Main::FirstRun = false;
    Main::DownloadFonts = true;
    // Room for a ten-character date plus two characters of margin.
    pnDateTime->setFixedWidth(pnDateTime->TextWidth(QStringLiteral("99/99/9999XX")));
    appEvents_ = new TAppEvents(this);
    // The check keeps a second FormCreate from wrapping the style again.
    if (!dynamic_cast<THintPauseStyle*>(QApplication::style()))
        QApplication::setStyle(new THintPauseStyle);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            AppActivate();
    });
    pnClientOnLine->SetCaption({});
    pnMessages->SetCaption({});
    pnReturnCount->SetCaption({});
    pnReturnCount->SetFillColor(Drawing::BtnFace());

    // Folders are set before anything below creates directories or the database in them.
    Main::SetFolders(Main::ProgramFolder());
    Main::FormsFolder = Main::FindFormsFolder();
    // A program folder named by QUILLANT_HOME may not exist yet.
    QDir().mkpath(Main::AppFolder);
    for (const QString& folder : Main::DataFolders())
        Vexa::ForceDirectory(folder);
    // The default database always exists, even when VUD.INI names another
    // file; a program that cannot make it cannot run (the caller shows why).
    if (!QFileInfo::exists(Main::DefaultDatabaseFile()))
        db::Database::CreateDatabase(Main::DefaultDatabaseFile());
    // created_ is set only after settings are read, so the destructor skips ResetPDFDriver if
    // FormCreate stops earlier.
    ReadSettings();
    created_ = true;
    settings::IniFile vud(Main::AppFolder + QStringLiteral("/VUD.INI"));
    // The database paths are read after the default database is known to exist.
    Main::ReadDatabasePaths(vud);

    QApplication::setWindowIcon(ProgramIcon());

    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    // Shown once: the flag is written to the Desktop group at once, so later runs skip it. Both
    // sides must be at most 800 by 600.
    if (screen.width() <= 800 && screen.height() <= 600 && !Main::TaskBarMessage8X6) {
        Vexa::InfoMessage(QStringLiteral("Quillant is best run on a screen resolution of 1024 X 768 pixels.\r\n"
                                         "Refer to \"Help Topics, Appendix B - Display Issues\", on the 'Help' menu."));
        Main::TaskBarMessage8X6 = true;
        WriteSettings(QStringLiteral("Desktop"));
        // The About window is repainted in case the message box left it partly drawn.
        if (qlAbout && qlAbout->isVisible())
            qlAbout->repaint();
    }
    if (Main::FirstRun) {
        Vexa::InfoMessage(QStringLiteral("Welcome to \r\n\r\n") + StringTable::Load(100) +
                          QStringLiteral("\r\n\r\n") +
                          QStringLiteral("User manuals are available in PDF format on the \"Help\" menu."));
        Main::FirstRun = false;
        // The maximise request is processed at once, before the tray icon appears.
        setWindowState(windowState() | Qt::WindowMaximized);
        QCoreApplication::processEvents();
    }
    trayIcon_->setToolTip(windowTitle());
    trayIcon_->show();
}

// The active entry window's parent is its QMdiSubWindow, which is closed; with no entry window the
// whole program closes.
void TqlMain::sbExitClick()
{
    if (QWidget* active = ActiveEntryWindow())
        active->parentWidget()->close();
    else
        close();
}

void TqlMain::sbExitMouseMove()
{
    QToolButton* exit = Button(QStringLiteral("sbExit"));
    // "Close <title> (F10)|Close (F10)" puts the title in the balloon and "Close (F10)" in the
    // message pane.
    if (QWidget* active = ActiveEntryWindow())
        exit->setToolTip(QStringLiteral("Close ") + active->windowTitle() + QStringLiteral(" (F10)|Close (F10)"));
    else
        exit->setToolTip(QStringLiteral("Exit Quillant"));
}

void TqlMain::sbCalculatorClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // An open calculator is brought back by minimising and restoring it first, which also
        // recovers it when it is minimised.
        if (w->isVisible() && w->windowTitle() == kCalculatorTitle) {
            w->showMinimized();
            w->showNormal();
            w->raise();
            w->activateWindow();
            return;
        }
    }
    // The operator's own choice first, then a calculator of the desktop.
    QString program;
    const QString configured =
        settings::AppKey().ReadString(QStringLiteral("Programs"), QStringLiteral("Calculator")).trimmed();
    // An absolute setting is used as is; any other setting is looked up on the PATH, and an empty
    // lookup leads to the error below.
    if (!configured.isEmpty())
        program = QFileInfo(configured).isAbsolute() ? configured : QStandardPaths::findExecutable(configured);
    else
        for (const char* name : kCalculators)
            if (program = QStandardPaths::findExecutable(QLatin1String(name)); !program.isEmpty())
                break;
    qint64 pid = 0;
    // Vexa::RaiseError is called when nothing was found or the process could not start.
    if (program.isEmpty() || !QProcess::startDetached(program, {}, {}, &pid))
        Vexa::RaiseError(QStringLiteral("Calculator not found"));
    calculatorProgram_ = program;
    // The program and pid are kept for the destructor's check.
    calculatorPid_ = pid;
}

// With no client on line the pane opens client management; otherwise it opens the forms.
void TqlMain::pnClientOnLineClick()
{
    if (Main::ClientOnLine.isEmpty())
        muMainModuleClientManagementClick();
    else
        sbFormsClick();
}

void TqlMain::muMainWindowClick()
{
    const bool open = !EntryWindows().isEmpty();
    muMainWindowCascade->setEnabled(open);
    muMainWindowStack->setEnabled(open);
}

// The previous entries, separator included, are deleted, which also removes them from the menu;
// then each subwindow gets a numbered, checkable entry, with the active one checked.
void TqlMain::ListOpenWindows()
{
    for (QAction* item : std::as_const(windowList_))
        delete item;
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowList_.append(muMainWindow->addSeparator());
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    for (int k = 0; k < windows.size(); ++k) {
        QMdiSubWindow* sub = windows[k];
        const QString caption = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        QAction* item = muMainWindow->addAction(QStringLiteral("&%1 ").arg(k + 1) + caption);
        item->setCheckable(true);
        item->setChecked(sub == active);
        // The QPointer makes an entry whose subwindow has since closed do nothing.
        connect(item, &QAction::triggered, this, ui::Guarded([this, sub = QPointer<QMdiSubWindow>(sub)](bool) {
                    if (!sub)
                        return;
                    if (sub->isMinimized())
                        sub->showNormal();
                    mdiArea_->setActiveSubWindow(sub);
                    sub->raise();
                }));
        windowList_.append(item);
    }
}

// Each window is placed 15 px right and one title-bar height lower than the one before: the third
// (k = 2) goes to (30, 2 × bar height).
void TqlMain::muMainWindowCascadeClick()
{
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    QList<QMdiSubWindow*> order;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (sub != active)
            order.append(sub);
    // The active one last, so it ends on top.
    if (active)
        order.append(active);
    for (int k = 0; k < order.size(); ++k) {
        QMdiSubWindow* sub = order[k];
        const int caption = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->move(k * 15, k * caption);
        sub->raise();
    }
    if (active)
        mdiArea_->setActiveSubWindow(active);
}

// Every window moves to the top-left corner; sizes and stacking order stay as they are.
void TqlMain::muMainWindowStackClick()
{
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        sub->move(0, 0);
}

// Clears the minimised bit and maximises, so a click on the tray icon always brings the window
// back maximised.
void TqlMain::TrayIconRestore()
{
    showNormal();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    raise();
    activateWindow();
}

// The tray notice appears only on the first minimise of a run.
void TqlMain::AppMinimize()
{
    if (trayNoticeShown_)
        return;
    trayNoticeShown_ = true;
    trayIcon_->showMessage(StringTable::Load(100), QStringLiteral("To restore Quillant, click the flag icon below."));
}

// Called when the window leaves the minimised state; with no entry window open, client management
// is opened again.
void TqlMain::AppRestore()
{
    if (EntryWindows().isEmpty())
        muMainModuleClientManagementClick();
}

// Returns whether the balloon is showing. It is hidden instead when hints are off, the control is
// disabled or the short part is empty. Shape 1 is a rectangle, every other value a rounded
// rectangle.
bool TqlMain::AppShowHint(QWidget* control, const QPoint& globalPos)
{
    const QString text = ShortHint(control->toolTip());
    if (!Main::HintsEnabled || !control->isEnabled() || text.isEmpty()) {
        if (hintWindow_)
            hintWindow_->hide();
        return false;
    }
    balloonHint1_->SetShape(Main::HintShape == 1 ? bsRectangle : bsRoundRect);
    balloonHint1_->SetPosition(BalloonCorner(Main::HintCorner));
    // Created on first need and reused for every later hint.
    if (!hintWindow_)
        hintWindow_ = new TBalloonHintWindow;
    hintWindow_->SetSettings(balloonHint1_);
    hintWindow_->ActivateHint(globalPos, QString(text).replace(QLatin1Char('~'), QLatin1Char('\n')),
                              QApplication::mouseButtons());
    // Restarting the hide timer on each showing measures the hide delay from the latest hint.
    hintHide_->start(Main::HintHideDelay * 1000);
    return hintWindow_->isVisible();
}

TBalloonHintWindow* TqlMain::HintWindow() const { return hintWindow_; }

// Runs queued from the event filter; appEvents_ is only ever set to a TAppEvents, which makes the
// cast valid.
void TqlMain::AppHint()
{
    ClearMessage();
    const QString hint = appEvents_ ? static_cast<TAppEvents*>(appEvents_)->hint : QString();
    pnMessages->SetCaption(Main::HintsEnabled ? LongHint(hint) : QString());
}

// Pending events are processed before and after, so the dialog or window raised here is not
// covered by activation work still queued.
void TqlMain::AppActivate()
{
    QCoreApplication::processEvents();
    if (TopMostDialogs::OpenDialogHandle())
        TopMostDialogs::BringOpenDialogToFront();
    else if (QWidget* active = QApplication::activeWindow())
        active->show();
    QCoreApplication::processEvents();
}

void TqlMain::closeEvent(QCloseEvent* event)
{
    // Every entry window is asked first; one refusal keeps them all open.
    for (QWidget* window : EntryWindows()) {
        // A new QCloseEvent starts accepted, so an entry window that does not handle it counts as
        // agreeing to close.
        QCloseEvent ask;
        QCoreApplication::sendEvent(window, &ask);
        if (!ask.isAccepted()) {
            event->ignore();
            return;
        }
    }
    // If the guarded call does not finish, mayClose stays false and the window stays open.
    bool mayClose = false;
    ui::Guard([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Work done only on the first showing: the DPI notice once FormCreate has run, and hooking the
// native window's state changes.
void TqlMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (created_) {
        const int dpi = logicalDpiY();
        // Up to 120 dpi no notice appears; at 144 it appears once.
        if (dpi > 120) {
            Vexa::MessageBoxText(QStringLiteral("Quillant runs best for fonts sized at 96 DPI.\r\n\r\nNOTE: Fonts are "
                                                "currently sized at ") +
                                     QString::number(dpi) + QStringLiteral(" DPI.") + QStringLiteral("\r\n\r\n") +
                                     QStringLiteral("See 'Help Topics, App. B' - Display Issues, on the 'Help' menu."),
                                 QStringLiteral("Large Fonts Detected"), 1, 0, 3);
            if (qlAbout && qlAbout->isVisible())
                qlAbout->repaint();
        }
    }
    // Minimising leaves the window in the task bar and the tray; restoring
    // it brings client management back when no form is open.
    if (QWindow* handle = windowHandle()) {
        // minimised_ holds the previous state, so AppRestore runs only when leaving the minimised
        // state, not on a change between normal and maximised.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMinimized)
                AppMinimize();
            else if (minimised_)
                AppRestore();
            minimised_ = state == Qt::WindowMinimized;
        });
    }
}

// Gathers the installed and default printers for Main::ReadSettings, then applies the values it
// set to the balloon, the focus colours and the backdrop.
void TqlMain::ReadSettings()
{
    Main::PrinterEnvironment printers;
    printers.installed = spool::CurrentPrinters().Names();
    printers.current = spool::CurrentPrinters().DefaultName();
    Main::ReadSettings(printers);

    balloonHint1_->SetColor(Drawing::FromColorNumber(Main::HintColor));
    QFont font(Main::HintFontName, Main::HintFontSize);
    // HintFontStyle is a bit set: 1 strike-out, 2 underline, 4 italic, 8 bold; 12 gives bold
    // italic.
    font.setStrikeOut(Main::HintFontStyle & 1);
    font.setUnderline(Main::HintFontStyle & 2);
    font.setItalic(Main::HintFontStyle & 4);
    font.setBold(Main::HintFontStyle & 8);
    balloonHint1_->SetFont(font);
    focusColor1_->SetBackgroundColor(Drawing::FromColorNumber(Main::FocusBGColor));
    focusColor1_->SetForegroundColor(Drawing::FromColorNumber(Main::FocusFGColor));
    focusColor1_->SetActive(Main::FocusActive);
    // A palette screen shows neither the picture nor the gradient.
    auto* background = static_cast<TMdiBackground*>(mdiArea_);
    if (Main::TrueColor)
        background->SetLook(QColor(70, 110, 160), QColor(20, 45, 85), Main::Background);
    else
        background->SetLook(kWorkspace, kWorkspace, false);
    RefreshRecordButtonGlyphs();
}

// Collects the tag of the most recently created entry window and the client management state, and
// hands both to Main::WriteSettings under the given group.
void TqlMain::WriteSettings(const QString& group)
{
    Main::WindowsState windows;
    const auto children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (!children.isEmpty() && children.last()->widget()) {
        bool ok = false;
        const int tag = children.last()->widget()->property("Tag").toInt(&ok);
        // A Tag that is not a number is saved as -1; with no entry window the field keeps its
        // default.
        windows.lastFormTag = ok ? tag : -1;
    }
    if (Main::ClientManagement)
        windows.clientManagement = Main::ClientManagement->SavedState();
    Main::WriteSettings(group, windows);
    RefreshRecordButtonGlyphs();
}
