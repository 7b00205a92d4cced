// The Tools menu of an entry window on a client's 1099-MISC returns: when its
// items are offered, the nine indicator commands with and without a range,
// Print Window, Kill This File, and the electronic-filing precheck.
#include "common/ChildProcess.h"
#include "common/ScreenshotPrompter.h"
#include "entry/IndicatorFixture.h"
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DataSource.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>

namespace indicator_test {

namespace {

// Runs the Tools menu commands of a TEntryWindow opened on a two-box MISC description over five
// returns whose indicator flags differ. The range dialog and the prompts are answered by script.
// Each indicator command is checked over the whole file, over a Zip range and on one Zip. Further
// tests cover which Tools items are offered in each state, how the bulk tools wait on another
// connection's or another process's record lock with Retry or Cancel, Kill This File, and the
// electronic-filing precheck's counts and messages. Column gives "Counter:value" strings, and
// Marked gives the Counters whose flag is set.
entry::FormDesc SmallMiscDesc()
{
    entry::FormDesc d;
    d.row = 0;
    d.className = QStringLiteral("TqlMISC");
    d.designCaption = QStringLiteral("1099 MISC");
    d.formName = QStringLiteral("1099-MISC");
    d.typeOfReturn = QStringLiteral("A");
    d.passwordColumn = QStringLiteral("PasswordA");
    d.clientSize = QSize(748, 487);
    d.boxes = {
        {QStringLiteral("pnTIN"), QStringLiteral("RECIPIENT'S identification number"), QRect(8, 100, 170, 40),
         {{QStringLiteral("edTIN"), QStringLiteral("TIN"), entry::Kind::Text}}},
        {QStringLiteral("pnZip"), QStringLiteral("ZIP"), QRect(8, 150, 170, 40),
         {{QStringLiteral("edZip"), QStringLiteral("Zip"), entry::Kind::Text}}},
    };
    return d;
}

class IndicatorCommandsTest : public IndicatorTest {
protected:
    void SetUp() override
    {
        // In Zip order the returns are Counters 1 to 5. Counters 1 and 4 are printed with 1096 and
        // Efile set, 2 is CORR(C), 3 is void and CORR(G), and 5 has no flag. The reset statement
        // in the first test restores exactly this.
        IndicatorTest::SetUp();
        // Counters 1 to 5.
        AddReturn({{"Zip", QStringLiteral("09999")}, {"Printed", true}, {"Summary", true}, {"Mag", true}});
        AddReturn({{"Zip", QStringLiteral("10000")}, {"CorrectedC", true}});
        AddReturn({{"Zip", QStringLiteral("15000")}, {"Void", true}, {"CorrectedG", true}});
        AddReturn({{"Zip", QStringLiteral("19999")}, {"Printed", true}, {"Summary", true}, {"Mag", true}});
        AddReturn({{"Zip", QStringLiteral("20000")}});
        OpenWindow();
    }
    void TearDown() override
    {
        // The window goes first, then the data source it points at, then the table that the source
        // wraps.
        window.reset();
        source.reset();
        table.reset();
        IndicatorTest::TearDown();
    }

    void OpenWindow()
    {
        window = std::make_unique<TEntryWindow>(desc);
        // The engine hands its own returns table to the base; until then the test does.
        if (!window->FormDataSet()) {
            // The table and source are held by the fixture, so they outlive every use the window
            // makes of them.
            table = std::make_unique<db::Table>(dm->ABSCYearDataBase, kTable, QStringLiteral("IX_ZIP"));
            table->Open();
            source = std::make_unique<ui::DataSource>(table.get());
            window->SetFormDataSource(source.get());
        }
        // The range dialog proposes the first column of the table's order.
        Returns().SetIndexName(QStringLiteral("IX_ZIP"));
        // The SQL builders need a client id: with an empty one they give nothing, as
        // BuildersFollowTheConfirmedRangeAndTheClient shows.
        window->SetClientId(kClient);
        window->FormName = desc.formName;
        window->setWindowTitle(QStringLiteral("1099-MISC"));
    }
    db::Table& Returns() { return *window->FormDataSet(); }

    // Locks or unlocks 1099-MISC for the client the way the lock button
    // does, and reopens the returns table, which takes the lock as it opens.
    void SetFormLocked(bool locked)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("LockedForms")).SetAsString(locked ? QStringLiteral("1") : QStringLiteral("0"));
        dm->Client.Post();
        Returns().Close();
        Returns().Open();
        // The reopened table must be read-only exactly when the form is locked.
        ASSERT_EQ(Returns().ReadOnly(), locked);
    }

