#include "shell/Main.h"

#include "foundation/StringTable.h"
#include "platform/ui/AppTitle.h"
#include "shell/MainSettings.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>

TqlMain* qlMain = nullptr;

TqlMain::TqlMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("qlMain"));
    const QString title = StringTable::Load(100);
    ui::SetApplicationTitle(title);
    setWindowTitle(title);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    resize(1024, 720);
    qlMain = this;
}

TqlMain::~TqlMain()
{
    if (qlMain == this)
        qlMain = nullptr;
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

void TqlMain::RefreshRecordButtonGlyphs()
{
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow())
        if (active->widget())
            QCoreApplication::postEvent(active->widget(), new QEvent(kSettingsChangedEvent));
}
