// Moving through a table: order of the active index, windows of rows, record
// numbers, bookmarks, keys, locate, ranges and filters.
#include "TableFixture.h"

#include "platform/db/EngineError.h"

#include <functional>
#include <map>
#include <sqlite3.h>

namespace {

using namespace db;
using dbtest::PeopleTest;

TEST_F(PeopleTest, EmptyTableIsAtBothEnds)
{
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.RecNo(), 0);
    table.Next();
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.FieldByName("Name").AsString().isEmpty());
    EXPECT_THROW(table.Delete(), EngineError);
}

TEST_F(PeopleTest, EofAndBofFollowTheMoves)
{
    Add("A", "NY");
    Add("B", "NY");
    table.First();
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    table.Next();
    EXPECT_FALSE(table.Bof());
    EXPECT_FALSE(table.Eof());
    table.Next();  // past the last row: stays on it
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(Current(), "B");
    table.Prior();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(Current(), "A");
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(table.MoveBy(5), 1);
    EXPECT_EQ(Current(), "B");
}

// More rows than one window, many with equal keys, walked both ways on each
// index: every row once, in key order and then insertion order.
TEST_F(PeopleTest, LongWalksInEveryIndexMatchASortedCopy)
{
    struct Person {
        QString name, state;
        qint64 counter;
    };
    std::vector<Person> people;
    const char* states[] = {"NY", "ca", "TX", "Ca", "nj"};
    for (int i = 0; i < 350; ++i) {
        const QString name = QStringLiteral("n%1").arg((i * 37) % 90, 2, 10, QLatin1Char('0'));
        const QString state = QString::fromLatin1(states[i % 5]);
        const QString n = (i % 7 == 0) ? name.toUpper() : name;
        Add(n, state);
        people.push_back({n, state, i + 1});
    }
    ASSERT_EQ(table.RecordCount(), 350);

    auto expect = [&](auto less) {
        std::vector<Person> sorted = people;
        std::stable_sort(sorted.begin(), sorted.end(), less);
        QStringList names;
        for (const Person& p : sorted)
            names << p.name;
        return names;
    };
    const QStringList byCounter = expect([](const Person& a, const Person& b) { return a.counter < b.counter; });
    const QStringList byName = expect([](const Person& a, const Person& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    const QStringList byState = expect([](const Person& a, const Person& b) {
        const int s = a.state.compare(b.state, Qt::CaseInsensitive);
        return s != 0 ? s < 0 : a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    EXPECT_EQ(Forward(), byCounter);
    EXPECT_EQ(Backward(), byCounter);
    table.SetIndexName("IX_NAME");
    EXPECT_EQ(Forward(), byName);
    EXPECT_EQ(Backward(), byName);
    table.SetIndexName("IX_STATE");
    EXPECT_EQ(Forward(), byState);
    EXPECT_EQ(Backward(), byState);

    // Record numbers counted from any place.
    table.First();
    table.MoveBy(123);
    EXPECT_EQ(table.RecNo(), 124);
    const Bookmark mark = table.GetBookmark();
    table.Last();
    EXPECT_EQ(table.RecNo(), 350);
    table.GotoBookmark(mark);
    EXPECT_EQ(table.RecNo(), 124);
    EXPECT_EQ(Current(), byState[123]);
}

TEST_F(PeopleTest, NullKeysSortFirstAndWalkBothWays)
{
    Add("b", "NY", "0", false, QDate(2000, 1, 2));
    Add("a", "NY", "0", false, {});
    Add("c", "NY", "0", false, QDate(1990, 5, 6));
    Add("d", "NY", "0", false, {});
    table.SetIndexName("IX_BORN");
    EXPECT_EQ(Forward(), QStringList({"a", "d", "c", "b"}));
    EXPECT_EQ(Backward(), QStringList({"a", "d", "c", "b"}));
    table.FindNearest({QDate(1995, 1, 1)});
    EXPECT_EQ(Current(), "b");

    // Over many windows, with runs of equal dates and of empty ones.
    std::vector<std::pair<QDate, QString>> people;
    for (int i = 0; i < 400; ++i) {
        const QDate born = i % 5 == 0 ? QDate() : QDate(1990, 1, 1).addDays((i * 7) % 13);
        const QString name = QStringLiteral("p%1").arg(i);
        Add(name, "NY", "0", false, born);
        people.emplace_back(born, name);
    }
    std::vector<std::pair<QDate, QString>> sorted = {
        {{}, "a"}, {{}, "d"}, {QDate(1990, 5, 6), "c"}, {QDate(2000, 1, 2), "b"}};
    sorted.insert(sorted.end(), people.begin(), people.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
        return x.first.isValid() != y.first.isValid() ? !x.first.isValid() : x.first < y.first;
    });
    QStringList names;
    for (const auto& p : sorted)
        names << p.second;
    EXPECT_EQ(Forward(), names);
    EXPECT_EQ(Backward(), names);
}

// Runs of one key longer than a step reads (a date that thousands of returns
// share, empty dates): each step goes on from the row where the last ended,
// either way, and turning round mid-run gives back the rows just passed.
TEST_F(PeopleTest, RunsOfOneKeyLongerThanAStepWalkBothWays)
{
    QStringList names;
    for (int i = 0; i < 700; ++i) {
        const QDate born = i % 3 == 0 ? QDate() : i % 3 == 1 ? QDate(2014, 6, 30) : QDate(2014, 1, 1).addDays(i % 4);
        Add(QStringLiteral("p%1").arg(i), "NY", "0", false, born);
    }
    table.SetIndexName("IX_BORN");
    // Empty dates first, then by date, each run in the order of entry.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 700; ++i)
            if ((pass == 0 && i % 3 == 0) || (pass == 1 && i % 3 == 2) || (pass == 2 && i % 3 == 1))
                names << QStringLiteral("p%1").arg(i);
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        auto key = [](const QString& n) {
            const int i = n.mid(1).toInt();
            return i % 3 == 0 ? -1 : i % 3 == 1 ? 9 : i % 4;
        };
        return key(a) < key(b);
    });
    EXPECT_EQ(Forward(), names);
    EXPECT_EQ(Backward(), names);

    table.First();
    EXPECT_EQ(table.MoveBy(450), 450);
    EXPECT_EQ(Current(), names[450]);
    EXPECT_EQ(table.MoveBy(-300), -300);
    EXPECT_EQ(Current(), names[150]);
    EXPECT_EQ(table.MoveBy(520), 520);
    EXPECT_EQ(Current(), names[670]);
}

TEST_F(PeopleTest, SwitchingTheIndexKeepsTheRow)
{
    for (const char* n : {"Delta", "alpha", "Charlie", "bravo"})
        Add(n, "NY");
    table.First();
    table.Next();  // alpha in insertion order
    table.SetIndexName("IX_NAME");
    EXPECT_EQ(Current(), "alpha");
    EXPECT_EQ(table.RecNo(), 1);
    table.Next();
    EXPECT_EQ(Current(), "bravo");
    EXPECT_EQ(table.IndexFields(), QStringList({"Name"}));
    EXPECT_THROW(table.SetIndexName("IX_NONE"), EngineError);
    EXPECT_EQ(table.IndexName(), "IX_NAME");
    table.SetIndexName("");  // the primary index
    EXPECT_EQ(table.IndexFields(), QStringList({"Counter"}));
    table.SetIndexFieldNames("State;Name");
    EXPECT_EQ(table.IndexFields(), QStringList({"State", "Name"}));
}

TEST_F(PeopleTest, FindKeyIsExactOnTheLeadingFields)
{
    Add("Smith", "NY");
    Add("smithers", "CA");
    Add("Jones", "CA");
    Add("SMITH", "CA");
    table.SetIndexName("IX_STATE");
    struct Case {
        QVariantList key;
        bool found;
        QString name;
        QString state;
    } cases[] = {
        {{"ca"}, true, "Jones", "CA"},
        {{"CA", "smith"}, true, "SMITH", "CA"},
        {{"NY", "SMITH"}, true, "Smith", "NY"},
        {{"NY", "Smit"}, false, {}, {}},
        {{"TX"}, false, {}, {}},
    };
    for (const Case& c : cases) {
        table.First();
        EXPECT_EQ(table.FindKey(c.key), c.found) << c.key[0].toString().toStdString();
        if (c.found) {
            EXPECT_EQ(Current(), c.name);
            EXPECT_EQ(table.FieldByName("State").AsString(), c.state);
        } else {
            EXPECT_EQ(Current(), "Jones");  // not found: the first row stays
        }
    }
    EXPECT_THROW(table.FindKey({"CA", "x", "y"}), EngineError);
}

TEST_F(PeopleTest, FindNearestTakesTheNextKeyOrTheLastRow)
{
    for (const char* n : {"Baker", "Adams", "Clark", "Davis"})
        Add(n, "NY");
    table.SetIndexName("IX_NAME");
    struct Case {
        QString key;
        QString name;
    } cases[] = {{"b", "Baker"}, {"BAKES", "Clark"}, {"", "Adams"}, {"Cl", "Clark"}, {"zz", "Davis"}};
    for (const Case& c : cases) {
        table.FindNearest({c.key});
        EXPECT_EQ(Current(), c.name) << c.key.toStdString();
    }
}

TEST_F(PeopleTest, LocateWithCaseAndPartialOptions)
{
    Add("Mary Ann", "NY", "5");
    Add("mary", "CA", "10.25");
    Add("Maryland", "MD", "10.25");
    struct Case {
        QString fields;
        QVariantList values;
        unsigned options;
        bool found;
        QString name;
    } cases[] = {
        {"Name", {"mary"}, 0, true, "mary"},
        {"Name", {"MARY"}, 0, false, {}},
        {"Name", {"MARY"}, loCaseInsensitive, true, "mary"},
        {"Name", {"Mary"}, loPartialKey, true, "Mary Ann"},
        {"Name", {"maryl"}, loPartialKey | loCaseInsensitive, true, "Maryland"},
        {"Amount", {10.25}, 0, true, "mary"},
        {"Name;State", {"maryland", "md"}, loCaseInsensitive, true, "Maryland"},
        {"Name;Amount", {"Mary Ann", "10.25"}, 0, false, {}},
    };
    for (const Case& c : cases) {
        table.Last();
        EXPECT_EQ(table.Locate(c.fields, c.values, c.options), c.found) << c.values[0].toString().toStdString();
        EXPECT_EQ(Current(), c.found ? c.name : QStringLiteral("Maryland"));
    }
    EXPECT_THROW(table.Locate("Nope", QVariant("x")), EngineError);
    EXPECT_EQ(table.Lookup("State", {"CA"}, "Name").toString(), "mary");
    EXPECT_TRUE(table.Lookup("State", {"TX"}, "Name").isNull());
}

// Virtual-machine steps of the statements the table runs, statement by
// statement: a search that seeks in an index takes a handful whatever the
// size of the table, a scan takes some per row.
class StepCounter {
public:
    explicit StepCounter(Database& db) : db_(db) { sqlite3_trace_v2(db.Handle(), SQLITE_TRACE_PROFILE, &Profile, this); }
    ~StepCounter() { sqlite3_trace_v2(db_.Handle(), 0, nullptr, nullptr); }
    int most = 0;

private:
    static int Profile(unsigned, void* self, void* statement, void*)
    {
        auto* me = static_cast<StepCounter*>(self);
        auto* st = static_cast<sqlite3_stmt*>(statement);
        // Cached statements keep counting across runs: the run is the difference.
        const int total = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
        me->most = std::max(me->most, total - std::exchange(me->seen_[st], total));
        return 0;
    }
    Database& db_;
    std::map<sqlite3_stmt*, int> seen_;
};

TEST_F(PeopleTest, LocateAndLookupSeekInTheIndexAndMatchEmptyTextToNull)
{
    db.StartTransaction();
    for (int i = 0; i < 2000; ++i)
        Add(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), i % 2 ? "NY" : "CA");
    db.Commit();
    db.ExecSQL(R"(INSERT INTO "People" ("Counter", "Name", "State") VALUES (9001, NULL, 'TX'), (9002, '', 'NJ'))");
    table.Refresh();
    {
        StepCounter steps(db);
        EXPECT_EQ(table.Lookup("Name", {"P1999"}, "State").toString(), "NY");
        EXPECT_TRUE(table.Locate("Name", QVariant("P1500")));
        EXPECT_LT(steps.most, 200);
    }
    EXPECT_EQ(Current(), "P1500");
    // Empty text matches text never assigned, as the design stores it, and
    // a null that a statement stored.
    EXPECT_EQ(table.Lookup("Name", {""}, "State").toString(), "TX");
    EXPECT_TRUE(table.Locate("Name;State", {"", "NJ"}));
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 9002);
    // Letter case counts unless asked otherwise, also where the index ignores it.
    EXPECT_TRUE(table.Lookup("Name", {"p1999"}, "State").isNull());
    EXPECT_EQ(table.Lookup("Name", {"P1998"}, "State").toString(), "CA");
    EXPECT_TRUE(table.Locate("Name", QVariant("p0007"), loCaseInsensitive));
    EXPECT_EQ(Current(), "P0007");
}

