#pragma once
// The W-2c and W-3c on the driver print path: the three strips of each W-2c
// copy and where they go, the tokens the W-2c images answer for the current
// row, and the tokens of the W-3c image from the W-3c totals.
#include "platform/rtl/Currency.h"
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"

#include <QString>
#include <array>
#include <optional>

class TEntryWindow;
struct W3cTotals;
namespace db {
class Table;
}

namespace W2cPrinting {

const entry::GdiLayout& Layout();
const entry::PrintGeometry& Geometry();

// The money pairs of the W-3c: previously reported and corrected.
struct Pair {
    Currency p;
    Currency c;
};

// What the W-3c page prints of the W-3c totals: the counted rows, their
// reporting year and the sums of their pairs in the W-3c's boxes.
struct W3cPrintTotals {
    int count = 0;
    int year = 0;  // the counted rows' year; 0 when none was counted
    // 1 to 8, 10, 11 by box number (index 9 unused), 12 the deferrals of box 12a.
    std::array<Pair, 13> boxes{};
    Pair stateWages, stateTax, localWages, localTax;
};
W3cPrintTotals PrintTotals(const W3cTotals& sums);

// The value of a W-2c image token for the window's current row, and of a
// W-3c image token from the window's last W-3c totals and its "W-3c
// Additional Information"; nullopt for a token the set does not know.
std::optional<QString> W2cToken(TEntryWindow& window, const QString& token);
std::optional<QString> W3cToken(TEntryWindow& window, const QString& token);

// "2013 / W-2" and the territory after it by the employer's MMREF tax code.
QString YearCaption(int year, const QString& mmrefTaxCode);

}  // namespace W2cPrinting
