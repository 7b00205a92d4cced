#pragma once
// What the 3921's and the 3922's print runs share: three forms a sheet on
// every path (22 print lines, 11/3 inch, apart), the payer's block of four
// lines on the PCL and data-only forms, the common items of the data-only
// form, and the way their share counts and box 6 print.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

#include <QString>

namespace db {
class Table;
}
namespace entry {
struct FormDesc;
}

namespace StockOptionPrinting {

// The 3921's box 6: line n (1 to 4) of the non-blank lines of Other1 to
// Other4, trimmed and moved up.
QString Box6Line(const db::Table& row, int n);
template <int N>
QString Box6LineOf(const db::Table& row)
{
    return Box6Line(row, N);
}

// An amount that prints only when it is not zero, whatever the zero setting
// and even on a CORR (G) return (the 3922's box 8), by the mask given.
QString AmountIfAny(const db::Table& row, const char* column, const char* mask);

// The data-only form's shared items: the CORRECTED mark at its column, the
// payer's four lines and telephone, the TINs, the employee and the account.
entry::GdiCommonItems DataOnlyCommon(double correctedColumn);

// The sheet of both forms on the driver path.
const entry::PrintGeometry& Geometry();

// Hangs the layouts on the description: the form type, its row of the print
// offsets, the column of its 1096 box.
void Describe(entry::FormDesc& d, const char* formType, int offsetRow, double column1096,
              const entry::RawLayouts& raw, const entry::GdiLayout& gdi);

}  // namespace StockOptionPrinting
