// Posting TIN-matching results into the returns and the Recipient lookup.
#include "datamodule/DataModuleFixture.h"
#include "online/ResponseFixtures.h"
#include "shell/BulkTinPosting.h"
#include "shell/BulkTinResponse.h"

#include <memory>

namespace online_test {
namespace {

// Sets up ACME and BETA returns tables and a fresh response table; Post fills it and runs PostAll
// inside one transaction.
class PostingTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        // Two clients and two forms each, so the test can show a result staying out of the other
        // client's and the other form's tables.
        for (const char* client : {"ACME", "BETA"}) {
            dm->EnsureFormTable(QStringLiteral("T00A"), QString::fromLatin1(client));
            dm->EnsureFormTable(QStringLiteral("T001"), QString::fromLatin1(client));
        }
        responses = BulkTinResponse::CreateResponseTable(BulkTinResponse::NewTableName());
    }

    void TearDown() override
    {
        // The name is read before the table is closed and released, and then used to drop it.
        const QString name = responses->TableName();
        responses->Close();
        responses.reset();
        db::Database::Memory().DropTable(name);
        dm.reset();
        DataModuleTest::TearDown();
    }

    void AddReturn(const QString& table, int bulkTinId, const QString& tinType, const QString& tin,
                   const QString& result = QString())
    {
        // The Id is the table name past its four-character prefix, so "T00AACME" gives "ACME"; the
        // values are bound as ?1 to ?5.
        dm->ABSCYearDataBase.ExecSQL(
            QStringLiteral("INSERT INTO \"%1\" (\"Id\", \"TINType\", \"TIN\", \"Name1\", \"BulkTinId\", \"BulkTinResult\") "
                           "VALUES (?1, ?2, ?3, 'A NAME', ?4, ?5)")
                .arg(table),
            {table.mid(4), tinType, tin, bulkTinId, result});
    }

    void AddRecipient(const QString& tinType, const QString& tin, const QString& result = QString())
    {
        dm_test::AppendRow(dm->Recipient, {{"TINType", tinType}, {"TIN", tin}, {"Name1", QStringLiteral("A NAME")},
                                           {"BulkTinResult", result}});
    }

    // The stored results of a table, in insertion order.
    QStringList Results(const QString& table)
    {
        QStringList results;
        db::Statement st = dm->ABSCYearDataBase.Prepare(
            QStringLiteral("SELECT \"BulkTinResult\" FROM \"%1\" ORDER BY rowid").arg(table));
        while (st.Step())
            results << db::ReadVariant(st.get(), 0).toString();
        return results;
    }

    BulkTinPosting::Result Post(const QStringList& lines)
    {
        BulkTinResponse::FillTable(*responses, lines);
        dm->StartTransaction();
        int rows = 0;
        // The callback answers true every time and counts its calls, so the check below shows it
        // runs once per response row.
        const auto result = BulkTinPosting::PostAll(dm->ABSCYearDataBase, *responses, [&rows] { return ++rows > 0; });
        dm->CommitTransaction();
        EXPECT_EQ(rows, responses->RecordCount());
        return result;
    }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<db::Table> responses;
};

TEST_F(PostingTest, ResultReachesOnlyTheReturnWithSameIdTypeAndTin)
{
    AddReturn(QStringLiteral("T00AACME"), 12345, QStringLiteral("SSN"), QStringLiteral("098765432"));
    AddReturn(QStringLiteral("T00AACME"), 12345, QStringLiteral("SSN"), QStringLiteral("111111111"));  // TIN changed
    AddReturn(QStringLiteral("T00AACME"), 54321, QStringLiteral("SSN"), QStringLiteral("098765432"));  // other return
    AddReturn(QStringLiteral("T00AACME"), 12345, QStringLiteral("EIN"), QStringLiteral("098765432"));  // type changed
    AddReturn(QStringLiteral("T00ABETA"), 12345, QStringLiteral("SSN"), QStringLiteral("098765432"));  // other client
    AddReturn(QStringLiteral("T001ACME"), 12345, QStringLiteral("SSN"), QStringLiteral("098765432"));  // other form
    AddRecipient(QStringLiteral("SSN"), QStringLiteral("098765432"));
    AddRecipient(QStringLiteral("SSN"), QStringLiteral("111111111"));

    // The shared worked line has its ";0;" field turned into ";3;", so the stored result expected
    // below is "3".
    const auto result = Post({QString::fromLatin1(kWorkedLine).replace(QStringLiteral(";0;"), QStringLiteral(";3;"))});
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(result.notPosted, 0);
    // Only the first row takes the result; a changed TIN, a different BulkTinId or a changed TIN
    // type each keep the row empty.
    EXPECT_EQ(Results(QStringLiteral("T00AACME")), (QStringList{"3", "", "", "", }));
    EXPECT_EQ(Results(QStringLiteral("T00ABETA")), QStringList{""});
    EXPECT_EQ(Results(QStringLiteral("T001ACME")), QStringList{""});
    // The Recipient lookup is matched on TIN type and TIN, so only the 098765432 row takes the
    // result.
    EXPECT_EQ(Results(QStringLiteral("Recipient")), (QStringList{"3", ""}));
    EXPECT_EQ(BulkTinPosting::CompletionText(result), QStringLiteral("Posting complete"));
}