TEST_F(PeopleTest, RangesLimitTheRowsAndTheCount)
{
    Add("Ann", "CA");
    Add("Bob", "NY");
    Add("Cid", "ny");
    Add("Dee", "TX");
    Add("Eve", "NY");
    table.SetIndexName("IX_STATE");
    table.SetRange({"NY"}, {"NY"});
    EXPECT_EQ(Forward(), QStringList({"Bob", "Cid", "Eve"}));
    EXPECT_EQ(Backward(), QStringList({"Bob", "Cid", "Eve"}));
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_FALSE(table.FindKey({"TX"}));
    table.SetRange({"CA"}, {"NY", "Cid"});
    EXPECT_EQ(Forward(), QStringList({"Ann", "Bob", "Cid"}));
    table.Locate("Name", QVariant("Bob"));
    table.CancelRange();
    EXPECT_EQ(Current(), "Bob");
    EXPECT_EQ(table.RecordCount(), 5);
}

TEST_F(PeopleTest, FiltersWithTheirOptions)
{
    Add("Ann", "CA", "600", false);
    Add("Bob", "NY", "10", true);
    Add("Cid", "ny", "700", false);
    Add("", "NY", "0", false);
    struct Case {
        QString filter;
        unsigned options;
        QStringList names;
    } cases[] = {
        {"Void=False", 0, {"Ann", "Cid", ""}},
        {"State='NY'", 0, {"Bob", ""}},
        {"State='NY'", foCaseInsensitive, {"Bob", "Cid", ""}},
        {"Name = 'A*'", 0, {"Ann"}},
        {"Name = 'A*'", foNoPartialCompare, {}},
        {"(Name = \"\") or (Amount >= 600 and not (Void = True))", 0, {"Ann", "Cid", ""}},
        {"Trim(Name)=\"\"", 0, {""}},
    };
    for (const Case& c : cases) {
        table.SetFilterOptions(c.options);
        table.SetFilter(c.filter);
        table.SetFiltered(true);
        EXPECT_EQ(Forward(), c.names) << c.filter.toStdString();
        EXPECT_EQ(table.RecordCount(), c.names.size()) << c.filter.toStdString();
        table.SetFiltered(false);
    }
    table.SetFilter("Void=False");
    EXPECT_THROW(table.SetFilter("Void=="), FilterError);
    EXPECT_THROW(table.SetFilter("Nope=1"), FilterError);
    EXPECT_THROW(table.SetFilter("Name='x'; DROP TABLE People"), FilterError);
    EXPECT_EQ(table.Filter(), "Void=False");
    EXPECT_EQ(table.RecordCount(), 4);
}

