// The dot-matrix print options: forms or transmittal, the alignment notice,
// marking as printed, the busy state, cancelling and closing.
#include "platform/ui/Prompter.h"
#include "printing/Dotprt.h"
#include "printing/PrintDlgParts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace dotprt_test {

// Each test opens the dialog through Open and tracks it with a QPointer. TearDown can then free
// whatever is still alive, while a dialog that has already been deleted reads as null.
class DotMatrixDlgTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Deleting through a null QPointer does nothing, so a dialog the test already deleted is
        // not deleted twice.
        delete dlg.data();
        // Every prompt shown must have been scripted, and every scripted answer must have been
        // used.
        EXPECT_TRUE(prompter.unexpected.empty());
        EXPECT_TRUE(prompter.AllAnswered());
    }

    TDotMatrixDlg& Open(const QString& formType, bool canMarkPrinted = true)
    {
        // A second Open without deleting the first dialog would lose track of it in dlg, so the
        // loops below delete the dialog at the end of each case.
        dlg = new TDotMatrixDlg;
        // The summary caption is passed in as it stands, while the forms caption is built from
        // formType.
        dlg->SetFormType(formType, QStringLiteral("&Summary 1096"));
        dlg->SetCanMarkPrinted(canMarkPrinted);
        dlg->show();
        return *dlg;
    }

    ui::ScriptedPrompter prompter;
    QPointer<TDotMatrixDlg> dlg;
};

using Clicks = std::function<void(TDotMatrixDlg&)>;

TEST_F(DotMatrixDlgTest, Design)
{
    TDotMatrixDlg& d = Open(QStringLiteral("1099-MISC"));
    // While the dialog lives it registers itself in the global DotMatrixDlg; CloseEndsTheDialog
    // checks that deleting it clears this.
    EXPECT_EQ(DotMatrixDlg, &d);
    EXPECT_EQ(d.objectName(), QStringLiteral("DotMatrixDlg"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dot Matrix Print Options"));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d.bPrint->isDefault());
    // Print starts disabled because neither the forms box nor the summary box is ticked.
    EXPECT_FALSE(d.bPrint->isEnabled());
    // When not busy the button reads Close; SetBusy(true) changes it to Cancel.
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("Close"));
    EXPECT_EQ(d.gbFormInfo->title(), QStringLiteral(" Designated Forms "));
    EXPECT_EQ(d.chAlign->text(), QStringLiteral("&Alignment"));
    EXPECT_EQ(d.chMarkPrinted->text(), QStringLiteral("&Mark as printed"));
    EXPECT_FALSE(d.chMarkPrinted->isEnabled());
    EXPECT_EQ(d.pnAlignNotice->text(),
              QStringLiteral("Always do enough alignments to begin printing at top of a new form"));
    EXPECT_FALSE(d.pnAlignNotice->isVisible());
    EXPECT_FALSE(d.pnGeneral->isVisible());
    EXPECT_FALSE(d.lbSingleRecord->isVisible());
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
    EXPECT_TRUE(d.GeneralInfo.isEmpty());
    EXPECT_FALSE(d.Cancelled || d.Busy);
}

// The Summary box is captioned with the transmittal the form's description names.
TEST_F(DotMatrixDlgTest, CaptionsOfTheFormType)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1099-MISC", "&Form 1099-MISC", "&Summary 1096"},
        {"1098-T", "&Form 1098-T", "&Summary 1096"},
        {"W-2", "&Form W-2", "&Summary W-3"},
    };
    // Each dialog lives on the stack and is never shown. It is freed at the end of its iteration
    // and is never stored in dlg.
    for (const auto& [formType, forms, summary] : cases) {
        TDotMatrixDlg d;
        d.SetFormType(QLatin1String(formType), QLatin1String(summary));
        EXPECT_EQ(d.chForm->text(), QLatin1String(forms));
        EXPECT_EQ(d.chSummary->text(), QLatin1String(summary));
    }
}