    // Runs a command whose range dialog the operator answers with the choice.
    void RunWithRange(void (TEntryWindow::*command)(), const RangeChoice& choice)
    {
        // The runner answers the range dialog through ChooseRange, and the scripted Yes answers
        // the confirmation that the dialog's OK asks.
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmSelectRangeDlg"),
                    [&](QDialog* d) { return ChooseRange(static_cast<TfmSelectRangeDlg*>(d), choice); });
        prompter.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
        (window.get()->*command)();
        // AllRun shows the dialog really came up, and an empty unexpected list shows that no other
        // modal did.
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(runner.unexpected.empty());
    }

    entry::FormDesc desc = SmallMiscDesc();
    std::unique_ptr<db::Table> table;
    std::unique_ptr<ui::DataSource> source;
    std::unique_ptr<TEntryWindow> window;
};

using Command = void (TEntryWindow::*)();

TEST_F(IndicatorCommandsTest, EachCommandOverTheWholeFileAndOverARange)
{
    // With no from and no to, the range is the whole file. With a from and no to, it is one Zip
    // value: the "on one" cases touch only Counter 3 (Zip 15000). The zips range covers Counters 2
    // to 4.
    const RangeChoice whole{QStringLiteral("Zip Code"), {}, {}};
    const RangeChoice zips{QStringLiteral("Zip Code"), QStringLiteral("10000"), QStringLiteral("19999")};
    const RangeChoice one{QStringLiteral("Zip Code"), QStringLiteral("15000"), {}};
    // Each case gives the command, the range, the flag read afterwards, the Counters expected to
    // carry it and, for whole-file runs, the title that the last prompt must start with. For
    // example, "clear print in range" leaves only 1, because 4 is cleared and 1 lies outside the
    // range. "set corr c in range" gives 2 and 4, because 3 is CORR(G) and is skipped.
    const struct {
        const char* name;
        Command command;
        RangeChoice range;
        const char* flag;
        QStringList marked;
        const char* caption;
    } cases[] = {
        {"set print", &TEntryWindow::muMainToolsReprintNoneClick, whole, "Printed", {"1", "2", "3", "4", "5"},
         "Set \"Print\" Indicators (1099-MISC)"},
        {"set print in range", &TEntryWindow::muMainToolsReprintNoneClick, zips, "Printed", {"1", "2", "3", "4"}, ""},
        {"clear print", &TEntryWindow::muMainToolsReprintAllClick, whole, "Printed", {},
         "Clear \"Print\" Indicators (1099-MISC)"},
        {"clear print in range", &TEntryWindow::muMainToolsReprintAllClick, zips, "Printed", {"1"}, ""},
        {"set 1096", &TEntryWindow::muMainToolsSet1096IndicatorsClick, whole, "Summary", {"1", "2", "3", "4", "5"},
         "Set \"1096\" Indicators (1099-MISC)"},
        {"set 1096 on one", &TEntryWindow::muMainToolsSet1096IndicatorsClick, one, "Summary", {"1", "3", "4"}, ""},
        {"clear 1096", &TEntryWindow::muMainToolsClear1096IndicatorsClick, whole, "Summary", {},
         "Clear \"1096\" Indicators (1099-MISC)"},
        {"clear 1096 in range", &TEntryWindow::muMainToolsClear1096IndicatorsClick, zips, "Summary", {"1"}, ""},
        {"set efile", &TEntryWindow::muMainToolsSetMagIndicatorsClick, whole, "Mag", {"1", "2", "3", "4", "5"},
         "Set \"EFile\" Indicators (1099-MISC)"},
        {"set efile in range", &TEntryWindow::muMainToolsSetMagIndicatorsClick, zips, "Mag", {"1", "2", "3", "4"}, ""},
        {"clear efile", &TEntryWindow::muMainToolsClearMagIndicatorsClick, whole, "Mag", {},
         "Clear \"Efile\" Indicators (1099-MISC)"},
        {"clear efile on one", &TEntryWindow::muMainToolsClearMagIndicatorsClick, one, "Mag", {"1", "4"}, ""},
        {"clear corrected", &TEntryWindow::muMainToolsClearCorrectedIndicatorsClick, whole, "CorrectedG", {},
         "Clear \"Corrected\" Indicators (1099-MISC)"},
        {"clear corrected on one", &TEntryWindow::muMainToolsClearCorrectedIndicatorsClick, one, "CorrectedC", {"2"},
         ""},
        // CORR (C) returns are left alone.
        {"set corr g", &TEntryWindow::muMainToolsSetCorrectedGIndicatorClick, whole, "CorrectedG",
         {"1", "3", "4", "5"}, "Set CORR(G) Indicators (1099-MISC)"},
        {"set corr g in range", &TEntryWindow::muMainToolsSetCorrectedGIndicatorClick, zips, "CorrectedG", {"3", "4"},
         ""},
        {"set corr c", &TEntryWindow::muMainToolsSetCorrectedCIndicatorClick, whole, "CorrectedC", {"1", "2", "4", "5"},
         "Set CORR(C) Indicators (1099-MISC)"},
        {"set corr c in range", &TEntryWindow::muMainToolsSetCorrectedCIndicatorClick, zips, "CorrectedC", {"2", "4"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Zip column is saved to prove that the reset leaves every row as it was.
        const QStringList before = Column("Zip");
        // The current Counter is kept to check that the window stays on its row after the command.
        const qint64 current = Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
        RunWithRange(c.command, c.range);
        EXPECT_EQ(Marked(c.flag), c.marked);
        // Only whole-file cases carry a title. An empty one skips the check.
        if (*c.caption) {
            EXPECT_TRUE(prompter.shown.back().text.startsWith(QLatin1String(c.caption)))
                << prompter.shown.back().text.toStdString();
        }
        // The table shows the change at once and stays on its row.
        EXPECT_EQ(Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), current);
        EXPECT_EQ(Returns().State(), db::dsBrowse);
        // BulkUpdateBusy must be back to false, since while it is set the Tools menu offers none
        // of its table commands.
        EXPECT_FALSE(window->BulkUpdateBusy);
        EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
        // Put the flags back for the next case.
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral(
            "UPDATE \"T00AABC\" SET \"Printed\" = \"Counter\" IN (1, 4), \"Summary\" = \"Counter\" IN (1, 4), "
            "\"Mag\" = \"Counter\" IN (1, 4), \"CorrectedC\" = \"Counter\" = 2, \"CorrectedG\" = \"Counter\" = 3"));
        // Refresh shows the restored flags, and the Zip column must match its state before the
        // case.
        Returns().Refresh();
        EXPECT_EQ(Column("Zip"), before);
    }
}

