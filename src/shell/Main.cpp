#include "shell/Main.h"

#include "foundation/StringTable.h"
#include "framework/Balloon.h"
#include "framework/Drawing.h"
#include "framework/FocusColor.h"
#include "platform/ui/AppTitle.h"
#include "shell/MainSettings.h"
#include "shell/MainTips.h"
#include "shell/StatusPane.h"
#include "shell/TipsUnit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TqlMain* qlMain = nullptr;

namespace {

struct ToolButtonDef {
    const char* name;
    const char* hint;
};

// The tool bar in its order; nullptr names mark the spacer.
const ToolButtonDef kToolButtons[] = {
    {"sbClientManagement", "Client (Filer, Entity) Management"},
    {"sbForms", ""},
    {"sbNewRecipient", ""},
    {"sbLocateRecipient", ""},
    {"sbDeleteRecipient", ""},
    {"sbTotals", ""},
    {"sbPrint", ""},
    {"sbPrintForms", ""},
    {"sbMagMedia", ""},
    {"sbOK", ""},
    {"sbCancel", ""},
    {"sbExit", "Exit Quillant"},
    {"sbFirst", ""},
    {"sbPrior", ""},
    {"sbNext", ""},
    {"sbLast", ""},
    {nullptr, nullptr},
    {"sbCalculator", "|Windows calculator"},
    {"sbDueDates", ""},
    {"sbIRSInformation", ""},
};

}  // namespace

TqlMain::TqlMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("qlMain"));
    const QString title = StringTable::Load(100);
    ui::SetApplicationTitle(title);
    setWindowTitle(title);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);

    tips1_ = new TTips(this);
    tips1_->setObjectName(QStringLiteral("Tips1"));
    Main::SetUpTips(*tips1_);
    balloonHint1_ = new TBalloonHint(this);
    balloonHint1_->setObjectName(QStringLiteral("BalloonHint1"));
    focusColor1_ = new TFocusColor(this);
    focusColor1_->setObjectName(QStringLiteral("FocusColor1"));
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &TqlMain::Timer1Timer);
    trayIcon_ = new QSystemTrayIcon(this);
    trayIcon_->setObjectName(QStringLiteral("TrayIcon"));

    // The top-level items in their order.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("muMain"));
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
    muMainHelpDesk = bar->addAction(QStringLiteral("Help Desk"));
    muMainHelpDesk->setObjectName(QStringLiteral("muMainHelpDesk"));
    muMainHelp = bar->addMenu(QStringLiteral("&Help"));
    muMainHelp->setObjectName(QStringLiteral("muMainHelp"));
    popupForms = new QMenu(this);
    popupForms->setObjectName(QStringLiteral("popupForms"));

    CreateToolBar();
    CreateStatusBar();
    CreateModuleMenu();
    CreatePreferencesMenu();
    CreateFormsMenus();
    CreateHelpMenu();

    resize(1024, 720);
    qlMain = this;
}

TqlMain::~TqlMain()
{
    if (qlMain == this)
        qlMain = nullptr;
}

void TqlMain::CreateToolBar()
{
    RzToolbar2 = addToolBar(QStringLiteral("Tools"));
    RzToolbar2->setObjectName(QStringLiteral("RzToolbar2"));
    RzToolbar2->setMovable(false);
    for (const ToolButtonDef& def : kToolButtons) {
        if (!def.name) {
            auto* spacer = new QWidget(RzToolbar2);
            spacer->setFixedWidth(16);
            RzToolbar2->addWidget(spacer);
            continue;
        }
        auto* button = new QToolButton(RzToolbar2);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setToolTip(QString::fromLatin1(def.hint));
        button->setAutoRaise(true);
        RzToolbar2->addWidget(button);
    }
    for (const QString& name : RecordButtonNames())
        Button(name)->setEnabled(false);
    Button(QStringLiteral("sbDueDates"))->setEnabled(false);
    Button(QStringLiteral("sbIRSInformation"))->setEnabled(false);
}

void TqlMain::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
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
    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("Meter"));
    meter_->hide();
    bar->addWidget(meter_);
    pnTINStatus = pane("pnTINStatus");
    pnFacebook = pane("pnFacebook");
    pnFacebook->SetHint(QStringLiteral("Follow Quillant on facebook|"));
}

QToolButton* TqlMain::Button(const QString& name) const { return RzToolbar2->findChild<QToolButton*>(name); }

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

QList<QWidget*> TqlMain::EntryWindows() const
{
    QList<QWidget*> windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            windows.append(sub->widget());
    return windows;
}

QWidget* TqlMain::ActiveEntryWindow() const
{
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (!active) {
        const auto all = mdiArea_->subWindowList(QMdiArea::StackingOrder);
        active = all.isEmpty() ? nullptr : all.last();
    }
    return active ? active->widget() : nullptr;
}

void TqlMain::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
}

void TqlMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
}

void TqlMain::ReadSettings()
{
    Main::PrinterEnvironment printers;
    printers.installed = QPrinterInfo::availablePrinterNames();
    printers.current = QPrinterInfo::defaultPrinterName();
    Main::ReadSettings(printers);
    RefreshRecordButtonGlyphs();
}

void TqlMain::WriteSettings(const QString& group)
{
    Main::WindowsState windows;
    const auto children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (!children.isEmpty() && children.last()->widget()) {
        bool ok = false;
        const int tag = children.last()->widget()->property("Tag").toInt(&ok);
        windows.lastFormTag = ok ? tag : -1;
    }
    Main::WriteSettings(group, windows);
    RefreshRecordButtonGlyphs();
}
