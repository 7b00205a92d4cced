#pragma once
// The W-2 and W-3 on the dot-matrix and PCL paths: where each item of a W-2
// lands on the continuous W-2 stock (one form across, or a stub copy beside
// it), on the PCL page of two W-2s and on the four-up sheet, and the two W-3
// pages. The engine's runs call these through the description.
#include "forms/wage/W3Totals.h"
#include "printing/RawLayouts.h"

class TEntryWindow;
class TGenericPrinter;
class TLaserPrinter;

namespace WageForms {

// What the W-2 items read besides the row: the employer's lines and row, the
// employee's address lines, and the stock's column shift and offset.
struct W2PrintContext {
    const db::Table& row;
    db::Table& client;
    QStringList employer;  // the five lines of the employer's address
    QStringList address;   // the employee's address block, lines 1 to 4 (and more)
    int shift = 0;         // A: 0 on single-wide stock, 54 on two-wide
    int offset = 3;        // the dot-matrix column offset (0 to 3)
    bool truncateTIN = false;
};

// The amount pictures and locality width of the dot-matrix W-2 for a shift
// and column offset.
QString LargePicture(int shift, int offset);
QString SmallPicture(int shift, int offset);
int LocalityWidth(int shift, int offset);

// One line (0 to 25) of the dot-matrix W-2: the stub's items (two-wide
// stock only), then the main part's, on the printer's current line.
void FormatW2DotMatrixLine(TGenericPrinter& printer, int line, const W2PrintContext& context);
// The dot-matrix W-2: 26 lines of items and 7 empty ones.
void PrintW2DotForm(TGenericPrinter& printer, const W2PrintContext& context);
// The W-2 in slot 0 (upper) or 1 (lower) of the PCL page.
void PrintW2PclForm(TLaserPrinter& printer, int slot, const W2PrintContext& context);
// The W-2 four times on the four-up sheet.
void PrintW2PclFourUp(TLaserPrinter& printer, const W2PrintContext& context);

// The W-3 pages from the totals and the client row.
void PrintW3Dot(TGenericPrinter& printer, const W3Totals& totals, db::Table& client);
void PrintW3Pcl(TLaserPrinter& printer, const W3Totals& totals, db::Table& client, const QStringList& employer,
                bool autoRelease);
// The totals of the W-3 alignment page.
W3Totals W3AlignmentTotals();

// Every column of the W-2 row that the dot-matrix, PCL and four-up layouts name.
QStringList W2LayoutColumns();

// Calculated columns of the W-2 row that the layouts print: the window's own
// when the row has them, else as the W-2's rules work them out.
QString EmployeeFullName(const db::Table& row);
QString StateToPrint(const db::Table& row, int group);
QString PayerStateNumber(const db::Table& row, int group);
QString ForeignStatePostal(const db::Table& row);
QString ForeignCountry(const db::Table& row);

}  // namespace WageForms
