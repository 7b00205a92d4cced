// Appending rows in bulk: the new-row defaults on every row, the row ids Post
// would give, refused rows, and the caller's rollback.
#include "TableFixture.h"

#include "platform/db/EngineError.h"

#include <sqlite3.h>
#include <tuple>

namespace {

using namespace db;
using dbtest::CodeOf;

class BulkAppendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Open();
        db.CreateTable({"Clients",
                        {{"Id", FieldType::String, 8},
                         {"Name", FieldType::String, 20},
                         {"Status", FieldType::String, 1},
                         {"Active", FieldType::Boolean}},
                        {{"IX_ID", "Id", ixPrimary | ixUnique}}});
        table.AfterInsert = [this](Table& t) {
            ++newRows;
            t.FieldByName("Status").SetAsString("A");
            t.FieldByName("Active").SetAsBoolean(true);
        };
        table.Open();
        for (const char* id : {"ANN", "BOB"})
            Post(id);
        newRows = 0;
    }
    void Post(const QString& id)
    {
        table.Append();
        table.FieldByName("Id").SetAsString(id);
        table.Post();
    }
    // The row id of a client (0 when it is not on file).
    qint64 RowIdOf(const QString& id)
    {
        return table.Locate("Id", id) ? table.GetBookmark().rowId : 0;
    }
    // Appends the clients in bulk; the codes of the errors they raised.
    std::vector<int> Append(const QStringList& ids)
    {
        Table::BulkAppender appender(table);
        Field& idField = table.FieldByName("Id");
        Field& name = table.FieldByName("Name");
        std::vector<int> codes;
        for (const QString& id : ids)
            codes.push_back(CodeOf([&] {
                appender.Append();
                idField.SetAsString(id);
                name.SetAsString("Client " + id);
                appender.Post();
            }));
        appender.Finish();
        return codes;
    }

    Database db{QStringLiteral(":memory:")};
    Table table{db, "Clients"};
    int newRows = 0;
};

TEST_F(BulkAppendTest, EveryRowStartsFromTheDefaultsOfOneNewRow)
{
    db.StartTransaction();
    EXPECT_EQ(Append({"CAL", "DAN", "EVE"}), std::vector<int>(3, 0));
    db.Commit();
    EXPECT_EQ(newRows, 1);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 5);
    for (const char* id : {"CAL", "DAN", "EVE"}) {
        ASSERT_TRUE(table.Locate("Id", id)) << id;
        EXPECT_EQ(table.FieldByName("Name").AsString(), QStringLiteral("Client ") + id);
        EXPECT_EQ(table.FieldByName("Status").AsString(), "A");
        EXPECT_TRUE(table.FieldByName("Active").AsBoolean());
    }
}

TEST_F(BulkAppendTest, KeptDefaultsStartTheRowsAfterThem)
{
    db.StartTransaction();
    {
        Table::BulkAppender appender(table);
        appender.Append();
        table.FieldByName("Status").SetAsString("K");
        appender.KeepDefaults();
        table.FieldByName("Id").SetAsString("CAL");
        table.FieldByName("Name").SetAsString("Only Cal");
        table.FieldByName("Active").SetAsBoolean(false);
        appender.Post();
        appender.Append();
        table.FieldByName("Id").SetAsString("DAN");
        appender.Post();
        appender.Finish();
    }
    db.Commit();
    // What one row set and the next left goes back to the default.
    for (const auto& [id, name, active] : {std::tuple{"CAL", "Only Cal", false}, std::tuple{"DAN", "", true}}) {
        ASSERT_TRUE(table.Locate("Id", id)) << id;
        EXPECT_EQ(table.FieldByName("Status").AsString(), "K") << id;
        EXPECT_EQ(table.FieldByName("Name").AsString(), name) << id;
        EXPECT_EQ(table.FieldByName("Active").AsBoolean(), active) << id;
    }
}

// A row reads the defaults until it sets a value, whatever the row before it
// set; defaults kept on a later row are the defaults, not what the row before
// it left behind.
TEST_F(BulkAppendTest, ANewRowReadsTheDefaultsWhereTheRowBeforeSetValues)
{
    Field& id = table.FieldByName("Id");
    Field& name = table.FieldByName("Name");
    Field& status = table.FieldByName("Status");
    db.StartTransaction();
    {
        Table::BulkAppender appender(table);
        appender.Append();
        id.SetAsString("CAL");
        name.SetAsString("Cal");
        status.SetAsString("X");
        appender.Post();

        appender.Append();
        EXPECT_EQ(name.AsString(), "");
        EXPECT_EQ(status.Value(), QVariant(QStringLiteral("A")));
        EXPECT_EQ(id.AsString(), "");
        id.SetAsString("DAN");
        EXPECT_EQ(id.AsString(), "DAN");
        appender.Post();

        appender.Append();
        name.SetAsString("Kept");
        appender.KeepDefaults();
        id.SetAsString("EVE");
        appender.Post();

        appender.Append();
        EXPECT_EQ(name.AsString(), "Kept");
        EXPECT_EQ(id.AsString(), "");
        id.SetAsString("FAY");
        appender.Post();
        appender.Finish();
    }
    db.Commit();
    for (const auto& [key, wantName, wantStatus] :
         {std::tuple{"CAL", "Cal", "X"}, std::tuple{"DAN", "", "A"}, std::tuple{"EVE", "Kept", "A"},
          std::tuple{"FAY", "Kept", "A"}}) {
        ASSERT_TRUE(table.Locate("Id", key)) << key;
        EXPECT_EQ(name.AsString(), wantName) << key;
        EXPECT_EQ(status.AsString(), wantStatus) << key;
    }
}

