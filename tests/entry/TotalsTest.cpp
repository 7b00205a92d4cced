// Totals of a returns table: the sums of the money boxes, the count and the
// hash of the TINs, the 1096 mode, and the window's command showing them
// through a row in memory.
#include "entry/TotalsFixture.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QLabel>

namespace totals_test {
namespace {

// Parse's result is dereferenced unchecked, so only well-formed amounts belong here.
Currency Dollars(const char* text) { return *Currency::Parse(QLatin1String(text)); }

TEST(ReturnsTotalsTIN, ReadsAWholeNumberOrNothing)
{
    // Blanks before the digits are skipped ("  4567" gives 4567) and leading zeros dropped; an
    // empty or all-blank field, any other character, or a run of 19 digits gives 0.
    const struct {
        const char* tin;
        qint64 value;
    } cases[] = {
        {"123456789", 123456789}, {"000012345", 12345}, {"", 0},         {"         ", 0},
        {"12345678A", 0},         {"12-345678", 0},     {"  4567", 4567}, {"1234567890123456789", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReturnsTotals::TINValue(QByteArrayView(c.tin)), c.value) << c.tin;
}

TEST(ReturnsTotalsPlace, SummaryStaysAHundredPixelsInsideTheScreen)
{
    // On this 1024 by 768 screen a place is kept only when x runs from 1 to 923 and y from 1 to
    // 667, at least 101 pixels short of the far edges; any other place, 0 and negatives included,
    // becomes (1, 1).
    const QSize screen(1024, 768);
    const struct {
        QPoint place, expected;
    } cases[] = {
        {{200, 150}, {200, 150}}, {{0, 150}, {1, 1}},     {{200, 0}, {1, 1}},   {{-5, 150}, {1, 1}},
        {{923, 150}, {923, 150}}, {{924, 150}, {1, 1}},   {{200, 667}, {200, 667}}, {{200, 668}, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReturnsTotals::SummaryPlace(c.place, screen), c.expected) << c.place.x() << "," << c.place.y();
}

TEST(ReturnsTotalsColumns, EveryMoneyBoxIsSummed)
{
    entry::FormDesc d = SmallMiscDesc();
    // A Label entry added to the Rents box must not be summed, and neither is the TIN box's Text
    // entry; summed keeps box order.
    d.boxes[1].entries.push_back({QStringLiteral("edShown"), QStringLiteral("Name2"), entry::Kind::Label});
    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(d);
    EXPECT_EQ(columns.summed,
              QStringList({"Rents", "Royalties", "Federal", "Box15a", "State1Income"}));
    EXPECT_EQ(columns.reported, QStringList({"Rents", "Royalties"}));
    EXPECT_EQ(columns.federal, QStringLiteral("Federal"));
}

using TotalsTest = ReturnsTest;

// Traced: Rents 100 - 1.50 + 2.25 = 100.75, reported 100.75 + 0.01 = 100.76, and the hash adds
// 12345 and 100000000, while the blank and "ABC" TINs add 0 and the void row adds to nothing.
TEST_F(TotalsTest, SumsTheBoxesCountsAndHashesTheReturnsThatAreNotVoid)
{
    AddReturn({{"TIN", "000012345"}, {"Rents", "100.00"}, {"Box15a", "50.00"}, {"State1Income", "30.00"},
               {"Federal", "20.00"}});
    AddReturn({{"TIN", "100000000"}, {"Royalties", "0.01"}, {"Rents", "-1.50"}});
    AddReturn({{"TIN", ""}, {"Rents", "2.25"}});                      // counted, adds nothing to the hash
    AddReturn({{"TIN", "ABC"}, {"Federal", "0.10"}, {"Summary", false}});  // Summary plays no part here
    AddReturn({{"TIN", "999999999"}, {"Rents", "1000.00"}, {"Void", true}});

    int steps = 0;
    const auto columns = ReturnsTotals::ColumnsOf(desc);
    // The callback is called once per row, the void one included, as the count of five shows.
    const auto r = ReturnsTotals::Compute(*returns, columns, false, [&steps](qint64) { return ++steps > 0; });

    EXPECT_EQ(steps, 5);  // the void row too
    EXPECT_EQ(r.returnCount, 4);
    EXPECT_EQ(r.tinHash, 100012345);
    ASSERT_EQ(r.totals.size(), 5u);
    EXPECT_EQ(r.totals[0], Dollars("100.75"));  // Rents
    EXPECT_EQ(r.totals[1], Dollars("0.01"));    // Royalties
    EXPECT_EQ(r.totals[2], Dollars("20.10"));   // Federal
    EXPECT_EQ(r.totals[3], Dollars("50"));      // Box15a
    EXPECT_EQ(r.totals[4], Dollars("30"));      // State1Income
    EXPECT_EQ(r.totalReported, Dollars("100.76"));
    EXPECT_EQ(r.federalWithheld, Dollars("20.10"));
}

// Among the reported columns only Rents holds a value, so Box15a and State1Income, though summed,
// leave totalReported at the Rents amount.
TEST_F(TotalsTest, TheFormsExampleReportsRentsAndWithholdsTheFederalBox)
{
    AddReturn({{"Rents", "100.00"}, {"Box15a", "50.00"}, {"State1Income", "30.00"}, {"Federal", "20.00"}});
    const auto r = ReturnsTotals::Compute(*returns, ReturnsTotals::ColumnsOf(desc), false);
    EXPECT_EQ(r.totalReported, Dollars("100"));
    EXPECT_EQ(r.federalWithheld, Dollars("20"));
}

// The TINs are powers of two, so the hash tells which rows counted: with the 1096 flag only 1 and
// 8 (hash 9, 90 reported), without it 1, 2 and 8 (hash 11, 110); the void row 4 is in neither.
TEST_F(TotalsTest, For1096OnlyTheReturnsMarkedForItCount)
{
    AddReturn({{"TIN", "000000001"}, {"Rents", "10.00"}});
    AddReturn({{"TIN", "000000002"}, {"Rents", "20.00"}, {"Summary", false}});
    AddReturn({{"TIN", "000000004"}, {"Rents", "40.00"}, {"Void", true}});
    AddReturn({{"TIN", "000000008"}, {"Rents", "80.00"}});

    const auto columns = ReturnsTotals::ColumnsOf(desc);
    const auto summary = ReturnsTotals::Compute(*returns, columns, true);
    EXPECT_EQ(summary.returnCount, 2);
    EXPECT_EQ(summary.tinHash, 9);
    EXPECT_EQ(summary.totalReported, Dollars("90"));
    const auto all = ReturnsTotals::Compute(*returns, columns, false);
    EXPECT_EQ(all.returnCount, 3);
    EXPECT_EQ(all.tinHash, 11);
    EXPECT_EQ(all.totalReported, Dollars("110"));
}

TEST_F(TotalsTest, AnEmptyTableGivesZeros)
{
    const auto r = ReturnsTotals::Compute(*returns, ReturnsTotals::ColumnsOf(desc), false);
    EXPECT_EQ(r.returnCount, 0);
    EXPECT_EQ(r.tinHash, 0);
    for (Currency total : r.totals)
        EXPECT_TRUE(total.IsZero());
}

TEST_F(TotalsTest, TheScratchRowHoldsTheTotalsAndNeverReachesTheFile)
{
    AddReturn({{"Rents", "12.34"}, {"Federal", "5.00"}});
    // With the file read-only, building the scratch row must need no write to the returns table.
    returns->SetReadOnly(true);  // a locked file
    const auto columns = ReturnsTotals::ColumnsOf(desc);
    const auto r = ReturnsTotals::Compute(*returns, columns, false);
    QString memoryName;
    {
        // The scratch row lives only in this scope; once it ends, the table in memory checked
        // below is gone.
        ReturnsTotals::ScratchRow scratch(*returns, columns, r);
        memoryName = scratch.Table().TableName();
        // The row is left in insert state, never posted, with each summed column holding its total
        // and a column with no values holding zero.
        EXPECT_EQ(scratch.Table().State(), db::dsInsert);
        EXPECT_EQ(scratch.Table().FieldByName(QStringLiteral("Rents")).AsCurrency(), Dollars("12.34"));
        EXPECT_EQ(scratch.Table().FieldByName(QStringLiteral("Federal")).AsCurrency(), Dollars("5"));
        EXPECT_TRUE(scratch.Table().FieldByName(QStringLiteral("Royalties")).AsCurrency().IsZero());
    }
    // The name was captured inside the scope because the table no longer exists here; the file
    // still has its single row and is still read-only.
    EXPECT_FALSE(db::Database::Memory().TableExists(memoryName));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"T00AACME01\"")), 1);
    EXPECT_TRUE(returns->ReadOnly());
}

// The window's command, on a window built from the small description.
class TotalsWindowTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // The window is built from this fixture's desc and then bound through source to the
        // returns table, the data set each test expects back after a command.
        window = std::make_unique<TEntryWindow>(desc);
        window->SetClientId(kClient);
        source.SetDataSet(returns.get());
        window->SetFormDataSource(&source);
    }
    void TearDown() override
    {
        window.reset();
        ReturnsTest::TearDown();
    }

    ui::DataSource source;
    std::unique_ptr<TEntryWindow> window;
};

