#include "shell/Main.h"

#include "foundation/Vexa.h"
#include "platform/imb/Encoder.h"
#include "shell/MainSettings.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

void TqlMain::ShowMessage(const QString&, const QString&) {}
void TqlMain::SetMessageText(const QString&) {}
void TqlMain::ClearMessage() {}
void TqlMain::SetMessageColor(int) {}
void TqlMain::ProgressMessage(const QString&, const QString&, int, int) {}
void TqlMain::ShowMsgWindow(const QString&) {}
void TqlMain::WarnCapsLock() {}
void TqlMain::CopyToClipboard(const QString&) {}
void TqlMain::CopyAndAnnounce(const QString&) {}
void TqlMain::SetReturnCount(int) {}
void TqlMain::ShowTINStatus(bool, const QString&, int) {}
void TqlMain::CloseSplash() {}
QString TqlMain::PlatformName() const { return {}; }
int TqlMain::OSMajorVersion() const { return 0; }
void TqlMain::ResetPDFDriver() {}
void TqlMain::SetPriorYearPath(const QString& path) { Main::SetPriorYearPath(path.trimmed()); }
QString TqlMain::PriorYearPath() const { return Main::PriorYearDatabase; }
void TqlMain::SetExploreFolder(const QString& folder) { exploreFolder_ = folder; }
QString TqlMain::TakeExploreFolder() { return std::exchange(exploreFolder_, QString()); }
void TqlMain::OpenURL(const QString&) {}
QString TqlMain::ServiceSubject(const QString&, const QString&) { return {}; }
void TqlMain::SetClientPage(ClientPage page, bool on) { clientPages_[page] = on; }
bool TqlMain::TakeClientPage(ClientPage page) { return std::exchange(clientPages_[page], false); }
bool TqlMain::TakePrintForm4419() { return std::exchange(printForm4419Requested_, false); }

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