TEST_F(IndicatorCommandsTest, TheRefreshedTableShowsTheNewFlags)
{
    // Return 5 starts unprinted. The default RangeChoice covers the whole file, and the open table
    // must show the new value without being reopened.
    ASSERT_TRUE(Returns().Locate(QStringLiteral("Counter"), 5));
    EXPECT_FALSE(Returns().FieldByName(QStringLiteral("Printed")).AsBoolean());
    RunWithRange(&TEntryWindow::muMainToolsReprintNoneClick, {});
    EXPECT_TRUE(Returns().FieldByName(QStringLiteral("Printed")).AsBoolean());
}

// A file of many returns is changed in slices of row numbers that grow as
// they go fast: every return gets the flag, none between two slices is left.
TEST_F(IndicatorCommandsTest, EveryReturnOfALargeFileIsChanged)
{
    {
        // A separate table adds 20,000 returns in one transaction, for 20,005 in all.
        db::Table t(dm->ABSCYearDataBase, kTable);
        t.Open();
        dm->StartTransaction();
        for (int i = 0; i < 20000; ++i) {
            t.Append();
            t.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
            t.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("30000"));
            // Each flag is set false explicitly, so every new row starts unmarked.
            for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag"})
                t.FieldByName(QLatin1String(flag)).SetAsBoolean(false);
            t.Post();
        }
        dm->CommitTransaction();
    }
    Returns().Refresh();
    RunWithRange(&TEntryWindow::muMainToolsReprintNoneClick, {});
    const QStringList printed = Column("Printed");
    ASSERT_EQ(printed.size(), 20005);
    // The flag may read back as 1 or as true, so both spellings count. The message says how many
    // rows stayed unmarked.
    EXPECT_EQ(printed.filter(QRegularExpression(QStringLiteral(":(1|true)$"))).size(), 20005)
        << printed.filter(QRegularExpression(QStringLiteral(":(0|false)$"))).size() << " returns left as they were";
}

TEST_F(IndicatorCommandsTest, CancelOrNoInTheRangeDialogChangesNothing)
{
    const QStringList before = Column("Printed");
    {
        ui::ScriptedModalRunner runner;
        // Rejecting cancels the dialog before anything is asked.
        runner.Then(QStringLiteral("fmSelectRangeDlg"), [](QDialog*) { return int(QDialog::Rejected); });
        window->muMainToolsReprintNoneClick();
    }
    {
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmSelectRangeDlg"), [](QDialog* d) {
            auto* dialog = static_cast<TfmSelectRangeDlg*>(d);
            dialog->bOkayClick();  // answered No: the dialog stays
            EXPECT_EQ(dialog->result(), 0);
            dialog->reject();
            return dialog->result();
        });
        // The No answers the dialog's confirmation, so the dialog stays open until reject closes
        // it.
        prompter.Answer(ui::No, QStringLiteral("Okay to proceed?"));
        window->muMainToolsReprintNoneClick();
    }
    // Neither the cancel nor the No changed any Printed flag.
    EXPECT_EQ(Column("Printed"), before);
}

