// The typed cursor: each value read as the type asked for, straight from the
// statement, by a column found once; empty values read as a field's do; and
// the table's forward walk offering it for its walked row.
#include "TableFixture.h"

#include "platform/db/Cursor.h"
#include "platform/db/EngineError.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace dbtest {
namespace {

using namespace db;

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.Open();
        database.ExecSQL(QStringLiteral(
            R"(CREATE TABLE "R" ("Id" INTEGER, "Name" TEXT, "Flag" BOOLEAN, "Amount" CURRENCY, "Born" DATE))"));
    }
    void Insert(const QVariantList& values)
    {
        database.ExecSQL(QStringLiteral(R"(INSERT INTO "R" VALUES (?, ?, ?, ?, ?))"), values);
    }

    Database database{QStringLiteral(":memory:")};
};

TEST_F(CursorTest, ReadsEachTypeAndEmptyValuesAsAFieldDoes)
{
    Insert({1, QStringLiteral("Peña & Sons"), true, 1234567.8901, QStringLiteral("2014-03-07")});
    Insert({2, QStringLiteral("plain"), QStringLiteral(" true "), 12, QStringLiteral("2014-12-31 10:30:00")});
    Insert({3, QStringLiteral("text one"), QStringLiteral("1"), -0.1, QString()});
    Insert({4, QStringLiteral("text no"), QStringLiteral("no"), 0.0001, QString()});
    Insert({5, QVariant(), QVariant(), QVariant(), QVariant()});
    struct Row {
        qint64 id;
        const char* name;
        bool flag;
        qint64 raw;  // ten-thousandths
        QDate born;
        bool nullName;
    };
    const Row expected[] = {
        {1, "Peña & Sons", true, 12345678901, QDate(2014, 3, 7), false},
        {2, "plain", true, 120000, QDate(2014, 12, 31), false},
        {3, "text one", true, -1000, QDate(), false},
        {4, "text no", false, 1, QDate(), false},
        {5, "", false, 0, QDate(), true},
    };

    Cursor rows(database, QStringLiteral(R"(SELECT * FROM "R" WHERE "Id" >= ? ORDER BY "Id")"), {1});
    // Found once, whatever the case of the name.
    const int id = rows.Column(u"ID"), name = rows.Column(u"name"), flag = rows.Column(u"Flag"),
              amount = rows.Column(u"Amount"), born = rows.Column(u"Born");
    QString kept;
    int n = 0;
    for (; !rows.Eof(); rows.Next(), ++n) {
        ASSERT_LT(n, 5);
        const Row& e = expected[n];
        EXPECT_EQ(rows.Integer(id), e.id);
        EXPECT_EQ(rows.Text(name), QString::fromUtf8(e.name)) << e.id;
        rows.Text(name, kept);
        EXPECT_EQ(kept, QString::fromUtf8(e.name)) << e.id;
        EXPECT_EQ(rows.Utf8(name), QByteArrayView(e.name)) << e.id;
        EXPECT_EQ(rows.IsNull(name), e.nullName) << e.id;
        EXPECT_EQ(rows.Boolean(flag), e.flag) << e.id;
        EXPECT_EQ(rows.Amount(amount).Raw(), e.raw) << e.id;
        EXPECT_EQ(rows.Date(born), e.born) << e.id;
    }
    EXPECT_EQ(n, 5);
    // Past the end it stays at the end.
    rows.Next();
    EXPECT_TRUE(rows.Eof());
}

TEST_F(CursorTest, AMissingColumnIsFoundOutBeforeTheWalk)
{
    Cursor rows(database, QStringLiteral(R"(SELECT "Id", "Name" AS "Who" FROM "R")"));
    EXPECT_TRUE(rows.Eof());  // no rows
    EXPECT_EQ(rows.ColumnCount(), 2);
    EXPECT_EQ(rows.FindColumn(u"who"), 1);
    EXPECT_EQ(rows.FindColumn(u"Name"), -1);
    try {
        rows.Column(u"Amount");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Amount' not found"));
    }
    EXPECT_THROW(Cursor(database, QStringLiteral(R"(SELECT "Id" FROM "Missing")")), EngineError);
}

// The walk reads the walked row through its cursor, by the columns of the
// table's stored fields; a calculated field or a field the table lacks has none.
TEST_F(PeopleTest, AForwardWalkReadsItsRowsTyped)
{
    Add(QStringLiteral("Ann"), QStringLiteral("NY"), QStringLiteral("12.5"), true, QDate(1970, 1, 2));
    Add(QStringLiteral("Bob"), QStringLiteral("ca"), QStringLiteral("-3"));
    table.Close();
    table.AddCalcField("Upper", FieldType::String, 10);
    table.Open();
    table.SetIndexName("IX_NAME");

    db::Table::ForwardWalk walk(table);
    const int name = walk.Column(QStringLiteral("name")), amount = walk.Column(QStringLiteral("Amount")),
              isVoid = walk.Column(QStringLiteral("Void")), born = walk.Column(QStringLiteral("Born"));
    EXPECT_THROW(walk.Column(QStringLiteral("Upper")), EngineError);
    EXPECT_THROW(walk.Column(QStringLiteral("Missing")), EngineError);
    QStringList seen;
    for (; !walk.Eof(); walk.Next()) {
        const db::Cursor& row = walk.Row();
        seen << row.Text(name) + QLatin1Char('/') + row.Amount(amount).ToText2() + QLatin1Char('/') +
                    (row.Boolean(isVoid) ? QLatin1Char('V') : QLatin1Char('-')) + QLatin1Char('/') +
                    row.Date(born).toString(Qt::ISODate);
    }
    EXPECT_EQ(seen, QStringList({"Ann/12.50/V/1970-01-02", "Bob/-3.00/-/"}));
}

// A walk of some fields reads those alone; the others raise while it is on,
// through the cursor and through the table's fields alike.
TEST_F(PeopleTest, AWalkOfSomeFieldsReadsThoseAlone)
{
    Add(QStringLiteral("Ann"), QStringLiteral("NY"), QStringLiteral("12.5"));
    Add(QStringLiteral("Bob"), QStringLiteral("CA"), QStringLiteral("-3"));
    EXPECT_THROW(db::Table::ForwardWalk(table, {QStringLiteral("Missing")}), EngineError);

    db::Table::ForwardWalk walk(table, {QStringLiteral("State"), QStringLiteral("Name"), QStringLiteral("state")});
    EXPECT_EQ(walk.Row().ColumnCount(), 3);  // the row id, State and Name once each
    const int name = walk.Column(QStringLiteral("Name")), state = walk.Column(QStringLiteral("State"));
    EXPECT_THROW(walk.Column(QStringLiteral("Amount")), EngineError);
    EXPECT_THROW(table.FieldByName("Amount").AsString(), EngineError);
    QStringList seen;
    for (; !walk.Eof(); walk.Next())
        seen << walk.Row().Text(name) + QLatin1Char('/') + walk.Row().Text(state) + QLatin1Char('/') +
                    table.FieldByName("Name").AsString();
    EXPECT_EQ(seen, QStringList({"Ann/NY/Ann", "Bob/CA/Bob"}));
}

}  // namespace
}  // namespace dbtest
