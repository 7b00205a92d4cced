// The 1099-Q control report rendered to a listing: the recipient block and
// marks, the four amounts with the FMV left blank at zero, the indicator
// codes each on its own line, the totals of the returns that are not void,
// the TIN hash and the legend of the codes.
#include "retirement/BenefitReportFixture.h"

#include "common/TestSupport.h"
#include "forms/retirement/FmQ.h"
#include "forms/retirement/RQ.h"

namespace q_reports_test {
namespace {

using namespace qsa_window_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class QReportsTest : public benefit_report_test::BenefitReportTest<TqlQ> {
protected:
    QReportsTest() : BenefitReportTest("T00Q") {}

    // One return with every box and indicator; a void corrected one whose
    // amounts count nowhere; one with only box 5's private program and no FMV.
    void SeedReturns()
    {
        Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")},
             {"Name2", S("DOE FAMILY TRUST")}, {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")},
             {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"DeliveryPoint", S("12")},
             {"Account", S("Q-100")}, {"Email", S("jdoe@example.com")}, {"W9Date", QDate(2014, 3, 4)},
             {"Box1", Cents(1250000)}, {"Box2", Cents(30050)}, {"Box3", Cents(1219950)}, {"FMV", Cents(500000)},
             {"Box4", true}, {"Box5S", true}, {"Box5C", true}, {"Box6", true}, {"DistCode", S("2")}});
        Add({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
             {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
             {"Void", true}, {"CorrectedG", true}, {"Box1", Cents(9999900)}, {"FMV", Cents(100)}});
        Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
             {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
             {"CorrectedC", true}, {"CorrectedG", true}, {"Box1", Cents(100000)}, {"Box5P", true}});
    }
};

TEST_F(QReportsTest, ControlReportPlacesEveryBoxAndCodeAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptQ, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("retirement/ctlreport-q.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1099-Q Control Report (2014)", "TIN 36-1234567", "Sorted by Natural Order", "123-45-6789",
          "W-9 03/04/14", "DIST CODE 2", "TT", "SP", "CE", "DB", "PP", "1 MAIN ST # 4B", "DOE FAMILY TRUST",
          "ACCT: Q-100", "EMAIL: jdoe@example.com", "DP 12", "VOID", "CORR-G", "CORR-C", "Foreign",
          "80331 MUNICH GERMANY", " 5,000.00",
          // The void return's amounts are left out: 12500 + 1000.
          "$13,500.00", "$300.50", "$12,199.50", "$5,000.00",
          // 123456789 + 1; the void return's 2 adds nothing.
          "123456790", "3", "Total recipients recorded:", "Hash of Taxpayer ID:",
          "TT = Trustee-to-Trustee Transfer", "PP = Gross Distribution was from a Private Program",
          "SP = Gross Distribution was from a State Program",
          "CE = Gross Distribution is a Coverdell ESA distribution",
          "DB = Recipient is not the Designated Beneficiary"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("DIST CODE "))) << "a blank code prints nothing";
    EXPECT_FALSE(texts.contains(S(" 0.00"))) << "an FMV of zero prints nothing";
    EXPECT_FALSE(texts.contains(S("$100,999.00"))) << "the void return's amounts are not totalled";
    // Each code on its own line at the right edge: TT, PP, SP, CE, DB from the top.
    const double first = TopOf(listing, S("TT"));
    for (const auto& [code, line] : std::vector<std::pair<const char*, int>>{{"SP", 2}, {"CE", 3}, {"DB", 4}})
        EXPECT_NEAR(TopOf(listing, S(code)) - first, 0.18 * line, 0.005) << code;
    report.reset();
    EXPECT_EQ(rptQ, nullptr);
}

TEST_F(QReportsTest, AnFMVTotalOfZeroPrintsNothing)
{
    Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")}, {"Box1", Cents(100)}});
    auto report = MakeReport();
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("$1.00")));
    // Boxes 2 and 3 print their zero totals; the FMV's prints nothing.
    EXPECT_EQ(texts.count(S("$0.00")), 2);
}

}  // namespace
}  // namespace q_reports_test
