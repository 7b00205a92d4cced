// The W-2G control report and register listing rendered to listings: every
// box of a winner in its column, the address block closed up, the flags, the
// masked and missing TINs, the period lines, the totals of the non-void
// returns; the register's W-2G columns and its Missing TIN variant.
#include "w2g/W2GPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/w2g/RW2G.h"
#include "forms/w2g/RW2GReg.h"
#include "forms/w2g/W2GReports.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/report/Sinks.h"
#include "platform/ui/ModalRunner.h"

namespace {

using namespace w2g_test;
using ctlreport_test::MakeReport;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

// Both W-2G report suites run on this class. SetUp fixes the client's tax year at 2014, which the
// control report prints in its title. It routes every register preview and every main-window
// message into lists that the tests inspect. TearDown nulls both hooks before the base teardown,
// because the lambdas capture this and would otherwise write into a destroyed object.
class W2GReportsTest : public W2GPrintTest {
protected:
    void SetUp() override
    {
        W2GPrintTest::SetUp();
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2014"));
        client.Post();
        // Each preview is rendered at once into a recording sink. Its listing and title are
        // appended together, so previews[i] and titles[i] always describe the same report.
        RRegister::PreviewReport = [this](report::Report& r) {
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            previews << recording.Listing();
            titles << r.title;
        };
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            // A call with both title and text empty records nothing. The Missing TIN test can
            // therefore expect exactly one message.
            if (!title.isEmpty() || !text.isEmpty())
                messages << title + QStringLiteral(": ") + text;
        };
    }

    void TearDown() override
    {
        RRegister::PreviewReport = nullptr;
        QLDMod::ShowMainMessage = nullptr;
        W2GPrintTest::TearDown();
    }

    // Winners that show every rule of the listing: a full return with an
    // apartment; one with no name line 2 and no street line 2; one with the
    // city line alone under its name, no TIN, CORR (G) and void; a foreign
    // CORR (C) entity.
    void SeedReturns(db::Table& returns)
    {
        // These two rows come on top of the four from AddFourW2Gs. The first has an empty street
        // and TIN under TINType N/A, which gives MISSING TIN, and it is both CORR (G) and void, so
        // the listing must pick one flag.
        AddFourW2Gs(returns);
        AppendW2G(returns, {{"Name1", "  CITY ONLY  "}, {"Street", ""}, {"TINType", "N/A"}, {"TIN", ""},
                            {"City", "MOLINE"}, {"Zip", "61265"}, {"CorrectedG", "True"}, {"Void", "True"},
                            {"Box1", "5000"}, {"Box4", "1250"}});
        // This is a foreign winner: the third street line carries the country, there is no state
        // line of its own, the TIN is an EIN and the wager amount is zero.
        AppendW2G(returns, {{"Name1", "HANS MAIER"}, {"Street", "MARIENPLATZ 1"}, {"Foreign", "True"},
                            {"Street3", "80331 MUNICH GERMANY"}, {"CorrectedC", "True"}, {"TINType", "EIN"},
                            {"TIN", "981234567"}, {"NameControl", "MAIE"}, {"Box1", "2000"}, {"Box3Type", "1"},
                            {"Box3Amount", "0"}, {"Box13", "IA"}, {"Box14", "2000"}});
    }

    QStringList previews;
    QStringList titles;
    QStringList messages;
};

TEST_F(W2GReportsTest, ControlReportListsEveryBoxOfEachWinner)
{
    SeedReturns(OpenW2G());
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    std::unique_ptr<TrptControlReport> report = MakeReport(*window);
    // While it lives, MakeReport's report is the one held in the global rptW2G. Destroying it
    // clears that global, as the end of this test checks.
    EXPECT_EQ(rptW2G, report.get());
    const QString listing = Record(*report);
    // CompareWithGolden returns an empty string when the sorted listing matches the stored file.
    // Otherwise it returns a description of the difference.
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             QStringLiteral("w2g/ctlreport-w2g.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    EXPECT_TRUE(texts.contains(QStringLiteral("W-2G Control Report (2014)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Complete Listing")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sorted by Natural Order")));
    // The city line stands right under a name that has nothing else.
    const double name = TopOf(listing, QStringLiteral("CITY ONLY"));
    ASSERT_GT(name, 0);
    // A gap of 0.18 between two tops is a single line step, so the city line follows the name with
    // no blank line in between.
    EXPECT_NEAR(TopOf(listing, QStringLiteral("MOLINE IL 61265")) - name, 0.18, 0.001);
    EXPECT_NEAR(TopOf(listing, QStringLiteral("500 LAKE SHORE DR")) - TopOf(listing, QStringLiteral("ATTN TREASURER")),
                0.18, 0.001);
    EXPECT_NEAR(TopOf(listing, QStringLiteral("12 ELM ST #4B")) - TopOf(listing, QStringLiteral("JOHN Q PUBLIC")), 0.18,
                0.001)
        << "no name line 2: the street moves up";
    EXPECT_TRUE(texts.contains(QStringLiteral("MISSING TIN")));
    EXPECT_TRUE(texts.contains(QStringLiteral("[ VOID ]"))) << "void wins over CORR (G)";
    EXPECT_TRUE(texts.contains(QStringLiteral("12 ELM ST #4B")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Slots 1,200.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Horses ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("IL / IL-4455-01")));
    EXPECT_TRUE(texts.contains(QStringLiteral("IA")));
    // The void winner adds nothing: 1500 + 25000.50 + 99 (void) ... the printed one counts.
    EXPECT_TRUE(texts.contains(QStringLiteral("$28,577.50"))) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("$6,625.13")));
    // The hash line is the sum of the four printed TINs. The void winner has no TIN, so it adds
    // nothing.
    EXPECT_TRUE(texts.contains(QString::number(987654321LL + 361112222LL + 123456789LL + 981234567LL)));

    report.reset();
    EXPECT_EQ(rptW2G, nullptr);
}

