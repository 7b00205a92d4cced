// Editing rows: insert, edit, post, cancel, delete, the values as stored,
// events in order, calculated and lookup fields, and what observers are told.
#include "TableFixture.h"

#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

#include <cmath>
#include <functional>
#include <sqlite3.h>

namespace {

using namespace db;
using dbtest::PeopleTest;

TEST_F(PeopleTest, ValuesAreStoredAsTheDesignSays)
{
    table.Append();
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_FALSE(table.FieldByName("Name").IsNull());  // unassigned text is ""
    EXPECT_TRUE(table.FieldByName("Amount").IsNull());
    table.FieldByName("Name").SetAsString("Christopher Columbus");  // cut to 10
    table.FieldByName("Amount").SetAsCurrency(Currency::Parse("1234.5678").value());
    table.FieldByName("Void").SetAsString("True");
    table.FieldByName("Born").SetAsString("07/04/1976");
    table.Post();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "Christophe");
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("Amount").AsCurrency().Raw(), 12345678);
    EXPECT_EQ(table.FieldByName("Amount").AsString(), "1234.5678");
    EXPECT_EQ(table.FieldByName("Born").AsString(), "07/04/1976");
    EXPECT_TRUE(table.FieldByName("Void").AsBoolean());

    Query q(db);
    q.SetSQL(R"(SELECT typeof("Amount") AS T, "Amount" * 2 AS Twice, "Born", "Void", "Name" FROM "People")");
    q.Open();
    EXPECT_EQ(q.FieldByName("T").AsString(), "real");
    EXPECT_DOUBLE_EQ(q.FieldByName("Twice").AsFloat(), 2469.1356);
    EXPECT_EQ(q.FieldByName("Born").AsDateTime().date(), QDate(1976, 7, 4));
    EXPECT_EQ(q.FieldByName("Void").AsInteger(), 1);
    EXPECT_EQ(db.CountWhere("People", "Born = 07/04/1976 AND Void = True AND Amount > 1234.5"), 1);

    table.Edit();
    EXPECT_THROW(table.FieldByName("Born").SetAsString("13/45/1976"), rtl::EConvertError);
    EXPECT_THROW(table.FieldByName("Amount").SetAsString("12x"), rtl::EConvertError);
    table.FieldByName("Amount").SetAsString("");
    EXPECT_TRUE(table.FieldByName("Amount").IsNull());
    EXPECT_EQ(table.FieldByName("Amount").AsString(), "");
    EXPECT_EQ(table.FieldByName("Amount").AsCurrency().Raw(), 0);
    table.Cancel();
    EXPECT_EQ(table.FieldByName("Amount").AsCurrency().Raw(), 12345678);
}

