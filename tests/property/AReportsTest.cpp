// The 1099-A control report and register listing rendered to listings: the
// boxes of each borrower in their columns, the address lines closed up, the
// flags, the void return counted but not summed, the masked TINs, the sort
// lines; the register's borrower columns.
#include "property/APrintFixture.h"
#include "platform/rtl/Text.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/RAReg.h"
#include "forms/property/Ra.h"
#include "property/ReportCapture.h"

namespace {

using namespace aprint_test;

using ctlreport_test::MakeReport;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

// Runs the APrintTest returns through a report-capturing wrapper; the previews and titles read in
// the tests below, and the cleared lists between cases, come through it rather than from this
// class.
class AReportsTest : public reportcapture_test::ReportCapture<APrintTest> {
protected:
    // Besides the six: one with an e-mail, a W-9 date and a delivery point,
    // and no second name or street line.
    void SeedReturns(db::Table& returns)
    {
        // The six returns come first, so the seventh is the one the street and city spacing checks
        // look for; "Total borrowers recorded:" reads 7 with it.
        AddSixAs(returns);
        // The name is padded on both sides, yet the listing is searched for a bare "PAT LEE", so
        // the report has to trim it; the apartment joins the street as "77 OAK AVE # 12", and the
        // delivery point shows as "DP 77".
        AppendA(returns, {{"TIN", "222334444"}, {"Name1", "  PAT LEE  "}, {"Street", "77 OAK AVE"},
                          {"Apartment", "12"}, {"City", "URBANA"}, {"Zip", "61801"}, {"DeliveryPoint", "77"},
                          {"Email", "pat.lee@example.org"}, {"W9Date", "02/03/2014"}, {"NameControl", "LEE"},
                          {"CorrectedC", "True"}, {"CorrectedG", "True"}, {"Acquired", "03/04/2014"},
                          {"Balance", "1000"}, {"FairMarket", "900"}});
    }
};

TEST_F(AReportsTest, ControlReportListsEveryBorrower)
{
    SeedReturns(OpenA());
    // The default index is what gives the caption "Sorted by Natural Order".
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    std::unique_ptr<TrptControlReport> report = MakeReport(*window);
    // While the report lives, rptA points at it; it goes back to null once the report is released
    // below.
    EXPECT_EQ(rptA, report.get());
    const QString listing = Record(*report);
    // The golden holds the listing in the form ctlreport_test::SortedListing gives it, not in the
    // order the report emitted it.
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             QStringLiteral("property/ctlreport-a.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text : {"1099-A Control Report (2014)", "Sorted by Natural Order", "TIN 36-1234567",
                             "12 ELM ST # 4B", "06/30/14", "  YES  ", "  NO   ", "SINGLE FAMILY HOME",
                             "LOT 7 BLOCK 3", "VOID", "CORR-G", "CORR-C", "Foreign", "75001 PARIS FRANCE",
                             "DP 77", "ACCT: LN-100", "EMAIL: pat.lee@example.org", "W-9 02/03/14",
                             "Total borrowers recorded:", "7"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The void borrower (99.00) adds nothing; the printed one does.
    const qint64 hash = 987654321LL + 361112222LL + 123456789LL + 555667777LL + 444556666LL + 222334444LL;
    // These are the two summed boxes over every return but the void one; the void's 99.00 would
    // change the cents.
    EXPECT_TRUE(texts.contains(QStringLiteral("$130,087.50"))) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("$102,400.25")));
    // The six TINs add up to 2694782219, more than a 32-bit int holds, so the hash is built as
    // qint64 before it is turned into text.
    EXPECT_TRUE(texts.contains(QString::number(hash)));
    // Without a second name and street line the street follows the name and the city the street.
    const double name = TopOf(listing, QStringLiteral("PAT LEE"));
    ASSERT_GT(name, 0);
    // With no second name or street line nothing is left between them: the street sits one 0.18
    // step under the name and the city two steps (0.36).
    EXPECT_NEAR(TopOf(listing, QStringLiteral("77 OAK AVE # 12")) - name, 0.18, 0.001);
    EXPECT_NEAR(TopOf(listing, QStringLiteral("URBANA IL 61801")) - name, 0.36, 0.001);

