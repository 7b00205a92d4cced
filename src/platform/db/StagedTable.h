#pragma once
// The rows a long run adds to a table, held aside in a temporary table of
// the connection until the run ends, and then moved into place, all inside
// the caller's one transaction.
//
// Why: the rollback journal keeps the old content of every page a change
// writes over. Rows added to a large table land in every one of its
// indexes, so a run of a million rows journals nearly all of their pages,
// and a rollback (a Cancel) writes them all back and syncs the file: half a
// second and more, with nothing to show for it. Rows held in a temporary
// table touch none of the file's pages, and a rollback then only forgets
// them. The move at the end still journals the indexes, but it is the last
// step of the run.
//
// While rows are staged, every statement of the connection that names the
// table unqualified (the dataset's inserts, its lookups) reaches the staged
// rows: the engine looks in the temporary tables first. The staged rows get
// row ids and auto-increment values counted on from the table's own when
// they are moved, as they would have had when inserted there directly.
#include <QString>
#include <functional>

namespace db {

class Database;

class StagedTable {
public:
    // Starts holding the table's new rows aside (inside the caller's
    // transaction). A table that cannot be staged (a unique index beside
    // that of its auto-increment column, which would have to see the rows
    // already there, or a definition of another kind) takes its rows
    // directly, and Staged() says so; so does an empty table unless the
    // transaction let pages go (an erase), whose new rows leave the file's
    // pages as they were anyway. Unindexed, the staged rows have none
    // of the table's indexes: a run that never looks its new rows up then
    // pays for each index once, as the rows move, rather than three times
    // (as a row is staged, moved, and let go from the staged ones).
    enum class Lookups { Indexed, Unindexed };
    StagedTable(Database& database, const QString& table, Lookups lookups = Lookups::Indexed);
    StagedTable(const StagedTable&) = delete;
    StagedTable& operator=(const StagedTable&) = delete;

    bool Staged() const { return staged_; }

    // Moves the staged rows into the table a slice at a time, each slice
    // sized to take about `sliceMilliseconds`, and stops staging; step runs
    // after each slice with the rows moved so far, and false from it stops
    // there (the caller rolls back, which also forgets the staged rows).
    bool MoveIntoPlace(const std::function<bool(qint64 moved)>& step, int sliceMilliseconds = 20);

private:
    Database& database_;
    QString table_;  // as the file spells it
    bool staged_ = false;
    qint64 nextRowId_ = 1;
    qint64 nextAutoInc_ = 1;
};

}  // namespace db