// A database whose amounts are kept in whole cents rounds a fraction of a
// cent to the nearest cent, half away from zero, however the amount reaches
// the column: typed setters, values of any type, texts, and rows added in bulk.
TEST_F(PeopleTest, AnAmountOfADatabaseInWholeCentsIsStoredToTheCent)
{
    table.Close();
    db.SetWholeCents(true);
    table.Open();
    const struct {
        const char* what;
        std::function<void(Field&)> set;
        int64_t cents;
    } ways[] = {
        {"SetAsCurrency, a half cent up", [](Field& f) { f.SetAsCurrency(*Currency::Parse("12.345")); }, 1235},
        {"SetAsCurrency, four decimals", [](Field& f) { f.SetAsCurrency(*Currency::Parse("1234.5649")); }, 123456},
        {"SetValue of an amount", [](Field& f) { f.SetValue(QVariant::fromValue(*Currency::Parse("99.999"))); }, 10000},
        {"SetValue of a double", [](Field& f) { f.SetValue(2.675); }, 268},
        {"SetAsFloat", [](Field& f) { f.SetAsFloat(0.005); }, 1},
        {"SetAsString, negative", [](Field& f) { f.SetAsString("-12.3449"); }, -1234},
        {"SetAsString, a half cent down", [](Field& f) { f.SetAsString("-0.005"); }, -1},
        {"SetAsInteger", [](Field& f) { f.SetAsInteger(7); }, 700},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        table.Append();
        way.set(table.FieldByName("Amount"));
        EXPECT_EQ(table.FieldByName("Amount").AsCurrency(), Currency::FromCents(way.cents));
        table.Post();
        EXPECT_EQ(table.FieldByName("Amount").AsCurrency(), Currency::FromCents(way.cents));
        EXPECT_EQ(db.CountWhere("People", QStringLiteral("Amount = %1").arg(Currency::FromCents(way.cents).ToText2())), 1);
        table.Delete();
    }
    db.StartTransaction();
    {
        Table::BulkAppender appender(table);
        for (const char* amount : {"0.125", "-40.7550"}) {
            appender.Append();
            table.FieldByName("Amount").SetAsCurrency(*Currency::Parse(QLatin1String(amount)));
            appender.Post();
        }
        appender.Finish();
    }
    db.Commit();
    QList<Currency> added;
    for (table.First(); !table.Eof(); table.Next())
        added << table.FieldByName("Amount").AsCurrency();
    EXPECT_EQ(added, (QList<Currency>{Currency::FromCents(13), Currency::FromCents(-4076)}));
}

// A text longer than its field is cut to the field's size, between two
// characters: a character outside the basic plane (two UTF-16 units) at the
// cut goes whole or not at all, never as half a pair that the file would keep
// as a replacement character. Every way a value reaches a column cuts alike.
TEST(TableFields, TextIsCutBetweenCharactersNeverInsideASurrogatePair)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two units
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E
    const struct {
        int size;
        QString text;
        QString kept;
    } cases[] = {
        {1, grin, QString()},
        {1, QStringLiteral("a") + grin, QStringLiteral("a")},
        {2, grin, grin},
        {2, QStringLiteral("a") + grin, QStringLiteral("a")},
        {2, grin + QStringLiteral("b"), grin},
        {3, QStringLiteral("ab") + grin, QStringLiteral("ab")},
        {3, QStringLiteral("a") + grin + QStringLiteral("b"), QStringLiteral("a") + grin},
        {4, grin + clef, grin + clef},
        {4, grin + QStringLiteral("a") + clef, grin + QStringLiteral("a")},
        {4, QStringLiteral("PE\u00d1A") + grin, QStringLiteral("PE\u00d1A")},
        // Cut before it reached the field (by an edit's length limit): the half pair goes.
        {4, QStringLiteral("ab") + grin.left(1), QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("size %1, %2 units").arg(c.size).arg(c.text.size()).toStdString());
        Database memory(QStringLiteral(":memory:"));
        memory.Open();
        memory.CreateTable({QStringLiteral("T"),
                            {{"Id", FieldType::AutoInc}, {"Name", FieldType::String, c.size}},
                            {{"IX_DEFAULT", "Id", ixPrimary | ixUnique}}});
        Table table(memory, QStringLiteral("T"));
        table.Open();
        table.Append();
        table.FieldByName("Name").SetAsString(c.text);
        EXPECT_EQ(table.FieldByName("Name").AsString(), c.kept);
        table.Post();
        const auto stored = [&] {
            Query q(memory);
            q.SetSQL(QStringLiteral(R"(SELECT "Name" FROM "T")"));
            q.Open();
            return q.FieldByName("Name").AsString();
        };
        EXPECT_EQ(stored(), c.kept);

        memory.UpdateWhere(QStringLiteral("T"), {{QStringLiteral("Name"), c.text}}, QString());
        EXPECT_EQ(stored(), c.kept);
    }
}