TEST_F(IndicatorCommandsTest, TheRangeDialogIsSetUpForTheWindow)
{
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmSelectRangeDlg"), [](QDialog* d) {
        auto* dialog = static_cast<TfmSelectRangeDlg*>(d);
        // The title, form name, table and key field all come from the window. The OK button's
        // tooltip adds "~for the selected Range.|" to the title.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set \"EFile\" Indicators (1099-MISC)"));
        EXPECT_EQ(dialog->FormName, QStringLiteral("1099-MISC"));
        EXPECT_EQ(dialog->TableName, kTable);
        // The first column of the table's index is proposed.
        EXPECT_EQ(dialog->KeyField, QStringLiteral("Zip"));
        EXPECT_EQ(dialog->cbFilters->currentText(), QStringLiteral("Zip Code"));
        EXPECT_EQ(dialog->bOkay->toolTip(), QStringLiteral("Set \"EFile\" Indicators (1099-MISC)~for the selected Range.|"));
        return int(QDialog::Rejected);
    });
    // ConfirmSetEfileIndicators gives false when the dialog is rejected.
    EXPECT_FALSE(window->ConfirmSetEfileIndicators());
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(IndicatorCommandsTest, BuildersFollowTheConfirmedRangeAndTheClient)
{
    RunWithRange(&TEntryWindow::muMainToolsReprintNoneClick,
                 {QStringLiteral("Zip Code"), QStringLiteral("10000"), QStringLiteral("19999")});
    // After a confirmed range of 10000 to 19999, the print builder adds the bounds, quoted, to its
    // WHERE clause.
    window->BuildPrintedUpdateSQL(true);
    EXPECT_EQ(window->WorkSQL,
              QStringLiteral("UPDATE T00AABC SET PRINTED=True WHERE PRINTED=False AND (Zip>=\"10000\" AND Zip<=\"19999\")"));
    // Void updates are never narrowed.
    window->BuildVoidUpdateSQL(true);
    EXPECT_EQ(window->WorkSQL, QStringLiteral("UPDATE T00AABC SET VOID=True WHERE VOID=False"));
    // For " g ", the corrected builder gives no SQL and an empty update.
    window->BuildSetCorrectedSQL(QStringLiteral(" g "));
    EXPECT_TRUE(window->WorkSQL.isEmpty());
    EXPECT_TRUE(window->WorkUpdate().IsEmpty());
    // With no client id, the Efile builder gives nothing either.
    window->SetClientId(QString());
    window->BuildEfileUpdateSQL(true);
    EXPECT_TRUE(window->WorkSQL.isEmpty());
}

TEST_F(IndicatorCommandsTest, ToolsMenuOfferings)
{
    const QStringList readyItems = {"muMainToolsReprintAll", "muMainToolsKillThisFile", "muMainToolsVerify",
                                    "muMainToolsUpdateTaxpayerDatabase"};
    // ToolsMenuStates maps each item's object name to whether it is offered. A name it lacks reads
    // as false.
    const auto offered = [&](const char* item) { return window->ToolsMenuStates().value(QLatin1String(item)); };
    // Ready, ordinary client.
    for (const QString& item : readyItems)
        EXPECT_TRUE(window->ToolsMenuStates().value(item)) << item.toStdString();
    EXPECT_TRUE(offered("muMainToolsClearCorrectedIndicators"));
    EXPECT_TRUE(offered("muMainToolsFilterRecords"));
    EXPECT_TRUE(offered("muMainToolsAssign"));
    EXPECT_FALSE(offered("muMainToolsSetCorrectedGIndicator"));
    EXPECT_FALSE(offered("muMainToolsSetCorrectedCIndicator"));

    // A corrections client trades Clear Corrected, Filter Records and Assign for the two Set CORR
    // commands.
    SetCorrectionsClient(true);
    EXPECT_FALSE(offered("muMainToolsClearCorrectedIndicators"));
    EXPECT_FALSE(offered("muMainToolsFilterRecords"));
    EXPECT_FALSE(offered("muMainToolsAssign"));
    EXPECT_TRUE(offered("muMainToolsSetCorrectedGIndicator"));
    EXPECT_TRUE(offered("muMainToolsSetCorrectedCIndicator"));
    SetCorrectionsClient(false);

    // Not ready: each of these takes every table command away, but never Print
    // Window or Address Verification.
    const struct {
        const char* why;
        std::function<void()> make, undo;
    } notReady[] = {
        {"editing", [&] { Returns().Edit(); }, [&] { Returns().Cancel(); }},
        {"adding", [&] { Returns().Append(); }, [&] { Returns().Cancel(); }},
        {"importing", [&] { window->ImportBusy = true; }, [&] { window->ImportBusy = false; }},
        {"bulk update", [&] { window->BulkUpdateBusy = true; }, [&] { window->BulkUpdateBusy = false; }},
        {"printing", [&] { window->ReportBusy = true; }, [&] { window->ReportBusy = false; }},
        {"locked file", [&] { SetFormLocked(true); }, [&] { SetFormLocked(false); }},
        {"empty table", [&] { dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"T00AABC\"")); Returns().Refresh(); },
         [] {}},
    };
    // Each state is made, every Tools item is checked against it, and the state is undone before
    // the next. The empty table comes last because it is never undone.
    for (const auto& n : notReady) {
        SCOPED_TRACE(n.why);
        n.make();
        const QHash<QString, bool> states = window->ToolsMenuStates();
        for (auto it = states.begin(); it != states.end(); ++it) {
            // Print Window and Address Verification must stay offered in every one of these
            // states.
            const bool always = it.key() == QLatin1String("muMainToolsPrintWindow") ||
                                it.key() == QLatin1String("muMainToolsAddressVerification");
            EXPECT_EQ(it.value(), always) << it.key().toStdString();
        }
        n.undo();
    }
}

