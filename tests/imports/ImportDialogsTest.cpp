// The import option dialogs, the roll-forward dialog and the progress window
// of the entry windows' long runs, driven as the commands drive them.
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uIRSTAX.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/rtl/Exception.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace importdialogs {

// The shared progress window, made anew for each test.
class ProgressWindow : public ::testing::Test {
protected:
    // Each test takes the address of the shared progress window; TearDown deletes the global
    // RollForwardAvi so that state from one test, such as a cancel request or a mode, does not
    // carry into the next.
    void SetUp() override { avi = &TRollForwardAvi::Shared(); }
    void TearDown() override { delete RollForwardAvi; }

    // A run of three records through the window's own feedback; the caller
    // may act on the window before each record.
    void Run(int mode, const std::function<void(int)>& beforeRecord = {})
    {
        // The run drives the window only through TRollForwardFeedback, the same calls a command
        // makes: StartProgress with a total, then Step and Counters for each record, then Finish.
        TRollForwardFeedback feedback(mode);
        // The empty caption lets the window choose its own title for the mode. The tests expect
        // "Importing" for an import, "Exporting" for an export, and so on.
        feedback.StartProgress(QString(), 3);
        // The caption and visibility are read right after StartProgress, because Finish hides the
        // window again before Run returns.
        shownCaption = avi->windowTitle();
        shownVisible = avi->isVisible();
        int imported = 0;
        for (int record = 1; record <= 3; ++record) {
            if (beforeRecord)
                beforeRecord(record);
            // Step returns false once a cancel has been confirmed. The loop then stops before that
            // record is counted, so Counters and the report never see it.
            if (!feedback.Step(record, QStringLiteral("Recipient %1").arg(record)))
                break;
            ++imported;
            // The first argument reaches the report as the excluded count and the second as the
            // imported or exported count. After three records, Counters(1, 3) yields "Total
            // records imported = 3" and "Total records excluded = 1".
            feedback.Counters(1, imported);
        }
        feedback.Finish();
    }

    // Points at the shared window from SetUp. TearDown deletes the window through the global, not
    // through this pointer.
    TRollForwardAvi* avi = nullptr;
    // Records every message box and beep the dialogs raise, and answers them from the queue that
    // Answer builds.
    ui::ScriptedPrompter prompter;
    QString shownCaption;
    bool shownVisible = false;
};

TEST_F(ProgressWindow, ReportsTheCountsOfEachModeAndCloses)
{
    // Export, Print and Mail and Backup share this wording. Only an import says "imported" instead
    // of "exported".
    const QString counts = QStringLiteral("Total records exported = 3\r\nTotal records excluded = 1");
    const struct {
        int mode;
        QString caption;
        QString text;
    } cases[] = {
        {TRollForwardAvi::moImport, QStringLiteral("Importing"),
         QStringLiteral("Import complete!\r\n\r\nTotal records imported = 3\r\nTotal records excluded = 1")},
        {TRollForwardAvi::moExport, QStringLiteral("Exporting"), QStringLiteral("Export complete!\r\n\r\n") + counts},
        {TRollForwardAvi::moPrintAndMail, QStringLiteral("Creating..."),
         QStringLiteral("Print and Mail file successfully created!\r\n\r\n") + counts +
             QStringLiteral("\r\n\r\nIn order to transmit your file to ") + kPrintAndMailService +
             QStringLiteral(", select\r\n\"Outsourcing Services => Print and Mail Service\" from the \"Module\" "
                            "menu.\r\n\r\nIMPORTANT: If you ordered a 1-page or 2-page letter insert, be sure "
                            "to\r\ncreate your letter using Microsoft Word and include it with your transmittal.")},
        {TRollForwardAvi::moBackup, QStringLiteral("Creating backup..."),
         QStringLiteral("Client backup file successfully created!\r\n\r\n") + counts +
             QStringLiteral("\r\n\r\nTo restore this backup, select \"Restore\" from the \"File\" menu.")},
    };
    // The prompter's lists are cleared for each mode, so every case sees exactly its own report
    // and beep.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        prompter.shown.clear();
        prompter.beeps.clear();
        // One Ok is queued for the single report box that Finish shows.
        prompter.Answer(ui::Ok);
        Run(c.mode);
        EXPECT_TRUE(shownVisible);
        EXPECT_EQ(shownCaption, c.caption);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Information);
        EXPECT_EQ(prompter.shown[0].text, c.text);
        EXPECT_EQ(prompter.beeps.size(), 1u) << "a beep before the report";
        EXPECT_FALSE(avi->isVisible());
        // Finish always returns the window to moImport, whatever mode the run used.
        EXPECT_EQ(avi->Mode, TRollForwardAvi::moImport) << "closing puts the window back in import mode";
        // The animation started by StartProgress must be stopped by Finish.
        EXPECT_FALSE(avi->Animate1->Active());
    }
}

