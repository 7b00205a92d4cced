/*
 * Turns chosen date ranges into the filter text the returns table reads and the period captions
 * the report prints, and holds such a filter on the table for the life of an Applied object. The
 * single-range FilterText builds one comparison per set bound, and the span overload joins the
 * non-empty results with AND. Applied sets the filter when it is built and, when it is freed or
 * nothing matches, takes it off again and restores the table's options and row.
 */
#include "framework/reports/DateRangeFilter.h"

#include "foundation/Vexa.h"

#include <exception>

namespace DateRangeFilter {

namespace {

// Dates stand in the filter and the captions as the date pickers show them.
QString DateText(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

QString Quoted(const QDate& date) { return QLatin1Char('"') + DateText(date) + QLatin1Char('"'); }

}  // namespace

// An open bound on either side makes a range valid; only two set bounds are compared.
bool Valid(const Range& range) { return !range.from || !range.to || *range.to >= *range.from; }

QString FilterText(const Range& range)
{
    QString text;
    if (range.from)
        text = range.column + QStringLiteral(" >= ") + Quoted(*range.from);
    // The AND is added only after a from bound, so a range with only a to date starts with the
    // column itself.
    if (range.to)
        text += (text.isEmpty() ? QString() : QStringLiteral(" AND ")) + range.column + QStringLiteral(" <= ") +
                Quoted(*range.to);
    return text;
}

QString FilterText(std::span<const Range> ranges)
{
    QString text;
    for (const Range& range : ranges) {
        const QString part = FilterText(range);
        if (!part.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" AND ")) + part;
    }
    return text;
}

QString PeriodText(const Range& range, const Captions& captions)
{
    if (range.from && range.to)
        return captions.both + DateText(*range.from) +
               (*range.from == *range.to ? QString() : QStringLiteral(" - ") + DateText(*range.to));
    if (range.from)
        return captions.from + DateText(*range.from);
    if (range.to)
        return captions.to + DateText(*range.to);
    return {};
}

Applied::Applied(db::Table& table, const QString& filter, const QString& nothingLeft)
    : table_(table), bookmark_(table.GetBookmark()), options_(table.FilterOptions())
{
    table_.SetFilter(filter);
    // A value of the filter matches whole: a TIN that ends in '*' is no prefix.
    table_.SetFilterOptions(options_ | db::foNoPartialCompare);
    table_.SetFiltered(!filter.isEmpty());
    applied_ = true;
    // An empty filter never ends the run, even on an empty table, because it limits nothing.
    if (!filter.isEmpty() && table_.RecordCount() == 0) {
        Remove();
        Vexa::RaiseError(nothingLeft);
    }
}

Applied::~Applied()
{
    try {
        Remove();
    } catch (const std::exception&) {
        // Nothing may leave a destructor; the table is as the engine left it.
    }
}

void Applied::Remove()
{
    if (!applied_)
        return;
    // Cleared first, so a second call does nothing even if the steps below throw.
    applied_ = false;
    table_.SetFiltered(false);
    table_.SetFilter(QString());
    table_.SetFilterOptions(options_);
    // When the saved row cannot be found once the table is unfiltered, a refresh takes the place
    // of going back to it.
    try {
        table_.GotoBookmark(bookmark_);
    } catch (const std::exception&) {
        table_.Refresh();
    }
}

}  // namespace DateRangeFilter