// A flag holds true or false, never null: a new row starts false, an empty
// value assigned is false, a bulk update to no value is false, and a row
// made by a statement that leaves the flag out is false. So a condition such
// as PRINTED=False reaches every row however it was made. A file from before
// holds null flags; a condition reads them as false, as the field does.
TEST(TableFields, FlagsAreNeverNull)
{
    Database memory(QStringLiteral(":memory:"));
    memory.Open();
    memory.CreateTable({QStringLiteral("T"),
                        {{"Id", FieldType::AutoInc}, {"Name", FieldType::String, 10}, {"Printed", FieldType::Boolean}},
                        {{"IX_DEFAULT", "Id", ixPrimary | ixUnique}}});
    Table table(memory, QStringLiteral("T"));
    table.Open();
    table.Append();
    EXPECT_FALSE(table.FieldByName("Printed").IsNull());
    table.FieldByName("Name").SetAsString("NEW");
    table.Post();

    table.Append();
    table.FieldByName("Name").SetAsString("CLEARED");
    table.FieldByName("Printed").SetAsBoolean(true);
    table.FieldByName("Printed").SetValue(QVariant());
    EXPECT_FALSE(table.FieldByName("Printed").IsNull());
    table.Post();

    memory.StartTransaction();
    {
        Table::BulkAppender rows(table);
        rows.Append();
        table.FieldByName("Name").SetAsString("BULK");
        rows.Post();
        rows.Finish();
    }
    memory.Commit();
    memory.ExecSQL(QStringLiteral(R"(INSERT INTO "T" ("Name") VALUES ('STATEMENT'))"));
    EXPECT_EQ(dbtest::CodeOf([&] { memory.ExecSQL(QStringLiteral(R"(INSERT INTO "T" ("Name", "Printed") VALUES ('NULL', NULL))")); }),
              kGeneralError);

    const auto nulls = [&] {
        Query q(memory);
        q.SetSQL(QStringLiteral(R"(SELECT COUNT(*) AS N FROM "T" WHERE "Printed" IS NULL)"));
        q.Open();
        return q.FieldByName("N").AsInteger();
    };
    EXPECT_EQ(nulls(), 0);
    EXPECT_EQ(memory.CountWhere(QStringLiteral("T"), QStringLiteral("Printed=False")), 4);
    EXPECT_EQ(memory.UpdateWhere(QStringLiteral("T"), {{QStringLiteral("Printed"), QVariant()}}, QStringLiteral("Name='NEW'")), 1);
    EXPECT_EQ(nulls(), 0);

    // A table of an older file, whose flags could be left null.
    memory.ExecSQL(QStringLiteral(R"(CREATE TABLE "OLD" ("Id" AUTOINC, "Printed" BOOLEAN))"));
    memory.ExecSQL(QStringLiteral(R"(INSERT INTO "OLD" ("Id", "Printed") VALUES (1, NULL), (2, 1), (3, 0))"));
    EXPECT_EQ(memory.CountWhere(QStringLiteral("OLD"), QStringLiteral("Printed=False")), 2);
    EXPECT_EQ(memory.CountWhere(QStringLiteral("OLD"), QStringLiteral("Printed<>True")), 2);
    EXPECT_EQ(memory.CountWhere(QStringLiteral("OLD"), QStringLiteral("Printed=True")), 1);
    EXPECT_EQ(memory.UpdateWhere(QStringLiteral("OLD"), {{QStringLiteral("Printed"), true}}, QStringLiteral("Printed=False")), 2);
    EXPECT_EQ(memory.CountWhere(QStringLiteral("OLD"), QStringLiteral("Printed=True")), 3);
}