TEST_F(PeopleTest, BookmarksSurviveOtherChangesButNotTheirRowsDelete)
{
    Add("Ann", "CA");
    Add("Bob", "NY");
    Add("Cid", "TX");
    table.First();
    table.Next();
    const Bookmark bob = table.GetBookmark();
    const Bookmark saved = Bookmark::FromString(bob.ToString());
    EXPECT_EQ(saved, bob);
    table.SetIndexName("IX_NAME");
    table.Last();
    table.GotoBookmark(saved);
    EXPECT_EQ(Current(), "Bob");
    table.Delete();
    EXPECT_EQ(Current(), "Cid");  // the next row takes its place
    EXPECT_FALSE(table.BookmarkValid(bob));
    EXPECT_THROW(table.GotoBookmark(bob), EngineError);
    EXPECT_EQ(Current(), "Cid");
    table.Delete();  // the last row: the one before it
    EXPECT_EQ(Current(), "Ann");
    EXPECT_EQ(table.RecordCount(), 1);
}

// A row added after the last row was deleted (by the table, a statement or
// emptying the table) gets an id of its own: an old bookmark finds nothing.
TEST_F(PeopleTest, DeletedRowsIdsNeverComeBack)
{
    const std::function<void()> deletions[] = {
        [&] { table.Delete(); },
        [&] { db.ExecSQL(R"(DELETE FROM "People" WHERE "Name" = 'Last')"); },
        [&] { table.EmptyTable(); },
    };
    for (const auto& deleteLast : deletions) {
        Add("Ann", "CA");
        Add("Last", "NY");
        const Bookmark gone = table.GetBookmark();
        deleteLast();
        table.Refresh();
        Add("New", "TX");
        EXPECT_NE(table.GetBookmark(), gone);
        EXPECT_FALSE(table.BookmarkValid(gone));
        try {
            table.GotoBookmark(gone);
            ADD_FAILURE() << "a deleted row's bookmark was found";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Code(), kDeletedAtEdit);
        }
        EXPECT_EQ(Current(), "New");
        table.EmptyTable();
    }
}

