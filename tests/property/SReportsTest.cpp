// The 1099-S control report and register listing rendered to listings: the
// boxes of each transferor in their columns, the property's description
// below the amounts, the account or escrow number under the address, the
// void return counted but not summed, the order and the filer's TIN at the
// end of the report; the register's transferor columns and its Missing TIN
// variant, after which the table is whole again.
#include "property/SFilingFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/RSReg.h"
#include "forms/property/Rs.h"
#include "property/ReportCapture.h"

#include <QRegularExpression>

namespace sreports_test {
namespace {

using ctlreport_test::LeftOf;
using ctlreport_test::MakeReport;
using ctlreport_test::Record;
using ctlreport_test::Texts;
using ctlreport_test::TopOf;

// Fixture for the 1099-S control report and register tests, run on the filing fixture's window
// through the report-capture layer. Members are built in declaration order, so printers exists
// before scopedPrinters takes its address.
class SReportsTest : public reportcapture_test::ReportCapture<sfiling_test::SFilingTest> {
protected:
    void SetUp() override
    {
        ReportCapture::SetUp();
        // A single printer, named Office, which is also the default.
        printers.printers = {{S("Office")}};
        printers.defaultName = S("Office");
    }

    void TearDown() override
    {
        // The spool's selection is reset before the base fixture tears down.
        spool::ResetSelection();
        ReportCapture::TearDown();
    }

    // Four returns: a full domestic one with box 4 and four description lines; a corrected EIN
    // return with zero gross and a second street; a void one; and a foreign one whose TIN holds a
    // letter and which has a delivery point, email and W-9 date.
    void Seed()
    {
        AddReturn({{"TIN", S("987654321")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 ELM ST")},
                   {"Apartment", S("4B")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"Account", S("ESC-100")}, {"NameControl", S("PUBL")}, {"Closing", QDate(2014, 6, 30)},
                   {"Gross", 250000.5}, {"Tax", 1234.56}, {"Receive", true}, {"Description1", S("LOT 4 BLOCK 7")},
                   {"Description2", S("OAK PARK SUBDIVISION")}, {"Description3", S("COOK COUNTY")},
                   {"Description4", S("PIN 16-07-123")}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("361112222")}, {"Name1", S("LAKESIDE HOLDINGS LLC")},
                   {"Street2", S("SUITE 200")}, {"Street", S("500 LAKE SHORE DR")}, {"City", S("EVANSTON")},
                   {"State", S("IL")}, {"Zip", S("60201")}, {"ZipExt", S("4321")}, {"CorrectedG", true},
                   {"Gross", 0.0}, {"Receive", false}});
        // Counted among the four transferors, but its 99.00 gross and 9.00 tax are not summed in
        // the totals.
        AddReturn({{"TIN", S("555667777")}, {"Name1", S("VOIDED SELLER")}, {"Void", true}, {"Gross", 99.0},
                   {"Tax", 9.0}, {"Closing", QDate(2014, 3, 1)}});
        // The X in this TIN keeps it out of the TIN sum that ControlReportListsEveryTransferor
        // checks.
        AddReturn({{"TIN", S("22233444X")}, {"Name1", S("MARIE DUPONT")}, {"Foreign", true},
                   {"Street", S("8 RUE X")}, {"Street3", S("75001 PARIS FRANCE")}, {"DeliveryPoint", S("77")},
                   {"Email", S("marie@example.org")}, {"W9Date", QDate(2014, 2, 3)}, {"Gross", 1500.0}});
        // The window's table is refreshed so the new rows are seen before any report is built.
        window->txForm().Refresh();
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
};

TEST_F(SReportsTest, ControlReportListsEveryTransferor)
{
    Seed();
    // The default index makes the report read "Sorted by Natural Order".
    window->txForm().SetIndexName(S("IX_DEFAULT"));
    std::unique_ptr<TrptControlReport> report = MakeReport(*window);
    EXPECT_EQ(rptS, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("property/ctlreport-s.txt")),
              QString());