// Small integers hold 16 bits and integers 32, as in the engine: a value
// beyond them is refused and the field keeps what it had.
TEST(TableFields, IntegersOutsideTheirRangeAreRefused)
{
    Database memory(QStringLiteral(":memory:"));
    memory.Open();
    Table t(memory);
    t.CreateTable({"Pct", {{"OtherPct", FieldType::SmallInt}, {"Count", FieldType::Integer}}, {}});
    t.Open();
    t.Append();
    const struct {
        const char* field;
        QVariant value;
        bool taken;
    } cases[] = {
        {"OtherPct", 32767, true},          {"OtherPct", -32768, true},
        {"OtherPct", 32768, false},         {"OtherPct", -32769, false},
        {"OtherPct", 70000, false},         {"OtherPct", QString("70000"), false},
        {"OtherPct", 70000.0, false},       {"Count", 2147483647LL, true},
        {"Count", -2147483648LL, true},     {"Count", 2147483648LL, false},
        {"Count", QString("-2147483649"), false},
    };
    for (const auto& c : cases) {
        Field& f = t.FieldByName(c.field);
        f.SetAsInteger(5);
        if (c.taken) {
            f.SetValue(c.value);
            EXPECT_EQ(f.AsInteger(), c.value.toLongLong()) << c.field << " " << c.value.toString().toStdString();
        } else {
            EXPECT_THROW(f.SetValue(c.value), rtl::EConvertError) << c.field << " " << c.value.toString().toStdString();
            EXPECT_EQ(f.AsInteger(), 5);
        }
    }
    EXPECT_THROW(t.FieldByName("OtherPct").SetAsString("70000"), rtl::EConvertError);
    t.Post();
    EXPECT_EQ(t.FieldByName("OtherPct").AsInteger(), 5);
}

TEST_F(PeopleTest, AmountsReadAsWholeNumbersRoundHalvesToEven)
{
    table.Append();
    Field& amount = table.FieldByName("Amount");
    const struct {
        const char* text;
        qint64 whole;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"2.5001", 3}, {"-0.4999", 0}, {"7", 7}};
    for (const auto& c : cases) {
        amount.SetAsString(c.text);
        EXPECT_EQ(amount.AsInteger(), c.whole) << c.text;
        EXPECT_EQ(qint64(std::nearbyint(amount.AsFloat())), c.whole) << c.text;
    }
    table.Cancel();
}

TEST_F(PeopleTest, FieldsDescribeThemselves)
{
    const Field& name = table.FieldByName("name");
    EXPECT_EQ(name.FieldName(), "Name");
    EXPECT_EQ(name.DataType(), FieldType::String);
    EXPECT_EQ(name.Size(), 10);
    EXPECT_EQ(name.Index(), 1);
    EXPECT_EQ(&table.Fields(1), &name);
    EXPECT_EQ(table.FieldCount(), 7);
    EXPECT_EQ(table.FindField("Nope"), nullptr);
    EXPECT_THROW(table.FieldByName("Nope"), EngineError);
    table.FieldByName("Amount").SetTag(7);
    EXPECT_EQ(table.FieldByName("Amount").Tag(), 7);
    EXPECT_THROW(table.FieldByName("Name").SetAsString("x"), EngineError);  // browse state
}

TEST_F(PeopleTest, AutoIncrementKeepsCountingAndCancelLeavesNoRow)
{
    Add("A", "NY");
    Add("B", "NY");
    table.Append();
    table.FieldByName("Name").SetAsString("C");
    table.Cancel();
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(table.RecordCount(), 2);
    Add("C", "NY");
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 3);
    // The number of a deleted row never comes back, not even after a reopen.
    table.Delete();
    table.Close();
    table.Open();
    Add("D", "NY");
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 4);
    EXPECT_FALSE(db.TableNames().contains("_ql_autoinc"));
    table.EmptyTable();
    Add("E", "NY");
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 5);
    // Emptied a b-tree at a time inside a transaction, just the same.
    db.StartTransaction();
    EXPECT_TRUE(table.EmptyTableInSteps([](int, int) { return true; }));
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecordCount(), 0);
    db.Commit();
    Add("F", "NY");
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 6);
}

TEST_F(PeopleTest, EditOnAnEmptyTableAppends)
{
    table.Edit();
    EXPECT_EQ(table.State(), dsInsert);
}

