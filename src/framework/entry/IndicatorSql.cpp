/*
 * Builds the bulk UPDATE statements for a returns table's indicator, correction and void commands,
 * and the counts of the electronic-filing precheck. Each Update carries two things: a display text
 * that Text joins with Range::ConditionText, and assignments plus a filter-language condition that
 * Bind turns into quoted, parameterised SQL checked against the table's schema. Run binds one
 * Update and executes it. The precheck counts go through CountWhere. Without a Step callback it
 * asks the database for one count; with one it counts in rowid slices, so the caller can stop
 * between slices.
 */
#include "framework/entry/IndicatorSql.h"

#include "platform/db/EngineError.h"
#include "platform/db/Filter.h"
#include "platform/rtl/Format.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Exception.h"

#include <QStringList>
#include <sqlite3.h>

namespace IndicatorSql {

namespace {

// This is the spelling used in the display text and the filter condition. Bind never reads it; it
// binds the assignments instead.
QString Literal(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// "PRINTED=True" / "PRINTED=False": the flag set to value where it is not yet.
Update FlagUpdate(const QString& table, const char* column, const char* textColumn, bool value, const Range& range)
{
    // An empty table name gives a default Update, whose IsEmpty makes Text return "".
    if (table.isEmpty())
        return {};
    const QString name = QLatin1String(textColumn);
    // The condition picks only rows whose flag differs from value. For example, PrintedUpdate(t,
    // true, r) gives the set text "PRINTED=True", the assignment {"Printed", true} and the
    // condition "PRINTED=False", so rows already set are left alone.
    return {table, name + QLatin1Char('=') + Literal(value), {{QLatin1String(column), value}},
            name + QLatin1Char('=') + Literal(!value), range};
}

const db::ColumnInfo& Column(const db::TableSchema& schema, const QString& field)
{
    // ColumnOf gives a negative index for a field the schema lacks. Raising here keeps an unknown
    // column out of the SQL.
    const int column = schema.ColumnOf(field);
    if (column < 0)
        throw db::EngineError(db::kGeneralError,
                              QStringLiteral("Field '%1' not found in table %2").arg(field, schema.name));
    return schema.columns[size_t(column)];
}

// A range value as SQLite holds it in that column. A text that is no value of
// the column's type is bound as it stands: it then matches what a text
// compares equal or ordered to, never more.
QVariant SqlValue(const db::ColumnInfo& column, const QVariant& value)
{
    QVariant canonical;
    try {
        // Canonical converts the value to the column's type and throws rtl::Exception when it
        // cannot.
        canonical = db::Canonical(column.type, value);
    } catch (const rtl::Exception&) {
        // The unconverted value is bound as text, so SQLite compares it as text against the
        // column.
        return value.toString();
    }
    if (canonical.isNull())
        return db::IsTextType(column.type) ? QVariant(QString(QLatin1String(""))) : QVariant();
    switch (column.type) {
    // Values are bound in their stored forms: booleans as 1 or 0, currency as a double, and dates
    // and date-times through the engine's SQL text format. This lets bound values compare with
    // what the table holds.
    case db::FieldType::Boolean: return canonical.toBool() ? 1 : 0;
    case db::FieldType::Currency: return canonical.value<Currency>().ToDouble();
    case db::FieldType::Date: return db::DateToSql(canonical.toDate());
    case db::FieldType::DateTime: return db::DateTimeToSql(canonical.toDateTime());
    default: return canonical;
    }
}

}  // namespace

// ---- ranges ----------------------------------------------------------------------------

Range Range::Single(const QString& column, const QVariant& value, const QString& text)
{
    // An invalid last marks a single value, which is what IsSingle tests.
    return {column, value, QVariant(), text, QString()};
}

Range Range::Between(const QString& column, const QVariant& first, const QString& firstText, const QVariant& last,
                     const QString& lastText)
{
    return {column, first, last, firstText, lastText};
}

QString Range::ConditionText() const
{
    // No column means the whole table, so no tail is added.
    if (IsEmpty())
        return {};
    const QChar q = QLatin1Char('"');
    // The dialog texts go in between double quotes exactly as shown. For example, Zip with "10000"
    // gives ` AND (Zip="10000")`. Bind uses first and last instead.
    if (IsSingle())
        return QStringLiteral(" AND (") + column + QLatin1Char('=') + q + firstText + q + QLatin1Char(')');
    return QStringLiteral(" AND (") + column + QStringLiteral(">=") + q + firstText + q + QStringLiteral(" AND ") +
           column + QStringLiteral("<=") + q + lastText + q + QLatin1Char(')');
}

// ---- updates -----------------------------------------------------------------------------

QString Update::Text() const
{
    if (IsEmpty())
        return {};
    // This is the display statement only: the set text and condition as written, plus the range
    // tail.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + setText + QStringLiteral(" WHERE ") +
           condition + range.ConditionText();
}

Update PrintedUpdate(const QString& table, bool value, const Range& range)
{
    // Bind resolves the column "Printed"; the upper-case "PRINTED" appears only in the set and
    // condition texts.
    return FlagUpdate(table, "Printed", "PRINTED", value, range);
}

Update EfileUpdate(const QString& table, bool value, const Range& range)
{
    return FlagUpdate(table, "Mag", "MAG", value, range);
}

Update SummaryUpdate(const QString& table, bool value, const Range& range)
{
    return FlagUpdate(table, "Summary", "SUMMARY", value, range);
}

Update ClearCorrected(const QString& table, const Range& range)
{
    if (table.isEmpty())
        return {};
    // Matches rows where either correction mark is set and clears both marks in one statement.
    return {table, QStringLiteral("CORRECTEDG=FALSE, CORRECTEDC=FALSE"),
            {{QStringLiteral("CorrectedG"), false}, {QStringLiteral("CorrectedC"), false}},
            QStringLiteral("(CORRECTEDG<>FALSE OR CORRECTEDC<>FALSE)"), range};
}

Update SetCorrected(const QString& table, const QString& kind, const Range& range)
{
    const QString k = kind.trimmed();
    // After trimming, only "G" or "C" is accepted; " g" or "" gives an empty update.
    if (table.isEmpty() || (k != QLatin1String("G") && k != QLatin1String("C")))
        return {};
    const QString set = QStringLiteral("CORRECTED") + k;
    const QString other = k == QLatin1String("G") ? QStringLiteral("CORRECTEDC") : QStringLiteral("CORRECTEDG");
    // The condition requires the other mark to be false, so a return already marked the other way
    // is left as it is. For example, kind "G" sets CORRECTEDG=TRUE only where CORRECTEDC=FALSE.
    return {table, set + QStringLiteral("=TRUE"), {{set, true}}, other + QStringLiteral("=FALSE"), range};
}

Update VoidUpdate(const QString& table, bool value) { return FlagUpdate(table, "Void", "VOID", value, Range()); }

Update VoidByFilter(const QString& table, const QString& filter)
{
    if (table.isEmpty())
        return {};
    // The filter is wrapped in parentheses so its own AND and OR cannot combine with anything
    // after it. No range is ever added.
    return {table, QStringLiteral("VOID=TRUE"), {{QStringLiteral("Void"), true}},
            QLatin1Char('(') + filter + QLatin1Char(')'), Range()};
}

Bound Bind(db::Database& database, const Update& update)
{
    // The column names below are taken from this schema and quoted, so the SQL uses the names as
    // the file holds them.
    const auto schema = database.Schema(update.table);
    Bound out;
    QStringList sets;
    for (const auto& [field, value] : update.assignments) {
        sets << db::Quote(Column(*schema, field).name) + QStringLiteral("=?");
        // Assignments are always booleans. They are bound as 1 or 0 in the same order as the ?
        // marks in sets.
        out.params << (value ? 1 : 0);
    }
    // ParseFilter gives SQL with its own ? marks. Its params come after the SET values because the
    // WHERE follows the SET in the statement.
    const db::SqlCondition where = db::ParseFilter(update.condition, *schema);
    out.params << where.params;
    QString sql = QStringLiteral("UPDATE ") + db::Quote(schema->name) + QStringLiteral(" SET ") +
                  sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE (") +
                  (where.sql.isEmpty() ? QStringLiteral("1") : where.sql) + QLatin1Char(')');
    // Range values are bound last. For example, a Between on Zip adds AND ("Zip">=? AND "Zip"<=?),
    // and params become [set values, filter values, first, last].
    if (!update.range.IsEmpty()) {
        const db::ColumnInfo& column = Column(*schema, update.range.column);
        const QString name = db::Quote(column.name);
        if (update.range.IsSingle()) {
            sql += QStringLiteral(" AND (") + name + QStringLiteral("=?)");
            out.params << SqlValue(column, update.range.first);
        } else {
            sql += QStringLiteral(" AND (") + name + QStringLiteral(">=? AND ") + name + QStringLiteral("<=?)");
            out.params << SqlValue(column, update.range.first) << SqlValue(column, update.range.last);
        }
    }
    out.sql = sql;
    return out;
}

int Run(db::Database& database, const Update& update)
{
    const Bound bound = Bind(database, update);
    // Returns whatever ExecSQL reports for the bound statement.
    return database.ExecSQL(bound.sql, bound.params);
}

// ---- the electronic-filing precheck -------------------------------------------------------

QString ReportableCondition(bool separateCorrections, bool correctionClient)
{
    // A corrections client reports only corrected returns. With separate corrections, other
    // clients report only uncorrected ones. Otherwise every e-file return that is not void is
    // reported.
    if (correctionClient)
        return QStringLiteral("(Mag=True) AND (Void=False) AND (CorrectedG=TRUE or CorrectedC=TRUE)");
    if (separateCorrections)
        return QStringLiteral("(Mag=True) AND (Void=False) AND (CorrectedG=FALSE AND CorrectedC=FALSE)");
    return QStringLiteral("(Mag=True) AND (Void=False)");
}

QString MissingTINCondition()
{
    return QStringLiteral("(Mag=True) AND (Void=False) AND ((Trim(TIN)=\"\") or TIN=\"000000000\")");
}

QString CountText(const QString& table, bool separateCorrections, bool correctionClient)
{
    const QString where = QStringLiteral(" WHERE ") + ReportableCondition(separateCorrections, correctionClient);
    // For a corrections client the count also sums each correction mark, one column for each kind.
    if (correctionClient)
        return QStringLiteral("SELECT COUNT(*) AS R, SUM(CAST(CORRECTEDC AS WORD)) AS C, "
                              "SUM(CAST(CORRECTEDG AS WORD)) AS G FROM ") +
               table + where;
    return QStringLiteral("SELECT COUNT(*) AS R FROM ") + table + where;
}

QString MissingTINCountText(const QString& table)
{
    return QStringLiteral("SELECT COUNT(*) AS R FROM ") + table + QStringLiteral(" WHERE ") + MissingTINCondition();
}

namespace {

// Rows of a table counted between two steps.
constexpr qint64 kCountSlice = 65536;

qint64 CountWhere(db::Database& database, const QString& table, const QString& condition, const Step& step)
{
    // Without a step, the engine counts in one call and nothing can interrupt it.
    if (!step)
        return database.CountWhere(table, condition);
    const auto schema = database.Schema(table);
    const db::SqlCondition where = db::ParseFilter(condition, *schema);
    const QString name = db::Quote(schema->name);
    db::Statement last = database.Prepare(QStringLiteral("SELECT MAX(rowid) FROM ") + name);
    // MAX(rowid) of an empty table is NULL, which reads here as 0. The loop then never runs, step
    // is never asked, and the count is 0.
    const qint64 rows = last.Step() ? sqlite3_column_int64(last.get(), 0) : 0;
    // Prepared once; each slice binds the filter's params plus the two rowid bounds.
    db::Statement slice = database.Prepare(QStringLiteral("SELECT COUNT(*) FROM ") + name + QStringLiteral(" WHERE (") +
                                           (where.sql.isEmpty() ? QStringLiteral("1") : where.sql) +
                                           QStringLiteral(") AND rowid > ? AND rowid <= ?"));
    qint64 count = 0;
    // Each slice covers rowids (from, from+65536]. For example, with a highest rowid of 150000 the
    // loop runs for from = 0, 65536 and 131072, and the last slice reaches 196608.
    for (qint64 from = 0; from < rows; from += kCountSlice) {
        // step is asked before every slice, the first one included. A false answer ends the count
        // through rtl::Abort instead of returning a partial number.
        if (!step())
            rtl::Abort();
        QVariantList params = where.params;
        params << from << from + kCountSlice;
        // Reset lets the one prepared statement run again with the new bounds.
        slice.Reset();
        slice.BindAll(params);
        if (slice.Step())
            count += sqlite3_column_int64(slice.get(), 0);
    }
    return count;
}

}  // namespace

FilingCounts CountReportable(db::Database& database, const QString& table, bool separateCorrections,
                             bool correctionClient, const Step& step)
{
    const QString condition = ReportableCondition(separateCorrections, correctionClient);
    FilingCounts counts;
    // Each CountWhere call slices the table afresh. A corrections client's count therefore scans
    // three times, asking step all the way through.
    counts.total = int(CountWhere(database, table, condition, step));
    counts.originals = counts.total;
    if (correctionClient) {
        // For a corrections client the condition already requires one of the marks, so these two
        // counts split the total.
        counts.correctedG = int(CountWhere(database, table, condition + QStringLiteral(" AND (CorrectedG=TRUE)"), step));
        counts.correctedC = int(CountWhere(database, table, condition + QStringLiteral(" AND (CorrectedC=TRUE)"), step));
        // Originals are the total minus both correction counts. For other clients every reportable
        // return counts as an original.
        counts.originals = counts.total - counts.correctedG - counts.correctedC;
    }
    return counts;
}

int CountMissingTINs(db::Database& database, const QString& table, const Step& step)
{
    return int(CountWhere(database, table, MissingTINCondition(), step));
}

}  // namespace IndicatorSql
