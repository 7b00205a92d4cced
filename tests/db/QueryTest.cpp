// The work query (SQL with bound values and named columns) and memory tables.
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

using namespace db;

TEST(QueryTest, NamedColumnsBoundValuesAndBothDirections)
{
    Database db(QStringLiteral(":memory:"));
    db.Open();
    db.CreateTable({"T00A1",
                    {{"Counter", FieldType::AutoInc},
                     {"Void", FieldType::Boolean},
                     {"CorrectedG", FieldType::Boolean},
                     {"Box1", FieldType::Currency},
                     {"State", FieldType::String, 2}},
                    {{"IX_DEFAULT", "Counter", ixPrimary | ixUnique}}});
    Table t(db, "T00A1");
    t.Open();
    const char* states[] = {"NY", "CA", "NY", "TX"};
    // Row i gets Box1 of 100(i+1).25. Only the TX row (i=3) is void and only CA (i=1) is
    // corrected. With Void false this leaves 3 rows, G = 1 and 100.25+200.25+300.25 = 600.75.
    for (int i = 0; i < 4; ++i) {
        t.Append();
        t.FieldByName("Void").SetAsBoolean(i == 3);
        t.FieldByName("CorrectedG").SetAsBoolean(i == 1);
        t.FieldByName("Box1").SetAsString(QString::number(100 * (i + 1)) + ".25");
        t.FieldByName("State").SetAsString(states[i]);
        t.Post();
    }

    Query q(db);
    q.SetSQL(R"(SELECT COUNT(*) AS R, SUM("CorrectedG") AS G, SUM("Box1") AS Total FROM "T00A1" WHERE "Void" = :void)");
    // The parameter is named without its colon here; at the ":s" call below the colon is included,
    // and both forms bind.
    q.SetParam("void", false);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("R").AsInteger(), 3);
    // Looking up "g" finds column G, so column names match regardless of case.
    EXPECT_EQ(q.FieldByName("g").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("Total").AsCurrency().ToText2(), "600.75");
    EXPECT_THROW(q.FieldByName("Nope"), EngineError);

    q.SetSQL(R"(SELECT DISTINCT "State" FROM "T00A1" ORDER BY "State")");
    q.Open();
    EXPECT_EQ(q.FieldNames(), QStringList({"State"}));
    QStringList seen;
    for (q.First(); !q.Eof(); q.Next())
        seen << q.FieldByName("State").AsString();
    EXPECT_EQ(seen, QStringList({"CA", "NY", "TX"}));
    q.Last();
    // RecNo counts from 1, so the third distinct state is number 3.
    EXPECT_EQ(q.RecNo(), 3);
    q.Prior();
    EXPECT_EQ(q.FieldByName("State").AsString(), "NY");
    // From the second row only one step back is possible. MoveBy returns the rows actually moved,
    // -1, and leaves the query at Bof.
    EXPECT_EQ(q.MoveBy(-20), -1);
    EXPECT_TRUE(q.Bof());
    // Query fields are read-only, so any attempt to set one throws.
    EXPECT_THROW(q.Fields(0).SetAsString("x"), EngineError);

    q.SetSQL(R"(UPDATE "T00A1" SET "Void" = ? WHERE "State" = ?)");
    q.SetParams({true, "NY"});
    // The ? values bind in list order. ExecSQL returns the changed row count: the two NY rows.
    EXPECT_EQ(q.ExecSQL(), 2);
    EXPECT_THROW(q.Open(), EngineError);  // returns no rows
    q.SetSQL(R"(SELECT * FROM "T00A1" WHERE "State" = :s)");
    EXPECT_THROW(q.Open(), EngineError);  // value not given
    q.SetParam(":s", "ZZ");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    // Even with no row, each field takes its type from the declared column and reads as null.
    EXPECT_EQ(q.FieldByName("Box1").DataType(), FieldType::Currency);  // declared types carry over
    EXPECT_TRUE(q.FieldByName("Box1").IsNull());
}

