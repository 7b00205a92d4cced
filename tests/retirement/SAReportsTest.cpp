// The 1099-SA control report rendered to a listing: the recipient block and
// marks, boxes 1, 2 and 4 with the distribution code on the first line, the
// types of account one under the other, the totals of the returns that are
// not void and the TIN hash.
#include "retirement/BenefitReportFixture.h"

#include "common/TestSupport.h"
#include "forms/retirement/FmMSA.h"
#include "forms/retirement/Rmsa.h"

namespace sa_reports_test {
namespace {

using namespace qsa_window_test;
using ctlreport_test::LeftOf;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class SAReportsTest : public benefit_report_test::BenefitReportTest<TqlMSA> {
protected:
    SAReportsTest() : BenefitReportTest("T00M") {}
};

TEST_F(SAReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    // One return with every box and all three types of account; a void
    // corrected one whose amounts count nowhere; a foreign one with only box 1.
    Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")}, {"Street", S("1 MAIN ST")},
         {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"DeliveryPoint", S("12")},
         {"Account", S("SA-7")}, {"Email", S("jdoe@example.com")}, {"W9Date", QDate(2014, 3, 4)},
         {"Box1", Cents(250000)}, {"Box2", Cents(1525)}, {"Box4", Cents(88800)}, {"DistributionCode", S("4")},
         {"Box5HSA", true}, {"Box5Archer", true}, {"Box5MSA", true}});
    Add({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")}, {"Void", true},
         {"CorrectedC", true}, {"Box1", Cents(9999900)}, {"Box4", Cents(100)}});
    Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
         {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
         {"CorrectedG", true}, {"Box1", Cents(100000)}, {"DistributionCode", S("1")}});
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptMSA, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("retirement/ctlreport-sa.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1099-SA Control Report (2014)", "TIN 36-1234567", "Sorted by Natural Order", "123-45-6789",
          "W-9 03/04/14", "HSA", "Archer", "MA", "ACCT: SA-7", "EMAIL: jdoe@example.com", "DP 12", "VOID", "CORR-C",
          "CORR-G", "Foreign", "80331 MUNICH GERMANY", " 2,500.00", " 15.25", " 888.00", "4", "1",
          "Earnings on", "Fair Market", "Date of Death", "Type of", "Account",
          // The void return's amounts are left out.
          "$3,500.00", "$15.25", "$888.00", "123456790", "3", "Total recipients recorded:",
          "Hash of Taxpayer ID:"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("$888.01"))) << "the void return's box 4 is not totalled";
    // The three types of account on lines 1 to 3, each at its own place.
    EXPECT_NEAR(TopOf(listing, S("Archer")) - TopOf(listing, S("HSA")), 0.18, 0.005);
    EXPECT_NEAR(TopOf(listing, S("MA")) - TopOf(listing, S("HSA")), 0.36, 0.005);
    EXPECT_NEAR(LeftOf(listing, S("HSA")) - LeftOf(listing, S("Archer")), 0.05, 0.005);
    report.reset();
    EXPECT_EQ(rptMSA, nullptr);
}

}  // namespace
}  // namespace sa_reports_test
