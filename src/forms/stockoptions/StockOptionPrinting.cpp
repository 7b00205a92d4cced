/*
 * Gathers what the 3921 and 3922 print paths share: box 6 lines built from Other1 to Other4,
 * masked amounts that vanish at zero, the data-only form's common item positions and a single page
 * geometry. Describe ties these to a form description by storing the addresses of the layouts and
 * of the static geometry, so the layouts passed in must outlive that description.
 */
#include "forms/stockoptions/StockOptionPrinting.h"

#include "forms/shared/PrintSheets.h"
#include "forms/stockoptions/StockOptionParts.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryForm.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

namespace StockOptionPrinting {

// Other1 to Other4 go to Box6Lines in that order; value(n - 1) gives an empty string when n is out
// of range, so asking for a line past the last one prints nothing, and left(25) cuts any line to
// 25 characters.
QString Box6Line(const db::Table& row, int n)
{
    QStringList others;
    for (int k = 1; k <= 4; ++k)
        others << row.FieldByName(QStringLiteral("Other%1").arg(k)).AsString();
    return StockOptionParts::Box6Lines(others).value(n - 1).left(25);
}

QString AmountIfAny(const db::Table& row, const char* column, const char* mask)
{
    const Currency amount = row.FieldByName(QLatin1String(column)).AsCurrency();
    // Returns before formatting, so a zero amount never reaches the mask.
    if (amount.IsZero())
        return {};
    return Vexa::BlankLeadingZeros(rtl::FormatCurr(QLatin1String(mask), amount));
}

entry::GdiCommonItems DataOnlyCommon(double correctedColumn)
{
    return {
        .correctedMark = {correctedColumn, 3},
        .payerFirstLine = {6.45, 5.3},
        .payerLineStep = 0.8,
        .fourLinePayer = true,
        .payerPhone = {6.45, 8.8},
        .payerTIN = {10, 10.8},
        .recipientTIN = {27, 10.8},
        .nonFederalTINLine = 0,
        .recipientFirstLine = {6.45, 12.8},
        .name1 = {6.45, 12.8},
        .name2 = {6.45, 13.8},
        .streetLine = {6.45, 15.8},
        .street2 = {},
        .cityLine = {6.45, 17.8},
        .account = {7.5, 19.8},
        .secondTINMark = {},
        .phoneAsked = true,
    };
}

// Built on the first call only; every later call returns the same object.
const entry::PrintGeometry& Geometry()
{
    // Letter paper for every copy: the pressure-seal sheet holds the
    // instructions, Copy B and the mailer of one return.
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.625, 0.35, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.3, 3.2));
    return geometry;
}

void Describe(entry::FormDesc& d, const char* formType, int offsetRow, double column1096,
              const entry::RawLayouts& raw, const entry::GdiLayout& gdi)
{
    d.printFormType = QString::fromLatin1(formType);
    d.printOffsetRow = offsetRow;
    d.column1096 = column1096;
    d.rawLayouts = &raw;
    d.gdiLayout = &gdi;
    d.printGeometry = &Geometry();
}

}  // namespace StockOptionPrinting
