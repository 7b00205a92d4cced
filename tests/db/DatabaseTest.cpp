// The database file: create, connect, read-only, the damaged-file check,
// transactions, table names and the checks of names that come from outside.
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Table.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace db;

TableDef Simple(const QString& name)
{
    return {name, {{"Id", FieldType::String, 8}, {"1stBox", FieldType::Currency}, {"Foreign", FieldType::Boolean}},
            {{"PRIMARY", "Id", ixPrimary | ixUnique}, {"IX_BOX", "1stBox;Foreign"}}};
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("RE2014.db");
        Database::CreateDatabase(file);
        database.Open(file);
    }
    QTemporaryDir dir;
    QString file;
    Database database;
};

TEST_F(DatabaseTest, CreateConnectAndDescribe)
{
    EXPECT_THROW(Database::CreateDatabase(file), EngineError);  // never over an existing file
    EXPECT_TRUE(database.Connected());
    EXPECT_FALSE(database.IsReadOnly());
    EXPECT_TRUE(database.CheckIntegrity().isEmpty());
    database.CreateTable(Simple("Client"));
    database.CreateTable(Simple("alpha"));
    EXPECT_EQ(database.TableNames(), QStringList({"alpha", "Client"}));  // our lock tables stay hidden
    EXPECT_TRUE(database.TableExists("CLIENT"));
    EXPECT_THROW(database.CreateTable(Simple("client")), EngineError);
    EXPECT_EQ(database.DescribeTable("client"),
              "TABLE Client\n"
              "FIELD 1 Id String 8\n"
              "FIELD 2 1stBox Currency 0\n"
              "FIELD 3 Foreign Boolean 0\n"
              "INDEX PRIMARY Id PRIMARY,UNIQUE\n"
              "INDEX IX_BOX 1stBox;Foreign -\n");
    database.DropTable("alpha");
    EXPECT_FALSE(database.TableExists("alpha"));
    database.Close();
    EXPECT_FALSE(database.Connected());
    EXPECT_THROW(database.TableNames(), EngineError);
    EXPECT_THROW(Database(dir.filePath("missing.db")).Open(), EngineError);
}

TEST_F(DatabaseTest, ReadOnlyAndDamagedFiles)
{
    database.CreateTable(Simple("Client"));
    database.Close();
    Database reader(file);
    reader.SetReadOnly(true);
    reader.Open();
    EXPECT_TRUE(reader.IsReadOnly());
    Table t(reader, "Client");
    t.Open();
    EXPECT_FALSE(t.CanModify());
    EXPECT_THROW(t.Append(), EngineError);
    reader.Close();
    EXPECT_FALSE(Database::NeedsRepair(file));

    const QString junk = dir.filePath("junk.db");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_TRUE(Database::NeedsRepair(junk));
    EXPECT_THROW(Database(junk).Open(), EngineError);
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack)
{
    database.CreateTable(Simple("Client"));
    Table t(database, "Client");
    t.Open();
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    EXPECT_THROW(database.StartTransaction(), EngineError);  // not nested
    t.Append();
    t.FieldByName("Id").SetAsString("A");
    t.Post();
    database.Rollback();
    database.Rollback();  // safe twice
    EXPECT_FALSE(database.InTransaction());
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), 0);
    database.StartTransaction();
    t.Append();
    t.FieldByName("Id").SetAsString("B");
    t.Post();
    database.Commit();
    database.Commit();
    EXPECT_EQ(database.CountWhere("Client", ""), 1);
}