    const QStringList texts = Texts(listing);
    for (const char* text : {"1099-S Control Report (2014)", "12 ELM ST # 4B", "06/30/14", " 250,000.50",
                             " 1,234.56", "[ X ]", "LOT 4 BLOCK 7", "PIN 16-07-123", "Account/Escrow # ", "ESC-100",
                             "VOID", "CORR-G", "Foreign", "75001 PARIS FRANCE", "DP 77", "EMAIL: marie@example.org",
                             "W-9 02/03/14", "Total transferors recorded:", "4", "Sorted by Natural Order",
                             "Filer's TIN 36-1234567"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The void transferor (99.00 and 9.00) adds nothing; the letters of a TIN make it add nothing either.
    EXPECT_TRUE(texts.contains(S("$251,500.50"))) << texts.join('\n').toStdString();
    // The tax total is the first return's 1,234.56 alone, because the void return's 9.00 is left
    // out.
    EXPECT_TRUE(texts.contains(S("$1,234.56")));
    // The TIN total is 987654321 + 361112222 = 1349766543; the voided TIN and the foreign TIN with
    // a letter add nothing.
    EXPECT_TRUE(texts.contains(QString::number(987654321LL + 361112222LL)));
    // A return without a closing date shows none; the header keeps only the title and the client.
    QStringList dates;
    // The anchored MM/DD/YY pattern skips "W-9 02/03/14", so only closing dates are collected: the
    // first return's and the void one's.
    for (const QString& text : texts)
        if (QRegularExpression(S("^\\d\\d/\\d\\d/\\d\\d$")).match(text).hasMatch())
            dates << text;
    EXPECT_EQ(dates, QStringList({"06/30/14", "03/01/14"}));
    EXPECT_EQ(texts.count(S("Sorted by Natural Order")), 1);
    // Tops grow down the page. The sort caption sits 0.36 below the count line and the filer's TIN
    // 0.54 below it, and both come after the last transferor.
    const double count = TopOf(listing, S("Total transferors recorded:"));
    EXPECT_NEAR(TopOf(listing, S("Sorted by Natural Order")) - count, 0.36, 0.001);
    EXPECT_NEAR(TopOf(listing, S("Filer's TIN 36-1234567")) - count, 0.54, 0.001);
    EXPECT_GT(count, TopOf(listing, S("MARIE DUPONT")));
    // The count "4" starts 2.16 past a 0.5 left edge.
    EXPECT_NEAR(LeftOf(listing, S("4")), 0.5 + 2.16, 0.001);
    // The street takes the empty second name line's place, the suite and city follow.
    const double name = TopOf(listing, S("LAKESIDE HOLDINGS LLC"));
    ASSERT_GT(name, 0);
    // With no second name, the street moves up to 0.20 below the name, the suite sits at 0.40 and
    // the city line at 0.60.
    EXPECT_NEAR(TopOf(listing, S("500 LAKE SHORE DR")) - name, 0.20, 0.001);
    EXPECT_NEAR(TopOf(listing, S("EVANSTON IL 60201-4321")) - name, 0.60, 0.001);

    report.reset();
    EXPECT_EQ(rptS, nullptr);
}

TEST_F(SReportsTest, TruncatedTINsAndSortLines)
{
    Seed();
    auto report = MakeReport(*window);
    // Masking keeps the last four digits of an SSN only, so 987654321 prints as XXX-XX-4321.
    report->SetTruncateTIN(true);
    const QStringList texts = Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("XXX-XX-4321")));
    EXPECT_TRUE(texts.contains(S("36-1112222"))) << "an EIN stays whole";
    EXPECT_TRUE(texts.contains(S("Filer's TIN 36-1234567"))) << "the filer's TIN is never masked";
    report.reset();

