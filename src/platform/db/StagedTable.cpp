#include "platform/db/StagedTable.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Slices.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

// The definitions the layer writes: "CREATE TABLE name (...)" and
// "CREATE [UNIQUE] INDEX name ON table (...)".
const QRegularExpression kTableHead(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kIndexHead(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                    QRegularExpression::CaseInsensitiveOption);

qint64 One(Database& database, const QString& sql, const QVariantList& values = {})
{
    Statement st = database.Prepare(sql);
    st.BindAll(values);
    return st.Step() ? sqlite3_column_int64(st.get(), 0) : 0;
}

// The highest value the counters table notes for the table; 0 when the file keeps none.
qint64 Noted(Database& database, const char* counters, const QString& table)
{
    const QString name = QLatin1String(counters);
    if (!One(database, QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?1"),
             {name}))
        return 0;
    return One(database, QStringLiteral("SELECT IFNULL(MAX(last), 0) FROM main.%1 WHERE tbl = ?1").arg(Quote(name)),
               {table});
}

}  // namespace

StagedTable::StagedTable(Database& database, const QString& table, Lookups lookups) : database_(database)
{
    if (database.IsMemory() || !database.InTransaction())
        return;
    table_ = database.CheckTableName(table);
    const auto schema = database.Schema(table_);
    const QString autoInc = schema->autoIncColumn >= 0 ? schema->columns[size_t(schema->autoIncColumn)].name : QString();
    for (const IndexInfo& index : schema->indexes)
        if ((index.options & ixUnique) && !(index.fields.size() == 1 && !autoInc.isEmpty() &&
                                                index.fields.first().compare(autoInc, Qt::CaseInsensitive) == 0))
            return;
    // An empty table needs no staging unless the change itself let pages
    // go (an erase of the table): its new rows take pages past the end of
    // the file, which a rollback cuts off, or free pages of before the
    // change, whose old content the engine does not keep, so a rollback
    // writes nothing back; staged they would be written twice.
    if (!One(database, QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1)").arg(Quote(table_))) &&
        One(database, QStringLiteral("PRAGMA main.freelist_count")) <= database.FreePagesAtStart())
        return;
    QStringList definitions;
    {
        Statement st = database.Prepare(
            QStringLiteral("SELECT type, sql FROM main.sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL "
                           "AND type IN ('table', 'index') ORDER BY type = 'index', rowid"));
        st.Bind(1, table_);
        while (st.Step()) {
            const bool isTable = ReadField(st.get(), 0, FieldType::String).toString() == QLatin1String("table");
            const QString sql = ReadField(st.get(), 1, FieldType::String).toString();
            const QRegularExpressionMatch head = (isTable ? kTableHead : kIndexHead).match(sql);
            if (!head.hasMatch())
                return;
            if (!isTable && lookups == Lookups::Unindexed)
                continue;
            // The same columns and indexes among the temporary tables: a
            // lookup of the run finds its index, and a unique value stays so.
            definitions << (isTable ? QStringLiteral("CREATE TEMP TABLE ") : head.captured(0) + QStringLiteral("temp."))
                               + sql.mid(head.capturedEnd());
        }
    }
    if (definitions.isEmpty() || !definitions.first().startsWith(QLatin1String("CREATE TEMP TABLE ")))
        return;
    // Where the table's own numbering stands now: the staged rows count on from here as they move.
    nextRowId_ = std::max(Noted(database, "_ql_rowids", table_),
                          One(database, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM main.%1").arg(Quote(table_))));
    if (const qint64* handedOut = database.RowIdsHandedOut(table_))
        nextRowId_ = std::max(nextRowId_, *handedOut);
    ++nextRowId_;
    if (!autoInc.isEmpty())
        nextAutoInc_ = std::max(Noted(database, "_ql_autoinc", table_),
                                One(database, QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM main.%2")
                                                  .arg(Quote(autoInc), Quote(table_))))
                       + 1;
    for (const QString& definition : definitions)
        database.ExecSQL(definition);
    staged_ = true;
}

bool StagedTable::MoveIntoPlace(const std::function<bool(qint64 moved)>& step, int sliceMilliseconds)
{
    if (!staged_)
        return true;
    const auto schema = database_.Schema(table_);
    const QString autoInc = schema->autoIncColumn >= 0 ? schema->columns[size_t(schema->autoIncColumn)].name : QString();
    const QString staged = QStringLiteral("temp.") + Quote(table_);
    // One query each: the engine finds a lone MIN or MAX at the end of a
    // b-tree, where together they would walk every staged row.
    const qint64 first = One(database_, QStringLiteral("SELECT IFNULL(MIN(rowid), 0) FROM %1").arg(staged));
    const qint64 last = One(database_, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(staged));
    const qint64 firstAutoInc =
        autoInc.isEmpty() ? 0
                          : One(database_, QStringLiteral("SELECT IFNULL(MIN(%1), 0) FROM %2").arg(Quote(autoInc), staged));
    if (first > 0) {
        // Each staged row keeps its place among the others: its row id and
        // number move by the same amount, gaps (a row refused midway) and all.
        QStringList columns{QStringLiteral("rowid")};
        QStringList values{QStringLiteral("rowid + ?1")};
        for (const ColumnInfo& column : schema->columns) {
            columns << Quote(column.name);
            values << (column.name == autoInc ? Quote(column.name) + QStringLiteral(" + ?2") : Quote(column.name));
        }
        // OR FAIL: a row refused midway ends the move with its error and
        // the caller rolls the whole change back, so the engine need not
        // keep the old content of every page a slice changes aside, in case
        // the slice alone had to be undone; keeping it made the move half
        // as long again as inserting the rows directly.
        Statement move = database_.PrepareOwn(QStringLiteral("INSERT OR FAIL INTO main.%1 (%2) SELECT %3 FROM %4 "
                                                             "WHERE rowid BETWEEN ?3 AND ?4 ORDER BY rowid")
                                                  .arg(Quote(table_), columns.join(QLatin1String(", ")),
                                                       values.join(QLatin1String(", ")), staged));
        // Moved rows leave the temporary table as they go: emptied at the
        // end it would be one long step.
        Statement forget = database_.PrepareOwn(QStringLiteral("DELETE FROM %1 WHERE rowid BETWEEN ?1 AND ?2").arg(staged));
        const qint64 rowOffset = nextRowId_ - first;
        const qint64 autoIncOffset = autoInc.isEmpty() ? 0 : nextAutoInc_ - firstAutoInc;
        // The first slices find the table's pages cold: they start small.
        const bool moved = rtl::WalkInSlices(first, last, {16, 16, sliceMilliseconds}, [&](qint64 from, qint64 to) {
            move.Reset();
            move.Bind(1, rowOffset);
            move.Bind(2, autoIncOffset);
            move.Bind(3, from);
            move.Bind(4, to);
            move.Step();
            forget.Reset();
            forget.Bind(1, from);
            forget.Bind(2, to);
            forget.Step();
            return step(to - first + 1);
        });
        if (!moved)
            return false;
        // The ids handed out in the table itself, as a direct insert notes them.
        database_.NoteRowIdsUpTo(table_, last + rowOffset);
    }
    database_.ExecSQL(QStringLiteral("DROP TABLE %1").arg(staged));
    staged_ = false;
    return true;
}

}  // namespace db