// Another program editing one return holds a record lock: a bulk tool must not
// change the table under it (its typed change would then be lost when it saves,
// "modified by another user"). Each tool asks Retry or Cancel, as Delete over
// the same lock does, and Cancel ends it with nothing changed; the other
// program's save then goes through.
TEST_F(IndicatorCommandsTest, EveryBulkToolWaitsForAnotherProgramsRecordLock)
{
    const struct {
        const char* name;
        Command command;
    } tools[] = {
        {"reprint none", &TEntryWindow::muMainToolsReprintNoneClick},
        {"reprint all", &TEntryWindow::muMainToolsReprintAllClick},
        {"set 1096", &TEntryWindow::muMainToolsSet1096IndicatorsClick},
        {"clear 1096", &TEntryWindow::muMainToolsClear1096IndicatorsClick},
        {"set efile", &TEntryWindow::muMainToolsSetMagIndicatorsClick},
        {"clear efile", &TEntryWindow::muMainToolsClearMagIndicatorsClick},
        {"clear corrected", &TEntryWindow::muMainToolsClearCorrectedIndicatorsClick},
        {"set corr g", &TEntryWindow::muMainToolsSetCorrectedGIndicatorClick},
        {"set corr c", &TEntryWindow::muMainToolsSetCorrectedCIndicatorClick},
    };
    // The other connection stays open across all nine tools. In each pass it puts return 2 into
    // edit with a new name.
    db::Database other(Main::DatabaseFile);
    other.Open();
    db::Table theirs(other, kTable);
    theirs.Open();
    int typed = 0;
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.name);
        // All six flag columns are saved, so any change made by the tool would show.
        const QStringList before = Column("Printed") + Column("Summary") + Column("Mag") + Column("CorrectedG") +
                                   Column("CorrectedC") + Column("Void");
        ASSERT_TRUE(theirs.Locate(QStringLiteral("Counter"), 2));
        theirs.Edit();
        // Each pass types a different name, so the Name1 check later proves that this pass's own
        // save went through.
        const QString name = QStringLiteral("TYPED %1").arg(++typed);
        theirs.FieldByName(QStringLiteral("Name1")).SetAsString(name);

        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmSelectRangeDlg"), [](QDialog* d) {
            return ChooseRange(static_cast<TfmSelectRangeDlg*>(d), {});
        });
        prompter.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
        prompter.Answer(ui::Retry, QStringLiteral("Table is locked!"));  // still held: asked again
        prompter.Answer(ui::Cancel, QStringLiteral("Table is locked!"));
        // Cancel ends the tool with rtl::EAbort.
        EXPECT_THROW((window.get()->*tool.command)(), rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        // The lock question offers exactly Retry and Cancel.
        EXPECT_EQ(prompter.shown.back().buttons, (std::vector<int>{ui::Retry, ui::Cancel}));
        EXPECT_EQ(Column("Printed") + Column("Summary") + Column("Mag") + Column("CorrectedG") + Column("CorrectedC") +
                      Column("Void"),
                  before);
        EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
        EXPECT_FALSE(window->BulkUpdateBusy);
        EXPECT_EQ(Returns().State(), db::dsBrowse);
        // No override cursor may be left set after the abort.
        EXPECT_FALSE(QApplication::overrideCursor());

        theirs.Post();  // not "modified by another user"
        // The second row read is Counter 2, and it must now hold the name typed in this pass.
        EXPECT_EQ(Column("Name1")[1], QStringLiteral("2:") + name);
    }
}

