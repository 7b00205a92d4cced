// Rows held aside while a long run adds them: the table's pages stay
// untouched until the rows are moved, so a rollback has little to undo;
// moved, the rows are exactly those a direct insert would have made.
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/StagedTable.h"
#include "platform/db/Table.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace db;

constexpr int kRows = 20000;

class StagedTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("RE2014.db");
        Database::CreateDatabase(file);
        database.Open(file);
        database.CreateTable({"Returns",
                              {{"Counter", FieldType::AutoInc},
                               {"TIN", FieldType::String, 9},
                               {"Name1", FieldType::String, 40},
                               {"Rents", FieldType::Currency}},
                              {{"IX_DEFAULT", "Counter", ixPrimary | ixUnique},
                               {"IX_TIN", "TIN", ixCaseInsensitive},
                               {"IX_NAME1", "Name1;Counter", ixCaseInsensitive}}});
        // Names out of the order of the rows: new rows land all over the indexes.
        database.ExecSQL(QStringLiteral(
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO \"Returns\" (\"Counter\", \"TIN\", \"Name1\", \"Rents\") "
                             "SELECT i, printf('%09d', 100000000 + i), 'PAYEE ' || (i * 7919 % %1), i FROM n")
                             .arg(kRows));
        table.Open();
    }

    // New returns through the dataset, as a run posts them.
    void Add(int count)
    {
        for (int i = 1; i <= count; ++i) {
            table.Insert();
            table.FieldByName("TIN").SetAsString(QStringLiteral("%1").arg(100000000 + i * 13 % kRows, 9, 10, QChar('0')));
            table.FieldByName("Name1").SetAsString(QStringLiteral("PAYEE %1").arg(i * 31 % kRows));
            table.FieldByName("Rents").SetAsString(QString::number(i));
            table.Post();
        }
    }

    // Every row of the table in the file, with its row id: what a run leaves.
    QStringList Rows()
    {
        QStringList rows;
        Statement st = database.Prepare(
            "SELECT rowid || ' ' || Counter || ' ' || TIN || ' ' || Name1 || ' ' || Rents FROM main.\"Returns\" "
            "ORDER BY rowid");
        while (st.Step())
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        return rows;
    }
    qint64 Count(const char* sql)
    {
        Statement st = database.Prepare(QString::fromLatin1(sql));
        return st.Step() ? sqlite3_column_int64(st.get(), 0) : -1;
    }
    qint64 JournalSize() { return QFileInfo(file + "-journal").size(); }

    QTemporaryDir dir;
    QString file;
    Database database;
    Table table{database, "Returns"};
};

TEST_F(StagedTableTest, MovedRowsAreThoseADirectInsertMakes)
{
    // A row deleted before the run: its number and id are not given again.
    table.Last();
    table.Delete();
    const QStringList before = Rows();

    // The rows a direct insert makes, undone again.
    database.StartTransaction();
    Add(500);
    const QStringList direct = Rows();
    // Inserted in place, the rows reach the table's pages all over: the
    // journal holds much of the file.
    EXPECT_GT(JournalSize(), QFileInfo(file).size() / 10);
    database.Rollback();
    table.Refresh();
    ASSERT_EQ(Rows(), before);

    database.StartTransaction();
    StagedTable staged(database, "returns");
    ASSERT_TRUE(staged.Staged());
    Add(500);
    // Held aside: the table is as it was, and the journal holds a few pages.
    EXPECT_EQ(Rows(), before);
    EXPECT_LT(JournalSize(), QFileInfo(file).size() / 50);
    // Statements that name the table see the staged rows meanwhile.
    EXPECT_EQ(database.CountWhere("Returns", ""), 500);
    std::vector<qint64> moved;
    EXPECT_TRUE(staged.MoveIntoPlace(
        [&moved](qint64 done) {
            moved.push_back(done);
            return true;
        },
        0));
    EXPECT_FALSE(staged.Staged());
    EXPECT_GE(moved.size(), 2u);
    EXPECT_TRUE(std::is_sorted(moved.begin(), moved.end()));
    EXPECT_EQ(moved.back(), 500);
    database.Commit();
    EXPECT_EQ(Rows(), direct);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM temp.sqlite_master"), 0);
    EXPECT_EQ(database.CountWhere("Returns", ""), kRows - 1 + 500);
    EXPECT_TRUE(database.CheckIntegrity().isEmpty());

    // The next row counts on from the moved ones (the deleted row's id was
    // the engine's own, given again; its number is not).
    table.Refresh();
    Add(1);
    const QString last = Rows().last();
    EXPECT_TRUE(last.startsWith(QStringLiteral("%1 %2 ").arg(kRows + 500).arg(kRows + 501))) << last.toStdString();
}