// The ids follow the table's sequence as Post hands them out: a refused row
// uses one up as it does with Post, and the last one given stays taken when
// its row is deleted.
TEST_F(BulkAppendTest, RowIdsContinueTheSequenceOfPost)
{
    db.StartTransaction();
    EXPECT_EQ(Append({"CAL", "BOB", "DAN"}), (std::vector<int>{0, kKeyViolation, 0}));
    db.Commit();
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(RowIdOf("CAL"), 3);
    EXPECT_EQ(RowIdOf("BOB"), 2);
    EXPECT_EQ(RowIdOf("DAN"), 5);

    db.StartTransaction();
    Post("EVE");
    // Refused in the caller's transaction: its id is used up.
    EXPECT_EQ(CodeOf([&] { Post("BOB"); }), kKeyViolation);
    table.Cancel();
    EXPECT_EQ(Append({"FAY", "GUS"}), std::vector<int>(2, 0));
    db.Commit();
    EXPECT_EQ(RowIdOf("EVE"), 6);
    EXPECT_EQ(RowIdOf("FAY"), 8);
    EXPECT_EQ(RowIdOf("GUS"), 9);

    ASSERT_TRUE(table.Locate("Id", "GUS"));
    table.Delete();
    Post("HAL");
    EXPECT_EQ(RowIdOf("HAL"), 10);
}

TEST_F(BulkAppendTest, RollbackOfTheCallersTransactionLeavesNothing)
{
    db.StartTransaction();
    {
        Table::BulkAppender appender(table);
        for (const char* id : {"CAL", "DAN"}) {
            appender.Append();
            table.FieldByName("Id").SetAsString(id);
            appender.Post();
        }
        appender.Append();  // a row left unposted
        db.Rollback();
    }
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(RowIdOf("CAL"), 0);
    Post("CAL");
    EXPECT_EQ(RowIdOf("CAL"), 3);
    EXPECT_EQ(table.FieldByName("Status").AsString(), "A");
}

TEST_F(BulkAppendTest, OnlyInsideATransaction)
{
    EXPECT_EQ(CodeOf([&] { Table::BulkAppender appender(table); }), kGeneralError);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(newRows, 0);
}

}  // namespace

// Rows appended in bulk read back as rows posted one by one do: counters
// continue where Post left them (and after a number set by hand), texts
// with and without accents, dates and moments with and without
// milliseconds, empty texts and empty dates, amounts and marks, a text
// longer than its field cut to it.
TEST(BulkAppendValues, ReadBackAsPostedRowsDo)
{
    Database db{QStringLiteral(":memory:")};
    db.Open();
    db.CreateTable({"Returns",
                    {{"Counter", FieldType::AutoInc},
                     {"Name", FieldType::String, 20},
                     {"Notes", FieldType::Memo},
                     {"Day", FieldType::Date},
                     {"Stamp", FieldType::DateTime},
                     {"Amount", FieldType::Currency},
                     {"Paid", FieldType::Boolean}},
                    {{"IX_COUNTER", "Counter", ixPrimary | ixUnique}}});
    Table table{db, "Returns"};
    table.Open();
    table.Append();
    table.FieldByName("Name").SetAsString("FIRST");
    table.Post();

    struct Row {
        qint64 counter;  // 0: left to the table
        QString name, notes;
        QDate day;
        QDateTime stamp;
        Currency amount;
        bool paid;
    };
    const QDateTime whole(QDate(2015, 1, 31), QTime(9, 5, 7));
    const std::vector<Row> rows = {
        {0, "PEÑA", "line one\r\nline two", QDate(2014, 12, 31), whole, Currency::FromCents(1234), true},
        {0, "", "", QDate(), QDateTime(), Currency(), false},
        {10, "SET BY HAND", "", QDate(1, 1, 1), whole.addMSecs(45), Currency::FromRaw(-50001), true},
        {0, "AFTER A NAME LONGER THAN ITS FIELD", "ümlaut", QDate(9999, 12, 31), whole, Currency::FromDollars(1000000),
         false},
    };
    db.StartTransaction();
    {
        Table::BulkAppender appender(table);
        for (const Row& r : rows) {
            appender.Append();
            if (r.counter)
                table.FieldByName("Counter").SetAsInteger(r.counter);
            table.FieldByName("Name").SetAsString(r.name);
            table.FieldByName("Notes").SetAsString(r.notes);
            table.FieldByName("Day").SetAsDate(r.day);
            table.FieldByName("Stamp").SetAsDateTime(r.stamp);
            table.FieldByName("Amount").SetAsCurrency(r.amount);
            table.FieldByName("Paid").SetAsBoolean(r.paid);
            appender.Post();
        }
        appender.Finish();
    }
    db.Commit();

    const std::vector<qint64> counters = {2, 3, 10, 11};
    ASSERT_EQ(table.RecordCount(), 5);
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(table.Locate("Counter", counters[i])) << i;
        EXPECT_EQ(table.FieldByName("Name").AsString(), rows[i].name.left(20)) << i;
        EXPECT_EQ(table.FieldByName("Notes").AsString(), rows[i].notes) << i;
        EXPECT_EQ(table.FieldByName("Day").AsDate(), rows[i].day) << i;
        EXPECT_EQ(table.FieldByName("Stamp").AsDateTime(), rows[i].stamp) << i;
        EXPECT_EQ(table.FieldByName("Amount").AsCurrency(), rows[i].amount) << i;
        EXPECT_EQ(table.FieldByName("Paid").AsBoolean(), rows[i].paid) << i;
    }
    // The stored texts are those a posted row gets.
    Statement st = db.Prepare("SELECT Day, Stamp FROM Returns WHERE Counter = 10");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))), "0001-01-01");
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1))),
              "2015-01-31 09:05:07.045");
    table.Append();
    table.Post();
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 12);
}
