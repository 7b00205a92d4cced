#pragma once
// The totals of a returns table: one total per money box of the form, the
// number of returns counted, the "Hash of TIN" (the recipients' TINs added up
// as whole numbers), the federal income tax withheld and the total amount
// reported on the 1096. Void returns never count; for the 1096 only the
// returns marked for it do.
//
// The walk reads the boxes straight from one statement over the table, each
// row once: a cursor would read every column of every row, and the totals of
// a large client would then take many times what the sums themselves cost.
#include "framework/entry/EntryForm.h"
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"

#include <QByteArrayView>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ReturnsTotals {

// What a form sums: every money box of its description, which of them make
// up the total amount reported, and the federal withholding box.
struct Columns {
    QStringList summed;
    QStringList reported;
    QString federal;
    QString tin = QStringLiteral("TIN");  // added up into the hash: the identity's TIN column
    std::vector<std::pair<QString, QString>> texts;  // set in the totals' row beside the sums
};
Columns ColumnsOf(const entry::FormDesc& desc);

struct Result {
    int returnCount = 0;
    qint64 tinHash = 0;
    std::vector<Currency> totals;  // one per summed column, in that order
    // The same sums in floating point: a floating-point column (a number
    // of shares with its fractions) is summed as one, in double precision.
    std::vector<double> numbers;
    Currency federalWithheld;
    Currency totalReported;
};

// A TIN as a whole number; 0 for text that is not one (an empty TIN, a TIN
// with a letter). Leading zeros add nothing: "000012345" is 12345.
qint64 TINValue(QByteArrayView text);

// Walks every row of the table (its range and filter play no part), calling
// step once per row, void rows included, with the rows read so far; a step
// that answers false ends the walk there, with the silent abort. With
// forSummary only the returns marked for the 1096 count. An unknown column
// raises the engine's error.
Result Compute(db::Table& returns, const Columns& columns, bool forSummary,
               const std::function<bool(qint64 read)>& step = {});

// Where the summary box opens: at place, unless that is not inside the
// screen by at least 100 pixels on the right and below; then at (1, 1).
QPoint SummaryPlace(const QPoint& place, const QSize& screen);

// A row with the returns table's columns, held in memory and never stored:
// the totals are written into it so that the box controls bound to it show
// them. Made on the process's memory database; gone with the object.
class ScratchRow {
public:
    ScratchRow(db::Table& returns, const Columns& columns, const Result& result);
    ~ScratchRow();
    ScratchRow(const ScratchRow&) = delete;
    ScratchRow& operator=(const ScratchRow&) = delete;

    db::Table& Table() { return *table_; }

private:
    std::unique_ptr<db::Table> table_;
};

}  // namespace ReturnsTotals