    report.reset();
    EXPECT_EQ(rptA, nullptr);
}

TEST_F(AReportsTest, TruncatedTINsAndSortLines)
{
    SeedReturns(OpenA());
    auto report = MakeReport(*window);
    report->SetTruncateTIN(true);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    // Masking keeps only the last four digits of an SSN, so 987-65-4321 shows as XXX-XX-4321,
    // while a hyphenated EIN is left alone.
    EXPECT_TRUE(texts.contains(QStringLiteral("XXX-XX-4321")));
    EXPECT_TRUE(texts.contains(QStringLiteral("36-1112222"))) << "an EIN stays whole";
    report.reset();

    const std::pair<const char*, const char*> orders[] = {
        {"IX_NAME1", "Sorted by Borrower Name"},
        {"IX_ACCOUNT", "Sorted by Account Number"},
        {"IX_ZIP", "Sorted by ZIP Code"},
        {"IX_TIN", "Sorted by Taxpayer ID"},
    };
    // Each index set on the form is expected to change only the sort caption of a newly made
    // report; SCOPED_TRACE names the index in any failure.
    for (const auto& [index, caption] : orders) {
        SCOPED_TRACE(index);
        window->txForm().SetIndexName(QLatin1String(index));
        auto sorted = MakeReport(*window);
        EXPECT_TRUE(ctlreport_test::Texts(Record(*sorted)).contains(QLatin1String(caption)));
    }
}

