// The 1098-C control report rendered to a listing: the donor's block, the
// dates, the vehicle and its odometer, the donee's notes in the typewriter
// face, the marks of boxes 5 and 6, the amounts with their "$", the totals
// of the returns that are not void and the TIN hash; the page header names
// the ranges of dates chosen, and the command keeps the window's table
// limited to them while the report runs.
#include "f1098/T98ReportFixture.h"

#include "forms/f1098/FmT98C.h"
#include "forms/f1098/Rt98c.h"
#include "forms/f1098/uT98CDateRange.h"

#include <QCheckBox>
#include <QDateEdit>

namespace t98c_reports_test {
namespace {

using namespace t98_report_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class T98CReportsTest : public T98ReportTest<TqlT98C> {
protected:
    T98CReportsTest() : T98ReportTest("T00X") {}

    // A car sold at arm's length; a boat given by a foreign donor for goods
    // and services, not to be filed; a void return.
    void SeedReturns()
    {
        Add({{"TIN", S("123456789")}, {"NameControl", S("PUBL")}, {"Name1", S("JOHN Q PUBLIC")},
             {"Street", S("1 MAIN ST")}, {"Apartment", S("4C")}, {"City", S("CHICAGO")}, {"State", S("IL")},
             {"Zip", S("60601")}, {"ZipExt", S("1234")}, {"DeliveryPoint", S("12")}, {"Account", S("HIDDEN")},
             {"Email", S("j@example.com")}, {"W9Date", QDate(2014, 2, 1)}, {"Box1", QDate(2014, 3, 15)},
             {"Box2a", S("45120 ")}, {"Box2b", S("2006")}, {"Box2c", S("HONDA ")}, {"Box2d", S("ACCORD EX")},
             {"Box3", S("1HGCM82633A004352")}, {"Box4a", true}, {"Box4b", QDate(2014, 5, 2)},
             {"Box4c", Cents(240000)}});
        Add({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"NameControl", S("DUPO")},
             {"Name1", S("PIERRE DUPONT")}, {"Name2", S("DUPONT FRERES")}, {"Foreign", true},
             {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box1", QDate(2014, 11, 30)},
             {"Box2b", S("1998")}, {"Box2c", S("BAYLINER")}, {"Box2d", S("CAPRI 1950")}, {"Box3", S("BL-123-XYZ")},
             {"Box5a", true}, {"Box5b", true}, {"Box5c", S("NEW ENGINE AND HULL REPAIR")}, {"Box6a", true},
             {"Box6b", Cents(15025)}, {"Box6c", true}, {"Box6cDesc", S("RETREAT WEEKEND")}, {"Box7", true}});
        Add({{"TIN", S("000000002")}, {"NameControl", S("VOID")}, {"Name1", S("VOIDED")}, {"Void", true},
             {"CorrectedG", true}, {"Box1", QDate(2014, 6, 1)}, {"Box4c", Cents(100000)}});
    }

    void Choose(std::optional<QDate> contributionFrom, std::optional<QDate> contributionTo)
    {
        TfmT98cDateRange& d = *qlT98C->DateRange();
        d.docFromChecked->setChecked(contributionFrom.has_value());
        if (contributionFrom)
            d.docFrom->setDate(*contributionFrom);
        d.docToChecked->setChecked(contributionTo.has_value());
        if (contributionTo)
            d.docTo->setDate(*contributionTo);
        d.dosFromChecked->setChecked(false);
        d.dosToChecked->setChecked(false);
    }

    QString Name() { return Text("Name1"); }
};

TEST_F(T98CReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptT98C, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("f1098/ctlreport-1098c.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1098-C Control Report (2014)", "ACME SUPPLY (ACME01)", "Complete Listing", "Sorted by Natural Order",
          "Cont Date", "Year, Make, Model, Odometer", "Gross Proceeds", "       Donor's Name and Address      ",
          "Sale Date", "Vehicle Identification Number", "Goods/Services", "123-45-6789", "98-1234567",
          "W-9 02/01/14", "1 MAIN ST # 4C", "CHICAGO IL 60601-1234", "DP 12", "03/15/2014", "05/02/2014",
          "2006 HONDA ACCORD EX", "ODOMETER: 45120", "1HGCM82633A004352", "** ARM'S LENGTH TRANSACTION",
          "** DO NOT FILE COPY A OR FURNISH COPY B", "1998 BAYLINER CAPRI 1950", "ODOMETER: ", "BL-123-XYZ",
          "PARIS 75001 FRANCE", "DUPONT FRERES", "5a:", "5b:", "6a:", "6c:", "[X]", "[ ]", "Improvements:",
          "NEW ENGINE AND HULL REPAIR", "Goods/Services:", "RETREAT WEEKEND", "VOID", "CORR-G", "Foreign",
          // Amounts with their "$"; the void return's left out of the totals.
          "$2,400.00", "$150.25", "$1,000.00", "Total donors recorded:", "3", "Hash of Taxpayer ID:",
          "1104691356"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    for (const char* absent : {"TIN 36-1234567", "ACCT: HIDDEN", "EMAIL: j@example.com", "$3,400.00"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;
    // The marks of box 5 and 6 on the two rows of the sixth line.
    const double first = TopOf(listing, S("PUBL"));
    EXPECT_NEAR(TopOf(listing, S("Improvements:")) - first, 0.90, 0.005);
    EXPECT_NEAR(TopOf(listing, S("Goods/Services:")) - first, 1.08, 0.005);
    EXPECT_TRUE(listing.contains(S("\"Liberation Mono\" 9|\"** ARM'S LENGTH TRANSACTION\"")));
    report.reset();
    EXPECT_EQ(rptT98C, nullptr);
}

TEST_F(T98CReportsTest, ThePageHeaderNamesTheRangesChosen)
{
    const struct {
        const char* contribution;
        const char* sale;
        const char* line;
    } cases[] = {
        {"", "", "Complete Listing"},
        {"03/15/2014", "", "Contributions 03/15/2014"},
        {"From 07/01/2014", "", "Contributions From 07/01/2014"},
        {"", "To 12/31/2014", "Sales To 12/31/2014"},
        {"From 07/01/2014", "01/01/2014 - 06/30/2014", "Sales 01/01/2014 - 06/30/2014, Contributions From 07/01/2014"},
    };
    TrptT98C report(Returns(), window->ClientRow());
    for (const auto& c : cases) {
        report.SetContributionRangeText(S(c.contribution));
        report.SetSaleRangeText(S(c.sale));
        QString line;
        report.lbDateRangePrint(line);
        EXPECT_EQ(line, S(c.line)) << c.contribution << " / " << c.sale;
    }
}

TEST_F(T98CReportsTest, TheCommandListsTheRangeOnlyAndTheWindowAllAfterwards)
{
    SeedReturns();
    Returns().Last();
    Choose(QDate(2014, 3, 15), QDate(2014, 3, 15));
    runner.Then(S("fmT98cDateRange"), [](QDialog*) { return int(QDialog::Accepted); });
    runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    runner.Then(S("fmControlReportDlg"), [](QDialog*) { return int(QDialog::Accepted); });
    QStringList texts;
    RRegister::PreviewReport = [&](report::Report& shown) {
        report::Generator generator(shown);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        texts = ctlreport_test::Texts(sink.Listing());
    };
    window->RunMenu(S("muMainFilePrintControl"));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(texts.contains(S("Contributions 03/15/2014")));
    EXPECT_TRUE(texts.contains(S("JOHN Q PUBLIC")));
    EXPECT_FALSE(texts.contains(S("PIERRE DUPONT")));
    EXPECT_TRUE(texts.contains(S("1"))) << "the count is of the returns in the range";
    EXPECT_FALSE(Returns().Filtered());
    EXPECT_EQ(Returns().RecordCount(), 3);
    // The row kept is the one the report started on within the range.
    EXPECT_EQ(Name(), S("JOHN Q PUBLIC"));
    EXPECT_EQ(rptT98C, nullptr);

    // A range without returns makes no report and leaves the table whole, on its row.
    Returns().Last();
    const QString current = Name();
    Choose(QDate(2014, 12, 1), std::nullopt);
    RRegister::PreviewReport = [](report::Report&) { ADD_FAILURE() << "no report"; };
    runner.Then(S("fmT98cDateRange"), [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, S("There are no records satisfying the specified date range"));
    window->RunMenu(S("muMainFilePrintControl"));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_FALSE(Returns().Filtered());
    EXPECT_EQ(Returns().RecordCount(), 3);
    EXPECT_EQ(Name(), current);
}

}  // namespace
}  // namespace t98c_reports_test