// A failed write (a full disk, an I/O error) can end the transaction in the
// engine itself: the caller's rollback then leaves the first error standing,
// and the next transaction starts as usual.
TEST_F(DatabaseTest, ARollbackAfterTheEngineEndedTheTransactionIsQuiet)
{
    database.CreateTable(Simple("Client"));
    Table t(database, "Client");
    t.Open();
    database.StartTransaction();
    t.Append();
    t.FieldByName("Id").SetAsString("A");
    t.Post();
    ASSERT_EQ(sqlite3_exec(database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NO_THROW(database.Rollback());
    EXPECT_FALSE(database.InTransaction());
    database.StartTransaction();
    t.Refresh();
    t.Append();
    t.FieldByName("Id").SetAsString("B");
    t.Post();
    database.Commit();
    EXPECT_EQ(database.CountWhere("Client", ""), 1);
}

TEST_F(DatabaseTest, NamesFromOutsideAreChecked)
{
    database.CreateTable(Simple("T00AC1"));
    EXPECT_EQ(database.CheckTableName("t00ac1"), "T00AC1");
    EXPECT_EQ(database.CheckFieldName("T00AC1", "foreign"), "Foreign");
    for (const char* bad : {"T00AC2", "T00AC1; DROP TABLE T00AC1", "\"T00AC1\"", "sqlite_master", "_ql_locks", ""})
        EXPECT_THROW(database.CheckTableName(QString::fromUtf8(bad)), EngineError) << bad;
    EXPECT_THROW(database.CheckFieldName("T00AC1", "Id, Id"), EngineError);
    EXPECT_THROW(database.UpdateWhere("T00AC1", {{"Nope", 1}}, ""), EngineError);
    // Identifiers that are keywords or begin with a digit are quoted everywhere.
    Table t(database, "T00AC1", "IX_BOX");
    t.Open();
    t.Append();
    t.FieldByName("Id").SetAsString("X");
    t.FieldByName("1stBox").SetAsString("12.5");
    t.FieldByName("Foreign").SetAsBoolean(true);
    t.Post();
    EXPECT_EQ(database.UpdateWhere("T00AC1", {{"Foreign", false}, {"Id", "LONGER THAN EIGHT"}}, "1stBox = 12.5"), 1);
    EXPECT_EQ(database.CountWhere("T00AC1", "Id = 'LONGER T' AND Foreign = False"), 1);
    EXPECT_EQ(database.DistinctValues("T00AC1", "1stBox").size(), 1);
}

// A file made by an earlier build keeps its tables as they are; a row deleted
// from the end of one still does not give its id to the next row.
TEST(DatabaseOldFiles, TablesOfEarlierBuildsDoNotReuseRowIds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("RE2013.db");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                               "CREATE TABLE \"Client\" (\"Id\" TEXT(8) DEFAULT '', \"1stBox\" CURRENCY);"
                               "CREATE UNIQUE INDEX \"Client.PRIMARY.PRIMARY\" ON \"Client\" (\"Id\");"
                               "INSERT INTO \"Client\" (\"Id\") VALUES ('A'), ('B'), ('C');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    Database database(file);
    database.Open();
    Table t(database, "Client");
    t.Open();
    t.Last();
    const Bookmark c = t.GetBookmark();
    database.ExecSQL(R"(DELETE FROM "Client" WHERE "Id" = 'C')");
    t.Append();
    t.FieldByName("Id").SetAsString("D");
    t.Post();
    EXPECT_GT(t.GetBookmark().rowId, c.rowId);
    EXPECT_FALSE(t.BookmarkValid(c));
    EXPECT_EQ(database.DescribeTable("Client"),
              "TABLE Client\n"
              "FIELD 1 Id String 8\n"
              "FIELD 2 1stBox Currency 0\n"
              "INDEX PRIMARY Id PRIMARY,UNIQUE\n");
}

// Row ids go up by one a new row, never give a deleted row's id again, and
// start again from the rows kept when a transaction is rolled back.
TEST_F(DatabaseTest, RowIdsAfterInsertsDeletesAndARollback)
{
    database.CreateTable(Simple("Client"));
    Table t(database, "Client");
    t.Open();
    auto add = [&t](const char* id) {
        t.Append();
        t.FieldByName("Id").SetAsString(id);
        t.Post();
        return t.GetBookmark().rowId;
    };
    EXPECT_EQ(add("A"), 1);
    EXPECT_EQ(add("B"), 2);
    EXPECT_EQ(add("C"), 3);
    t.Delete();
    EXPECT_EQ(add("D"), 4);
    t.Delete();
    database.StartTransaction();
    EXPECT_EQ(add("E"), 5);
    EXPECT_EQ(add("F"), 6);
    database.Rollback();
    t.Refresh();
    EXPECT_EQ(add("G"), 5);
    // A row a statement inserts takes SQLite's own number; the next one is above it.
    database.ExecSQL(R"(INSERT INTO "Client" ("Id") VALUES ('H'))");
    EXPECT_EQ(database.CountWhere("Client", "Id = 'H'"), 1);
    EXPECT_EQ(add("I"), 7);
    database.StartTransaction();
    EXPECT_EQ(add("J"), 8);
    database.Commit();
    EXPECT_EQ(add("K"), 9);
}

// Emptying a large table in steps (Kill This File): the rows go and the
// indexes stay as they were; stopped midway and rolled back, every row is
// back. Either way the journal holds a few pages, so the undo is cheap: a
// delete of the rows would put every page of the table in it.
TEST_F(DatabaseTest, EmptyingInStepsKeepsTheIndexesAndLeavesLittleToUndo)
{
    database.CreateTable({"Returns",
                          {{"TIN", FieldType::String, 9}, {"Name1", FieldType::String, 40}, {"Rents", FieldType::Currency}},
                          {{"IX_TIN", "TIN", ixCaseInsensitive}, {"IX_NAME1", "Name1;TIN", ixCaseInsensitive}}});
    constexpr int kRows = 20000;
    database.ExecSQL(QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO \"Returns\" (\"TIN\", \"Name1\", \"Rents\") "
                         "SELECT printf('%09d', 100000000 + i), 'PAYEE NUMBER ' || (i * 7919 % %1), i FROM n")
                         .arg(kRows));
    const auto indexes = [this] {
        QStringList sql;
        Statement st = database.Prepare(
            "SELECT name || ': ' || sql FROM sqlite_schema WHERE type='index' AND tbl_name='Returns' ORDER BY name");
        while (st.Step())
            sql << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        return sql;
    };
    const auto setting = [this](const char* pragma) {
        Statement st = database.Prepare(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
        return st.Step() ? sqlite3_column_int64(st.get(), 0) : -1;
    };
    const QStringList before = indexes();
    ASSERT_EQ(before.size(), 2);
    const qint64 secureDelete = setting("secure_delete");
    const qint64 fileSize = QFileInfo(file).size();
    const auto journalSize = [this] { return QFileInfo(file + "-journal").size(); };

    EXPECT_THROW(database.EmptyTableInSteps("Returns", [](int, int) { return true; }), EngineError);

    // Stopped at the second step: rolled back, all is as it was.
    database.StartTransaction();
    std::vector<int> done;
    EXPECT_FALSE(database.EmptyTableInSteps("Returns", [&done](int step, int) {
        done.push_back(step);
        return done.size() < 2;
    }));
    EXPECT_EQ(done.size(), 2u);
    EXPECT_LT(journalSize(), fileSize / 20);
    database.Rollback();
    EXPECT_EQ(database.CountWhere("Returns", ""), kRows);
    EXPECT_EQ(indexes(), before);

    // Every step: the rows are gone, the indexes are there and work.
    database.StartTransaction();
    done.clear();
    int steps = 0;
    EXPECT_TRUE(database.EmptyTableInSteps("returns", [&done, &steps](int step, int of) {
        done.push_back(step);
        steps = of;
        return true;
    }));
    // The pages are read first, a few hundred a step; the count rises to the end.
    EXPECT_GE(done.size(), 3u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(std::adjacent_find(done.begin(), done.end()), done.end());
    EXPECT_EQ(done.back(), steps);
    EXPECT_LT(journalSize(), fileSize / 20);
    database.Commit();
    EXPECT_EQ(database.CountWhere("Returns", ""), 0);
    EXPECT_EQ(indexes(), before);
    EXPECT_TRUE(database.CheckIntegrity().isEmpty());
    EXPECT_EQ(setting("secure_delete"), secureDelete);
    EXPECT_EQ(setting("mmap_size"), 0);
    database.ExecSQL(R"(INSERT INTO "Returns" ("TIN", "Name1") VALUES ('123456789', 'PAYEE'))");
    EXPECT_EQ(database.CountWhere("Returns", ""), 1);
}

TEST_F(DatabaseTest, StatementsTakeOnlyBoundValues)
{
    database.CreateTable(Simple("Client"));
    EXPECT_EQ(database.ExecSQL(R"(INSERT INTO "Client" ("Id", "1stBox") VALUES (?, ?))", {"A", 1.5}), 1);
    EXPECT_EQ(database.ExecSQL(R"(UPDATE "Client" SET "1stBox" = :v WHERE "Id" = :id)",
                               QVariantMap{{"v", 2.5}, {"id", "A"}}),
              1);
    EXPECT_THROW(database.ExecSQL(R"(DELETE FROM "Client" WHERE "Id" = ?)"), EngineError);  // value missing
    EXPECT_THROW(database.ExecSQL(R"(DELETE FROM "Client"; DROP TABLE "Client")"), EngineError);
    EXPECT_TRUE(database.TableExists("Client"));
    EXPECT_EQ(database.CountWhere("Client", "1stBox = 2.5"), 1);
}

}  // namespace

namespace {

TEST(DatabaseValues, TextLeftOutReadsEmptyAndAmountsConvert)
{
    db::Database database(QStringLiteral(":memory:"));
    database.Open();
    database.CreateTable(Simple("Client"));
    database.ExecSQL(R"(INSERT INTO "Client" ("1stBox") VALUES (3.5))");
    EXPECT_EQ(database.CountWhere("Client", "Id = ''"), 1);
    db::Table t(database, "Client", "PRIMARY");
    t.Open();
    EXPECT_EQ(t.FieldByName("Id").AsString(), "");
    const QVariant amount = t.FieldByName("1stBox").Value();
    EXPECT_EQ(amount.value<Currency>(), Currency::FromCents(350));
    EXPECT_EQ(amount.toString(), "3.5");
    EXPECT_DOUBLE_EQ(amount.toDouble(), 3.5);
}

}  // namespace