TEST_F(AReportsTest, RegisterListsTheBorrowers)
{
    SeedReturns(OpenA());
    ui::ScriptedModalRunner runner;
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // The preview answer is queued once for each run, which is why it is queued again before the
    // second menu click.
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("1099-A Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             QStringLiteral("property/register-a.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    // Column headers are padded to their widths, so each text is trimmed before it is compared.
    for (const char* text : {"Borrower's Name", "Taxpayer ID", "Street Address", "Apt.", "Account Number",
                             "Total borrowers recorded:", "Sorted by Natural Order", "LN-100"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    EXPECT_FALSE(texts.contains(QStringLiteral("2nd Notice")));
    // The register report is gone by the time the preview has been captured.
    EXPECT_EQ(rptARegister, nullptr);

    window->txForm().SetIndexName(QStringLiteral("IX_NAME1"));
    AnswerPreview(runner);
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(ctlreport_test::Texts(previews[1]).contains(QStringLiteral("Sorted by Borrower Name")));
}

// The Missing TIN and TIN Matching Error Registers of the 1099-A: its register
// filtered to the borrowers without a usable TIN, or to those that TIN
// matching flagged, one line each, retitled; the whole table afterwards. The
// lender states no combined federal/state code, so there is no CFSP
// Exception Register to ask for.
TEST_F(AReportsTest, ExceptionRegistersListTheirBorrowers)
{
    db::Table& returns = OpenA();
    SeedReturns(returns);
    // The four added returns carry bulk TIN results 2 to 5: 111111111 shows up in both registers,
    // codes 3 and 4 only in the matching one (the void one too), and code 5 in neither.
    AppendA(returns, {{"TIN", "111111111"}, {"Name1", "ONE DIGIT NINE TIMES"}, {"BulkTinResult", "2"},
                      {"City", "PEORIA"}, {"Zip", "61601"}});
    AppendA(returns, {{"TIN", "361234999"}, {"TINType", "EIN"}, {"Name1", "MATCHED NOT"}, {"BulkTinResult", "3"},
                      {"City", "PEORIA"}, {"Zip", "61602"}});
    AppendA(returns, {{"TIN", "361234998"}, {"TINType", "EIN"}, {"Name1", "MATCHED NOT VOID"},
                      {"BulkTinResult", "4"}, {"Void", "True"}});
    AppendA(returns, {{"TIN", "361234997"}, {"TINType", "EIN"}, {"Name1", "SENT TWICE"}, {"BulkTinResult", "5"}});
    // Refreshing lets the form see the appended rows: 7 seeded plus 4 added makes 11.
    window->txForm().Refresh();
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    ASSERT_EQ(window->txForm().RecordCount(), 11);
    // Without a combined federal/state code the form's menu list has no CFSP item at all.
    EXPECT_TRUE(std::none_of(window->Desc().menus.begin(), window->Desc().menus.end(), [](const entry::MenuItem& m) {
        return m.name == QLatin1String("muMainFileCFSPExceptionReport");
    }));

    struct Case {
        const char* menu;
        const char* caption;
        const char* golden;
        QStringList listed;
    };
    const Case cases[] = {
        {"muMainFileMissingTINReport", "Missing TIN Register", "property/register-a-missing-tin.txt",
         {S("JOHN Q PUBLIC"), S("VOIDED BORROWER"), S("ALREADY PRINTED"),
          S("ONE DIGIT NINE TIMES")}},
        {"muMainFileTINErrorReport", "TIN Matching Error Register", "property/register-a-tin-matching.txt",
         {S("ONE DIGIT NINE TIMES"), S("MATCHED NOT"), S("MATCHED NOT VOID")}},
    };
    const QStringList all = {S("JOHN Q PUBLIC"), S("LAKESIDE HOLDINGS LLC"), S("VOIDED BORROWER"),
                             S("ALREADY PRINTED"), S("MARIE DUPONT"), S("FOURTH BORROWER"), S("PAT LEE"),
                             S("ONE DIGIT NINE TIMES"), S("MATCHED NOT"), S("MATCHED NOT VOID"), S("SENT TWICE")};
    ui::ScriptedModalRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        previews.clear();
        titles.clear();
        // The two answers are queued in the order the dialogs open: printer setup first, then the
        // report dialog, which must bear the register's caption, keep TIN truncation disabled and
        // be set to item 0.
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("fmControlReportDlg"), [&c](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(c.caption));
            EXPECT_FALSE(static_cast<TfmControlReportDlg*>(dialog)->cbTruncate_TINs->isEnabled());
            static_cast<TfmControlReportDlg*>(dialog)->SetItemIndex(0);
            return int(QDialog::Accepted);
        });
        window->RunMenu(QLatin1String(c.menu));
        ASSERT_EQ(previews.size(), 1);
        EXPECT_EQ(titles[0], S("1099-A ") + QLatin1String(c.caption));
        EXPECT_EQ(testsupport::CompareWithGolden(previews[0].toUtf8(), QLatin1String(c.golden)), QString());
        const QStringList texts = ctlreport_test::Texts(previews[0]);
        QStringList listed;
        // Only lines that are exactly a borrower name once trimmed are collected, in printed
        // order, so the comparison checks both which borrowers appear and their sequence.
        for (const QString& text : texts)
            if (all.contains(text.trimmed()))
                listed << text.trimmed();
        EXPECT_EQ(listed, c.listed);
        // The count is the text that comes right after its label.
        EXPECT_EQ(texts.at(texts.indexOf(S("Total borrowers recorded:")) + 1), QString::number(c.listed.size()));
        // The register's second lines are left out: no city line shows.
        EXPECT_FALSE(texts.contains(S("PEORIA IL 61601")));
        // Once the register has printed, the filter has to be lifted again and all 11 returns
        // visible.
        EXPECT_FALSE(window->txForm().Filtered());
        EXPECT_EQ(window->txForm().RecordCount(), 11);
    }
    // An entry in unexpected would mean a dialog opened that had no queued answer.
    EXPECT_TRUE(runner.unexpected.empty());
}

}  // namespace
