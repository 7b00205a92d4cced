// A control report limited to a period by the form's own dialog: the window
// keeps its table limited while the report runs, hands the period lines to
// the report, and shows every return again afterwards; a period without
// returns or a cancelled dialog makes no report.
#include "corereports/ControlReportFixture.h"
#include "forms/core/Rmisc.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"

#include <optional>

namespace {

using namespace ctlreport_test;

// What the form's period dialog answers in a test.
std::optional<DateRangeFilter::Choice> gChoice;
// Counts calls of the period dialog. SetUp zeroes it after adding the returns, so each test counts
// only its own menu runs.
int gAsked = 0;

// Stands in for the form's period dialog. It counts the call, checks that the report has exactly
// one date range, and returns whatever gChoice holds; an empty optional acts as a cancelled
// dialog.
std::optional<DateRangeFilter::Choice> AskRange(QWidget*, const entry::ControlReportDesc& desc)
{
    ++gAsked;
    EXPECT_EQ(desc.dateRanges.size(), 1u);
    return gChoice;
}

class ReportPeriodTest : public ControlReportTest {
protected:
    void SetUp() override
    {
        ControlReportTest::SetUp();
        OpenForm(ctlreport_test::CoreForms()[0]);
        report = *CoreControlReport::Misc();
        // One range on W9Date with the caption "For the Period "; the other two parts are left
        // empty.
        report.dateRanges = {{QStringLiteral("W9Date"), {QStringLiteral("For the Period "), {}, {}}}};
        report.askRange = AskRange;
        report.noReturnsInRange = QStringLiteral("There are no records satisfying the specified date range");
        form = window->Desc();
        form.controlReport = &report;
        // The window is rebuilt from a copy of its description, so it now carries the report with
        // the test's range and dialog.
        window.reset(new TEntryWindow(form));
        // The two returns fall either side of 06/01/2014: FIRST in March and SECOND in September,
        // so a period from June on keeps only SECOND.
        Add({{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "FIRST"}, {"W9Date", QDate(2014, 3, 1)}});
        Add({{"TINType", "SSN"}, {"TIN", "222334444"}, {"Name1", "SECOND"}, {"W9Date", QDate(2014, 9, 1)}});
        // The cursor is left on SECOND; each test checks that it is still there after the report.
        Returns().Last();
        gAsked = 0;
    }

    void TearDown() override
    {
        RRegister::PreviewReport = nullptr;
        gChoice.reset();
        ControlReportTest::TearDown();
    }

    void AcceptDialogs()
    {
        // The queued answers follow the order of the run: printer set-up first, then the report's
        // own dialog.
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("fmControlReportDlg"), [](QDialog*) { return int(QDialog::Accepted); });
    }

    QString Current() { return Returns().FieldByName(QStringLiteral("Name1")).AsString(); }

    entry::ControlReportDesc report;
    entry::FormDesc form;
};

TEST_F(ReportPeriodTest, TheReportListsThePeriodOnlyAndTheWindowAllAfterwards)
{
    gChoice = DateRangeFilter::Choice{R"(W9Date >= "06/01/2014")", {QStringLiteral("For the Period On or After 06/01/2014")}};
    AcceptDialogs();
    QStringList names;
    QStringList periods;
    // The preview runs while the report is open, so this loop sees the table still limited to the
    // period.
    RRegister::PreviewReport = [&](report::Report&) {
        periods = rptMISC->Periods;
        for (Returns().First(); !Returns().Eof(); Returns().Next())
            names << Current();
    };
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_EQ(gAsked, 1);
    EXPECT_EQ(names, QStringList({"SECOND"}));
    EXPECT_EQ(periods, QStringList({"For the Period On or After 06/01/2014"}));
    EXPECT_FALSE(Returns().Filtered());
    EXPECT_EQ(Returns().RecordCount(), 2);
    EXPECT_EQ(Current(), QStringLiteral("SECOND"));
}

TEST_F(ReportPeriodTest, APeriodWithoutReturnsOrACancelMakesNoReport)
{
    RRegister::PreviewReport = [](report::Report&) { ADD_FAILURE() << "no report"; };
    // A December start leaves neither return, so the no-returns message is answered with Ok and
    // the run ends there.
    gChoice = DateRangeFilter::Choice{R"(W9Date >= "12/01/2014")", {}};
    prompter.Answer(ui::Ok, QStringLiteral("There are no records satisfying the specified date range"));
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(runner.ran.empty()) << "ends before the printer is chosen";

    // An empty choice acts as a cancel: the dialog is still asked, which makes gAsked 2, but
    // nothing after it runs.
    gChoice.reset();
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_EQ(gAsked, 2);
    EXPECT_TRUE(runner.ran.empty());

    // Cancelled later, in the printer set-up, the period comes off as well.
    gChoice = DateRangeFilter::Choice{R"(W9Date >= "06/01/2014")", {}};
    // Only the printer set-up is queued. Rejecting it ends the run, and AllRun confirms the set-up
    // was reached.
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_FALSE(Returns().Filtered());
    EXPECT_EQ(Returns().RecordCount(), 2);
    EXPECT_EQ(Current(), QStringLiteral("SECOND"));
    // Only the first run's no-returns message was shown; neither cancel adds one.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
