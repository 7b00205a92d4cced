#include "printing/AddressBarcode.h"

#include "foundation/Vexa.h"
#include "platform/imb/Encoder.h"

namespace AddressBarcode {

QString BuildIMbString(const QString& barcodeId, const QString& serviceTypeId, const QString& mailerId,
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

}  // namespace AddressBarcode