// Retry once the other program has saved: the tool runs, and the other
// program's change stays beside the new flags.
TEST_F(IndicatorCommandsTest, RetryAfterTheOtherProgramSavedRunsTheTool)
{
    db::Database other(Main::DatabaseFile);
    other.Open();
    db::Table theirs(other, kTable);
    theirs.Open();
    ASSERT_TRUE(theirs.Locate(QStringLiteral("Counter"), 2));
    theirs.Edit();
    theirs.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("TYPED"));

    // The other program saves while the question is on the screen.
    class SavingPrompter : public ui::ScriptedPrompter {
    public:
        explicit SavingPrompter(db::Table& table) : table_(table) {}
        // While the other table is in edit, the first lock question posts its change before taking
        // the scripted answer, so the Retry then finds the lock gone.
        int Show(const ui::Prompt& prompt) override
        {
            if (prompt.text == QLatin1String("Table is locked!") && table_.State() == db::dsEdit)
                table_.Post();
            return ScriptedPrompter::Show(prompt);
        }

    private:
        db::Table& table_;
    } saving(theirs);
    // Only one Retry is scripted, so a second lock question would show up as unexpected.
    saving.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
    saving.Answer(ui::Retry, QStringLiteral("Table is locked!"));
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmSelectRangeDlg"),
                [](QDialog* d) { return ChooseRange(static_cast<TfmSelectRangeDlg*>(d), {}); });
    window->muMainToolsReprintNoneClick();
    EXPECT_TRUE(saving.AllAnswered());
    EXPECT_TRUE(saving.unexpected.empty());
    EXPECT_EQ(Marked("Printed"), (QStringList{"1", "2", "3", "4", "5"}));
    // All five returns are printed, and the other program's name is still there beside the flags.
    EXPECT_EQ(Column("Name1")[1], QStringLiteral("2:TYPED"));
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
}

// The same with a real second program editing the first return: Cancel leaves
// every flag as it was and the other program's save goes through; Retry after
// it saved runs the tool beside its change.
TEST_F(IndicatorCommandsTest, ARealSecondProgramsEditIsWaitedFor)
{
    const QStringList before = Column("Printed");
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry after it saved" : "cancel");
        testsupport::ChildProcess child(QStringLiteral("EditReturnAndPost"), {Main::DatabaseFile, kTable});
        // The child process must report ready before the tool runs. If it is not, its error text
        // is shown.
        ASSERT_TRUE(child.Ready()) << child.ErrorText().toStdString();
        class FinishingPrompter : public ui::ScriptedPrompter {
        public:
            testsupport::ChildProcess* other = nullptr;
            int exitCode = -1;
            int Show(const ui::Prompt& prompt) override
            {
                // In the retry pass, the first lock question tells the child to finish, which
                // saves its edit, and answers Retry itself. The prompt is still recorded as shown,
                // and exitCode keeps this from happening twice.
                if (prompt.text == QLatin1String("Table is locked!") && exitCode < 0 && retryAfterIt) {
                    shown.push_back(prompt);
                    exitCode = other->Finish();
                    return ui::Retry;
                }
                return ScriptedPrompter::Show(prompt);
            }
            bool retryAfterIt = false;
        } answers;
        answers.other = &child;
        answers.retryAfterIt = retry;
        answers.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
        // Cancel is scripted only for the cancel pass, because the retry pass answers the lock
        // itself.
        if (!retry)
            answers.Answer(ui::Cancel, QStringLiteral("Table is locked!"));
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("fmSelectRangeDlg"),
                    [](QDialog* d) { return ChooseRange(static_cast<TfmSelectRangeDlg*>(d), {}); });
        if (retry) {
            window->muMainToolsReprintNoneClick();
            EXPECT_EQ(answers.exitCode, 0);
            EXPECT_EQ(Marked("Printed"), (QStringList{"1", "2", "3", "4", "5"}));
        } else {
            EXPECT_THROW(window->muMainToolsReprintNoneClick(), rtl::EAbort);
            EXPECT_EQ(Column("Printed"), before);
            // An exit code of 0 shows that the child's save went through after the cancel.
            EXPECT_EQ(child.Finish(), 0) << "its save was not refused as changed by another user";
        }
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.unexpected.empty());
        // In both passes, the child's Name2 on Counter 1 is kept.
        EXPECT_EQ(Column("Name2").value(0), QStringLiteral("1:FROM THE OTHER PROGRAM"));
        EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    }
}

