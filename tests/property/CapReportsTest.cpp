// The 1099-CAP control report rendered to a listing: the boxes of each
// shareholder in their columns, box 2 with its "$", the address lines closed
// up, the marks, the void return counted but not summed, the sort lines.
#include "property/CapFilingFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/RCap.h"

namespace capfiling_test {
namespace {

using ctlreport_test::MakeReport;
using ctlreport_test::Record;
using ctlreport_test::Texts;
using ctlreport_test::TopOf;

// Checks the 1099-CAP control report on four returns that Seed adds through AddReturn, one of them
// void. SetUp stores the client's tax year, and the report's title shows that year. Each test
// builds the report from the window with MakeReport, renders it with Record, and searches the
// texts or positions of the listing.
class CapReports : public CapFilingTest {
protected:
    void SetUp() override
    {
        CapFilingTest::SetUp();
        // The title "1099-CAP Control Report (2014)" takes its year from this client field.
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(S("TaxYear")).SetAsString(S("2014"));
        client.Post();
    }

    void Seed()
    {
        AddReturn({{"TIN", S("987654321")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 ELM ST")},
                   {"Apartment", S("4B")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"Account", S("CAP-100")}, {"NameControl", S("PUBL")}, {"TransactionDate", QDate(2014, 6, 30)},
                   {"Receipts", 125000.5}, {"Shares", 2500}, {"Classes", S("COMMON")}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("361112222")}, {"Name1", S("LAKESIDE HOLDINGS LLC")},
                   {"Name2", S("ATTN TREASURER")}, {"Street", S("500 LAKE SHORE DR")}, {"Street2", S("SUITE 200")},
                   {"City", S("EVANSTON")}, {"State", S("IL")}, {"Zip", S("60201")}, {"ZipExt", S("4321")},
                   {"CorrectedC", true}, {"Receipts", 0.0}, {"Shares", 10}, {"Classes", S("PREFERRED")}});
        // The void return carries 99.00 so that leaving it out of the total and the TIN hash can
        // be seen.
        AddReturn({{"TIN", S("555667777")}, {"Name1", S("VOIDED HOLDER")}, {"Void", true}, {"Receipts", 99.0}});
        AddReturn({{"TIN", S("222334444")}, {"Name1", S("MARIE DUPONT")}, {"Foreign", true},
                   {"Street", S("8 RUE X")}, {"Street3", S("75001 PARIS FRANCE")}, {"DeliveryPoint", S("77")},
                   {"Email", S("marie@example.org")}, {"W9Date", QDate(2014, 2, 3)},
                   {"TransactionDate", QDate(2014, 12, 1)}, {"Receipts", 1500.0}, {"Shares", 3}});
        // Refreshes the window's form so that the report, which is built from the window, sees the
        // four new rows.
        window->txForm().Refresh();
    }
};

TEST_F(CapReports, ControlReportListsEveryShareholder)
{
    Seed();
    window->txForm().SetIndexName(S("IX_DEFAULT"));
    std::unique_ptr<TrptControlReport> report = MakeReport(*window);
    EXPECT_EQ(rptCAP, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("property/ctlreport-cap.txt")),
              QString());

    const QStringList texts = Texts(listing);
    for (const char* text : {"1099-CAP Control Report (2014)", "Sorted by Natural Order", "12 ELM ST # 4B",
                             "06/30/2014", "$125,000.50", "2500", "COMMON", "$0.00", "PREFERRED", "VOID",
                             "CORR-C", "Foreign", "75001 PARIS FRANCE", "DP 77", "ACCT: CAP-100",
                             "EMAIL: marie@example.org", "W-9 02/03/14", "Total shareholders recorded:", "4"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The void shareholder (99.00) adds nothing to the total or the hash.
    EXPECT_TRUE(texts.contains(S("$126,500.50"))) << texts.join('\n').toStdString();
    // The hash sums the TINs of the three returns that are not void: 987654321 + 361112222 +
    // 222334444 = 1571100987. The void 555667777 is left out.
    EXPECT_TRUE(texts.contains(QString::number(987654321LL + 361112222LL + 222334444LL)));
    // The second name line follows the first.
    const double name = TopOf(listing, S("LAKESIDE HOLDINGS LLC"));
    ASSERT_GT(name, 0);
    // The second name line stands 0.18 below the first.
    EXPECT_NEAR(TopOf(listing, S("ATTN TREASURER")) - name, 0.18, 0.001);

    report.reset();
    EXPECT_EQ(rptCAP, nullptr);
}

TEST_F(CapReports, TruncatedTINsAndSortLines)
{
    Seed();
    auto report = MakeReport(*window);
    // Truncation masks an SSN down to its last four digits. LAKESIDE's TINType is EIN, so its TIN
    // keeps every digit.
    report->SetTruncateTIN(true);
    const QStringList texts = Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("XXX-XX-4321")));
    EXPECT_TRUE(texts.contains(S("36-1112222"))) << "an EIN stays whole";
    // The first report is dropped before the sorted ones are built.
    report.reset();

    // A new report is built after each index change, and each carries its own sort caption.
    for (const auto& [index, caption] : {std::pair{"IX_NAME1", "Sorted by Shareholder Name"},
                                         std::pair{"IX_ACCOUNT", "Sorted by Account Number"}}) {
        SCOPED_TRACE(index);
        window->txForm().SetIndexName(QLatin1String(index));
        auto sorted = MakeReport(*window);
        EXPECT_TRUE(Texts(Record(*sorted)).contains(QLatin1String(caption)));
    }
}

}  // namespace
}  // namespace capfiling_test