// Inside a transaction the ids handed out reach the file as it commits: a
// row deleted from the end before the commit, or a rolled-back run, gives
// no id back, to this connection or to another one on the file.
TEST(RowIdsInTransactions, TakenIdsReachTheFileAtTheCommit)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ids.db"));
    db::Database::CreateDatabase(file);
    db::Database first(file);
    first.Open();
    db::Table people(first);
    people.CreateTable(dbtest::PeopleDef(QStringLiteral("People")));
    people.Open();
    const auto add = [](db::Table& table, const QString& name) {
        table.Append();
        table.FieldByName("Name").SetAsString(name);
        table.Post();
        return table.GetBookmark().rowId;
    };
    first.StartTransaction();
    add(people, "Ann");
    const qint64 gone = add(people, "Last");
    people.Delete();
    first.Commit();

    db::Database second(file);
    second.Open();
    db::Table others(second, QStringLiteral("People"));
    others.Open();
    const qint64 after = add(others, "Other");
    EXPECT_GT(after, gone);

    // A run rolled back hands its ids out again: nothing of it is on file.
    people.Refresh();
    first.StartTransaction();
    const qint64 rolled = add(people, "Rolled");
    EXPECT_GT(rolled, after);
    first.Rollback();
    people.Refresh();
    EXPECT_EQ(add(people, "Kept"), rolled);
    // Two tables over one file in one transaction share the numbering.
    first.StartTransaction();
    db::Table again(first, QStringLiteral("People"));
    again.Open();
    const qint64 a = add(people, "A");
    const qint64 b = add(again, "B");
    EXPECT_EQ(b, a + 1);
    first.Commit();
    others.Refresh();
    EXPECT_EQ(add(others, "C"), b + 1);
}

