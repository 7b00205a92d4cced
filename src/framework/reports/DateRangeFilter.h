#pragma once
// A report limited to a period: a from and a to date over a date column of
// the returns table, each bound switched on or off, turned into the filter
// text the table reads and the caption the report prints. The form's report
// description names the column and the captions of its periods; several
// ranges (the 1098-C's contribution and sale dates) are joined by AND.
#include "platform/db/Table.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>


namespace DateRangeFilter {

// The captions of a period: both bounds (" - " between two different dates,
// one date when they are equal), the from bound alone, the to bound alone.
struct Captions {
    QString both;  // "For the Period "
    QString from;  // "From ", "For the Period On or After "
    QString to;    // "To ", "For the Period On or Before "
};

// What a report's description says of one of its ranges.
struct Desc {
    QString column;   // "Box1"
    Captions captions;
};

// What a period dialog chose: the filter for the table (empty: every
// return) and the lines the report prints of it.
struct Choice {
    QString filter;
    QStringList periods;
    // What a period without returns is told; empty: the report's own message.
    QString noReturns;
};

// One range as chosen: a bound that is not set does not limit.
struct Range {
    QString column;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// A to date earlier than its from date is refused; equal dates pass.
bool Valid(const Range& range);
// `Box1 >= "01/01/2014" AND Box1 <= "12/31/2014"`; empty when no bound is set.
QString FilterText(const Range& range);
// The filter of several ranges joined by " AND ", those without a bound left out.
QString FilterText(std::span<const Range> ranges);
// The period as the report prints it; empty when no bound is set.
QString PeriodText(const Range& range, const Captions& captions);

// The table limited to a filter for as long as a report runs: an empty
// filter limits nothing. When no return is left, the filter comes off again,
// the table goes back to its row and the run ends with the error
// `nothingLeft`. Freed, it takes the filter off and puts the table back on
// the row it had (a refresh when that row is gone).
class Applied {
public:
    Applied(db::Table& table, const QString& filter, const QString& nothingLeft);
    ~Applied();
    Applied(const Applied&) = delete;
    Applied& operator=(const Applied&) = delete;

private:
    void Remove();

    db::Table& table_;
    db::Bookmark bookmark_;
    unsigned options_ = 0;
    bool applied_ = false;
};

}  // namespace DateRangeFilter