TEST_F(PostingTest, DuplicateRequestLeavesTheStoredResult)
{
    AddReturn(QStringLiteral("T00AACME"), 12345, QStringLiteral("SSN"), QStringLiteral("098765432"), QStringLiteral("2"));
    AddRecipient(QStringLiteral("SSN"), QStringLiteral("098765432"), QStringLiteral("2"));
    // The stored result 2 stays in place even though the response carries 5, and the row is
    // counted as a duplicate instead of as posted.
    const auto result = Post({QStringLiteral("2;098765432;O BRIEN JOHN & SONS;0012345T00AACME;5")});
    EXPECT_EQ(result.duplicates, 1);
    EXPECT_EQ(result.posted, 0);
    EXPECT_EQ(Results(QStringLiteral("T00AACME")), QStringList{"2"});
    EXPECT_EQ(Results(QStringLiteral("Recipient")), QStringList{"2"});
    EXPECT_EQ(BulkTinPosting::CompletionText(result), QStringLiteral("Posting complete"));
}

// A run stopped after a row goes no further and counts what it posted (the
// viewer then rolls its transaction back and says so).
TEST_F(PostingTest, AStoppedRunGoesNoFurtherAndCountsTheRowsPosted)
{
    AddReturn(QStringLiteral("T00AACME"), 1, QStringLiteral("SSN"), QStringLiteral("123456780"));
    AddReturn(QStringLiteral("T00AACME"), 2, QStringLiteral("SSN"), QStringLiteral("123456781"));
    BulkTinResponse::FillTable(*responses, {QStringLiteral("2;123456780;FIRST;0000001T00AACME;1"),
                                            QStringLiteral("2;123456781;SECOND;0000002T00AACME;1")});
    int rows = 0;
    // The callback answers false at its first call, and that first row is already posted by then,
    // so one row posted is the count.
    const auto result = BulkTinPosting::PostAll(dm->ABSCYearDataBase, *responses, [&rows] { return ++rows < 1; });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(Results(QStringLiteral("T00AACME")), QStringList({"1", ""}));
    EXPECT_EQ(BulkTinPosting::CancelledText(), QStringLiteral("Posting cancelled: no response codes were posted"));
}

// Table names come from the file: only a TIN-matching returns table of a
// well-formed client that the database has is ever written.
TEST_F(PostingTest, RowsNamingNoReturnsTableAreCountedAndChangeNoOtherTable)
{
    AddReturn(QStringLiteral("T00AACME"), 7, QStringLiteral("SSN"), QStringLiteral("123456780"));
    AddRecipient(QStringLiteral("SSN"), QStringLiteral("123456780"));
    // The Client table does hold an Id "NT", so the "CLIENT" line below names a real client and is
    // still refused.
    dm_test::AppendRow(dm->Client, {{"Id", QStringLiteral("NT")}, {"Name1", QStringLiteral("CLIENT ROW")}});

    const QStringList lines = {
        QStringLiteral("2;123456780;GOOD;0000007T00AACME;1"),
        QStringLiteral("2;123456780;NO SUCH CLIENT;0000007T00AZZZ;1"),  // a table that does not exist
        QStringLiteral("2;123456780;SHARED TABLE;0000007CLIENT;1"),     // "CLIE" + "NT": the shared Client table
        QStringLiteral("2;123456780;QUOTED;0000007T00AAC\"ME;1"),        // not a client Id
        QStringLiteral("2;123456780;W-2;0000007T0W2ACME;1"),             // no TIN matching for W-2
        QStringLiteral("2;123456780;SHORT;7;1"),                          // no table at all
    };
    const auto result = Post(lines);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(result.notPosted, 5);
    EXPECT_EQ(Results(QStringLiteral("T00AACME")), QStringList{"1"});
    EXPECT_EQ(Results(QStringLiteral("Recipient")), QStringList{"1"}) << "the lookup follows the TIN";
    // The shared Client table's row is left unchanged by the line that names it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\" WHERE \"Name1\" = 'CLIENT ROW'")), 1);
    // The warning gives the not-posted count out of the rows read: 5 of 6.
    EXPECT_EQ(BulkTinPosting::CompletionText(result),
              QStringLiteral("Warning: 5 of 6 rows not posted (no such return table, or the database refused)"));
}

TEST(PostingNamesTest, ClientIdRule)
{
    // The cases fix the bounds: eight characters pass and nine fail, and lowercase, spaces,
    // quotes, hyphens and path parts all fail.
    for (const char* id : {"A", "ACME01", "12345678", "Z9"})
        EXPECT_TRUE(BulkTinPosting::IsClientId(QString::fromLatin1(id))) << id;
    for (const char* id : {"", "123456789", "acme", "AC ME", "AC\"ME", "AC-ME", "../X"})
        EXPECT_FALSE(BulkTinPosting::IsClientId(QString::fromLatin1(id))) << id;
}

}  // namespace
}  // namespace online_test