// A picture of the lock question over the window, for the eye, when asked for.
TEST_F(IndicatorCommandsTest, ScreenshotOfTheLockQuestion)
{
    // Runs only when a screenshot folder is given, and is skipped otherwise.
    if (testsupport::ScreenshotPrompter::Folder().isEmpty())
        GTEST_SKIP() << "QL_SCREENSHOT_DIR not set";
    db::Database other(Main::DatabaseFile);
    other.Open();
    db::Table theirs(other, kTable);
    theirs.Open();
    theirs.Edit();
    // A fixed size and a shown, active window, so the picture has the window behind the question.
    window->resize(760, 520);
    window->show();
    window->activateWindow();
    // This prompter is given the lock question's text, a file name and a Cancel answer. The test
    // then checks saved.
    testsupport::ScreenshotPrompter shooting(QStringLiteral("Table is locked!"), QStringLiteral("bulk-tool-lock.png"),
                                             QMessageBox::Cancel);
    shooting.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmSelectRangeDlg"),
                [](QDialog* d) { return ChooseRange(static_cast<TfmSelectRangeDlg*>(d), {}); });
    EXPECT_THROW(window->muMainToolsReprintNoneClick(), rtl::EAbort);
    EXPECT_TRUE(shooting.saved);
    // Releases the edit held by the other connection.
    theirs.Cancel();
}

TEST_F(IndicatorCommandsTest, PrintWindowOffersTheScreenPrint)
{
    ui::ScriptedModalRunner runner;
    // The Print Window dialog is met and rejected. The test asks only that it comes up and that
    // nothing else does.
    runner.Then(QStringLiteral("PrintWindow"), [](QDialog*) { return int(QDialog::Rejected); });
    window->muMainToolsPrintWindowClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(runner.unexpected.empty());
}

class KillThisFileTest : public IndicatorCommandsTest {
protected:
    void SetUp() override
    {
        IndicatorCommandsTest::SetUp();
        // Main messages are collected as "title|text" instead of being shown.
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            messages << title + QLatin1Char('|') + text;
        };
    }
    QStringList messages;
};

TEST_F(KillThisFileTest, AnsweredNoLeavesTheTable)
{
    // The whole confirmation text is given here, while the other tests give only part of it.
    prompter.Answer(ui::No, QStringLiteral("You are requesting to DELETE all of the selected client's returns!\r\n\r\nAre you sure?"));
    window->muMainToolsKillThisFileClick();
    EXPECT_EQ(Column("Zip").size(), 5);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(KillThisFileTest, AnsweredYesEmptiesTheTableAndKeepsIt)
{
    prompter.Answer(ui::Yes, QStringLiteral("Are you sure?"));
    window->muMainToolsKillThisFileClick();
    EXPECT_TRUE(Column("Zip").isEmpty());
    // The table is emptied but kept, and the window's table stays open and browsing with no rows.
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(kTable));
    EXPECT_TRUE(Returns().Active());
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_EQ(Returns().RecordCount(), 0);
    EXPECT_EQ(messages, QStringList{"1099-MISC|All returns have been successfully deleted"});
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    // A new return does not take the number of a deleted one.
    EXPECT_EQ(AddReturn({}), 6);
}

TEST_F(KillThisFileTest, WhileAnotherProgramEditsAReturnNothingGoes)
{
    db::Database other(Main::DatabaseFile);
    other.Open();
    db::Table theirs(other, kTable);
    theirs.Open();
    // Another connection editing a return blocks the erase. The error prompt is answered Ok and
    // the command aborts.
    theirs.Edit();
    prompter.Answer(ui::Yes, QStringLiteral("Are you sure?"));
    prompter.Answer(ui::Ok, QStringLiteral("Unable to erase existing records. Table may be in use by another user"));
    EXPECT_THROW(window->muMainToolsKillThisFileClick(), rtl::EAbort);
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
    theirs.Cancel();
    // After the other side cancels, all five rows remain and the window's table is still open.
    EXPECT_EQ(Column("Zip").size(), 5);
    EXPECT_TRUE(Returns().Active());
    EXPECT_EQ(Returns().RecordCount(), 5);
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QApplication::overrideCursor());
}

class ElectronicFilingPrecheckTest : public IndicatorCommandsTest {
protected:
    void SetEfile(const QString& where)
    {
        // Sets Mag on every row to the given SQL expression, then refreshes the window's table.
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00AABC\" SET \"Mag\" = (") + where + QLatin1Char(')'));
        Returns().Refresh();
    }
};