// Notes what the bound controls show when the summary box comes up.
class ShowingPrompter : public ui::ScriptedPrompter {
public:
    // The source is held by reference, so the prompter must not outlive the fixture's source.
    explicit ShowingPrompter(ui::DataSource& source) : source_(source) {}
    int Show(const ui::Prompt& prompt) override
    {
        // Reads Rents from whatever data set the source is bound to at the moment a prompt comes
        // up, skipping a missing or inactive one.
        if (db::Table* table = source_.DataSet(); table && table->Active())
            rentsShown << table->FieldByName(QStringLiteral("Rents")).AsString();
        return ScriptedPrompter::Show(prompt);
    }
    QStringList rentsShown;

private:
    ui::DataSource& source_;
};

// Rows one and two count and the void row does not: 2 forms, hash 12345 + 5 = 12350, Rents 100.50;
// both prompts see "100.5" although the cursor sits on the 7.00 void row, so the source is on the
// totals row while prompts are up.
TEST_F(TotalsWindowTest, ShowsTheTotalsThroughARowInMemoryAndLeavesTheTableAsItWas)
{
    AddReturn({{"TIN", "000012345"}, {"Rents", "100.00"}, {"Federal", "20.00"}});
    AddReturn({{"TIN", "000000005"}, {"Rents", "0.50"}});
    AddReturn({{"TIN", "999999999"}, {"Rents", "7.00"}, {"Void", true}});
    returns->Last();
    // The void row is current before the command and must be current again after it.
    const db::Bookmark last = returns->GetBookmark();

    ShowingPrompter shown(source);
    // The prompts are answered in order: Ok to the totals, then No to the screen print.
    shown.Answer(ui::Ok, QStringLiteral("Total forms tallied = 2\r\rHash of TIN: 12350\r\rReview totals"))
        .Answer(ui::No, QStringLiteral("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();

    EXPECT_TRUE(shown.AllAnswered());
    EXPECT_EQ(shown.rentsShown, QStringList({"100.5", "100.5"}));
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_EQ(window->TotalAmountReported, Dollars("100.50"));
    EXPECT_EQ(window->FederalWithheldTotal, Dollars("20"));
    EXPECT_FALSE(window->TotalsBusy);
    // Afterwards the source is back on returns, in browse state, on the same row, with no row
    // added to the file.
    EXPECT_EQ(window->FormDataSet(), returns.get());
    EXPECT_EQ(returns->State(), db::dsBrowse);
    EXPECT_EQ(returns->GetBookmark(), last);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"T00AACME01\"")), 3);
}

