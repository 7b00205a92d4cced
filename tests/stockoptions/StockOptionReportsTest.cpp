// The 3921's and 3922's control reports and register listings rendered to
// listings: the employees with their marks, the option's dates and prices,
// the shares of the returns that are not void totalled, the count of every
// return and the TIN hash; the Missing TIN register of the 3921.
#include "stockoptions/StockOptionPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/stockoptions/R3921.h"
#include "forms/stockoptions/R3921Reg.h"
#include "forms/stockoptions/StockOptionReports.h"
#include "framework/reports/R1099Register.h"
#include "platform/report/Sinks.h"

namespace stockreports_test {
namespace {

using namespace stockprint_test;
using ctlreport_test::Record;
using ctlreport_test::Texts;
using ctlreport_test::TopOf;

class StockOptionReportsTest : public StockOptionPrintTest {
protected:
    QString ControlReport()
    {
        window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
        std::unique_ptr<TrptControlReport> report = ctlreport_test::MakeReport(*window);
        return Record(*report);
    }

    QString Register(bool missingTIN)
    {
        std::unique_ptr<TrptRegister> report =
            window->Desc().registers->create(window->txForm(), window->ClientRow());
        if (missingTIN)
            static_cast<Trpt1099Register&>(*report).SetMissingTINRegister(true);
        report::Generator generator(report->Report);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        report.reset();
        EXPECT_FALSE(window->Desc().registers->running());
        EXPECT_FALSE(window->txForm().Filtered());
        return sink.Listing();
    }
};

TEST_F(StockOptionReportsTest, ControlReport3921TotalsTheSharesOfReturnsThatAreNotVoid)
{
    db::Table& returns = Open3921();
    AddFive3921s(returns);
    Append(returns, "T00N", {{"TIN", "222334444"}, {"Name1", "VOID WITH SHARES"}, {"SharesTransferred", "1234.5"},
                             {"Void", "True"}});
    const QString listing = ControlReport();
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             QStringLiteral("stockoptions/report-3921.txt")),
              QString());
    const QStringList texts = Texts(listing);
    for (const char* text : {"3921 Control Report (2014)", "Sorted by Natural Order", "03/15/12", "06/30/14", "$12.50",
                             "$48.25", "100.000", "1,500.250", "1,234.500", "$0.00", "  ACME HOLDINGS INC", "VOID",
                             "CORR-G", "Foreign", "75001 PARIS FRANCE", "ACCT: ISO-100", "Total employees recorded:",
                             "6"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // 100 + 1500.25 + 0 (printed, not void) + 10.5; the two void returns count nowhere.
    EXPECT_TRUE(texts.contains(QStringLiteral("1,610.750")));
    EXPECT_FALSE(texts.contains(QStringLiteral("12/30/99"))) << "no exercise date prints nothing";
}

TEST_F(StockOptionReportsTest, ControlReport3922LeavesZeroPricesOutWhereItSays)
{
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    window->txForm().SetIndexName(QStringLiteral("IX_NAME1"));
    std::unique_ptr<TrptControlReport> report = ctlreport_test::MakeReport(*window);
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             QStringLiteral("stockoptions/report-3922.txt")),
              QString());
    const QStringList texts = Texts(listing);
    for (const char* text : {"Sorted by Employee Name", "$20.00", "$25.00", "$17.00", "$18.75", "09/15/14", "250.000",
                             "3.500", "$10.00", "$0.00", "253.500"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The corrected return's zero price and box 8 print nothing; its zero FMVE prints $0.00.
    EXPECT_EQ(texts.count(QStringLiteral("$0.00")), 1);
    EXPECT_NEAR(TopOf(listing, QStringLiteral("$25.00")) - TopOf(listing, QStringLiteral("$20.00")), 0.2, 0.001)
        << "the exercise line under the grant line";
}

TEST_F(StockOptionReportsTest, RegisterListingsOfTheEmployees)
{
    db::Table& returns = Open3921();
    AddFive3921s(returns);
    Append(returns, "T00N", {{"TIN", ""}, {"Name1", "NO TIN EMPLOYEE"}});
    returns.SetIndexName(QStringLiteral("IX_NAME1"));
    const QString listing = Register(false);
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QStringLiteral("stockoptions/register-3921.txt")),
              QString());
    const QStringList texts = Texts(listing);
    for (const char* text : {"3921 Register Listing (2014)", "Sorted by Employee Name", "Total payers recorded:",
                             "JOHN Q PUBLIC", "NO TIN EMPLOYEE"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.trimmed() == QLatin1String("Employee's Name"); }));

    const QStringList missing = Texts(Register(true));
    EXPECT_TRUE(missing.contains(QStringLiteral("3921 Missing TIN Register (2014)")));
    EXPECT_TRUE(missing.contains(QStringLiteral("NO TIN EMPLOYEE")));
    // 987654321 is one of the made-up TINs the register lists too.
    EXPECT_TRUE(missing.contains(QStringLiteral("JOHN Q PUBLIC")));
    EXPECT_FALSE(missing.contains(QStringLiteral("LAKESIDE TRUST")));
}

}  // namespace
}  // namespace stockreports_test
