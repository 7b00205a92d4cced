/*
 * Runs visit on every row of a table, in the given index order, inside one transaction, and counts
 * the rows that visit reports as changed. Afterwards, restore rolls back any transaction still
 * open, cancels a pending edit or insert, puts the index back and returns to the bookmarked row.
 * On an exception it does the same and then rethrows.
 */
#include "framework/entry/RowUpdate.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <exception>

namespace RowUpdate {

namespace {

void RollbackIfOpen(db::Database& database)
{
    if (database.InTransaction())
        database.Rollback();
}

}  // namespace

Result Run(db::Database& database, db::Table& table, const Visit& visit, const Step& step, const QString& order)
{
    const db::Bookmark mark = table.GetBookmark();
    const QString index = table.IndexName();
    Result result;
    bool failed = false;
    const auto restore = [&] {
        const bool rolledBack = database.InTransaction();
        RollbackIfOpen(database);
        if (table.State() == db::dsEdit || table.State() == db::dsInsert)
            table.Cancel();
        table.SetIndexName(index);
        // Rows read while the transaction ran may hold what it undid.
        if (rolledBack || failed)
            table.Refresh();
        try {
            table.GotoBookmark(mark);
        } catch (const std::exception&) {
            table.Refresh();
        }
    };
    try {
        table.SetIndexName(order);
        database.StartTransaction();
        for (table.First(); !table.Eof(); table.Next()) {
            if (step && !step()) {
                // A stop also zeroes changed: the commit is skipped, and restore rolls back every
                // visited change.
                result = {0, true};
                break;
            }
            if (visit())
                ++result.changed;
        }
        if (!result.cancelled)
            database.Commit();
    } catch (...) {
        failed = true;
        try {
            restore();
        } catch (const std::exception&) {
            // The run's own error is the one to report.
        }
        throw;
    }
    restore();
    return result;
}

}  // namespace RowUpdate
