// The 1098-E control report rendered to a listing: the borrower's block
// with the apartment on the street line, the W-9S date, box 1 with its "$",
// the mark of box 2, the total of the returns that are not void and the
// TIN hash.
#include "f1098/T98ReportFixture.h"

#include "forms/f1098/FmT98E.h"
#include "forms/f1098/Rt98e.h"

namespace t98e_reports_test {
namespace {

using namespace t98_report_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class T98EReportsTest : public T98ReportTest<TqlT98E> {
protected:
    T98EReportsTest() : T98ReportTest("T002") {}

    // A borrower whose interest includes no fees, with every mark; a void
    // corrected one; a foreign one.
    void SeedReturns()
    {
        Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")},
             {"Name2", S("C/O MARY DOE")}, {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")},
             {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"DeliveryPoint", S("12")},
             {"Account", S("L-100")}, {"Email", S("jdoe@example.com")}, {"W9Date", QDate(2014, 3, 4)},
             {"Box1", Cents(123456)}, {"Box2", true}});
        Add({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
             {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
             {"Void", true}, {"CorrectedG", true}, {"Box1", Cents(9999900)}});
        Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
             {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
             {"CorrectedC", true}, {"Box1", Cents(50000)}});
    }
};

TEST_F(T98EReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptT98E, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("f1098/ctlreport-1098e.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1098-E Control Report (2014)", "TIN 36-1234567", "Sorted by Natural Order",
          "              Name and Address              ", "Student Loan Interest", "Does NOT Include Fees",
          "123-45-6789", "W-9S 03/04/14", "1 MAIN ST # 4B", "C/O MARY DOE", "CHICAGO IL 60601", "DP 12",
          "ACCT: L-100", "EMAIL: jdoe@example.com", "$1,234.56", "[ X ]", "VOID", "CORR-G", "CORR-C", "Foreign",
          "80331 MUNICH GERMANY", "$99,999.00", "$500.00", "Total borrowers recorded:", "3",
          "Hash of Taxpayer ID:", "123456790",
          // The void return's interest is left out: 1234.56 + 500.
          "$1,734.56"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_EQ(texts.count(S("[ X ]")), 1) << "box 2 unticked prints nothing";
    EXPECT_NEAR(TopOf(listing, S("W-9S 03/04/14")) - TopOf(listing, S("DOE")), 0.18, 0.005);
    report.reset();
    EXPECT_EQ(rptT98E, nullptr);

    Returns().SetIndexName(S("IX_NAME1"));
    report = window->Desc().controlReport->create(Returns(), window->ClientRow());
    EXPECT_TRUE(ctlreport_test::Texts(Record(*report)).contains(S("Sorted by Borrower Name")));
}

}  // namespace
}  // namespace t98e_reports_test