// The engine sums amounts as doubles, and a thousand dimes come to
// 99.9999999999986; a total of a currency column is read back as an exact
// amount, the way a table reads the column itself.
TEST(QueryTest, TotalsOfAmountsAreExactAmounts)
{
    Database db(QStringLiteral(":memory:"));
    db.Open();
    db.CreateTable({"T", {{"Box1", FieldType::Currency}, {"Copies", FieldType::Integer}, {"Rate", FieldType::Float}}, {}});
    Query q(db);
    q.SetSQL(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
                INSERT INTO "T" ("Box1", "Copies", "Rate") SELECT 0.1, 1, 0.1 FROM n)");
    // The recursive WITH yields i = 1..1000, one inserted row each.
    EXPECT_EQ(q.ExecSQL(), 1000);

    // Columns are written quoted, bracketed, table-qualified, with DISTINCT, with spaces inside
    // the parentheses and without an alias. The unaliased total(T.Box1) is then found under its
    // own text.
    q.SetSQL(R"(SELECT SUM("Box1") AS Total, total(T.Box1), MIN( "Box1" ) Low, MAX(DISTINCT [Box1]) AS "High",
                       SUM("Copies") AS Copies, SUM("Rate") AS Rate, AVG("Box1") AS Mean, COUNT(*) AS N
                FROM "T" WHERE "Copies" = ?)");
    q.SetParams({1});
    q.Open();
    struct Case {
        const char* field;
        FieldType type;
        const char* text;
    } cases[] = {
        {"Total", FieldType::Currency, "100"},
        {"total(T.Box1)", FieldType::Currency, "100"},
        {"Low", FieldType::Currency, "0.1"},
        {"High", FieldType::Currency, "0.1"},
        {"Copies", FieldType::Integer, "1000"},
        {"Rate", FieldType::Float, "99.9999999999986"},    // a float column stays a float
        {"Mean", FieldType::Float, "0.0999999999999986"},  // an average is no amount
        {"N", FieldType::Integer, "1000"},
    };
    for (const Case& c : cases) {
        const Field& f = q.FieldByName(c.field);
        EXPECT_EQ(f.DataType(), c.type) << c.field;
        EXPECT_EQ(f.AsString().toStdString(), c.text) << c.field;
    }
    // Both AsCurrency and the variant value give the exact 100 dollars.
    EXPECT_EQ(q.FieldByName("Total").AsCurrency(), Currency::FromDollars(100));
    EXPECT_EQ(q.FieldByName("Total").Value().value<Currency>(), Currency::FromDollars(100));

    // Commas in texts and calls ahead of the total do not shift it.
    q.SetSQL(R"(SELECT 'a, b' AS Label, COALESCE("Copies", 0) AS C, SUM("Box1") AS Total FROM "T" GROUP BY "Copies")");
    // The comma inside 'a, b' and the COALESCE call come before the total, yet Total is still
    // found as Currency.
    q.Open();
    EXPECT_EQ(q.FieldByName("Label").DataType(), FieldType::String);
    EXPECT_EQ(q.FieldByName("Total").DataType(), FieldType::Currency);
    EXPECT_EQ(q.FieldByName("Total").AsCurrency(), Currency::FromDollars(100));

    // No rows: SUM is empty, TOTAL is zero.
    q.SetSQL(R"(SELECT SUM("Box1") AS Total, total(T.Box1) FROM "T" WHERE "Copies" = ?)");
    // No row has Copies = 2, so SUM gives null while total gives a Currency zero.
    q.SetParams({2});
    q.Open();
    EXPECT_TRUE(q.FieldByName("Total").IsNull());
    EXPECT_EQ(q.FieldByName("total(T.Box1)").AsCurrency(), Currency());
    EXPECT_EQ(q.FieldByName("total(T.Box1)").DataType(), FieldType::Currency);
}

// Work tables of a viewer or report: made in the process's memory database
// with their indexes, named at random by the caller, deleted afterwards.
TEST(MemoryTableTest, IndexedWorkTable)
{
    Database& memory = Database::Memory();
    const QString name = "01234567B";
    Table t(memory);
    // Index fields are listed with ';' between them. Both secondary indexes ignore case.
    t.CreateTable({name,
                   {{"COUNTER", FieldType::AutoInc},
                    {"TIN", FieldType::String, 9},
                    {"RECIPIENT", FieldType::String, 40},
                    {"RESULTCODE", FieldType::String, 1}},
                   {{"IX_PRIMARY", "COUNTER", ixPrimary | ixUnique},
                    {"IX_TIN", "TIN;RESULTCODE", ixCaseInsensitive},
                    {"IX_RESULTCODE", "RESULTCODE;RECIPIENT", ixCaseInsensitive}}});
    t.AddCalcField("Description", FieldType::String, 40);
    // The handler recomputes Description from RESULTCODE for each row as it is read.
    t.OnCalcFields = [](Table& tb) {
        tb.FieldByName("Description").SetAsString(tb.FieldByName("RESULTCODE").AsString() == "0" ? "0: TIN matches"
                                                                                                     : "");
    };
    // The index is chosen before Open, so rows come in TIN order. "111", posted second, is
    // therefore first.
    t.SetIndexName("IX_TIN");
    t.Open();
    const char* rows[][3] = {{"333", "C CO", "0"}, {"111", "A CO", "3"}, {"222", "B CO", "0"}};
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName("TIN").SetAsString(r[0]);
        t.FieldByName("RECIPIENT").SetAsString(r[1]);
        t.FieldByName("RESULTCODE").SetAsString(r[2]);
        t.Post();
    }
    t.First();
    EXPECT_EQ(t.FieldByName("TIN").AsString(), "111");
    t.SetFilter("RESULTCODE<>0");
    t.SetFiltered(true);
    // Only "A CO" has a code other than 0.
    EXPECT_EQ(t.RecordCount(), 1);
    t.SetFiltered(false);
    t.SetIndexName("IX_RESULTCODE");
    // Two rows have code 0, ("0","B CO") and ("0","C CO"). The nearest match to ("0","B") is B CO,
    // and its calculated Description is filled in.
    t.FindNearest({"0", "B"});
    EXPECT_EQ(t.FieldByName("RECIPIENT").AsString(), "B CO");
    EXPECT_EQ(t.FieldByName("Description").AsString(), "0: TIN matches");
    t.SetIndexName("IX_PRIMARY");
    t.Last();
    // The counters were given in posting order, so the highest belongs to the third row.
    EXPECT_EQ(t.FieldByName("COUNTER").AsInteger(), 3);
    // Dropping the table removes it from the shared memory database, so the random name leaves
    // nothing behind.
    t.DeleteTable();
    EXPECT_FALSE(memory.TableExists(name));
}

}  // namespace