TEST_F(PeopleTest, EditAndPostChangeOnlyTheRow)
{
    Add("A", "NY", "1");
    Add("B", "NY", "2");
    table.First();
    table.Edit();
    table.FieldByName("Amount").SetAsString("5.55");
    EXPECT_TRUE(table.Modified());
    table.Post();
    EXPECT_EQ(db.CountWhere("People", "Amount = 5.55"), 1);
    EXPECT_EQ(db.CountWhere("People", "Amount = 2"), 1);
    EXPECT_EQ(Current(), "A");
    // Moving while editing posts the change first.
    table.Edit();
    table.FieldByName("Name").SetAsString("Z");
    table.Next();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(db.CountWhere("People", "Name = 'Z'"), 1);
}

// A post that the unique index refuses leaves the row in edit with the
// operator's values, and the file as it was.
TEST(TableKeys, KeyViolationLeavesTheRowAndTheFile)
{
    Database db(QStringLiteral(":memory:"));
    db.Open();
    db.CreateTable({"Client",
                    {{"Id", FieldType::String, 8}, {"Name1", FieldType::String, 40}},
                    {{"CLIENT", "Id", ixPrimary | ixUnique}}});
    Table t(db, "Client");
    t.Open();
    t.Append();
    t.FieldByName("Id").SetAsString("ABC");
    t.Post();
    t.Append();
    t.FieldByName("Id").SetAsString("ABC");
    t.FieldByName("Name1").SetAsString("Second");
    try {
        t.Post();
        FAIL() << "no key violation";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Code(), kKeyViolation);
        EXPECT_FALSE(e.SecondText().isEmpty());
    }
    EXPECT_EQ(t.State(), dsInsert);
    EXPECT_EQ(t.FieldByName("Name1").AsString(), "Second");
    EXPECT_EQ(db.CountWhere("Client", ""), 1);
    t.FieldByName("Id").SetAsString("ABD");
    t.Post();
    EXPECT_EQ(db.CountWhere("Client", ""), 2);
    // The same for a changed key.
    t.Edit();
    t.FieldByName("Id").SetAsString("ABC");
    t.FieldByName("Name1").SetAsString("Changed");
    EXPECT_THROW(t.Post(), EngineError);
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Name1").AsString(), "Changed");
    EXPECT_EQ(db.CountWhere("Client", "Id = 'ABD' AND Name1 = 'Second'"), 1);
    t.Cancel();
    EXPECT_EQ(t.FieldByName("Id").AsString(), "ABD");
    // Inside the caller's transaction the refused row is undone alone.
    db.StartTransaction();
    t.Append();
    t.FieldByName("Id").SetAsString("NEW");
    t.Post();
    t.Append();
    t.FieldByName("Id").SetAsString("ABC");
    EXPECT_THROW(t.Post(), EngineError);
    t.Cancel();
    db.Commit();
    EXPECT_EQ(db.CountWhere("Client", ""), 3);
}