// Without the table's indexes a staged row costs a plain insert, for a run
// that never looks its new rows up; the rows move all the same.
TEST_F(StagedTableTest, UnindexedRowsMoveAsIndexedOnesDo)
{
    const QStringList before = Rows();
    const auto run = [&](StagedTable::Lookups lookups) {
        database.StartTransaction();
        StagedTable staged(database, "Returns", lookups);
        EXPECT_TRUE(staged.Staged());
        Add(500);
        EXPECT_EQ(Rows(), before);
        EXPECT_LT(JournalSize(), QFileInfo(file).size() / 50);
        const qint64 indexes = Count("SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'index'");
        EXPECT_TRUE(staged.MoveIntoPlace([](qint64) { return true; }, 0));
        const QStringList moved = Rows();
        database.Rollback();
        table.Refresh();
        return std::pair{indexes, moved};
    };
    const auto [indexed, withIndexes] = run(StagedTable::Lookups::Indexed);
    const auto [unindexed, withoutIndexes] = run(StagedTable::Lookups::Unindexed);
    EXPECT_EQ(indexed, 3);
    EXPECT_EQ(unindexed, 0);
    EXPECT_EQ(withoutIndexes.size(), before.size() + 500);
    EXPECT_EQ(withoutIndexes, withIndexes);
    EXPECT_TRUE(database.CheckIntegrity().isEmpty());
}

// Slices that run fast grow as they go: each starts where the last ended,
// so every staged row reaches the table.
TEST_F(StagedTableTest, SlicesThatGrowMoveEveryRow)
{
    database.StartTransaction();
    StagedTable staged(database, "returns");
    ASSERT_TRUE(staged.Staged());
    Add(5000);
    qint64 moved = 0;
    EXPECT_TRUE(staged.MoveIntoPlace([&moved](qint64 done) {
        moved = done;
        return true;
    }));
    database.Commit();
    EXPECT_EQ(moved, 5000);
    EXPECT_EQ(database.CountWhere("Returns", ""), kRows + 5000);
}

TEST_F(StagedTableTest, ARollbackForgetsTheStagedRows)
{
    const QStringList before = Rows();
    const qint64 fileSize = QFileInfo(file).size();

    // Rolled back while the rows are held aside.
    database.StartTransaction();
    {
        StagedTable staged(database, "Returns");
        ASSERT_TRUE(staged.Staged());
        Add(2000);
        EXPECT_LT(JournalSize(), fileSize / 50);
    }
    database.Rollback();
    table.Refresh();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM temp.sqlite_master"), 0);

    // Stopped while moving: the caller rolls back and all is as before.
    database.StartTransaction();
    {
        StagedTable staged(database, "Returns");
        Add(2000);
        int steps = 0;
        EXPECT_FALSE(staged.MoveIntoPlace([&steps](qint64) { return ++steps < 2; }, 0));
        EXPECT_EQ(steps, 2);
    }
    database.Rollback();
    table.Refresh();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM temp.sqlite_master"), 0);
    EXPECT_TRUE(database.CheckIntegrity().isEmpty());
}