// A forward walk reads the rows the cursor would, in the same order and under
// the same range and filter, through the table's fields; the cursor's own row
// is there again once the walk ends, and nothing is edited meanwhile.
TEST_F(PeopleTest, ForwardWalksReadTheCursorsRowsWithoutMovingIt)
{
    for (int i = 0; i < 250; ++i)
        Add(QStringLiteral("n%1").arg((i * 37) % 90, 2, 10, QLatin1Char('0')), i % 3 ? "NY" : "ca",
            QString::number(i), i % 4 == 0);
    const auto walked = [this] {
        QStringList names;
        for (db::Table::ForwardWalk walk(table); !walk.Eof(); walk.Next())
            names << Current() + QLatin1Char('/') + table.FieldByName("Amount").AsString();
        return names;
    };
    const auto cursor = [this] {
        QStringList names;
        for (table.First(); !table.Eof(); table.Next())
            names << Current() + QLatin1Char('/') + table.FieldByName("Amount").AsString();
        return names;
    };
    struct Case {
        const char* index;
        bool range;
        const char* filter;
    } cases[] = {{"", false, ""}, {"IX_NAME", false, ""}, {"IX_STATE", true, ""}, {"IX_STATE", false, "Void=False"}};
    for (const Case& c : cases) {
        table.SetIndexName(c.index);
        if (c.range)
            table.SetRange({"NY"}, {"NY"});
        table.SetFilter(c.filter);
        table.SetFiltered(*c.filter != 0);
        const QStringList expected = cursor();
        table.First();
        table.MoveBy(7);
        const QString before = Current();
        EXPECT_EQ(walked(), expected) << c.index << c.filter;
        EXPECT_EQ(Current(), before);
        table.CancelRange();
        table.SetFiltered(false);
    }

    table.Close();
    table.AddCalcField("Upper", FieldType::String, 10);
    table.OnCalcFields = [](db::Table& t) { t.FieldByName("Upper").SetAsString(t.FieldByName("Name").AsString().toUpper()); };
    table.Open();
    db::Table::ForwardWalk walk(table);
    EXPECT_THROW(table.FieldByName("Upper").AsString(), EngineError);
    EXPECT_THROW(table.Edit(), EngineError);
    EXPECT_THROW(table.Append(), EngineError);
    EXPECT_THROW(db::Table::ForwardWalk{table}, EngineError);
}

}  // namespace