TEST_F(ElectronicFilingPrecheckTest, OneOfFiveMissingATinAsksAndNoStops)
{
    // Five reportable originals, one without a TIN.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral(
        "UPDATE \"T00AABC\" SET \"Void\"=0, \"CorrectedG\"=0, \"CorrectedC\"=0, \"Mag\"=1, \"TIN\"='123456789'"));
    // Counter 3 loses its TIN, which is one of five, or 20.00%.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00AABC\" SET \"TIN\"='' WHERE \"Counter\"=3"));
    const QString text = QStringLiteral(
        "Total records to be reported = 5\r\nTotal records requiring TINS = 1\r\n\r\n"
        "Percentage of TINS missing = 20.00%\r\n\r\n"
        "TIP: You can print a 'Missing TIN Register' from the 'File' menu.\r\n\r\n"
        "WARNING: Failure to file corrections for incorrect or missing TINS can\r\n"
        "result in severe penalties, unless you establish reasonable cause.\r\n\r\n"
        "Do you still want to report these records?");
    prompter.Answer(ui::No, text);
    // Answering No to the warning makes PrepareElectronicFiling give false, after it has counted
    // five originals.
    EXPECT_FALSE(window->PrepareElectronicFiling(true, false));
    EXPECT_EQ(prompter.shown.back().text, text);
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("CAUTION: Form \"1099-MISC\" is Missing TINs"));
    EXPECT_EQ(prompter.shown.back().icon, ui::Icon::Warning);
    EXPECT_EQ(prompter.shown.back().buttons, (std::vector<int>{ui::Yes, ui::No}));
    EXPECT_EQ(window->OriginalCount, 5);
    // Yes to the same question, matched by part of its text, lets the precheck go on.
    prompter.Answer(ui::Yes, QStringLiteral("20.00%"));
    EXPECT_TRUE(window->PrepareElectronicFiling(true, false));
    // The wage forms never ask.
    EXPECT_TRUE(window->PrepareElectronicFiling(false, false));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(ElectronicFilingPrecheckTest, CountsOfACorrectionsClient)
{
    // Returns 2 (C) and 3 (G, void) and one more of each kind, all Efile.
    SetEfile(QStringLiteral("1"));
    AddReturn({{"Mag", true}, {"CorrectedG", true}, {"TIN", QStringLiteral("111111111")}});
    AddReturn({{"Mag", true}, {"CorrectedG", true}});
    AddReturn({{"Mag", true}, {"CorrectedC", true}});
    // CORR(G) counts 2, so the void return 3 is left out. CORR(C) counts return 2 and the new one.
    // No originals are counted.
    EXPECT_TRUE(window->PrepareElectronicFiling(true, true));
    EXPECT_EQ(window->CorrectedGCount, 2);
    EXPECT_EQ(window->CorrectedCCount, 2);
    EXPECT_EQ(window->OriginalCount, 0);
    // The counting query sums CORRECTEDC cast to WORD and is left in WorkSQL.
    EXPECT_TRUE(window->WorkSQL.startsWith(QStringLiteral("SELECT COUNT(*) AS R, SUM(CAST(CORRECTEDC AS WORD))")));
}

TEST_F(ElectronicFilingPrecheckTest, NothingToReportSaysWhy)
{
    const QString recall = QStringLiteral(
        "There are no returns to report?\r\n\r\nRecall that a return is not reported if it has been\r\n"
        "marked \"Void\" or if its \"Efile\" indicator is NOT checked.");
    SetEfile(QStringLiteral("\"Counter\" = 3"));  // a void return only
    const struct {
        bool separate, corrections;
        QString text;
    } cases[] = {
        {true, false,
         recall + QStringLiteral("\r\n\r\nFurthermore, client \"ABC\" is NOT a \"Correction Client\", so\r\n"
                                 "each return marked as either CORR(G) or CORR(C) is not reported.")},
        {false, false, recall},
    };
    // Both cases throw rtl::EAbort after one Ok. Separate filing for a client that is not a
    // corrections client adds the reason that marked corrections are left out, while the other
    // case shows only the recall text.
    for (const auto& c : cases) {
        prompter.Answer(ui::Ok, c.text);
        EXPECT_THROW(window->PrepareElectronicFiling(c.separate, c.corrections), rtl::EAbort);
        EXPECT_EQ(prompter.shown.back().text, c.text);
    }
    const QString corrections = recall + QStringLiteral("\r\n\r\nFurthermore, client \"ABC\" is a \"Correction Client\", so\r\n"
                                                        "each return must be marked as either CORR(G) or CORR(C).");
    // A corrections client is told instead that each return must carry a CORR mark.
    prompter.Answer(ui::Ok, corrections);
    EXPECT_THROW(window->PrepareElectronicFiling(true, true), rtl::EAbort);
    EXPECT_EQ(prompter.shown.back().text, corrections);
    // No wait cursor may be left after the aborts.
    EXPECT_FALSE(QApplication::overrideCursor());
}

}  // namespace
}  // namespace indicator_test