// A unique index beside the auto-increment column would have to see the
// rows already in the table: such a table takes its rows directly.
TEST_F(StagedTableTest, ATableWithAnotherUniqueIndexIsNotStaged)
{
    database.CreateTable({"People",
                          {{"Counter", FieldType::AutoInc}, {"TIN", FieldType::String, 9}},
                          {{"IX_DEFAULT", "Counter", ixPrimary | ixUnique}, {"IX_TIN", "TIN", ixUnique}}});
    database.StartTransaction();
    StagedTable staged(database, "People");
    EXPECT_FALSE(staged.Staged());
    EXPECT_TRUE(staged.MoveIntoPlace([](qint64) { return true; }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM temp.sqlite_master"), 0);
    database.Rollback();

    // Outside a transaction nothing is held aside either.
    StagedTable outside(database, "Returns");
    EXPECT_FALSE(outside.Staged());
}

// An empty table's new rows add pages past the end of the file, which a
// rollback cuts off, or take free pages of before the change, whose old
// content the engine does not keep: it takes them directly either way.
// Only pages the change itself let go (an erase) would have to be written
// back, so then its rows wait aside.
TEST_F(StagedTableTest, AnEmptyTableTakesItsRowsDirectlyUnlessTheChangeLetPagesGo)
{
    database.CreateTable({"Later", {{"Counter", FieldType::AutoInc}, {"TIN", FieldType::String, 9}},
                          {{"IX_DEFAULT", "Counter", ixPrimary | ixUnique}, {"IX_TIN", "TIN", ixCaseInsensitive}}});
    const auto fill = [this] {
        database.ExecSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO \"Later\" (\"Counter\", \"TIN\") "
                                        "SELECT i, printf('%09d', i * 7919 % %1) FROM n")
                             .arg(kRows));
    };
    // The returns deleted inside the change: their pages are let go by it.
    database.StartTransaction();
    database.ExecSQL("DELETE FROM \"Returns\"");
    {
        StagedTable staged(database, "Later");
        EXPECT_TRUE(staged.Staged());
    }
    database.Rollback();

    for (const bool freePages : {false, true}) {
        SCOPED_TRACE(freePages ? "free pages of returns deleted earlier" : "no free pages");
        if (freePages)
            database.ExecSQL("DELETE FROM \"Returns\" WHERE \"Counter\" > 100");
        ASSERT_EQ(Count("PRAGMA freelist_count") > 0, freePages);
        const qint64 fileSize = QFileInfo(file).size();
        database.StartTransaction();
        {
            StagedTable staged(database, "Later");
            EXPECT_FALSE(staged.Staged());
            fill();
            EXPECT_LT(JournalSize(), fileSize / 50);
        }
        database.Rollback();
        EXPECT_EQ(database.CountWhere("Later", ""), 0);
    }
}

// The table emptied inside the change, and as many rows again staged and
// moved in (an import after "Erase existing records"): the rows the erase
// is told will follow take fresh pages, so the journal stays small however
// far the move has gone, and a rollback gives the old rows back whole. The
// table is large enough for the free list to hold the fresh pages apart
// from the table's old ones (a page of the list lists a thousand others).
TEST_F(StagedTableTest, RowsThatFollowAnEraseTakeFreshPages)
{
    const auto fill = [this](const char* into, int from, int count) {
        database.ExecSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                        "INSERT INTO %3 (\"Counter\", \"TIN\", \"Name1\", \"Rents\") "
                                        "SELECT i, printf('%09d', 100000000 + i), 'PAYEE ' || (i * 7919 % %2), i FROM n")
                             .arg(from)
                             .arg(from + count - 1)
                             .arg(QLatin1String(into)));
    };
    fill("\"Returns\"", kRows + 1, 5 * kRows);
    const auto state = [this] {
        Statement st = database.Prepare("SELECT COUNT(*) || ' ' || TOTAL(Rents) || ' ' || MAX(Counter) FROM main.\"Returns\"");
        return st.Step() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))) : QString();
    };
    const QString before = state();
    for (const auto newRows : {Database::NewRows::None, Database::NewRows::Follow}) {
        const bool follow = newRows == Database::NewRows::Follow;
        SCOPED_TRACE(follow ? "new rows told to follow" : "an erase alone");
        const qint64 fileSize = QFileInfo(file).size();
        database.StartTransaction();
        ASSERT_TRUE(table.EmptyTableInSteps([](int, int) { return true; }, newRows));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_master WHERE name = '_ql_fresh'"), 0);
        {
            StagedTable staged(database, "Returns", StagedTable::Lookups::Unindexed);
            ASSERT_TRUE(staged.Staged());
            fill("temp.\"Returns\"", 10 * kRows, 6 * kRows);
            ASSERT_TRUE(staged.MoveIntoPlace([](qint64) { return true; }));
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM main.\"Returns\""), 6 * kRows);
        if (follow)
            EXPECT_LT(JournalSize(), fileSize / 10);
        else
            EXPECT_GT(JournalSize(), fileSize / 2);
        database.Rollback();
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(database.CheckIntegrity().isEmpty());
    }
}

// The first numbered row of a file made inside a transaction that is then
// undone (a cancelled import): the next row is numbered all the same.
TEST_F(StagedTableTest, NumbersAfterAnUndoneFirstNumberedRow)
{
    database.StartTransaction();
    Add(1);
    database.Rollback();
    table.Refresh();
    Add(1);
    const QString last = Rows().last();
    EXPECT_TRUE(last.startsWith(QStringLiteral("%1 %1 ").arg(kRows + 1))) << last.toStdString();
}

}  // namespace
