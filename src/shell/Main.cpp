#include "shell/Main.h"

#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/imb/Encoder.h"
#include "platform/ui/AppTitle.h"
#include "shell/MainSettings.h"
#include "shell/MainTips.h"
#include "shell/TipsUnit.h"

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
    tips1_ = new TTips(this);
    tips1_->setObjectName(QStringLiteral("Tips1"));
    Main::SetUpTips(*tips1_);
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

QString TqlMain::BuildIMbString(const QString& barcodeId, const QString& serviceTypeId, const QString& mailerId,
                                const QString& zip, const QString& zipExt, const QString& deliveryPoint, bool skip)
{
    if (skip)
        return {};
    for (const QString* part : {&barcodeId, &serviceTypeId, &mailerId, &zip, &zipExt, &deliveryPoint})
        if (part->trimmed().isEmpty())
            return {};
    // The serial number fills the tracking code to 20 digits.
    int serialWidth = 0;
    if (mailerId.size() == 6)
        serialWidth = 9;
    else if (mailerId.size() == 9)
        serialWidth = 6;
    else
        return {};
    const QString tracking = Vexa::PadLeftZeros(2, barcodeId) + Vexa::PadLeftZeros(3, serviceTypeId) + mailerId +
                             Vexa::PadLeftZeros(serialWidth, QStringLiteral("0"));
    const QString routing =
        Vexa::PadLeftZeros(5, zip) + Vexa::PadLeftZeros(4, zipExt) + Vexa::PadLeftZeros(2, deliveryPoint);
    for (const QChar ch : tracking + routing)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
    char bars[128] = {};
    if (imb::encodetr(tracking.toLatin1().constData(), routing.toLatin1().constData(), bars) != imb::Ok)
        return {};
    return QString::fromLatin1(bars, int(qstrnlen(bars, sizeof bars)));
}
