// The 1099-LTC control report rendered to a listing: the policyholder and
// the insured side by side, the insured's block closed up, boxes 3 to 5 in
// words, the account line that always prints, the totals of the returns
// that are not void and the TIN hash.
#include "retirement/BenefitReportFixture.h"

#include "common/TestSupport.h"
#include "forms/retirement/FmLTC.h"
#include "forms/retirement/LTCReports.h"
#include "forms/retirement/Rltc.h"
#include "platform/db/Table.h"
#include "retirement/LTCInsuredCases.h"

namespace ltc_reports_test {
namespace {

using namespace qsa_window_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class LTCReportsTest : public benefit_report_test::BenefitReportTest<TqlLTC> {
protected:
    LTCReportsTest() : BenefitReportTest("T00T") {}

    // A policyholder whose insured has every line; a void corrected one; a
    // foreign policyholder whose insured lives at home, without an account.
    void SeedReturns()
    {
        Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")}, {"Street", S("1 MAIN ST")},
             {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"DeliveryPoint", S("12")},
             {"Account", S("L-1")}, {"Email", S("jdoe@example.com")}, {"W9Date", QDate(2014, 3, 4)},
             {"Box1", Cents(1200000)}, {"Box2", Cents(500000)}, {"PerDiem", true}, {"Reimbursed", true},
             {"Qualified", true}, {"Chronic", true}, {"Terminal", true}, {"Certified", QDate(2014, 3, 15)},
             {"InsTIN", S("987654321")}, {"InsName1", S(" MARY DOE ")}, {"InsName2", S("")},
             {"InsStreet", S("5 PINE RD")}, {"InsStreet2", S("")}, {"InsCity", S("AURORA")}, {"InsState", S("IL")},
             {"InsZip", S("605051234")}});
        Add({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")}, {"Void", true},
             {"CorrectedG", true}, {"CorrectedC", true}, {"Box1", Cents(9999900)}});
        Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
             {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
             {"CorrectedG", true}, {"Box2", Cents(100)}, {"PerDiem", true}, {"Chronic", true},
             {"InsName1", S("OTTO MAIER")}, {"InsStreet", S("7 LAKE ST")}, {"InsCity", S("AURORA")},
             {"InsState", S("IL")}, {"InsZip", S("60505")}, {"InsStreet3", S("")}});
    }
};

TEST_F(LTCReportsTest, ControlReportPlacesThePolicyholderTheInsuredAndTheBoxes)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptLTC, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("retirement/ctlreport-ltc.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1099-LTC Control Report (2014)", "TIN 36-1234567", "Sorted by Natural Order", "123-45-6789",
          "987-65-4321", "W-9 03/04/14", "MARY DOE", "5 PINE RD", "Reimbursed", "Qual. contract",
          // Terminal wins over chronic; the certification date follows.
          "Terminally ill Certified 03/15/2014", "Chronically ill ", "Per Diem", "ACCT: L-1", "ACCT: ",
          "EMAIL: jdoe@example.com", "DP 12", "VOID", "COR-C", "COR-G", "Foreign", "80331 MUNICH GERMANY",
          " 12,000.00", " 5,000.00", " 1.00", "Policyholder", "Insured", "SS Number", "Gross LTC", "Acc Death",
          // The void return's amounts are left out.
          "$12,000.00", "$5,001.00", "123456790", "3", "Total policyholders recorded:", "Hash of Taxpayer ID:"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("$111,999.00"))) << "the void return's box 1 is not totalled";
    // Only the first five digits of the insured's ZIP, on the line under its street.
    EXPECT_TRUE(texts.contains(S("AURORA, IL 60505")) || texts.contains(S("AURORA IL 60505")));
    EXPECT_FALSE(texts.filter(S("605051234")).size());
    report.reset();
    EXPECT_EQ(rptLTC, nullptr);
}

// The insured's block: the blank second name and street lines closed up from
// below; an insured at home ends on its city line, also under a policyholder
// abroad.
TEST_F(LTCReportsTest, InsuredBlockClosesItsGapsAndEndsWithTheInsuredsOwnAddress)
{
    SeedReturns();
    Returns().SetIndexName(S("IX_DEFAULT"));
    Returns().First();
    const std::array<QString, 5> domestic = LTCReports::InsuredLines(Returns());
    EXPECT_EQ(domestic[0], S("MARY DOE"));
    EXPECT_EQ(domestic[1], S("5 PINE RD"));
    EXPECT_TRUE(domestic[2].startsWith(S("AURORA"))) << domestic[2].toStdString();
    EXPECT_TRUE(domestic[2].endsWith(S("60505"))) << domestic[2].toStdString();
    EXPECT_EQ(domestic[3], QString());
    EXPECT_EQ(domestic[4], QString());
    Returns().Last();
    const std::array<QString, 5> abroad = LTCReports::InsuredLines(Returns());
    EXPECT_EQ(abroad,
              (std::array<QString, 5>{S("OTTO MAIER"), S("7 LAKE ST"), S("AURORA IL 60505"), QString(), QString()}));
}

// Each insured's last line is the insured's own half of the address,
// whatever the policyholder's, in the insured's column.
TEST_F(LTCReportsTest, ControlReportListsEachInsuredsOwnAddress)
{
    using namespace ltc_insured_cases;
    for (const Case& c : kCases)
        Add(Columns(c));
    auto report = MakeReport();
    const QString listing = Record(*report);
    const QStringList texts = ctlreport_test::Texts(listing);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts.count(QLatin1String(c.lastLine)), 1);
        EXPECT_EQ(ctlreport_test::LeftOf(listing, QLatin1String(c.lastLine)),
                  ctlreport_test::LeftOf(listing, S("MARY SMITH")));
        EXPECT_GT(TopOf(listing, QLatin1String(c.lastLine)), TopOf(listing, QLatin1String(c.name)));
    }
    // The policyholder abroad keeps the Foreign mark of its own block.
    EXPECT_EQ(texts.count(S("Foreign")), 2);
}

TEST_F(LTCReportsTest, TruncationMasksBothSocialSecurityNumbers)
{
    SeedReturns();
    auto report = MakeReport();
    report->SetTruncateTIN(true);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("XXX-XX-6789")));
    EXPECT_TRUE(texts.contains(S("XXX-XX-4321")));
    EXPECT_FALSE(texts.contains(S("987-65-4321")));
}

}  // namespace
}  // namespace ltc_reports_test
