// The W-3 totals over the W-2 table: what counts, the sums the W-3 prints,
// the one state and its id, and the Totals command of the window in both of
// its modes (shown in a scratch row, or left for the W-3 page).
#include "wage/W2Fixture.h"

#include "forms/wage/W3Totals.h"

#include "shell/Main.h"

#include <QProgressBar>
#include <gtest/gtest.h>

namespace w3_totals_test {
namespace {

using namespace w2_test;

// With no rows every total keeps its empty value: no count, zero wages, no state name and an empty
// state list.
TEST_F(W2Test, AnEmptyTableTotalsNothing)
{
    OpenW2();
    // With false as the second argument a W-2 whose Summary is false still counts, as the next
    // test shows.
    const W3Totals t = W3::Compute(Rows(), false);
    EXPECT_EQ(t.Count, 0);
    EXPECT_EQ(t.Wages, Currency());
    EXPECT_EQ(t.State, QString());
    EXPECT_TRUE(t.States.isEmpty());
}

TEST_F(W2Test, TheW3SumsTheW2sThatCount)
{
    OpenW2();
    // This W-2 fills nearly every box, so each sum below can be traced to it; its second state is
    // its first written in lower case.
    AddW2({{"TIN", QStringLiteral("000000010")}, {"Wages", 1000}, {"Federal", 100}, {"SSWages", 1000}, {"SSTax", 62},
           {"MDWages", 1000}, {"MDTax", 14.5}, {"SSTips", 5}, {"AllTips", 6}, {"DepCare", 7}, {"Nonqual", 8},
           {"NonqualNot457", 9}, {"B12Code1", QStringLiteral("D")}, {"B12Amt1", 1000}, {"B12Code2", QStringLiteral("DD")},
           {"B12Amt2", 5000}, {"B14Line1", QStringLiteral("UI/HC/WF 120.50")}, {"B14Line2", QStringLiteral("DI -30.00")},
           {"B14Line3", QStringLiteral("401K 500.00")}, {"State1", QStringLiteral("NY")}, {"State1Wages", 1000},
           {"State1Tax", 50}, {"Local1Wages", 900}, {"Local1Tax", 9}, {"State2", QStringLiteral("ny")},
           {"State2Wages", 1}, {"State2Tax", 2}, {"Local2Wages", 3}, {"Local2Tax", 4}});
    AddW2({{"TIN", QStringLiteral("000000020")}, {"Wages", 500}, {"B12Code1", QStringLiteral("AA")}, {"B12Amt1", 50},
           {"State1", QStringLiteral("NY")}, {"Summary", false}});
    // A void W-2 adds nothing, not even its state, so its large wages would show at once if it
    // were counted.
    AddW2({{"TIN", QStringLiteral("000000030")}, {"Wages", 99999}, {"Void", true}, {"State1", QStringLiteral("NJ")}});

    // The lambda gives Compute an id for a state name; the tests see it in StateId only when a
    // single state is met.
    const W3Totals all = W3::Compute(Rows(), false, [](const QString& s) { return W3::ClientStateId(kClient, s); });
    EXPECT_EQ(all.Count, 2);
    // 30 is 10 + 20, the TINs of the two counted W-2s; the void one's 30 is left out.
    EXPECT_EQ(all.TinHash, 30);
    EXPECT_EQ(all.Wages, D("1500"));
    EXPECT_EQ(all.Federal, D("100"));
    EXPECT_EQ(all.SSWages, D("1000"));
    EXPECT_EQ(all.SSTax, D("62"));
    EXPECT_EQ(all.MDTax, D("14.50"));
    EXPECT_EQ(all.SSTips, D("5"));
    EXPECT_EQ(all.AllTips, D("6"));
    EXPECT_EQ(all.DepCare, D("7"));
    // 17 is Nonqual 8 plus NonqualNot457 9, summed into one total.
    EXPECT_EQ(all.NonqualPlans, D("17"));
    // 1050 is code D's 1000 plus code AA's 50; code DD's 5000 is not counted as a deferral.
    EXPECT_EQ(all.Deferrals, D("1050"));
    // Box 12 slots sum by position whatever the code: slot one holds D 1000 and AA 50, slot two DD
    // 5000.
    EXPECT_EQ(all.Box12Slots[0], D("1050"));
    EXPECT_EQ(all.Box12Slots[1], D("5000"));
    EXPECT_EQ(all.Box14Lines[0], D("120.50"));
    // The amount is read from the text of a box 14 line, and the minus of "DI -30.00" is dropped,
    // so that line adds 30.
    EXPECT_EQ(all.Box14Lines[1], D("30"));
    EXPECT_EQ(all.Box14Lines[2], D("500"));
    // The second W-2's box 1 went to its one state's box 16 as it was entered.
    EXPECT_EQ(all.StateWages, D("1501"));
    // 52 is 50 + 2 from both states of the first W-2; the locals give 900 + 3 = 903 and 9 + 4 =
    // 13.
    EXPECT_EQ(all.StateTax, D("52"));
    EXPECT_EQ(all.LocalWages, D("903"));
    EXPECT_EQ(all.LocalTax, D("13"));
    // "NY" and "ny" are one state; the void W-2's "NJ" is not met.
    EXPECT_EQ(all.States, QStringList{QStringLiteral("NY")});
    EXPECT_EQ(all.State, QStringLiteral("NY"));
    // NY-123 comes from the lookup passed in, for the one state met.
    EXPECT_EQ(all.StateId, QStringLiteral("NY-123"));

    // With true the W-2 whose Summary is false drops out, leaving the first: wages 1000 and its
    // code D deferral 1000.
    const W3Totals marked = W3::Compute(Rows(), true);
    EXPECT_EQ(marked.Count, 1);
    EXPECT_EQ(marked.Wages, D("1000"));
    EXPECT_EQ(marked.Deferrals, D("1000"));
}

TEST_F(W2Test, SeveralStatesGiveXAndNoId)
{
    OpenW2();
    AddW2({{"State1", QStringLiteral("NY")}});
    AddW2({{"State1", QStringLiteral("NJ")}, {"TIN", QStringLiteral("2")}});
    const W3Totals t = W3::Compute(Rows(), false, [](const QString& s) { return W3::ClientStateId(kClient, s); });
    // Two different states give X in place of a name, and no id is looked up for it.
    EXPECT_EQ(t.State, QStringLiteral("X"));
    EXPECT_EQ(t.StateId, QString());
    EXPECT_EQ(t.States.size(), 2);
}

TEST_F(W2Test, TotalsShowTheW3InAScratchRowAndKeepTheTableAsItWas)
{
    OpenW2();
    AddW2({{"TIN", QStringLiteral("000000007")}, {"Wages", 1000}, {"B12Code1", QStringLiteral("D")}, {"B12Amt1", 10},
           {"B14Line1", QStringLiteral("SDI 12.34")}});
    AddW2({{"TIN", QStringLiteral("000000008")}, {"Wages", 500}, {"B12Code1", QStringLiteral("DD")}, {"B12Amt1", 20}});
    QString box14;
    Currency box12a;
    QString state1 = QStringLiteral("unread");
    // The count message is acknowledged and the offer of a screen print is declined.
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 2")).Answer(ui::No, QStringLiteral("screen print"));
    // What the boxes show while the count is on screen.
    ui::Prompter* scripted = &ui::CurrentPrompter();
    // Peek passes every prompt on to the scripted prompter, but at the first Show it first reads
    // the boxes of the data set the window shows then; clearing look keeps later prompts from
    // reading again.
    struct Peek : ui::Prompter {
        ui::Prompter* inner;
        std::function<void()> look;
        int Show(const ui::Prompt& p) override
        {
            if (look) {
                look();
                look = nullptr;
            }
            return inner->Show(p);
        }
        std::optional<QString> Input(const ui::Prompt& p) override { return inner->Input(p); }
        void Beep(ui::BeepKind k) override { inner->Beep(k); }
    } peek;
    peek.inner = scripted;
    peek.look = [&] {
        db::Table* shown = w2->DataSource->DataSet();
        box14 = shown->FieldByName(QStringLiteral("B14Line1")).AsString();
        box12a = shown->FieldByName(QStringLiteral("B12Amt1")).AsCurrency();
        state1 = shown->FieldByName(QStringLiteral("State1")).AsString();
    };
    // Installed only around the click, so the scripted prompter is back before the checks run.
    ui::InstallPrompter(&peek);
    w2->muMainFileTotalsClick();
    ui::InstallPrompter(scripted);
    EXPECT_TRUE(prompter.AllAnswered());
    // Box 14 shows the summed line as money text; box 12 slot a shows 10 + 20 from both W-2s,
    // while Deferrals counts only code D's 10.
    EXPECT_EQ(box14, QStringLiteral("$12.34"));
    EXPECT_EQ(box12a, D("30"));
    EXPECT_EQ(state1, QString());
    EXPECT_EQ(w2->W3().Count, 2);
    EXPECT_EQ(w2->W3().Deferrals, D("10"));
    EXPECT_EQ(w2->W3().SickPayRecap, QString());
    // After the click the window shows the W-2 table again, and its two rows are still there.
    EXPECT_EQ(w2->DataSource->DataSet(), &Rows());
    EXPECT_EQ(Rows().RecordCount(), 2);
}

TEST_F(W2Test, TheW3PageAsksForTheSickPayRecapOfAPayer)
{
    // The client flag makes the W-3 page ask the recap question; without it, as a later test
    // shows, nothing is asked.
    SetClientFlag("W3ThirdPartySickPayPayer", true);
    OpenW2();
    AddW2({{"Wages", 1000}});
    AddW2({{"Wages", 2000}, {"Summary", false}, {"TIN", QStringLiteral("2")}});
    prompter.Answer(ui::Yes, QStringLiteral("Are you filing third-party sick pay recap Forms W-2?"));
    // In W-3 page mode no count is shown, the W-2 whose Summary is false is left out, and the mode
    // is off again after the click.
    w2->SetW3SummaryMode(true);
    w2->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_FALSE(w2->W3SummaryMode());
    EXPECT_EQ(w2->W3().Count, 1);
    EXPECT_EQ(w2->W3().Wages, D("1000"));
    // Answering Yes puts the recap caption into the totals.
    EXPECT_EQ(w2->W3().SickPayRecap, QStringLiteral("THIRD-PARTY SICK PAY RECAP"));
}

// The recap question opens where the count of the totals does: beside the
// control number's box.
TEST_F(W2Test, TheRecapQuestionStandsBesideBoxD)
{
    SetClientFlag("W3ThirdPartySickPayPayer", true);
    OpenW2();
    AddW2({{"Wages", 1000}});
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 1")).Answer(ui::No, QStringLiteral("screen print"));
    w2->muMainFileTotalsClick();
    ASSERT_TRUE(prompter.AllAnswered());
    const QPoint counted = prompter.shown.front().position;
    QWidget* boxD = w2->Control(QStringLiteral("pnControl"));
    ASSERT_NE(boxD, nullptr);
    // The count prompt opens five pixels right of the top-left corner of pnControl, in screen
    // coordinates.
    EXPECT_EQ(counted, boxD->mapToGlobal(QPoint(5, 0)));

    // Cleared so that only the prompts of the W-3 page click are counted below.
    prompter.shown.clear();
    prompter.Answer(ui::No, QStringLiteral("Are you filing third-party sick pay recap Forms W-2?"));
    w2->SetW3SummaryMode(true);
    w2->muMainFileTotalsClick();
    ASSERT_TRUE(prompter.AllAnswered());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().position, counted);
    // Answering No leaves the recap caption empty.
    EXPECT_EQ(w2->W3().SickPayRecap, QString());
}

TEST_F(W2Test, TheRecapIsNotAskedInteractivelyNorOfOtherClients)
{
    OpenW2();
    AddW2({{"Wages", 1000}});
    w2->SetW3SummaryMode(true);
    w2->muMainFileTotalsClick();
    // Without the client flag the W-3 page mode shows no prompt at all.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(w2->W3().SickPayRecap, QString());
}

TEST_F(W2Test, ALockedFileShowsItsTotalsAndStaysLocked)
{
    OpenW2();
    AddW2({{"Wages", 1000}});
    // Of 27 lock characters only the last is set; the assertion below checks that the reopened
    // table is read-only, or the test would prove nothing.
    QString locks(27, QLatin1Char('0'));
    locks[26] = QLatin1Char('1');
    SetClient({{"LockedForms", locks}});
    Rows().Close();
    Rows().Open();
    ASSERT_TRUE(Rows().ReadOnly());
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 1")).Answer(ui::No);
    w2->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(w2->W3().Wages, D("1000"));
    // Totals are read and shown without unlocking the table or adding a row.
    EXPECT_TRUE(Rows().ReadOnly());
    EXPECT_EQ(Rows().RecordCount(), 1);
}

TEST_F(W2Test, TheMeterStandsAtTheFullCountWhileTheTotalsAreShown)
{
    OpenW2();
    for (const char* tin : {"000000011", "000000012", "000000013"})
        AddW2({{"TIN", QLatin1String(tin)}, {"Wages", 100}});
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 3")).Answer(ui::No, QStringLiteral("screen print"));
    ui::Prompter* scripted = &ui::CurrentPrompter();
    // This Peek records the main window's meter at each prompt, skipping it when there is no main
    // window or no meter.
    struct Peek : ui::Prompter {
        ui::Prompter* inner;
        std::vector<std::pair<int, int>> meter;  // value and maximum at each question
        int Show(const ui::Prompt& p) override
        {
            if (QProgressBar* bar = qlMain ? qlMain->Meter() : nullptr)
                meter.emplace_back(bar->value(), bar->maximum());
            return inner->Show(p);
        }
        std::optional<QString> Input(const ui::Prompt& p) override { return inner->Input(p); }
        void Beep(ui::BeepKind k) override { inner->Beep(k); }
    } peek;
    peek.inner = scripted;
    ui::InstallPrompter(&peek);
    w2->muMainFileTotalsClick();
    ui::InstallPrompter(scripted);
    EXPECT_TRUE(prompter.AllAnswered());
    ASSERT_FALSE(peek.meter.empty());
    // At the first question the meter stands at 3 of 3, the full count of W-2s.
    EXPECT_EQ(peek.meter.front(), std::make_pair(3, 3));
}

}  // namespace
}  // namespace w3_totals_test