TEST_F(ProgressWindow, PlacesTheReportBelowCancelOrAtTheCornerForPrintAndMail)
{
    // One answer is queued for each of the two runs' reports.
    prompter.Answer(ui::Ok).Answer(ui::Ok);
    QPoint belowCancel;
    QPoint corner;
    Run(TRollForwardAvi::moImport, [&](int) {
        // The point is taken while the window is still shown. Once Finish hides it, mapToGlobal
        // would no longer match where the report was placed.
        belowCancel = avi->bCancel->mapToGlobal(QPoint(0, avi->bCancel->height()));
    });
    // For Print and Mail, the report goes 15 pixels right of and below the window frame's top-left
    // corner rather than under Cancel.
    Run(TRollForwardAvi::moPrintAndMail, [&](int) { corner = avi->frameGeometry().topLeft() + QPoint(15, 15); });
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].position, belowCancel);
    EXPECT_EQ(prompter.shown[1].position, corner);
}

TEST_F(ProgressWindow, ShowsACaptionGivenByTheRunAndStartsFresh)
{
    // Leftovers of an earlier run are planted first, so the checks below prove that StartProgress
    // resets them.
    avi->CancelRequested = true;
    avi->ImportedCount = 9;
    avi->ProgressBar->setValue(0);
    TRollForwardFeedback feedback(TRollForwardAvi::moExport);
    // A total of 40 becomes the bar's TotalParts, and the caption given here replaces the mode's
    // default title.
    feedback.StartProgress(QStringLiteral("Exporting 1099-MISC"), 40);
    EXPECT_EQ(avi->windowTitle(), QStringLiteral("Exporting 1099-MISC"));
    EXPECT_FALSE(avi->CancelRequested);
    EXPECT_EQ(avi->ImportedCount, 0);
    EXPECT_EQ(avi->ProgressBar->TotalParts(), 40);
    EXPECT_EQ(avi->bCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(avi->Animate1->Active());
    // Step's first argument is the absolute number of records done, not an increment. Step(12, …)
    // therefore sets PartsComplete to 12 directly.
    EXPECT_TRUE(feedback.Step(12, QStringLiteral("SMITH")));
    EXPECT_EQ(avi->ProgressBar->PartsComplete(), 12);
    EXPECT_EQ(avi->lbWorkingOn->text(), QStringLiteral("SMITH"));
    // The record's name is still written to the label even though the label is never shown.
    EXPECT_FALSE(avi->lbWorkingOn->isVisibleTo(avi)) << "the working-on labels stay hidden";
}

TEST_F(ProgressWindow, RefusesToCloseWhileTheRunGoesOn)
{
    // No Finish is called here. The window is closed only by the feedback's destructor at the end
    // of the test, after the checks.
    TRollForwardFeedback feedback(TRollForwardAvi::moBackup);
    feedback.StartProgress(QString(), 5);
    // While a run is active, both close() and Escape are refused. Mode staying moBackup shows that
    // nothing reset the window.
    EXPECT_FALSE(avi->close());
    QTest::keyClick(avi, Qt::Key_Escape);
    EXPECT_TRUE(avi->isVisible());
    EXPECT_EQ(avi->Mode, TRollForwardAvi::moBackup);
}

TEST_F(ProgressWindow, CancelStopsAtTheNextRecordWithoutTheReport)
{
    // The Yes answers the confirmation that the Cancel button raises. The text given with it is
    // what that question must contain.
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"));
    int stoppedBefore = 0;
    QString buttonCaption;
    Run(TRollForwardAvi::moExport, [&](int record) {
        if (record == 2) {
            // The click happens before record 2's Step. The question is answered at once, so by
            // the next line the button reads "Wait" and the label reads "Canceling...".
            QTest::mouseClick(avi->bCancel, Qt::LeftButton);
            buttonCaption = avi->bCancel->text();
            EXPECT_EQ(avi->lbWorkingOn->text(), QStringLiteral("Canceling..."));
            stoppedBefore = record;
        }
    });
    EXPECT_EQ(stoppedBefore, 2);
    EXPECT_EQ(buttonCaption, QStringLiteral("Wait"));
    EXPECT_TRUE(avi->CancelRequested);
    // Step(2) returned false before writing "Recipient 2", so the cancel text remains.
    EXPECT_EQ(avi->lbWorkingOn->text(), QStringLiteral("Canceling...")) << "no record's name after the cancel";
    // A cancelled run skips the completion report entirely. The only box shown is the cancel
    // question.
    ASSERT_EQ(prompter.shown.size(), 1u) << "only the question, no report";
    EXPECT_FALSE(avi->isVisible());
    EXPECT_EQ(avi->Mode, TRollForwardAvi::moImport);
}

TEST_F(ProgressWindow, DecliningTheCancelLetsTheRunFinish)
{
    // No is answered to the cancel question, so the run goes on. The Ok is then meant for a report
    // that mentions "imported = 3", which proves all three records were counted.
    prompter.Answer(ui::No, QStringLiteral("Okay to cancel this process?")).Answer(ui::Ok, QStringLiteral("imported = 3"));
    Run(TRollForwardAvi::moImport, [&](int record) {
        if (record == 1)
            QTest::mouseClick(avi->bCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(avi->CancelRequested);
    // Both scripted answers must have been used, and no box may have appeared that the script did
    // not expect.
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
}

TEST_F(ProgressWindow, AnImportShowsItsProgressAndStopsOnCancelWithoutABox)
{
    // A finished import closes the window quietly: its returns show in the entry window.
    {
        // TImportProgress uses the same window, but its Finish closes it without a report or a
        // beep.
        TImportProgress progress;
        progress.StartProgress(QString(), 2);
        EXPECT_TRUE(avi->isVisible());
        EXPECT_EQ(avi->windowTitle(), QStringLiteral("Importing"));
        EXPECT_TRUE(progress.Step(1, QString()));
        progress.Counters(0, 1);
        progress.Finish();
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(avi->isVisible());

    // Cancel confirmed in the window stops the import at its next record.
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"));
    TImportProgress progress;
    progress.StartProgress(QString(), 3);
    EXPECT_TRUE(progress.Step(1, QString()));
    QTest::mouseClick(avi->bCancel, Qt::LeftButton);
    // The confirmed cancel makes the very next Step return false, just as it does for the
    // roll-forward feedback.
    EXPECT_FALSE(progress.Step(2, QString()));
    // Finish is still called after a cancel, and it still shows no box.
    progress.Finish();
    ASSERT_EQ(prompter.shown.size(), 1u) << "the question only";
    EXPECT_FALSE(avi->isVisible());
}

TEST_F(ProgressWindow, ARunEndedByAnErrorClosesItWithoutTheReport)
{
    // Finish from a clean-up while the error unwinds.
    EXPECT_THROW(
        {
            TRollForwardFeedback feedback(TRollForwardAvi::moImport);
            feedback.StartProgress(QString(), 3);
            feedback.Step(1, QString());
            struct FinishOnUnwind {
                TRollForwardFeedback& f;
                // The destructor calls Finish while the exception propagates. This mirrors a
                // command's clean-up, and it must close the window without showing the report.
                ~FinishOnUnwind() { f.Finish(); }
            } finishing{feedback};
            throw rtl::EAbort();
        },
        rtl::EAbort);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(avi->isVisible());

    // A run that never reached Finish.
    {
        // The feedback goes out of scope with no Finish call. Its destruction alone must hide the
        // window and restore import mode.
        TRollForwardFeedback feedback(TRollForwardAvi::moBackup);
        feedback.StartProgress(QString(), 3);
        EXPECT_TRUE(avi->isVisible());
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(avi->isVisible());
    EXPECT_EQ(avi->Mode, TRollForwardAvi::moImport);
}

// ---- the option dialogs ---------------------------------------------------------------------

// Shows a dialog through the modal runner as a command does, lets the step
// look at it and act, and gives the modal result.
template <class Dialog>
int ShowModal(Dialog& dialog, const std::function<int(Dialog&)>& step)
{
    // The runner is keyed by the dialog's objectName. When RunModal reaches that dialog, it calls
    // the step instead of waiting for a user, and the step's return becomes the modal result.
    ui::ScriptedModalRunner runner;
    runner.Then(dialog.objectName(), [&](QDialog*) { return step(dialog); });
    return ui::RunModal(&dialog);
}

int Press(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    // The result is read back after the click, so the value returned is whatever the button's own
    // handler set, for example Accepted for OK.
    return static_cast<QDialog*>(button->window())->result();
}

class FilteringOption : public ::testing::Test {
protected:
    // Fills the dialog as the importer does before showing it. The filtered count decides whether
    // filtering can be offered at all.
    void Fill(int filtered)
    {
        dlg.SetTaxForm(QStringLiteral("1099-MISC"));
        dlg.SetImportPath(QStringLiteral("/home/prep/SCHEMA/2014"));
        dlg.SetImportFile(QStringLiteral("misc.txt"));
        dlg.SetClientId(QStringLiteral("ABC"));
        dlg.SetTotalRecords(12);
        dlg.SetFilteredCount(filtered);
    }

    ui::ScriptedPrompter prompter;
    TfmASCImportDialog dlg;
};

TEST_F(FilteringOption, ShowsTheFileAndOffersFilteringForTheClientsLines)
{
    Fill(4);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Filtering Option"));
    EXPECT_EQ(dlg.lbTaxForm->text(), QStringLiteral("1099-MISC"));
    EXPECT_EQ(dlg.lbImportPath->text(), QStringLiteral("/home/prep/SCHEMA/2014"));
    // Both labels carry tooltips in this exact form, including the trailing bar.
    EXPECT_EQ(dlg.lbImportPath->toolTip(), QStringLiteral("/home/prep/SCHEMA/2014|"));
    EXPECT_EQ(dlg.lbImportFile->toolTip(), QStringLiteral("Import File:~misc.txt|"));
    EXPECT_EQ(dlg.lbTotalRecords->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.lbFilteredRecords->text(), QStringLiteral("4"));
    EXPECT_EQ(dlg.cbFiltered->text(), QStringLiteral("Enable filtering for selected client \"ABC\""));
    // OK is not the default button, so Enter alone does not accept the dialog.
    EXPECT_FALSE(dlg.OKBtn->isDefault());

    bool ticked = false;
    bool panelShown = true;
    QWidget* focused = nullptr;
    const int result = ShowModal<TfmASCImportDialog>(dlg, [&](TfmASCImportDialog& d) {
        // Ticked counts only when the box is both enabled and checked, which is the state a client
        // with lines in the file should get.
        ticked = d.cbFiltered->isEnabled() && d.cbFiltered->isChecked();
        panelShown = d.pnAllRecords->isVisible();
        focused = d.focusWidget();
        return Press(d.OKBtn);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(focused, dlg.cbFiltered);
    // Showing the dialog beeps once.
    EXPECT_EQ(prompter.beeps.size(), 1u);
    EXPECT_TRUE(dlg.cbFiltered->isChecked()) << "the caller reads the box";
}

TEST_F(FilteringOption, AFileWithoutTheClientsLinesTakesAllRecords)
{
    Fill(0);
    // Each flag starts at the opposite of the expected value, so a step that never ran would fail
    // the checks.
    bool enabled = true, ticked = true, panelShown = false, blinking = false;
    QWidget* focused = nullptr;
    ShowModal<TfmASCImportDialog>(dlg, [&](TfmASCImportDialog& d) {
        enabled = d.cbFiltered->isEnabled();
        ticked = d.cbFiltered->isChecked();
        panelShown = d.pnAllRecords->isVisible();
        // With no lines for the client, the filtered-count label blinks, the box is disabled and
        // cleared, and focus moves to OK.
        blinking = PrintDlgParts::IsBlinking(d.lbFiltered);
        focused = d.focusWidget();
        return Press(d.OKBtn);
    });
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(ticked);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(blinking);
    EXPECT_EQ(focused, dlg.OKBtn);
    ASSERT_TRUE(qobject_cast<QLabel*>(dlg.pnAllRecords));
    EXPECT_EQ(qobject_cast<QLabel*>(dlg.pnAllRecords)->text(), QStringLiteral("All records selected"));

    // The next file has lines of the client: the reused dialog no longer blinks.
    Fill(2);
    EXPECT_FALSE(PrintDlgParts::IsBlinking(dlg.lbFiltered));
    EXPECT_TRUE(dlg.pnAllRecords->isHidden());
    EXPECT_TRUE(dlg.cbFiltered->isEnabled());
}

TEST_F(FilteringOption, ClearingTheFilterShowsAllRecordsAndCancelEnds)
{
    Fill(4);
    bool panelAfterClear = false, panelAfterTick = true;
    const int result = ShowModal<TfmASCImportDialog>(dlg, [&](TfmASCImportDialog& d) {
        // The first click clears the box and shows the all-records panel. The second click ticks
        // it again and hides the panel.
        QTest::mouseClick(d.cbFiltered, Qt::LeftButton);
        panelAfterClear = d.pnAllRecords->isVisible();
        QTest::mouseClick(d.cbFiltered, Qt::LeftButton);
        panelAfterTick = d.pnAllRecords->isVisible();
        return Press(d.CancelBtn);
    });
    EXPECT_TRUE(panelAfterClear);
    EXPECT_FALSE(panelAfterTick);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(FilteringOption, TheFolderLabelShowsTheWholeFolder)
{
    // The path is long enough that the label shows a shortened form, while text() keeps the full
    // path.
    dlg.SetImportPath(QStringLiteral("/home/prep/a/rather/long/folder/of/the/preparer/with/many/parts/SCHEMA/2014"));
    prompter.Answer(ui::Ok);
    ShowModal<TfmASCImportDialog>(dlg, [&](TfmASCImportDialog& d) {
        EXPECT_NE(d.lbImportPath->ShownText(), d.lbImportPath->text()) << "the label shortens a long folder";
        // Clicking the folder label shows the whole folder in a box captioned "Folder". The box's
        // text must equal the dialog's stored ImportPath.
        QTest::mouseClick(d.lbImportPath, Qt::LeftButton);
        return Press(d.OKBtn);
    });
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Folder"));
    EXPECT_EQ(prompter.shown[0].text, dlg.ImportPath);
}

class RollupOption : public ::testing::Test {
protected:
    struct Seen {
        QString first, second;
        // -2 is a value ItemIndex never gives (-1 means nothing chosen), so it reveals a step that
        // did not run.
        int item = -2;
        bool groupEnabled = false;
        bool okEnabled = false;
    };

    // Shows the dialog once, records what the user would see at that moment, then presses OK or,
    // when ok is false, Cancel.
    Seen Show(bool ok = true)
    {
        Seen seen;
        result = ShowModal<TfmTwoPass>(dlg, [&](TfmTwoPass& d) {
            seen = {d.rbAppend->text(), d.rbRollup->text(), d.ItemIndex(), d.RadioGroup1->isEnabled(),
                    d.OKBtn->isEnabled()};
            return Press(ok ? d.OKBtn : d.CancelBtn);
        });
        return seen;
    }

    ui::ScriptedPrompter prompter;
    TfmTwoPass dlg;
    int result = 0;
};

TEST_F(RollupOption, StartsWithAppendAndNothingErased)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Rollup Option"));
    EXPECT_EQ(dlg.RadioGroup1->title(), QStringLiteral(" Select Rollup Option "));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    // The box is ticked before showing. Showing always clears it again, as the EraseExisting check
    // inside the step confirms.
    dlg.chEraseExisting->setChecked(true);
    QStringList hints;
    bool erase = false;
    result = ShowModal<TfmTwoPass>(dlg, [&](TfmTwoPass& d) {
        EXPECT_EQ(d.ItemIndex(), 0);
        EXPECT_FALSE(d.EraseExisting());
        EXPECT_EQ(d.focusWidget(), d.rbAppend);
        // The tooltip tracks the box: it is read once before the click and once after, which
        // yields the two texts expected below.
        hints << d.chEraseExisting->toolTip();
        QTest::mouseClick(d.chEraseExisting, Qt::LeftButton);
        hints << d.chEraseExisting->toolTip();
        // Picking Rollup leaves the erase box as the user set it.
        QTest::mouseClick(d.rbRollup, Qt::LeftButton);
        erase = d.EraseExisting();
        return Press(d.OKBtn);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(hints, (QStringList{QStringLiteral("Existing records will NOT be erased prior to importing|"),
                                  QStringLiteral("Existing records will be erased prior to importing|")}));
    EXPECT_TRUE(erase);
    EXPECT_EQ(dlg.ItemIndex(), 1) << "the caller reads the choice after the dialog";
    EXPECT_TRUE(dlg.EraseExisting());
    EXPECT_EQ(prompter.beeps.size(), 1u);

    // Shown again: the defaults again.
    const Seen again = Show();
    EXPECT_EQ(again.item, 0);
    EXPECT_FALSE(dlg.EraseExisting());
}

TEST_F(RollupOption, VINCaptionsLastForOneShowing)
{
    // The VIN captions and the preselection of the second item apply to the next showing only.
    // Afterwards VINChoices reads false and the plain captions return with Append selected.
    dlg.UseVINChoices();
    const Seen vin = Show();
    EXPECT_EQ(vin.first, QStringLiteral("Append &ALL VINS"));
    EXPECT_EQ(vin.second, QStringLiteral("Append &UNIQUE VINS"));
    EXPECT_EQ(vin.item, 1);
    EXPECT_FALSE(dlg.VINChoices());

    const Seen plain = Show();
    EXPECT_EQ(plain.first, QStringLiteral("&Append"));
    EXPECT_EQ(plain.second, QStringLiteral("&Rollup (or Append)"));
    EXPECT_EQ(plain.item, 0);
}

TEST_F(RollupOption, AppendOnlyFormsFindTheChoiceDisabledOnce)
{
    // The disabled group and the forced Append item last for one showing. Afterwards the group is
    // enabled again, even though that showing was cancelled.
    dlg.DisableRollupChoice();
    const Seen appendOnly = Show(false);
    EXPECT_FALSE(appendOnly.groupEnabled);
    EXPECT_EQ(appendOnly.item, 0);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(dlg.RadioGroup1->isEnabled());
}

TEST_F(RollupOption, OKOnlyWhileAnItemIsChosen)
{
    result = ShowModal<TfmTwoPass>(dlg, [&](TfmTwoPass& d) {
        EXPECT_TRUE(d.OKBtn->isEnabled());
        // OK is enabled only while some item is chosen. Index -1 disables it, and any real index
        // enables it again.
        d.SetItemIndex(-1);
        EXPECT_FALSE(d.OKBtn->isEnabled());
        d.SetItemIndex(1);
        EXPECT_TRUE(d.OKBtn->isEnabled());
        return Press(d.OKBtn);
    });
    EXPECT_EQ(dlg.ItemIndex(), 1);
}

TEST_F(RollupOption, ClosingWritesTheImportSettings)
{
    // The global is saved first and restored at the end, because closing the dialog writes it to
    // the application settings under Import/IRSTAXDirectory.
    const QString saved = Main::IRSTAXDirectory;
    Main::IRSTAXDirectory = QStringLiteral("/srv/irstax/");
    Show();
    EXPECT_EQ(settings::AppKey().ReadString(QStringLiteral("Import"), QStringLiteral("IRSTAXDirectory")),
              QStringLiteral("/srv/irstax/"));
    Main::IRSTAXDirectory = saved;
}

TEST(IrstaxOption, ShowsTheCountsAndTicksPaymentsEachTime)
{
    ui::ScriptedPrompter prompter;
    TfmIRSTAX dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("IRSTAX Import Options"));
    // The setters fill the labels directly. The B count is also kept in the public BRecordCount
    // field.
    dlg.SetFileSpec(QStringLiteral("/home/prep/IRSTAX"));
    dlg.SetARecordCount(1);
    dlg.SetBRecordCount(250);
    EXPECT_EQ(dlg.Label3->text(), QStringLiteral("/home/prep/IRSTAX"));
    EXPECT_EQ(dlg.Label3->toolTip(), QStringLiteral("/home/prep/IRSTAX|"));
    EXPECT_EQ(dlg.Label4->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.Label6->text(), QStringLiteral("250"));
    EXPECT_EQ(dlg.BRecordCount, 250);
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    EXPECT_EQ(dlg.OKBtn->text(), QStringLiteral("&Begin"));

    prompter.Answer(ui::Ok);
    int result = ShowModal<TfmIRSTAX>(dlg, [&](TfmIRSTAX& d) {
        EXPECT_TRUE(d.chIncludePaymentInfo->isChecked());
        EXPECT_EQ(d.focusWidget(), d.chIncludePaymentInfo);
        // Clicking the file label shows the full file specification in a captioned box, which the
        // single Ok answer dismisses.
        QTest::mouseClick(d.Label3, Qt::LeftButton);
        // Clearing the payment box limits the import to names and addresses. The caller reads that
        // state after the dialog closes.
        QTest::mouseClick(d.chIncludePaymentInfo, Qt::LeftButton);
        return Press(d.OKBtn);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(dlg.chIncludePaymentInfo->isChecked()) << "names and addresses only";
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("IRSTAX File Specification:"));
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("/home/prep/IRSTAX"));

    result = ShowModal<TfmIRSTAX>(dlg, [&](TfmIRSTAX& d) {
        // Each showing ticks the payment box again, so the earlier clearing does not carry over.
        EXPECT_TRUE(d.chIncludePaymentInfo->isChecked()) << "ticked again on each showing";
        return Press(d.CancelBtn);
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

class RollForwardOptions : public ::testing::Test {
protected:
    struct Seen {
        bool begin = false;
        bool noteShown = false;
        bool countBlinks = false;
        bool zeroNumerics = false;
        QColor zeroColour;
    };

    Seen Show(const QString& form, const QString& count, bool zeroNumericsBefore = true)
    {
        // A fresh dialog is built for each call, so the only state carried in is what the caller
        // sets here.
        TqlRollForwardDlg dlg;
        dlg.Label2->setText(form);
        dlg.Label4->setText(QStringLiteral("/data/2013DATA/DA2013.abs"));
        dlg.Label6->setText(count);
        dlg.SetTitle(QStringLiteral("Roll Forward %1 for Filer \"ABC\"").arg(form.trimmed()));
        dlg.chZeroNumerics->setChecked(zeroNumericsBefore);
        Seen seen;
        ShowModal<TqlRollForwardDlg>(dlg, [&](TqlRollForwardDlg& d) {
            // The state is captured inside the step, while the dialog is shown, because that is
            // when it adjusts itself to the form and the count.
            seen = {d.OKBtn->isEnabled(), d.Label7->isVisible(), PrintDlgParts::IsBlinking(d.Label6),
                    d.chZeroNumerics->isChecked(), d.chZeroNumerics->palette().color(QPalette::WindowText)};
            return Press(d.CancelBtn);
        });
        return seen;
    }

    ui::ScriptedPrompter prompter;
};

TEST_F(RollForwardOptions, DefaultsAndTexts)
{
    TqlRollForwardDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Roll Forward"));
    EXPECT_EQ(dlg.Label7->text(), QStringLiteral("There are no returns on file for 2013"));
    EXPECT_TRUE(dlg.chExcludeVoids->isChecked());
    EXPECT_TRUE(dlg.chZeroNumerics->isChecked());
    EXPECT_FALSE(dlg.chErase1098Box4->isEnabled());
    EXPECT_FALSE(dlg.chEraseNotes->isChecked());
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    dlg.SetTitle(QStringLiteral("Roll Forward 1099-INT for Filer \"ABC\""));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Roll Forward 1099-INT for Filer \"ABC\""));
}

TEST_F(RollForwardOptions, FormsThatKeepLastYearsAmountsStartWithInitializingCleared)
{
    const struct {
        const char* form;
        bool ticked;
    } cases[] = {
        {"1099-MISC", false}, {"1099-MISC  ", false}, {"W-2G", false},     {"1098-C", false}, {"3922", false},
        {"1099-A", false},    {"1099-B", false},
        {"1099-INT", true},   {"1099-DIV", true},     {"1099-R", true},    {"W-2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(Show(QString::fromLatin1(c.form), QStringLiteral("5")).zeroNumerics, c.ticked);
    }
    // For other forms the dialog does not tick the box itself. One cleared before showing stays
    // cleared.
    EXPECT_FALSE(Show(QStringLiteral("1099-INT"), QStringLiteral("5"), false).zeroNumerics)
        << "the other forms keep the box as it was";
}

TEST_F(RollForwardOptions, NoPriorReturnsDisablesBegin)
{
    const Seen some = Show(QStringLiteral("1099-INT"), QStringLiteral("5"));
    EXPECT_TRUE(some.begin);
    EXPECT_FALSE(some.noteShown);
    EXPECT_FALSE(some.countBlinks);
    // With returns on file, the zero-numerics box is not drawn in black. With no returns it is.
    EXPECT_NE(some.zeroColour, QColor(Qt::black));

    // "0", an empty text and a non-number all count as no prior returns. Each one disables Begin,
    // shows the note and makes the count blink.
    for (const char* count : {"0", "", "none"}) {
        SCOPED_TRACE(count);
        const Seen none = Show(QStringLiteral("1099-INT"), QString::fromLatin1(count));
        EXPECT_FALSE(none.begin);
        EXPECT_TRUE(none.noteShown);
        EXPECT_TRUE(none.countBlinks);
        EXPECT_EQ(none.zeroColour, QColor(Qt::black));
    }
}

TEST_F(RollForwardOptions, TheDatabaseLabelShowsTheWholeFile)
{
    prompter.Answer(ui::Ok);
    TqlRollForwardDlg dlg;
    dlg.Label4->setText(QStringLiteral("/data/2013DATA/DA2013.abs"));
    dlg.Label6->setText(QStringLiteral("3"));
    ShowModal<TqlRollForwardDlg>(dlg, [&](TqlRollForwardDlg& d) {
        // Clicking the database label shows the whole file name in a box captioned "Prior Year
        // Database".
        QTest::mouseClick(d.Label4, Qt::LeftButton);
        return Press(d.OKBtn);
    });
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Prior Year Database"));
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("/data/2013DATA/DA2013.abs"));
}

}  // namespace importdialogs