TEST_F(PeopleTest, EventsRunInTheToolkitsOrder)
{
    QStringList log;
    auto note = [&log](const char* what) { return [&log, what](Table&) { log << what; }; };
    table.BeforeInsert = note("BeforeInsert");
    table.OnNewRecord = [&log](Table& t) {
        log << "OnNewRecord";
        t.FieldByName("State").SetAsString("NY");
    };
    table.AfterInsert = note("AfterInsert");
    table.BeforeEdit = note("BeforeEdit");
    table.AfterEdit = note("AfterEdit");
    table.BeforePost = note("BeforePost");
    table.AfterPost = note("AfterPost");
    table.BeforeCancel = note("BeforeCancel");
    table.AfterCancel = note("AfterCancel");
    table.BeforeDelete = note("BeforeDelete");
    table.AfterDelete = note("AfterDelete");
    table.OnStateChange = [&log](Table& t) { log << QStringLiteral("State%1").arg(int(t.State())); };

    table.Insert();
    EXPECT_FALSE(table.Modified());  // defaults of a new row do not count as a change
    EXPECT_EQ(table.FieldByName("State").AsString(), "NY");
    table.Post();
    table.Edit();
    table.Cancel();
    table.Delete();
    EXPECT_EQ(log, QStringList({"BeforeInsert", "State3", "OnNewRecord", "AfterInsert", "BeforePost", "State1",
                                "AfterPost", "BeforeEdit", "State2", "AfterEdit", "BeforeCancel", "State1",
                                "AfterCancel", "BeforeDelete", "AfterDelete"}));

    // BeforePost raising the silent abort keeps the row in insert state, unposted.
    table.BeforePost = [](Table&) { rtl::Abort(); };
    table.Append();
    EXPECT_THROW(table.Post(), rtl::EAbort);
    EXPECT_EQ(table.State(), dsInsert);
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST(TableFields, CalculatedAndLookupFields)
{
    Database db(QStringLiteral(":memory:"));
    db.Open();
    db.CreateTable({"States", {{"Id", FieldType::String, 2}, {"Name", FieldType::String, 20}},
                    {{"STATES", "Id", ixPrimary | ixUnique}}});
    db.CreateTable({"Csid",
                    {{"ClientID", FieldType::String, 8}, {"State", FieldType::String, 2}, {"Zip", FieldType::String, 9}},
                    {{"CSID", "ClientID;State", ixPrimary | ixUnique}}});
    db.ExecSQL(R"(INSERT INTO "States" VALUES ('NY', 'New York'), ('CA', 'California'))");
    Table states(db, "States");
    states.Open();
    Table csid(db, "Csid");
    csid.AddLookupField("Description", FieldType::String, 20, states, "State", "Id", "Name");
    csid.AddCalcField("ZipCode", FieldType::String, 10);
    int calcRuns = 0;
    csid.OnCalcFields = [&calcRuns](Table& t) {
        ++calcRuns;
        EXPECT_EQ(t.State(), dsCalcFields);
        const QString zip = t.FieldByName("Zip").AsString().trimmed();
        t.FieldByName("ZipCode").SetAsString(zip.size() == 9 ? zip.left(5) + "-" + zip.mid(5) : zip);
    };
    csid.Open();
    csid.Append();
    csid.FieldByName("ClientID").SetAsString("C1");
    csid.FieldByName("State").SetAsString("CA");
    EXPECT_EQ(csid.FieldByName("Description").AsString(), "California");  // recomputed on change
    csid.FieldByName("Zip").SetAsString("627014489");
    EXPECT_EQ(csid.FieldByName("ZipCode").AsString(), "62701-4489");
    csid.Post();
    EXPECT_EQ(csid.State(), dsBrowse);
    csid.Append();
    csid.FieldByName("ClientID").SetAsString("C1");
    csid.FieldByName("State").SetAsString("TX");
    csid.FieldByName("Zip").SetAsString("62701");
    csid.Post();
    EXPECT_TRUE(csid.FieldByName("Description").IsNull());
    EXPECT_EQ(csid.FieldByName("ZipCode").AsString(), "62701");
    csid.First();
    EXPECT_EQ(csid.FieldByName("ZipCode").AsString(), "62701-4489");
    EXPECT_EQ(csid.FieldByName("Description").AsString(), "California");
    EXPECT_GT(calcRuns, 4);
    EXPECT_THROW(csid.FieldByName("ZipCode").SetAsString("x"), EngineError);
    EXPECT_EQ(csid.FieldByName("ZipCode").Index(), 4);
    EXPECT_TRUE(csid.FieldByName("ZipCode").Calculated());
}

// A lookup is asked again whenever its key is set, and finds what its table
// holds then, under the table's range; a lookup into the table itself finds
// the row that the post has just stored.
TEST(TableFields, LookupsFollowTheirTableAndTheirKeys)
{
    Database db(QStringLiteral(":memory:"));
    db.Open();
    db.CreateTable({"States", {{"Id", FieldType::String, 2}, {"Name", FieldType::String, 20}},
                    {{"STATES", "Id", ixPrimary | ixUnique}}});
    db.CreateTable({"Csid", {{"ClientID", FieldType::String, 8}, {"State", FieldType::String, 2}},
                    {{"CSID", "ClientID;State", ixPrimary | ixUnique}}});
    db.ExecSQL(R"(INSERT INTO "States" VALUES ('NY', 'New York'), ('CA', 'California'))");
    Table states(db, "States");
    states.Open();
    Table csid(db, "Csid");
    csid.AddLookupField("Description", FieldType::String, 20, states, "State", "Id", "Name");
    csid.Open();
    csid.Append();
    csid.FieldByName("ClientID").SetAsString("C1");
    const struct {
        const char* state;
        const char* found;  // nullptr: none
    } steps[] = {{"CA", "California"}, {"ca", nullptr}, {"", nullptr}, {"NY", "New York"}};
    for (const auto& step : steps) {
        csid.FieldByName("State").SetAsString(step.state);
        if (step.found)
            EXPECT_EQ(csid.FieldByName("Description").AsString(), step.found) << step.state;
        else
            EXPECT_TRUE(csid.FieldByName("Description").IsNull()) << step.state;
    }
    db.ExecSQL(R"(UPDATE "States" SET "Name" = 'Empire State' WHERE "Id" = 'NY')");
    csid.FieldByName("State").SetAsString("NY");
    EXPECT_EQ(csid.FieldByName("Description").AsString(), "Empire State");
    csid.Post();
    EXPECT_EQ(csid.FieldByName("Description").AsString(), "Empire State");
    states.SetRange({"A"}, {"M"});
    csid.Edit();
    csid.FieldByName("State").SetAsString("NY");
    EXPECT_TRUE(csid.FieldByName("Description").IsNull());
    csid.Cancel();
    states.CancelRange();
    csid.Refresh();
    EXPECT_EQ(csid.FieldByName("Description").AsString(), "Empire State");

    db.CreateTable({"People", {{"Name", FieldType::String, 8}, {"Boss", FieldType::String, 8}},
                    {{"PEOPLE", "Name", ixPrimary | ixUnique}}});
    Table bosses(db, "People");
    bosses.Open();
    Table people(db, "People");
    people.AddLookupField("BossOfBoss", FieldType::String, 8, bosses, "Boss", "Name", "Boss");
    people.Open();
    people.Append();
    people.FieldByName("Name").SetAsString("ANN");
    people.FieldByName("Boss").SetAsString("ANN");
    EXPECT_TRUE(people.FieldByName("BossOfBoss").IsNull());  // not stored yet
    people.Post();
    EXPECT_EQ(people.FieldByName("BossOfBoss").AsString(), "ANN");
}

// A grid reads rows by position without moving to them; their calculated and
// lookup values come with them, and the current row keeps its own.
TEST(TableFields, RowsReadByPositionCarryCalculatedAndLookupValues)
{
    Database db(QStringLiteral(":memory:"));
    db.Open();
    db.CreateTable({"States", {{"Id", FieldType::String, 2}, {"Name", FieldType::String, 20}},
                    {{"STATES", "Id", ixPrimary | ixUnique}}});
    db.CreateTable({"Csid", {{"ClientID", FieldType::String, 8}, {"State", FieldType::String, 2}},
                    {{"CSID", "ClientID;State", ixPrimary | ixUnique}}});
    db.ExecSQL(R"(INSERT INTO "States" VALUES ('NY', 'New York'), ('CA', 'California'))");
    db.ExecSQL(R"(INSERT INTO "Csid" VALUES ('C1', 'CA'), ('C1', 'NY'), ('C1', 'TX'))");
    Table states(db, "States");
    states.Open();
    Table csid(db, "Csid");
    csid.AddLookupField("Description", FieldType::String, 20, states, "State", "Id", "Name");
    csid.AddCalcField("Label", FieldType::String, 20);
    csid.OnCalcFields = [](Table& t) {
        t.FieldByName("Label").SetAsString(t.FieldByName("ClientID").AsString() + "/" + t.FieldByName("State").AsString());
    };
    csid.Open();
    csid.Last();
    const int description = csid.FieldByName("Description").Index();
    const int label = csid.FieldByName("Label").Index();
    const auto rows = csid.ReadRows(0, 10);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows)
        ASSERT_EQ(r.values.size(), size_t(csid.FieldCount()));
    EXPECT_EQ(rows[0].values[size_t(description)].toString(), "California");
    EXPECT_EQ(rows[1].values[size_t(description)].toString(), "New York");
    EXPECT_TRUE(rows[2].values[size_t(description)].isNull());  // no such state
    EXPECT_EQ(rows[0].values[size_t(label)].toString(), "C1/CA");
    EXPECT_EQ(rows[2].values[size_t(label)].toString(), "C1/TX");
    EXPECT_EQ(csid.FieldByName("Label").AsString(), "C1/TX");
    EXPECT_EQ(csid.State(), dsBrowse);

    // Read while the current row is being edited: the edit is untouched.
    csid.First();
    csid.Edit();
    csid.FieldByName("State").SetAsString("NY");
    EXPECT_EQ(csid.ReadRows(2, 1).at(0).values[size_t(label)].toString(), "C1/TX");
    EXPECT_EQ(csid.State(), dsEdit);
    EXPECT_EQ(csid.FieldByName("Description").AsString(), "New York");
    EXPECT_EQ(csid.FieldByName("Label").AsString(), "C1/NY");
    csid.Cancel();
    EXPECT_EQ(csid.FieldByName("Label").AsString(), "C1/CA");
}