TEST_F(W2GReportsTest, PeriodLinesAndTruncatedTINs)
{
    SeedReturns(OpenW2G());
    auto report = MakeReport(*window);
    auto* w2g = static_cast<TrptW2G*>(report.get());
    // A period text replaces the "Complete Listing" line, as the next check shows.
    w2g->SetDateRangeText(QStringLiteral("For the Period 01/01/2014 - 06/30/2014 : Slots"));
    w2g->SetSpecificWinnerText(QStringLiteral("Winner: JOHN Q PUBLIC"));
    // Truncation masks an SSN down to its last four digits but leaves an EIN whole.
    w2g->SetTruncateTIN(true);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(QStringLiteral("For the Period 01/01/2014 - 06/30/2014 : Slots")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Complete Listing")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Winner: JOHN Q PUBLIC")));
    EXPECT_TRUE(texts.contains(QStringLiteral("XXX-XX-4321")));
    EXPECT_TRUE(texts.contains(QStringLiteral("36-1112222"))) << "an EIN stays whole";
}

TEST_F(W2GReportsTest, SortLinesOfTheWinnersOrders)
{
    db::Table& returns = OpenW2G();
    // This adds one default return, so that the report has a row under each sort caption.
    AppendW2G(returns, {});
    const std::pair<const char*, const char*> orders[] = {
        {"IX_NAME1", "Sorted by Winner Name"},
        {"IX_TRX", "Sorted by Transaction Number"},
        {"IX_DATEWON", "Sorted by Date Won"},
        {"IX_TIN", "Sorted by Taxpayer ID"},
    };
    for (const auto& [index, caption] : orders) {
        SCOPED_TRACE(index);
        // The index set on the returns table decides which sort caption the control report prints.
        returns.SetIndexName(QLatin1String(index));
        auto report = MakeReport(*window);
        EXPECT_TRUE(ctlreport_test::Texts(Record(*report)).contains(QLatin1String(caption)));
    }
}

// This class adds a scripted modal runner. AnswerDialogs queues two answers in order: accept the
// printer setup, then check the control report dialog's title and choose its first item.
class W2GRegisterTest : public W2GReportsTest {
protected:
    void AnswerDialogs(const char* caption)
    {
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("fmControlReportDlg"), [caption](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(caption));
            static_cast<TfmControlReportDlg*>(dialog)->SetItemIndex(0);
            return int(QDialog::Accepted);
        });
    }

    ui::ScriptedModalRunner runner;
};

TEST_F(W2GRegisterTest, RegisterListsTheWinners)
{
    SeedReturns(OpenW2G());
    window->txForm().SetIndexName(QStringLiteral("IX_DEFAULT"));
    AnswerDialogs("Register Listing");
    // The menu handler raises the two scripted dialogs and then previews once through the
    // recording hook.
    window->muMainFileRegisterListingClick(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    // AllRun confirms that every queued dialog answer was used.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles[0], QStringLiteral("W-2G Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             QStringLiteral("w2g/register-w2g.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    for (const char* text : {"Winner's Name", "Transaction", "Apt.", "Total winners recorded:", "TRX-0001",
                             "06/30/2014", "Sorted by Natural Order"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    // After previewing, the register's global pointer is cleared and the returns table is left
    // unfiltered.
    EXPECT_EQ(rptW2GRegister, nullptr);
    EXPECT_FALSE(window->txForm().Filtered());
}

// The Missing TIN Register of a client whose winners all have good TINs is
// empty and says so.
TEST_F(W2GRegisterTest, MissingTINRegisterOfGoodTINsIsEmpty)
{
    db::Table& returns = OpenW2G();
    // The single return has a filled TIN, so the Missing TIN register has no rows. It still
    // previews once and then shows the "no records" message.
    AppendW2G(returns, {{"TIN", "123456780"}});
    AnswerDialogs("Missing TIN Register");
    window->muMainFileMissingTINReportClick();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("W-2G Missing TIN Register"));
    EXPECT_EQ(messages, QStringList({QStringLiteral("W-2G Missing TIN Register: There are no records to report")}));
}

}  // namespace
