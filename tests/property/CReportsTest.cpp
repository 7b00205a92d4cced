// The 1099-C control report and register listing rendered to listings: the
// boxes of each debtor in their columns, the description and box 5 below,
// the address lines closed up, the flags, the void return counted but not
// summed, the interest total only when there is interest; the register's
// debtor columns and its exception variants.
#include "property/CPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/RCREG.h"
#include "forms/property/Rc.h"
#include "property/ReportCapture.h"

namespace creports_test {

using namespace cprint_test;
using ctlreport_test::MakeReport;
using ctlreport_test::Record;
using ctlreport_test::LeftOf;
using ctlreport_test::TopOf;

class CReportsTest : public reportcapture_test::ReportCapture<CPrintTest> {
protected:
    // Besides the six: one with an e-mail, a W-9 date and a delivery point,
    // and no second name or street line.
    void SeedReturns(db::Table& returns)
    {
        AddSixCs(returns);
        AppendC(returns, {{"TIN", "222334444"}, {"Name1", "  PAT LEE  "}, {"Street", "77 OAK AVE"},
                          {"Apartment", "12"}, {"City", "URBANA"}, {"Zip", "61801"}, {"DeliveryPoint", "77"},
                          {"Email", "pat.lee@example.org"}, {"W9Date", "02/03/2014"}, {"NameControl", "LEE"},
                          {"CorrectedC", "True"}, {"CorrectedG", "True"}, {"Canceled", "03/04/2014"},
                          {"Amount", "1000"}, {"Interest", "100"}, {"FairMarket", "900"}, {"ECode", "H"}});
    }
};

TEST_F(CReportsTest, ControlReportListsEveryDebtor)
{
    SeedReturns(OpenC());
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    std::unique_ptr<TrptControlReport> report = MakeReport(*window);
    EXPECT_EQ(rptC, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             QStringLiteral("property/ctlreport-c.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text : {"1099-C Control Report (2014)", "FIRST PRAIRIE BANK (ACME01)", "TIN 36-1234567",
                             "Sorted by Natural Order", "12 ELM ST # 4B", "06/30/2014", "CREDIT CARD BALANCE",
                             "ACCOUNT CLOSED", "SETTLED IN PART",
                             "The debtor was personally liable for repayment of the debt", "VOID", "CORR-G",
                             "CORR-C", "(Foreign)", "75001 PARIS FRANCE", "DP 77", "ACCT: CC-100",
                             "EMAIL: pat.lee@example.org", "W-9 02/03/2014", "Total debtors recorded:", "7",
                             "Hash of Taxpayer ID:"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The void debtor (99.00) adds nothing; the printed one does.
    const qint64 hash = 987654321LL + 361112222LL + 123456789LL + 555667777LL + 444556666LL + 222334444LL;
    for (const char* total : {"$17,587.50", "$1,350.25", "$104,400.25"})
        EXPECT_TRUE(texts.contains(QLatin1String(total))) << total;
    EXPECT_TRUE(texts.contains(QString::number(hash)));
    // The amounts end at their columns' edges; box 6 centred under its title.
    const double amount = TopOf(listing, QStringLiteral("$17,587.50"));
    const double interest = TopOf(listing, QStringLiteral("$1,350.25"));
    EXPECT_NEAR(interest - amount, 0.18, 0.001) << "the interest total on the second line of the summary";
    EXPECT_NEAR(TopOf(listing, QStringLiteral("$104,400.25")), amount, 0.001);
    EXPECT_NEAR(LeftOf(listing, QStringLiteral("Total debtors recorded:")), 0.5 + 0.6, 0.001);
    EXPECT_NEAR(LeftOf(listing, QStringLiteral("7")), 0.5 + 2.06, 0.001);
    // Without a second name and street line the street follows the name and the city the street.
    const double name = TopOf(listing, QStringLiteral("PAT LEE"));
    ASSERT_GT(name, 0);
    EXPECT_NEAR(TopOf(listing, QStringLiteral("77 OAK AVE # 12")) - name, 0.18, 0.001);
    EXPECT_NEAR(TopOf(listing, QStringLiteral("URBANA IL 61801")) - name, 0.36, 0.001);

    report.reset();
    EXPECT_EQ(rptC, nullptr);
}

// Without interest on any return its total stays blank; the others print as
// zero money amounts.
TEST_F(CReportsTest, InterestTotalOnlyWhenThereIsInterest)
{
    db::Table& returns = OpenC();
    AppendC(returns, {{"Name1", "NO INTEREST"}, {"Canceled", "05/05/2014"}});
    AppendC(returns, {{"Name1", "VOID WITH INTEREST"}, {"Interest", "5"}, {"Void", "True"}});
    auto report = MakeReport(*window);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_EQ(texts.count(QStringLiteral("$0.00")), 2) << texts.join('\n').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("$5.00")));
}

TEST_F(CReportsTest, TruncatedTINsAndSortLines)
{
    SeedReturns(OpenC());
    auto report = MakeReport(*window);
    report->SetTruncateTIN(true);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(QStringLiteral("XXX-XX-4321")));
    EXPECT_TRUE(texts.contains(QStringLiteral("36-1112222"))) << "an EIN stays whole";
    EXPECT_TRUE(texts.contains(QStringLiteral("TIN 36-1234567"))) << "the client's own TIN is never masked";
    report.reset();