    // Each index gets a fresh report, whose caption must name that sort.
    for (const auto& [index, caption] : {std::pair{"IX_NAME1", "Sorted by Transferor Name"},
                                         std::pair{"IX_ACCOUNT", "Sorted by Account Number"}}) {
        SCOPED_TRACE(index);
        window->txForm().SetIndexName(QLatin1String(index));
        auto sorted = MakeReport(*window);
        EXPECT_TRUE(Texts(Record(*sorted)).contains(QLatin1String(caption)));
    }
}

TEST_F(SReportsTest, RegisterListsTheTransferors)
{
    Seed();
    ui::ScriptedModalRunner runner;
    window->txForm().SetIndexName(S("IX_DEFAULT"));
    // AnswerPreview scripts the preview dialog's answer; each run appends its listing to previews
    // and its title to titles.
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(S("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], S("1099-S Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             S("property/register-s.txt")),
              QString());
    const QStringList texts = Texts(previews[0]);
    for (const char* text : {"Transferor's Name", "Taxpayer ID", "Street Address", "Apt.", "Account/Escrow No.",
                             "Total transferors recorded:", "Sorted by Natural Order", "ESC-100", "VOID", "(G)",
                             "75001 PARIS FRANCE", "DP 77"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    // In the register, the count "4" stands at 0.5 + 1.89.
    EXPECT_NEAR(LeftOf(previews[0], S("4")), 0.5 + 1.89, 0.001);
    // No register report is left in rptSRegister once the run ends.
    EXPECT_EQ(rptSRegister, nullptr);

    // A second run on the name index must carry the caption of that sort.
    window->txForm().SetIndexName(S("IX_NAME1"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(S("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(Texts(previews[1]).contains(S("Sorted by Transferor Name")));
    // Every dialog shown was one the runner had scripted.
    EXPECT_TRUE(runner.unexpected.empty());
}

// Only the transferors without a usable TIN, one line each, under the
// variant's title; the 1099-S has no CFSP Exception Register.
TEST_F(SReportsTest, MissingTINRegisterListsItsTransferors)
{
    Seed();
    // An all-ones TIN and an empty TIN are added beside the seeded four, giving six rows.
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("ONE DIGIT NINE TIMES")}});
    AddReturn({{"TIN", S("")}, {"Name1", S("NO TIN SELLER")}, {"Name2", S("C/O TRUSTEE")}});
    window->txForm().Refresh();
    window->txForm().SetIndexName(S("IX_DEFAULT"));
    // The window's menu has no CFSP exception entry for this form.
    EXPECT_TRUE(std::none_of(window->Desc().menus.begin(), window->Desc().menus.end(), [](const entry::MenuItem& m) {
        return m.name == QLatin1String("muMainFileCFSPExceptionReport");
    }));
    ui::ScriptedModalRunner runner;
    AnswerPreview(runner);
    window->RunMenu(S("muMainFileMissingTINReport"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], S("1099-S Missing TIN Register"));
    QStringList listed;
    // Only the names of interest are collected, in listing order. The void return and MARIE DUPONT
    // must not appear, while JOHN Q PUBLIC is expected among the three listed.
    for (const QString& text : Texts(previews[0]))
        if (text.endsWith(QLatin1String("SELLER")) || text.contains(QLatin1String("PUBLIC")) ||
            text == QLatin1String("ONE DIGIT NINE TIMES") || text == QLatin1String("MARIE DUPONT"))
            listed << text;
    EXPECT_EQ(listed, QStringList({"JOHN Q PUBLIC", "ONE DIGIT NINE TIMES", "NO TIN SELLER"}));
    // A listed transferor's second name line is not printed.
    EXPECT_FALSE(Texts(previews[0]).contains(S("C/O TRUSTEE")));
    // Once the report is done, the table's filter is off and all six rows show again.
    EXPECT_FALSE(window->txForm().Filtered());
    EXPECT_EQ(window->txForm().RecordCount(), 6);
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace
}  // namespace sreports_test