// With SummaryTotalsBusy set the command counts only rows marked Summary and shows no prompt: one
// return, 10 reported, 1 withheld.
TEST_F(TotalsWindowTest, ForThe1096RunsSilentlyAndClearsTheSummaryFlag)
{
    AddReturn({{"Rents", "10.00"}, {"Federal", "1.00"}});
    AddReturn({{"Rents", "20.00"}, {"Summary", false}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Dollars("10"));
    EXPECT_EQ(window->FederalWithheldTotal, Dollars("1"));
    EXPECT_FALSE(window->SummaryTotalsBusy);
    EXPECT_FALSE(window->TotalsBusy);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TotalsWindowTest, TheSummaryFlagIsClearedWhenTheRunFails)
{
    // Box 1 now names a column the table lacks; the command is expected to throw yet still lower
    // both flags and put the source back on returns.
    desc.boxes[1].entries[0].column = QStringLiteral("NoSuchBox");
    window->SummaryTotalsBusy = true;
    EXPECT_THROW(window->muMainFileTotalsClick(), std::exception);
    EXPECT_FALSE(window->SummaryTotalsBusy);
    EXPECT_FALSE(window->TotalsBusy);
    EXPECT_EQ(window->FormDataSet(), returns.get());
}

TEST_F(TotalsWindowTest, AScreenPrintShowsTheCountOnTheRecordLabel)
{
    AddReturn({{"Rents", "1.00"}});
    // The label is parented to the window, so it goes when the window is reset.
    window->lbRecNo = new QLabel(window.get());
    prompter.Answer(ui::Ok).Answer(ui::Yes);
    ui::ScriptedModalRunner runner;
    QString labelWhenPrinted;
    // The scripted step reads the record label while the print dialog is up, then closes that
    // dialog with Rejected.
    runner.Then({}, [&](QDialog*) {
        labelWhenPrinted = window->lbRecNo->text();
        return int(QDialog::Rejected);
    });
    window->muMainFileTotalsClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(labelWhenPrinted, QStringLiteral("Total Records = 1"));
}

}  // namespace
}  // namespace totals_test
