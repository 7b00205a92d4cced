// The listing of a TIN-matching response, generated through the report
// engine into a recording of every item it prints.
#include "common/TestSupport.h"
#include "reports/RRegister.h"
#include "online/BulkTinLettersFixture.h"
#include "platform/report/Sinks.h"
#include "shell/RBulkTin.h"

namespace letters_test {

// PreviewReport is replaced so that each report is generated into a RecordingSink and its text
// kept in listings, one entry per report. rptBulkTinResults must be set while the report runs.
class BulkTinResultsReportTest : public LettersTest {
protected:
    void SetUp() override
    {
        LettersTest::SetUp();
        RRegister::PreviewReport = [this](report::Report& r) {
            EXPECT_NE(rptBulkTinResults, nullptr);
            report::RecordingSink sink;
            report::Generator(r).Run(sink);
            listings.push_back(sink.Listing());
        };
        // Alice and Bob match (code 0), Carol has code 3, Dave code 1 with TIN 000000000, and
        // Frank code 6 on form T008.
        AddResponses({
            "2;111223333;ALICE ONE;0000101T00AACME;0",
            "1;222334444;BOB TWO INC;0000102T00AACME;0",
            "2;333445555;CAROL THREE;0000103T00AACME;3",
            "2;000000000;DAVE FOUR;0000104T00AACME;1",
            "2;666778888;FRANK SIX;0000106T008ACME;6",
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the fixture goes.
        RRegister::PreviewReport = nullptr;
        LettersTest::TearDown();
    }

    std::vector<QString> listings;
};

TEST_F(BulkTinResultsReportTest, CompleteListingInTinOrder)
{
    // This moves from the first row in TIN order, 000000000 (Dave), to the second, Alice; the
    // report must leave the viewer there.
    responses->Next();
    BulkTinLetters::PrintResultsReport(viewer, false);

    ASSERT_EQ(listings.size(), 1u);
    // An empty result means the listing equals the golden file.
    EXPECT_EQ(testsupport::CompareWithGolden(listings[0].toUtf8(), QStringLiteral("bulktin/results-report.txt")),
              QString());
    // It is cleared again once the report is done.
    EXPECT_EQ(rptBulkTinResults, nullptr);
    // The viewer stays on its row.
    EXPECT_EQ(responses->FieldByName(QStringLiteral("RECIPIENT")).AsString(), QStringLiteral("ALICE ONE"));
}

TEST_F(BulkTinResultsReportTest, SuppressedMatchesInThePresentOrder)
{
    responses->SetIndexName(QStringLiteral("IX_RECIPIENT"));
    responses->SetFiltered(true);
    // Recipient order with matches filtered out, and the suppress flag passed to the report so it
    // prints its banner.
    BulkTinLetters::PrintResultsReport(viewer, true);

    ASSERT_EQ(listings.size(), 1u);
    const QString& listing = listings[0];
    EXPECT_TRUE(listing.contains(QStringLiteral("|\"<< IRS Matches Suppressed >>\"")));
    EXPECT_TRUE(listing.contains(QStringLiteral("|\"Sorted by Recipient's Name\"")));
    // The matched rows are left out; the rest by name.
    const qsizetype carol = listing.indexOf(QStringLiteral("\"CAROL THREE\""));
    const qsizetype dave = listing.indexOf(QStringLiteral("\"DAVE FOUR\""));
    const qsizetype frank = listing.indexOf(QStringLiteral("\"FRANK SIX\""));
    // indexOf gives -1 when text is missing, so "> 0" also requires Carol to be present.
    EXPECT_TRUE(carol > 0 && carol < dave && dave < frank) << listing.toStdString();
    EXPECT_FALSE(listing.contains(QStringLiteral("ALICE ONE")));
    EXPECT_FALSE(listing.contains(QStringLiteral("BOB TWO INC")));
}

TEST_F(BulkTinResultsReportTest, OnlyOneReportAtATime)
{
    // While this report object exists, printing another makes no listing.
    TrptBulkTinResults open(*responses, viewer.chosenFileName);
    BulkTinLetters::PrintResultsReport(viewer, false);
    EXPECT_TRUE(listings.empty());
}

TEST(BulkTinResultsReportRules, TinMaskingResponseTextAndSortingText)
{
    const struct {
        const char* tin;
        const char* type;
        const char* code;
        const char* shown;
    } tins[] = {
        {"111223333", "SSN", "0", "*****3333"}, {"111223333", "SSN", "5", "*****3333"},
        {"111223333", "SSN", "6", "*****3333"}, {"111223333", "N/A", "8", "*****3333"},
        {"111223333", "SSN", "1", "111223333"}, {"111223333", "SSN", "4", "111223333"},
        {"222334444", "EIN", "0", "222334444"}, {"000000000", "SSN", "0", "000000000"},
    };
    // An SSN, or type N/A as with code 8, is masked to its last four digits for codes 0, 5, 6 and
    // 8, but shown whole for 1 and 4. The EIN and 000000000 cases here are not masked.
    for (const auto& c : tins)
        EXPECT_EQ(TrptBulkTinResults::ShownTIN(QLatin1String(c.tin), QLatin1String(c.type), QLatin1String(c.code)),
                  QLatin1String(c.shown))
            << c.tin << " " << c.type << " " << c.code;
    // A TIN of 000000000 replaces even a match's text.
    EXPECT_EQ(TrptBulkTinResults::ShownResponse(QStringLiteral("000000000"), QStringLiteral("0: Matches IRS records")),
              QStringLiteral("Bad or missing Taxpayer ID (TIN)"));
    EXPECT_EQ(TrptBulkTinResults::ShownResponse(QStringLiteral("123456789"), QStringLiteral("0: Matches IRS records")),
              QStringLiteral("0: Matches IRS records"));
    const std::pair<const char*, const char*> orders[] = {
        {"IX_CLIENTID", "Sorted by Client ID"},          {"IX_PRIMARY", "Listed in Natural Order"},
        {"IX_RECIPIENT", "Sorted by Recipient's Name"},  {"IX_TIN", "Sorted by Taxpayer ID (TIN)"},
        {"IX_RESULTCODE", "Sorted by Response Code"},
    };
    // Each index name maps to the subtitle the report prints.
    for (const auto& [index, text] : orders)
        EXPECT_EQ(TrptBulkTinResults::SortingText(QLatin1String(index)), QLatin1String(text));
}

}  // namespace letters_test
