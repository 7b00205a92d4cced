// The 1098-T control report over the 1098-T returns table, rendered to a
// listing: the student's block, the W-9S date, the half-time and graduate
// marks, the six amounts with their "$" a blank, the notes of boxes 7 and 3,
// the totals of the returns that are not void in their three columns and
// the TIN hash.
#include "f1098/T98ReportFixture.h"

#include "forms/f1098/Rt98t.h"
#include "forms/f1098/T98TReports.h"

namespace t98t_reports_test {
namespace {

using namespace t98_report_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class T98TReportsTest : public T98TTableTest {
protected:
    // A half-time graduate student with every box; a void corrected one; a
    // foreign one with box 1 only.
    void SeedReturns()
    {
        Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")},
             {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")}, {"Street2", S("DORM 3")}, {"City", S("CHICAGO")},
             {"State", S("IL")}, {"Zip", S("60601")}, {"DeliveryPoint", S("12")}, {"Account", S("S-100")},
             {"Email", S("jdoe@example.edu")}, {"W9Date", QDate(2014, 3, 4)}, {"Box1", Cents(1250000)},
             {"Box2", Cents(30050)}, {"Box3", true}, {"Box4", Cents(10000)}, {"Box5", Cents(200000)},
             {"Box6", Cents(5000)}, {"Box7", true}, {"Halftime", true}, {"Graduate", true},
             {"Box10", Cents(70000)}});
        Add({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
             {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
             {"Void", true}, {"CorrectedG", true}, {"Box1", Cents(9999900)}});
        Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
             {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
             {"CorrectedC", true}, {"Box1", Cents(100000)}});
    }

    std::unique_ptr<TrptControlReport> MakeReport()
    {
        return T98TReports::ControlReport()->create(*table, Client());
    }
};

TEST_F(T98TReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptT98T, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("f1098/ctlreport-1098t.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1098-T Control Report (2014)", "TIN 36-1234567", "Sorted by Natural Order", "    Box 1    ",
          "    Box 10   ", "Half-Time", "Graduate", "123-45-6789", "W-9S 03/04/14", "1 MAIN ST # 4B", "DORM 3",
          "CHICAGO IL 60601", "DP 12", "ACCT: S-100", "EMAIL: jdoe@example.edu", "[ X ]",
          "Box 1 or 2 includes amounts for period beginning Jan-Mar 2015",
          "Institution has changed its reporting method for 2014", "VOID", "CORR-G", "CORR-C", "Foreign",
          "80331 MUNICH GERMANY",
          // Amounts: the "$" a blank, thousands separators kept.
          " 12,500.00", " 300.50", " 100.00", " 2,000.00", " 50.00", " 700.00", " 99,999.00", " 1,000.00",
          "Total students recorded:", "3", "Hash of Taxpayer ID:", "123456790",
          // Totals: the void return's box 1 is left out.
          "$13,500.00", "$300.50", "$100.00", "$2,000.00", "$50.00", "$700.00"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_EQ(texts.count(S("[ X ]")), 2);
    // The street under the name when there is no second name.
    const double first = TopOf(listing, S("JOHN DOE"));
    EXPECT_NEAR(TopOf(listing, S("1 MAIN ST # 4B")) - first, 0.18, 0.005);
    EXPECT_NEAR(TopOf(listing, S("DORM 3")) - first, 0.36, 0.005);
    report.reset();
    EXPECT_EQ(rptT98T, nullptr);

    table->SetIndexName(S("IX_NAME1"));
    report = MakeReport();
    EXPECT_TRUE(ctlreport_test::Texts(Record(*report)).contains(S("Sorted by Student Name")));
}

}  // namespace
}  // namespace t98t_reports_test
