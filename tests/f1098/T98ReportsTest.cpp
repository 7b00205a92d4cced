// The 1098 control report rendered to a listing: the payer's block closed
// up once, the street without its apartment, the cooperative's shares,
// period and percentage, the amounts without thousands separators, the
// totals of the returns that are not void with their effective shares, the
// TIN hash and the sort lines.
#include "f1098/T98ReportFixture.h"

#include "forms/f1098/FmT98.h"
#include "forms/f1098/RT98.h"

namespace t98_reports_test {
namespace {

using namespace t98_report_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class T98ReportsTest : public T98ReportTest<TqlT98> {
protected:
    T98ReportsTest() : T98ReportTest("T003") {}

    // A cooperative's owner for the whole year with every box and mark; one
    // for half the year without a second name; a void corrected one whose
    // amounts and shares count nowhere; a foreign lender's payer without a
    // second name or street.
    void SeedReturns()
    {
        Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JANE DOE ")},
             {"Name2", S("DOE HOLDINGS")}, {"Street", S("10 PARK AVE")}, {"Apartment", S("4C")},
             {"City", S("RENO")}, {"State", S("NV")}, {"Zip", S("89501")}, {"ZipExt", S("1234")},
             {"DeliveryPoint", S("07")}, {"Account", S("M-100")}, {"Email", S("jane@example.com")},
             {"W9Date", QDate(2014, 3, 4)}, {"TotalShares", 100.0}, {"OwnedFrom", QDate(2014, 1, 1)},
             {"OwnedTo", QDate(2014, 12, 31)}, {"MntPaidPct", 100.0}, {"Interest", Cents(123456)},
             {"PointsPaid", Cents(20000)}, {"Refund", Cents(1050)}, {"Amortization", Cents(30000)},
             {"RETax", Cents(40025)}, {"CapitalReserve", Cents(5000)}, {"Desc1", S("MIP 120.00")},
             {"Desc2", S("UNIT 4C")}, {"Desc3", S("LINE THREE")}, {"Desc4", S("LINE FOUR")}});
        Add({{"TIN", S("000000001")}, {"NameControl", S("HALF")}, {"Name1", S("HALF YEAR")},
             {"Street", S("1 MAIN ST")}, {"Street2", S("SUITE 9")}, {"City", S("RENO")}, {"State", S("NV")},
             {"Zip", S("89502")}, {"TotalShares", 100.0}, {"OwnedFrom", QDate(2014, 7, 2)},
             {"OwnedTo", QDate(2014, 12, 31)}, {"MntPaidPct", 100.0}, {"Interest", Cents(100000)}});
        Add({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
             {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
             {"Void", true}, {"CorrectedG", true}, {"CorrectedC", true}, {"TotalShares", 100.0},
             {"OwnedFrom", QDate(2014, 1, 1)}, {"OwnedTo", QDate(2014, 12, 31)}, {"MntPaidPct", 100.0},
             {"Interest", Cents(9999900)}, {"Desc1", S("MIP 5.00")}});
        Add({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"NameControl", S("MAIE")},
             {"Name1", S("HANS MAIER")}, {"Street2", S("POSTFACH 12")}, {"Foreign", true},
             {"Street3", S("80331 MUNICH GERMANY  ")}, {"Interest", Cents(0)}});
    }
};

TEST_F(T98ReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptT98, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("f1098/ctlreport-1098.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1098 Control Report (2014)", "ACME SUPPLY (ACME01)", "TIN 36-1234567", "Sorted by Natural Order",
          "Name", "          Name and Address          ", "Shares", "  To  ", "  Interest  ", " Refund ",
          "123-45-6789", "98-1234567", "W-9 03/04/14", "JANE DOE", "DOE HOLDINGS", "10 PARK AVE",
          "RENO NV 89501-1234", "DP 07", "ACCT: M-100", "EMAIL: jane@example.com", "100", "01/01/14", "12/31/14",
          "07/02/14", "Apt. ", "4C", "100% Mnt", "MIP 120.00", "UNIT 4C", "LINE THREE", "LINE FOUR",
          "Amortization =", "R/E Taxes =", "Capital Fund =", "VOID", "CORR-C", "Foreign", "80331 MUNICH GERMANY",
          // Amounts: the "$" a blank, no thousands separator.
          " 1234.56", " 200.00", " 10.50", " 300.00", " 400.25", " 50.00", " 1000.00", " 99999.00",
          "Total payers recorded:", "4", "Hash of Taxpayer ID:",
          // 123456789 + 1 + 981234567; the void return's 2 adds nothing.
          "1104691357",
          // A whole year and 183 of 365 days of 100 shares; the void return's year counts nowhere.
          "150.14",
          "Total Amortization:", "Total R/E Taxes:", "Total Capital Fund:", "Total MIP:",
          // Totals: money without thousands separators, the void return's left out.
          "$2234.56", "$200.00", "$10.50", "$300.00", "$400.25", "$50.00", "$120.00"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    for (const char* absent : {"CORR-G", "10 PARK AVE # 4C", "$2,234.56", " 1,234.56", "$125.00"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;

    // Gaps close once from the top: the street under the name when there is
    // no second name; an empty line is kept when the street is missing too.
    const auto below = [&](const char* text, const char* first) {
        return TopOf(listing, S(text)) - TopOf(listing, S(first));
    };
    EXPECT_NEAR(below("1 MAIN ST", "HALF YEAR"), 0.18, 0.005);
    EXPECT_NEAR(below("SUITE 9", "HALF YEAR"), 0.36, 0.005);
    EXPECT_NEAR(below("RENO NV 89502", "HALF YEAR"), 0.54, 0.005);
    EXPECT_NEAR(below("POSTFACH 12", "HANS MAIER"), 0.36, 0.005);
    EXPECT_NEAR(below("80331 MUNICH GERMANY", "HANS MAIER"), 0.54, 0.005);
    report.reset();
    EXPECT_EQ(rptT98, nullptr);
}

TEST_F(T98ReportsTest, TruncatedSSNsAndTheSortLineOfEachOrder)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    report->SetTruncateTIN(true);
    QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("XXX-XX-6789")));
    EXPECT_TRUE(texts.contains(S("98-1234567"))) << "an EIN stays whole";
    EXPECT_FALSE(texts.contains(S("123-45-6789")));
    report.reset();

    const std::pair<const char*, const char*> orders[] = {
        {"IX_NAMECONTROL", "Sorted by Name Control"}, {"IX_TIN", "Sorted by Taxpayer ID"},
        {"IX_APARTMENT", "Sorted by Apartment"},     {"IX_NAME1", "Sorted by Payer Name"},
        {"IX_ZIP", "Sorted by ZIP Code"},             {"IX_ACCOUNT", "Sorted by Account Number"},
        {"IX_BULKTINID", "Sorting Preference"},
    };
    for (const auto& [index, line] : orders) {
        Returns().SetIndexName(S(index));
        report = window->Desc().controlReport->create(Returns(), window->ClientRow());
        EXPECT_TRUE(ctlreport_test::Texts(Record(*report)).contains(S(line))) << index;
        report.reset();
    }
}

// A second run of the same report (the preview's print) counts from zero.
TEST_F(T98ReportsTest, EveryRunTotalsFromZero)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    Record(*report);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("$2234.56")));
    EXPECT_TRUE(texts.contains(S("150.14")));
    EXPECT_TRUE(texts.contains(S("1104691357")));
}

}  // namespace
}  // namespace t98_reports_test
