// The Warning Log: its lines, its count, the closing block written once per
// show, what closing and clearing discard, and its print through the engine.
#include "reports/RPreview.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/report/Sinks.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QDialog>
#include <gtest/gtest.h>

namespace warninglogtest {

// Each case gets a fresh log and prompter. TearDown fails the case if any prompt reached the
// prompter without a scripted answer.
class TfmErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override { log.setWindowTitle(QStringLiteral("1099-MISC ACME Warning Log")); }
    void TearDown() override { EXPECT_TRUE(prompter.unexpected.empty()); }

    QString Status() const { return log.StatusBar1->currentMessage(); }

    // Declared before log, so the prompter is constructed before the log and destroyed after it.
    ui::ScriptedPrompter prompter;
    TfmErrorLog log;
};

TEST_F(TfmErrorLogTest, ShowsItsLinesCountAndClosingBlock)
{
    // A freshly made log keeps the default caption. The fixture's log has the caption set in
    // SetUp, and its closing line repeats it.
    EXPECT_EQ(TfmErrorLog().windowTitle(), QStringLiteral("Warning Log"));
    EXPECT_EQ(log.LogLineCount(), 0);
    log.AddLogLine(QStringLiteral("ID # 1: TIN is missing"));
    log.AddLogLine(QStringLiteral("ID # 4: Name is missing"));
    log.AddLogLine(QStringLiteral("ID # 9: Zip code is missing"));
    EXPECT_EQ(log.LogLineCount(), 3);
    EXPECT_FALSE(log.isVisible()) << "lines gather while hidden";

    log.show();
    // Showing the log beeps once, through the prompter.
    EXPECT_EQ(prompter.beeps.size(), 1u);
    EXPECT_EQ(Status(), QStringLiteral(" TOTAL WARNINGS: 3"));
    // On show, a blank line and "End of" plus the caption follow the warnings, so LogLines holds 5
    // entries for 3 warnings.
    EXPECT_EQ(log.LogLines(), QStringList({"ID # 1: TIN is missing", "ID # 4: Name is missing",
                                           "ID # 9: Zip code is missing", "", "End of 1099-MISC ACME Warning Log"}));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a 1920 × 1080 screen this gives 1600 × 900 at (160, 90): five sixths of each side,
    // centred.
    const int width = screen.width() * 5 / 6;
    const int height = screen.height() * 5 / 6;
    EXPECT_EQ(log.geometry(), QRect((screen.width() - width) / 2, (screen.height() - height) / 2, width, height));
}

TEST_F(TfmErrorLogTest, AQueuedFooterIsWrittenOnce)
{
    log.AddLogLine(QStringLiteral("ID # 2: bad state code"));
    log.AddFooterLine(QStringLiteral("Imported 5 of 6 records"));
    log.AddFooterLine(QStringLiteral("Skipped 1"));
    log.show();
    EXPECT_EQ(Status(), QStringLiteral(" TOTAL WARNINGS: 1"));
    // Queued footer lines are written between two blank lines, before the closing line.
    EXPECT_EQ(log.LogLines(), QStringList({"ID # 2: bad state code", "", "Imported 5 of 6 records", "Skipped 1", "",
                                           "End of 1099-MISC ACME Warning Log"}));

    // Shown again after new warnings: no footer unless it is queued again.
    log.hide();
    log.AddLogLine(QStringLiteral("ID # 3: bad zip"));
    log.show();
    // The count covers every line now in the log: the 6 from the first show plus the new warning
    // make 7.
    EXPECT_EQ(Status(), QStringLiteral(" TOTAL WARNINGS: 7"));
    // Index 6 is the new warning; after it come only the blank line and the closing line, with no
    // footer.
    EXPECT_EQ(log.LogLines().mid(7), QStringList({"", "End of 1099-MISC ACME Warning Log"}));
}

