#pragma once
// The Intelligent Mail barcode printed above a recipient's address: its bars
// from the postal identifiers of the settings and the recipient's ZIP parts.
#include <QString>

namespace AddressBarcode {

// The 65 bar letters (A, D, F, T) the encoder gives; empty for a foreign
// address (skip) or when any part is missing or malformed, so the form simply
// prints no barcode.
QString BuildIMbString(const QString& barcodeId, const QString& serviceTypeId, const QString& mailerId,
                       const QString& zip, const QString& zipExt, const QString& deliveryPoint, bool skip);

}  // namespace AddressBarcode
