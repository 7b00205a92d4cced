// Programs on one file that are really other processes: one that deletes and
// adds rows under another's cached rows, one that is killed while it holds a
// lock, and one that dies in the middle of a write.
#include "TableFixture.h"

#include "common/ChildProcess.h"
#include "platform/db/EngineError.h"

#include <QFile>
#include <sqlite3.h>

namespace {

using namespace db;

// The last row goes and a new one comes: the new row would take the old id
// if ids came back.
QL_CHILD_ROUTINE(DeleteLastAndAppend)
{
    Database database(args.value(0));
    database.Open();
    Table t(database, "People");
    t.Open();
    t.Last();
    t.Delete();
    t.Append();
    t.FieldByName("Name").SetAsString("Cy");
    t.Post();
    return 0;
}

// Edits the first row and holds its lock until it is killed.
QL_CHILD_ROUTINE(LockFirstAndWait)
{
    Database database(args.value(0));
    database.Open();
    Table t(database, "People");
    t.Open();
    t.Edit();
    testsupport::ReadyAndWait();
    t.Cancel();
    return 0;
}

// Only opens the file: takes the first free session slot and locks nothing.
QL_CHILD_ROUTINE(OpenAndWait)
{
    Database database(args.value(0));
    database.Open();
    testsupport::ReadyAndWait();
    return 0;
}

// Changes every row in a transaction, with a cache so small that the changes
// reach the file before it is killed: a journal that must be rolled back
// stays behind.
QL_CHILD_ROUTINE(WriteUnfinished)
{
    Database database(args.value(0));
    database.Open();
    database.ExecSQL(QStringLiteral("PRAGMA cache_size=2"));
    database.StartTransaction();
    database.ExecSQL(R"(UPDATE "People" SET "Name" = 'Changed', "Notes" = ?)", {QString(400, QLatin1Char('n'))});
    testsupport::ReadyAndWait();
    return 0;
}

class ProgramsTest : public dbtest::SharedFileTest {
protected:
    qint64 LockRows()
    {
        Statement st = database.Prepare(QStringLiteral(R"(SELECT COUNT(*) FROM "_ql_locks")"));
        st.Step();
        return sqlite3_column_int64(st.get(), 0);
    }
};

TEST_F(ProgramsTest, RowDeletedByAnotherProgramIsNotFoundUnderItsId)
{
    table.Last();  // Bob, as read before the other program deletes him
    const Bookmark bob = table.GetBookmark();
    {
        testsupport::ChildProcess other("DeleteLastAndAppend", {file});
        ASSERT_EQ(other.Finish(), 0) << other.ErrorText().toStdString();
    }
    EXPECT_FALSE(table.BookmarkValid(bob));
    EXPECT_EQ(dbtest::CodeOf([&] { table.GotoBookmark(bob); }), kDeletedAtEdit);
    EXPECT_EQ(dbtest::CodeOf([&] { table.Edit(); }), kDeletedAtEdit);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(database.CountWhere("People", "Name = 'Cy'"), 1);
    table.Refresh();
    table.Last();
    EXPECT_EQ(table.FieldByName("Name").AsString(), "Cy");
    EXPECT_NE(table.GetBookmark(), bob);
}

TEST_F(ProgramsTest, LocksOfAKilledProgramStayDeadWhenItsSlotIsTaken)
{
    testsupport::ChildProcess killed("LockFirstAndWait", {file});
    ASSERT_TRUE(killed.Ready()) << killed.ErrorText().toStdString();
    EXPECT_EQ(dbtest::CodeOf([&] { table.Edit(); }), kRecordLocked);
    killed.Kill();
    // The next program takes the killed one's slot and locks nothing.
    testsupport::ChildProcess next("OpenAndWait", {file});
    ASSERT_TRUE(next.Ready()) << next.ErrorText().toStdString();
    EXPECT_EQ(dbtest::CodeOf([&] { table.Edit(); }), 0);
    table.Cancel();
    EXPECT_EQ(LockRows(), 0);  // cleared for good
    EXPECT_EQ(next.Finish(), 0);
}

TEST_F(ProgramsTest, FileLeftHalfWrittenByAKilledProgramIsSound)
{
    database.ExecSQL(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) )"
                     R"(INSERT INTO "People" ("Name") SELECT 'Row' FROM n)");
    table.Close();
    database.Close();
    {
        testsupport::ChildProcess writer("WriteUnfinished", {file});
        ASSERT_TRUE(writer.Ready()) << writer.ErrorText().toStdString();
        writer.Kill();
    }
    ASSERT_TRUE(QFile::exists(file + "-journal"));
    EXPECT_FALSE(Database::NeedsRepair(file));
    EXPECT_FALSE(QFile::exists(file + "-journal"));  // rolled back
    database.Open(file);
    EXPECT_EQ(database.CountWhere("People", "Name = 'Changed'"), 0);
    EXPECT_EQ(database.CountWhere("People", ""), 2002);
}

}  // namespace