TEST_F(TfmErrorLogTest, ClosingAndClearingDiscardTheLog)
{
    log.AddLogLine(QStringLiteral("ID # 1: TIN is missing"));
    log.AddFooterLine(QStringLiteral("never written"));
    log.show();
    // Esc is sent to the edit control, and it closes the whole log.
    QTest::keyClick(log.REdit, Qt::Key_Escape);
    EXPECT_FALSE(log.isVisible()) << "Esc closes";
    // Closing discards the lines, and also the queued footer, which never appears in the next
    // show.
    EXPECT_EQ(log.LogLineCount(), 0);
    log.show();
    EXPECT_EQ(Status(), QStringLiteral(" TOTAL WARNINGS: 0"));
    EXPECT_EQ(log.LogLines(), QStringList({"", "End of 1099-MISC ACME Warning Log"}));

    log.AddLogLine(QStringLiteral("ID # 5: TIN is missing"));
    log.AddFooterLine(QStringLiteral("never written either"));
    // ClearLog hides the log and drops both its lines and the queued footer, like closing does.
    log.ClearLog();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.LogLineCount(), 0);
    log.show();
    EXPECT_EQ(log.LogLines(), QStringList({"", "End of 1099-MISC ACME Warning Log"}));
}

TEST_F(TfmErrorLogTest, AnEmptyLineCountsAsALine)
{
    // A null string is still stored as a line and counted.
    log.AddLogLine(QString());
    EXPECT_EQ(log.LogLineCount(), 1);
    log.AddLogLine(QStringLiteral("ID # 7: TIN is missing"));
    EXPECT_EQ(log.LogLineCount(), 2);
    EXPECT_EQ(log.LogLines(), QStringList({"", "ID # 7: TIN is missing"}));
}

TEST_F(TfmErrorLogTest, PrintsItsLinesAsOneDocumentTitledWithTheCaption)
{
    log.AddLogLine(QStringLiteral("ID # 1: TIN is missing"));
    log.AddLogLine(QString());
    log.AddLogLine(QStringLiteral("ID # 3: Zip code is missing"));

    report::RecordingSink printed;
    // Printing goes to this recording sink until it is uninstalled below.
    RPreview::InstallPrintSink(&printed);
    ui::ScriptedModalRunner runner;
    // The runner answers the print dialogs in order: the first print is cancelled, the second goes
    // ahead.
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    log.Print1->trigger();
    EXPECT_EQ(printed.Pages(), 0) << "cancelled in the print dialog";
    log.Print1->trigger();
    RPreview::InstallPrintSink(nullptr);
    EXPECT_TRUE(runner.AllRun());

    // The empty middle line places no text but still takes its 0.18 inch, so the third line sits
    // at 0.5 + 2 × 0.18 = 0.86.
    EXPECT_EQ(printed.Listing(),
              QStringLiteral("page 1\n"
                             "text 0.500 0.500 7.500 0.180 left \"Liberation Sans\" 10|\"ID # 1: TIN is missing\"\n"
                             "text 0.500 0.860 7.500 0.180 left \"Liberation Sans\" 10|\"ID # 3: Zip code is missing\"\n"));
    // The report's title is the caption passed in, here the fixture's own.
    EXPECT_EQ(uErrorLog::LogReport(log.windowTitle(), log.LogLines())->title,
              QStringLiteral("1099-MISC ACME Warning Log"));
}

TEST_F(TfmErrorLogTest, ALongLogGoesOnToTheNextPage)
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("ID # %1: TIN is missing").arg(i);
    report::RecordingSink sink;
    report::Generator(*uErrorLog::LogReport(QStringLiteral("Warning Log"), lines)).Run(sink);
    EXPECT_EQ(sink.Pages(), 2);
    // 9.75 inches between the margins hold 54 lines of 0.18 inch.
    const QStringList listing = sink.Listing().split('\n');
    EXPECT_EQ(listing[55], QStringLiteral("page 2"));
    // The last line of page 1 sits at 0.5 + 53 × 0.18 = 10.04.
    EXPECT_EQ(listing[54],
              QStringLiteral("text 0.500 10.040 7.500 0.180 left \"Liberation Sans\" 10|\"ID # 54: TIN is missing\""));
    // Page 2 starts again at the top margin, 0.5.
    EXPECT_EQ(listing[56],
              QStringLiteral("text 0.500 0.500 7.500 0.180 left \"Liberation Sans\" 10|\"ID # 55: TIN is missing\""));
}

}  // namespace warninglogtest