TEST_F(DotMatrixDlgTest, ClickRules)
{
    struct Case {
        const char* what;
        bool canMarkPrinted;
        Clicks clicks;
        bool forms;
        bool summary;
        bool print;
        bool markPrinted;
    };
    // The rules read off the cases are these. Forms and summary exclude each other, and Print is
    // enabled when either one is ticked. Mark as printed is enabled only while forms is ticked and
    // the operator has the right to mark, and showing a message changes none of this.
    const Case cases[] = {
        {"neither box: nothing to print", true, [](TDotMatrixDlg&) {}, false, false, false, false},
        {"forms", true, [](TDotMatrixDlg& d) { d.chForm->click(); }, true, false, true, true},
        {"forms, no right to mark", false, [](TDotMatrixDlg& d) { d.chForm->click(); }, true, false, true, false},
        {"summary: nothing to mark", true, [](TDotMatrixDlg& d) { d.chSummary->click(); }, false, true, true, false},
        {"summary clears forms", true, [](TDotMatrixDlg& d) { d.chForm->click(); d.chSummary->click(); }, false, true,
         true, false},
        {"forms clear summary", true, [](TDotMatrixDlg& d) { d.chSummary->click(); d.chForm->click(); }, true, false,
         true, true},
        {"forms unticked", true, [](TDotMatrixDlg& d) { d.chForm->click(); d.chForm->click(); }, false, false, false,
         false},
        {"a message does not hand out marking", true,
         [](TDotMatrixDlg& d) { d.chSummary->click(); d.ShowMessageText(QStringLiteral("Printing")); }, false, true,
         true, false},
    };
    for (const Case& c : cases) {
        TDotMatrixDlg& d = Open(QStringLiteral("1099-INT"), c.canMarkPrinted);
        c.clicks(d);
        EXPECT_EQ(d.chForm->isChecked(), c.forms) << c.what;
        EXPECT_EQ(d.chSummary->isChecked(), c.summary) << c.what;
        EXPECT_EQ(d.bPrint->isEnabled(), c.print) << c.what;
        EXPECT_EQ(d.chMarkPrinted->isEnabled(), c.markPrinted) << c.what;
        // Deleted here so that the next Open starts from a new dialog.
        delete dlg.data();
    }
}

TEST_F(DotMatrixDlgTest, AlignmentNoticeAndAnnouncement)
{
    TDotMatrixDlg& d = Open(QStringLiteral("1099-MISC"));
    // With the alignment box unticked, the announcement neither beeps nor shows any text.
    d.AnnounceAlignment();
    EXPECT_TRUE(prompter.beeps.empty());
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
    d.chAlign->click();
    EXPECT_TRUE(d.pnAlignNotice->isVisible());
    d.AnnounceAlignment();
    EXPECT_EQ(prompter.beeps.size(), 1u);
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("The alignment you requested is now printing!"));
    // Unticking hides the notice and also clears the announcement text.
    d.chAlign->click();
    EXPECT_FALSE(d.pnAlignNotice->isVisible());
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
}

TEST_F(DotMatrixDlgTest, GeneralInformation)
{
    TDotMatrixDlg& d = Open(QStringLiteral("W-2"));
    // AddGeneralInfo appends without a separator, so the second piece brings its own comma.
    d.AddGeneralInfo(QStringLiteral("12 employees"));
    d.AddGeneralInfo(QStringLiteral(", 2 states"));
    EXPECT_EQ(d.GeneralInfo, QStringLiteral("12 employees, 2 states"));
    EXPECT_EQ(d.lbGeneral->text(), QStringLiteral("12 employees, 2 states"));
    EXPECT_TRUE(d.pnGeneral->isVisible());
    // Called with no argument it clears the text and hides the panel; an explicit empty string
    // also leaves the panel hidden.
    d.AddGeneralInfo();
    EXPECT_TRUE(d.GeneralInfo.isEmpty());
    EXPECT_FALSE(d.pnGeneral->isVisible());
    d.AddGeneralInfo(QString());
    EXPECT_FALSE(d.pnGeneral->isVisible());
}

TEST_F(DotMatrixDlgTest, BusyState)
{
    struct Case {
        const char* what;
        bool canMarkPrinted;
        Clicks before;
        bool markPrintedAfter;
    };
    const Case cases[] = {
        {"forms to mark", true, [](TDotMatrixDlg& d) { d.chForm->click(); }, true},
        {"forms, no right to mark", false, [](TDotMatrixDlg& d) { d.chForm->click(); }, false},
        {"summary", true, [](TDotMatrixDlg& d) { d.chSummary->click(); }, false},
    };
    for (const Case& c : cases) {
        TDotMatrixDlg& d = Open(QStringLiteral("1099-DIV"), c.canMarkPrinted);
        c.before(d);
        // Cancelled is set beforehand to show that starting a run resets it.
        d.Cancelled = true;
        d.SetBusy(true);
        EXPECT_TRUE(d.Busy) << c.what;
        EXPECT_FALSE(d.Cancelled) << c.what;
        EXPECT_EQ(d.bCancel->text(), QStringLiteral("Cancel")) << c.what;
        EXPECT_FALSE(d.bPrint->isEnabled()) << c.what;
        // While busy, all four boxes are disabled, whatever the right to mark.
        for (QCheckBox* box : {d.chForm, d.chSummary, d.chAlign, d.chMarkPrinted})
            EXPECT_FALSE(box->isEnabled()) << c.what << " " << box->objectName().toStdString();
        // The run clears the choices it has done; Print comes back all the same.
        d.chForm->setChecked(false);
        d.chSummary->setChecked(false);
        // Print is enabled again even though both boxes are now unticked, unlike under the click
        // rules.
        d.SetBusy(false);
        EXPECT_EQ(d.bCancel->text(), QStringLiteral("Close")) << c.what;
        EXPECT_TRUE(d.bPrint->isEnabled()) << c.what;
        // Mark as printed is left out here because the loop below checks it separately for both
        // rights.
        for (QCheckBox* box : {d.chForm, d.chSummary, d.chAlign})
            EXPECT_TRUE(box->isEnabled()) << c.what << " " << box->objectName().toStdString();
        delete dlg.data();
    }
    // Marking comes back only for an operator who may mark.
    for (bool may : {true, false}) {
        TDotMatrixDlg& d = Open(QStringLiteral("1099-DIV"), may);
        d.chForm->click();
        d.SetBusy(true);
        d.SetBusy(false);
        EXPECT_EQ(d.chMarkPrinted->isEnabled(), may);
        delete dlg.data();
    }
}