    const std::pair<const char*, const char*> orders[] = {
        {"IX_NAME1", "Sorted by Debtor Name"},
        {"IX_ACCOUNT", "Sorted by Account Number"},
        {"IX_ZIP", "Sorted by ZIP Code"},
        {"IX_TIN", "Sorted by Taxpayer ID"},
    };
    for (const auto& [index, caption] : orders) {
        SCOPED_TRACE(index);
        window->txForm().SetIndexName(QLatin1String(index));
        auto sorted = MakeReport(*window);
        EXPECT_TRUE(ctlreport_test::Texts(Record(*sorted)).contains(QLatin1String(caption)));
    }
}

// The Control Report command previews the report of the window's returns.
TEST_F(CReportsTest, ControlReportCommandPreviewsTheReport)
{
    SeedReturns(OpenC());
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-C Control Report"));
    EXPECT_EQ(rptC, nullptr);
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(CReportsTest, RegisterListsTheDebtors)
{
    SeedReturns(OpenC());
    ui::ScriptedModalRunner runner;
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-C Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             QStringLiteral("property/register-c.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    for (const char* text : {"Debtor's Name", "Taxpayer ID", "Street Address", "Apt.", "Account Number",
                             "Total debtors recorded:", "Sorted by Natural Order", "CC-100"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    EXPECT_NEAR(LeftOf(previews[0], QStringLiteral("7")), 0.5 + 1.91, 0.001);
    EXPECT_EQ(rptCRegister, nullptr);

    window->txForm().SetIndexName(QStringLiteral("IX_NAME1"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(ctlreport_test::Texts(previews[1]).contains(QStringLiteral("Sorted by Debtor Name")));
    EXPECT_TRUE(runner.unexpected.empty());
}

// The Missing TIN Register of the 1099-C: its register filtered to the
// debtors without a usable TIN, one line each, retitled; the whole table
// afterwards. The 1099-C has no CFSP Exception Register.
TEST_F(CReportsTest, MissingTINRegisterListsItsDebtors)
{
    db::Table& returns = OpenC();
    SeedReturns(returns);
    AppendC(returns, {{"TIN", "111111111"}, {"Name1", "ONE DIGIT NINE TIMES"}, {"City", "PEORIA"}, {"Zip", "61601"}});
    window->txForm().Refresh();
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    EXPECT_TRUE(std::none_of(window->Desc().menus.begin(), window->Desc().menus.end(), [](const entry::MenuItem& m) {
        return m.name == QLatin1String("muMainFileCFSPExceptionReport");
    }));
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->RunMenu(QStringLiteral("muMainFileMissingTINReport"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-C Missing TIN Register"));
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].toUtf8(), QStringLiteral("property/register-c-missing-tin.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    QStringList listed;
    for (const QString& text : texts)
        if (text.endsWith(QLatin1String("DEBTOR")) || text.contains(QLatin1String("PUBLIC")) ||
            text == QLatin1String("ALREADY PRINTED") || text == QLatin1String("ONE DIGIT NINE TIMES") ||
            text == QLatin1String("MARIE DUPONT"))
            listed << text;
    EXPECT_EQ(listed, QStringList({"JOHN Q PUBLIC", "VOIDED DEBTOR", "ALREADY PRINTED", "ONE DIGIT NINE TIMES"}));
    EXPECT_FALSE(window->txForm().Filtered());
    EXPECT_EQ(window->txForm().RecordCount(), 8);
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace creports_test
