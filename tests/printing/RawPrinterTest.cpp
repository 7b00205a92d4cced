// The raw printer job of the dot-matrix path: the cursor and form-feed rules,
// the amount rules, and what reaches the printer when a job starts, ends or
// is aborted. Jobs go to files through the "FILE:" printer name.
#include "common/TestSupport.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "printing/VexaPrt.h"
#include "foundation/MainSettings.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Both sections of the mask are eleven characters wide, so a positive and a negative amount fill
// the same field; the zero cases below expect zero as seven blanks followed by 0.00.
const QString kRawAmountMask = QStringLiteral("00000000.00;(0000000.00)");

class RawPrinterTest : public ::testing::Test {
protected:
    QString JobPath() const { return dir_.filePath(QStringLiteral("job.prn")); }
    QString PrinterName() const { return QStringLiteral("FILE:") + JobPath(); }
    QByteArray JobBytes() const { return testsupport::ReadFile(JobPath()); }

    // The zero-amount cases set this global per case; clearing it here keeps a corrected-return
    // state from reaching later tests.
    void TearDown() override { Main::CurrentReturnCorrectedG = false; }

    QTemporaryDir dir_;
};

TEST_F(RawPrinterTest, CursorAndFormFeedRulesGiveTheExpectedStream)
{
    // The stream below relies on these defaults: a 66-line form, one form a page, zeros printed
    // and no margin.
    TGenericPrinter p(PrinterName());
    EXPECT_EQ(p.LinesPerForm, 66);
    EXPECT_EQ(p.FormsPerPage, 1);
    EXPECT_FALSE(p.SuppressZero);
    EXPECT_EQ(p.LeftMargin, 0);

    p.StartJob(QStringLiteral("Cursor"));
    // Columns count from 1: the cursor starts at 1, four blanks bring it to column 5, and the two
    // letters leave it at 7.
    p.PrintAt(5, QStringLiteral("AB"));
    EXPECT_EQ(p.Column, 7);
    // Column 3 lies left of the cursor at 7, so C prints at the cursor and leaves it at 8;
    // TabTo(12) and Send then leave it at 13, so text sent raw moves Column too.
    p.PrintAt(3, QStringLiteral("C"));
    p.TabTo(12);
    p.Send("D");
    EXPECT_EQ(p.Column, 13);
    p.PrintLineAt(20, QStringLiteral("E"));
    EXPECT_EQ(p.Column, 1);
    p.PrintAmountNonZeroLineAt(1, kRawAmountMask, Currency::FromCents(123450));
    p.SuppressZero = true;
    p.PrintAmountNonZeroAt(5, kRawAmountMask, Currency());
    p.PrintAmountAt(5, kRawAmountMask, Currency::FromCents(-1250), false);
    p.NewLine();
    p.LeftMargin = 5;
    p.PrintLineAt(10, QStringLiteral("F"));
    p.LeftMargin = 0;
    // Four lines have ended so far (E, the 1234.50 line, NewLine and F), and the zero and negative
    // skips add none.
    p.SkipLines(0);
    p.SkipLines(-2);
    EXPECT_EQ(p.Line, 4);
    p.SkipLines(6);
    EXPECT_EQ(p.Line, 10);
    p.NextForm();
    EXPECT_EQ(p.Line, 0);
    p.NextForm();
    EXPECT_EQ(p.Line, 0);
    // The text is four characters, so the cursor ends at 5; Ñ goes out as a single Windows-1252
    // byte.
    p.PrintAt(1, QStringLiteral("PE\u00d1A"));
    EXPECT_EQ(p.Column, 5);
    EXPECT_TRUE(p.EndJob());

    // The whole stream, with its margins, amounts and feeds, is checked against the stored golden
    // file, and a non-empty difference is printed with the failure.
    const QString difference = testsupport::CompareWithGolden(JobBytes(), QStringLiteral("printing/raw-cursor.prn"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST_F(RawPrinterTest, CursorRulesByCase)
{
    struct Case {
        const char* name;
        std::function<void(TGenericPrinter&)> act;
        QByteArray expected;
    };
    // Every line end the printer sends is a carriage return and line feed pair, so a count of
    // lines fed is a count of these pairs.
    const QByteArray crlf("\r\n");
    const std::vector<Case> cases = {
        {"left of the cursor prints at the cursor",
         [](TGenericPrinter& p) {
             // ABCD at column 4 follows three blanks and leaves the cursor at 8, so X, asked for
             // at 2, lands right after D.
             p.PrintAt(4, QStringLiteral("ABCD"));
             p.PrintAt(2, QStringLiteral("X"));
         },
         "   ABCDX"},
        {"left margin 5 puts column 10 in printed column 5",
         [](TGenericPrinter& p) {
             // The printed column is the target minus the margin: column 10 with margin 5 lands at
             // printed column 5, after four blanks.
             p.LeftMargin = 5;
             p.PrintAt(10, QStringLiteral("X"));
         },
         "    X"},
        {"a target inside the margin prints at the cursor",
         [](TGenericPrinter& p) {
             p.LeftMargin = 5;
             p.PrintAt(3, QStringLiteral("X"));
         },
         "X"},
        {"next form right after the start feeds a whole page",
         [](TGenericPrinter& p) { p.NextForm(); }, crlf.repeated(66)},
        {"next form at line 10 feeds 56 lines",
         [](TGenericPrinter& p) {
             // The ten lines skipped plus the 56 that NextForm feeds make the 66 of one page.
             p.SkipLines(10);
             p.NextForm();
         },
         crlf.repeated(66)},
        {"next form on a page of two 33-line forms",
         [](TGenericPrinter& p) {
             p.LinesPerForm = 33;
             p.FormsPerPage = 2;
             p.SkipLines(40);
             p.NextForm();
         },
         crlf.repeated(66)},
        {"zero and negative line skips send nothing",
         [](TGenericPrinter& p) {
             p.SkipLines(0);
             p.SkipLines(-3);
         },
         ""},
        {"line feed is a new line",
         [](TGenericPrinter& p) {
             p.PrintAt(3, QStringLiteral("A"));
             // LineFeed ends the line and puts the cursor back at column 1, so B at column 2
             // follows a single blank.
             p.LineFeed();
             p.PrintAt(2, QStringLiteral("B"));
         },
         "  A\r\n B"},
        {"text goes out in Windows-1252",
         [](TGenericPrinter& p) { p.PrintAt(1, QStringLiteral("\u20ac\u00e9")); }, "\x80\xe9"},
    };
    // The inner block ends each printer before its file is read, and each case's job replaces the
    // previous case's bytes in job.prn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TGenericPrinter p(PrinterName());
            p.StartJob(QStringLiteral("Case"));
            c.act(p);
            p.EndJob();
        }
        EXPECT_EQ(JobBytes(), c.expected);
    }
}

TEST_F(RawPrinterTest, LineCountWrapsAtThePageLength)
{
    TGenericPrinter p(PrinterName());
    p.LinesPerForm = 33;
    p.FormsPerPage = 2;
    // The page length is lines a form times forms a page: 33 × 2 = 66.
    EXPECT_EQ(p.PageLines(), 66);
    p.StartJob(QStringLiteral("Lines"));
    p.SkipLines(65);
    EXPECT_EQ(p.Line, 65);
    p.NewLine();
    EXPECT_EQ(p.Line, 0);
    p.PrintAt(9, QStringLiteral("X"));
    // Starting a job while the cursor stands at column 10 resets both the column and the line.
    p.StartJob(QStringLiteral("Again"));
    EXPECT_EQ(p.Column, 1);
    EXPECT_EQ(p.Line, 0);
}

TEST_F(RawPrinterTest, ZeroAmountsByTheSuppressionAndCorrectionRules)
{
    struct Case {
        const char* name;
        bool suppressZero;
        bool correctedG;
        bool nonZeroVariant;
        bool force;
        QByteArray expected;
    };
    // The two operations differ: the non-zero variant drops a zero only while zeros are suppressed
    // and the return is not a corrected one, while the plain operation skips an unforced zero even
    // with suppression off and prints a forced one even with it on.
    const std::vector<Case> cases = {
        {"shown while zeros are not suppressed", false, false, true, false, "       0.00"},
        {"left out while zeros are suppressed", true, false, true, false, ""},
        {"shown on a CORR (G) return", true, true, true, false, "       0.00"},
        {"the plain operation skips a zero", false, false, false, false, ""},
        {"the plain operation prints a forced zero", true, false, false, true, "       0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main::CurrentReturnCorrectedG = c.correctedG;
        {
            TGenericPrinter p(PrinterName());
            p.SuppressZero = c.suppressZero;
            p.StartJob(QStringLiteral("Zero"));
            if (c.nonZeroVariant)
                p.PrintAmountNonZeroAt(1, kRawAmountMask, Currency());
            else
                p.PrintAmountAt(1, kRawAmountMask, Currency(), c.force);
            p.EndJob();
        }
        EXPECT_EQ(JobBytes(), c.expected);
    }
}

TEST_F(RawPrinterTest, AbortedJobLeavesNothingAndFreeingDropsAnOpenJob)
{
    {
        TGenericPrinter p(PrinterName());
        p.StartJob(QStringLiteral("Aborted"));
        p.PrintLineAt(1, QStringLiteral("NOT PRINTED"));
        // After an abort, no job file is left at the path.
        p.AbortJob();
    }
    EXPECT_FALSE(QFile::exists(JobPath()));
    {
        TGenericPrinter p(PrinterName());
        p.StartJob(QStringLiteral("Left open"));
        // This job is neither ended nor aborted: destroying the printer drops it, and again no
        // file exists.
        p.PrintLineAt(1, QStringLiteral("NOT PRINTED"));
    }
    EXPECT_FALSE(QFile::exists(JobPath()));
}

TEST_F(RawPrinterTest, PrinterOrJobThatCannotBeOpenedIsReported)
{
    struct Case {
        const char* name;
        QString printer;
        bool failsOnStart;
        QString suffix;
    };
    // The first three cases fail when the printer is opened; a file in a folder that does not
    // exist only fails when the job starts, and the message suffix tells the two stages apart.
    const std::vector<Case> cases = {
        {"no printer name", QString(), false, QStringLiteral(" (Opening Printer).")},
        {"a file printer without a path", QStringLiteral("FILE:"), false, QStringLiteral(" (Opening Printer).")},
        {"no such printer", QStringLiteral("Quillant No Such Printer"), false, QStringLiteral(" (Opening Printer).")},
        {"a file in a missing folder", QStringLiteral("FILE:") + dir_.filePath(QStringLiteral("missing/job.prn")),
         true, QStringLiteral(" (Starting Job).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok);
        EXPECT_THROW(
            {
                TGenericPrinter p(c.printer);
                p.StartJob(QStringLiteral("Job"));
            },
            rtl::EAbort);
        // Each failure shows exactly one error prompt, whose text starts with an error prefix and
        // ends with the stage that failed, and then throws EAbort.
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
        EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("(Error "))) << prompter.shown[0].text.toStdString();
        EXPECT_TRUE(prompter.shown[0].text.endsWith(c.suffix)) << prompter.shown[0].text.toStdString();
    }
}

}  // namespace