TEST_F(DotMatrixDlgTest, CancelAsksWhileBusy)
{
    TDotMatrixDlg& d = Open(QStringLiteral("1099-MISC"));
    d.chForm->click();
    d.SetBusy(true);
    // The first Cancel while busy asks the full interrupt question. No keeps the run going and
    // shows no message.
    prompter.Answer(ui::No, QStringLiteral("Operator interrupt acknowledged!\r\n\r\nOkay to abort?"));
    d.bCancel->click();
    EXPECT_FALSE(d.Cancelled);
    EXPECT_TRUE(d.lbMessage->text().isEmpty());
    // Yes sets Cancelled and puts the abort text in the message line.
    prompter.Answer(ui::Yes, QStringLiteral("Okay to abort?"));
    d.bCancel->click();
    EXPECT_TRUE(d.Cancelled);
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("Job aborted by operator"));
    // Closing is refused while busy, silently.
    d.close();
    // Neither close() nor done() ends the dialog while it is busy. Flushing the DeferredDelete
    // events shows that nothing scheduled it for deletion either.
    d.done(QDialog::Rejected);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dlg.isNull());
    EXPECT_TRUE(d.isVisible());
    // Escape acts like the Cancel button: it asks again, and this No keeps the dialog open. The
    // two Cancel prompts and this one make three, so close() and done() showed none.
    prompter.Answer(ui::No);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompter.shown.size(), 3u);
}

// Close ends the dialog's run (its command frees it); freed, it clears its variable.
TEST_F(DotMatrixDlgTest, CloseEndsTheDialog)
{
    TDotMatrixDlg& d = Open(QStringLiteral("1099-MISC"));
    // When not busy, Close hides the dialog at once, without a prompt, and leaves its result as
    // Rejected.
    d.bCancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(prompter.shown.empty());
    // This delete is done by the test, and the dialog's destructor sets DotMatrixDlg back to null.
    delete dlg.data();
    EXPECT_EQ(DotMatrixDlg, nullptr);
}

TEST_F(DotMatrixDlgTest, SingleRecordAndHints)
{
    // Each tuple holds SingleRecord, a record counter and whether that record counts as selected.
    // Values below 1 select every record, while a positive value selects only that record number:
    // 3 matches counter 3 but not counter 4.
    const std::tuple<int, int, bool> selection[] = {{0, 3, true}, {-2, 3, true}, {3, 3, true}, {3, 4, false}};
    for (const auto& [single, counter, selected] : selection) {
        TDotMatrixDlg d;
        d.SetSingleRecord(single);
        d.show();
        EXPECT_EQ(d.SingleRecord, single);
        EXPECT_EQ(d.IsRecordSelected(counter), selected) << single << " " << counter;
        // The single-record label blinks exactly when a single record is picked, that is, when the
        // value is 1 or more.
        EXPECT_EQ(PrintDlgParts::IsBlinking(d.lbSingleRecord), single >= 1) << single;
    }
    dlg = new TDotMatrixDlg;
    dlg->lbPrinter->setText(QStringLiteral("Epson FX-890"));
    dlg->lbClientName->setText(QStringLiteral("ACME SUPPLY"));
    dlg->show();
    // The texts were set before show(), and the tooltips hold each text with an empty part after
    // the bar, so show() fills the tooltips from the labels' current text.
    EXPECT_EQ(dlg->lbPrinter->toolTip(), QStringLiteral("Epson FX-890|"));
    EXPECT_EQ(dlg->lbClientName->toolTip(), QStringLiteral("ACME SUPPLY|"));
}

}  // namespace dotprt_test