struct Recorder : TableObserver {
    QStringList log;
    void ActiveChanged(Table& t) override { log << (t.Active() ? "open" : "closed"); }
    void StateChanged(Table& t) override { log << QStringLiteral("state%1").arg(int(t.State())); }
    void DataSetChanged(Table&) override { log << "changed"; }
    void DataSetScrolled(Table&) override { log << "scrolled"; }
    void RecordChanged(Table&, Field* f) override { log << "record:" + (f ? f->FieldName() : QString("*")); }
    void UpdateData(Table& t) override
    {
        log << "update";
        if (pending.size())
            t.FieldByName("Name").SetAsString(std::exchange(pending, QString()));
    }
    QString pending;
};

TEST_F(PeopleTest, ObserversHearChangesUnlessControlsAreDisabled)
{
    Add("A", "NY");
    Add("B", "NY");
    Recorder r;
    table.AddObserver(&r);
    table.First();
    table.Next();
    EXPECT_EQ(r.log, QStringList({"scrolled", "scrolled"}));
    r.log.clear();
    table.Edit();
    r.pending = "Typed";  // an edit control's text not yet written
    table.Post();
    EXPECT_EQ(Current(), "Typed");
    EXPECT_EQ(r.log, QStringList({"state2", "record:*", "update", "record:Name", "state1", "changed"}));

    r.log.clear();
    table.DisableControls();
    table.DisableControls();
    EXPECT_TRUE(table.ControlsDisabled());
    table.First();
    table.Edit();
    table.FieldByName("Name").SetAsString("Q");
    table.Post();
    table.Next();
    table.EnableControls();
    EXPECT_TRUE(r.log == QStringList({"update"}));
    table.EnableControls();
    EXPECT_FALSE(table.ControlsDisabled());
    EXPECT_EQ(r.log, QStringList({"update", "state1", "changed"}));
    r.log.clear();
    table.Close();
    EXPECT_EQ(r.log, QStringList({"closed", "state0"}));
    table.RemoveObserver(&r);
    table.Open();
    EXPECT_EQ(r.log.size(), 2);
}

}  // namespace
