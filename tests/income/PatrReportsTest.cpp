// The 1099-PATR control report rendered to a listing: the recipient block and
// marks, boxes 1 to 10 in their two columns with box 10's kind in proper
// case, the totals of the returns that are not void and the TIN hash.
#include "income/PatrFixture.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/income/Rpatr.h"

namespace patr_reports_test {
namespace {

using namespace patr_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class PatrReportsTest : public PatrTest {
protected:
    std::unique_ptr<TrptControlReport> MakeReport()
    {
        OpenWindow();
        Returns().SetIndexName(S("IX_DEFAULT"));
        Returns().First();
        return ctlreport_test::MakeReport(*window);
    }

    // One return with every box; a void corrected one whose amounts count
    // nowhere; a foreign one with box 1 only.
    void SeedReturns()
    {
        Values full = {{"TIN", S("123456789")}, {"NameControl", S("FARM")}, {"Name1", S("DALE FARMER")},
                       {"Name2", S("FARMER BROTHERS")}, {"Street", S("RR 2 BOX 9")}, {"Apartment", S("4B")},
                       {"City", S("ST PAUL")}, {"State", S("MN")}, {"Zip", S("55101")}, {"DeliveryPoint", S("12")},
                       {"Account", S("P-100")}, {"Email", S("dale@example.com")}, {"W9Date", QDate(2014, 3, 4)},
                       {"SecondTINNotice", true}, {"CFSP", S("MN")}, {"Box10Type", S("SECTION 199 ADJ")}};
        const char* amounts[] = {"1000", "200.50", "30", "40", "50", "60", "70", "80", "90", "100.25"};
        for (int k = 0; k < 10; ++k)
            full.push_back({kNames[k], Money(amounts[k])});
        AddReturn(full);
        AddReturn({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
                   {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
                   {"Void", true}, {"CorrectedG", true}, {"Patronage", Money("99999")}, {"Box10", Money("5")}});
        AddReturn({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
                   {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
                   {"CorrectedC", true}, {"CorrectedG", true}, {"Patronage", Money("1000")}});
    }

    static inline const char* kNames[] = {"Patronage",        "NonPatronage",          "PerUnitRetain",
                                          "Federal",          "Redemption",            "DomesticDeduction",
                                          "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment",
                                          "Box10"};
};

TEST_F(PatrReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptPATR, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("income/ctlreport-patr.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1099-PATR Control Report (2014)", "Sorted by Natural Order", "123-45-6789", "W-9 03/04/14",
          "2nd Notice", "CFSP: MN", "RR 2 BOX 9 # 4B", "FARMER BROTHERS", "ACCT: P-100", "EMAIL: dale@example.com",
          "DP 12", "VOID", "CORR-G", "CORR-C", "Foreign", "80331 MUNICH GERMANY", "Section 199 Adj", " 1,000.00",
          " 100.25", "Box 1", "Box 9", "Box 10", "Boxes 1-10",
          // The void return's amounts are left out: 1000 + 1000.
          "$2,000.00", "$200.50", "$30.00", "$40.00", "$50.00", "$60.00", "$70.00", "$80.00", "$90.00",
          "$100.25",
          // 123456789 + 1; the void return's 2 adds nothing.
          "123456790", "3", "Total recipients recorded:", "Hash of Taxpayer ID:"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("$101,000.00"))) << "the void return's amounts are not totalled";
    // Box 10's kind stands where a caption would, on the fifth line; the
    // e-mail on the sixth under the TIN.
    const double first = TopOf(listing, S("FARM"));
    EXPECT_NEAR(TopOf(listing, S("Section 199 Adj")) - first, 0.72, 0.005);
    EXPECT_NEAR(TopOf(listing, S("EMAIL: dale@example.com")) - first, 0.90, 0.005);
    report.reset();
    EXPECT_EQ(rptPATR, nullptr);
}

}  // namespace
}  // namespace patr_reports_test
