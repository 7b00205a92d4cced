// New rows posted one after another inside one write: the row id and the
// counter are asked of the file once, then counted on, and asked again as
// soon as anything else has changed the file meanwhile.
#include "TableFixture.h"

#include <sqlite3.h>

namespace {

using namespace db;
using dbtest::PeopleTest;

// Counts the statements that work a new row's id or counter out of the file.
class NumberQueries {
public:
    explicit NumberQueries(Database& db) : handle_(db.Handle())
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &NumberQueries::Traced, this);
    }
    ~NumberQueries() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    int count = 0;

private:
    static int Traced(unsigned, void* self, void* statement, void*)
    {
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).startsWith("SELECT MAX(IFNULL("))
            ++static_cast<NumberQueries*>(self)->count;
        return 0;
    }
    sqlite3* handle_;
};

class InsertRunTest : public PeopleTest {
protected:
    // The row id and counter of the row just posted.
    std::pair<qint64, qint64> Numbers() { return {table.GetBookmark().rowId, table.FieldByName("Counter").AsInteger()}; }
    // The highest row id and counter of the table's other rows.
    std::pair<qint64, qint64> HighestBut(qint64 rowId)
    {
        Statement st = db.Prepare("SELECT MAX(rowid), MAX(Counter) FROM People WHERE rowid <> ?1");
        st.Bind(1, rowId);
        st.Step();
        return {sqlite3_column_int64(st.get(), 0), sqlite3_column_int64(st.get(), 1)};
    }
};

TEST_F(InsertRunTest, NumbersAreAskedOnceAWrite)
{
    Add("Ann", "CA");
    db.StartTransaction();
    NumberQueries queries(db);
    for (int i = 0; i < 20; ++i) {
        Add(QStringLiteral("N%1").arg(i), "NY");
        EXPECT_EQ(Numbers(), std::make_pair(qint64(i + 2), qint64(i + 2))) << i;
    }
    EXPECT_EQ(queries.count, 2);
    db.Commit();
    // A write of its own for each post asks each time.
    queries.count = 0;
    Add("Bob", "CA");
    Add("Cy", "CA");
    EXPECT_EQ(queries.count, 4);
    EXPECT_EQ(Numbers(), std::make_pair(qint64(23), qint64(23)));
}

// Whatever came between two posts of a write, the second one's numbers are
// above those of every other row.
TEST_F(InsertRunTest, WhatElseChangedTheFileIsSeen)
{
    Table other{db, "People"};
    other.Open();
    const std::vector<std::pair<const char*, std::function<void()>>> between = {
        {"nothing", [] {}},
        {"an insert by a statement",
         [&] { db.ExecSQL("INSERT INTO People (Counter, Name) VALUES ((SELECT MAX(Counter) + 5 FROM People), 'SQL')"); }},
        {"a post by another table",
         [&] {
             other.Append();
             other.FieldByName("Name").SetAsString("Other");
             other.Post();
         }},
        {"a post with a counter set by hand",
         [&] {
             table.Append();
             table.FieldByName("Counter").SetAsInteger(500);
             table.Post();
         }},
        {"a savepoint rolled back",
         [&] {
             Database::WriteScope scope(db);
             other.Append();
             other.FieldByName("Name").SetAsString("Gone");
             other.Post();
         }},
        {"the last row deleted",
         [&] {
             table.Last();
             table.Delete();
         }},
    };
    for (const auto& [what, change] : between) {
        db.StartTransaction();
        Add("Before", "CA");
        const auto before = Numbers();
        change();
        Add("After", "CA");
        const auto after = Numbers();
        const auto others = HighestBut(after.first);
        EXPECT_GT(after.first, std::max(before.first, others.first)) << what;
        EXPECT_GT(after.second, others.second) << what;
        db.Commit();
    }
    // A deleted last row's numbers stay taken.
    table.Last();
    const auto last = Numbers();
    db.StartTransaction();
    Add("One", "CA");
    table.Delete();
    Add("Two", "CA");
    EXPECT_EQ(Numbers(), std::make_pair(last.first + 2, last.second + 2));
    db.Commit();
}

}  // namespace
