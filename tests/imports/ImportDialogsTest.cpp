// The progress window of the entry windows' long runs, driven as the runs drive it.
#include "framework/RollAvi.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace importdialogs {

// The shared progress window, made anew for each test.
class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override { avi = &TRollForwardAvi::Shared(); }
    void TearDown() override { delete RollForwardAvi; }

    // A run of three records through the window's own feedback; the caller
    // may act on the window before each record.
    void Run(int mode, const std::function<void(int)>& beforeRecord = {})
    {
        TRollForwardFeedback feedback(mode);
        feedback.StartProgress(QString(), 3);
        shownCaption = avi->windowTitle();
        shownVisible = avi->isVisible();
        int imported = 0;
        for (int record = 1; record <= 3; ++record) {
            if (beforeRecord)
                beforeRecord(record);
            if (!feedback.Step(record, QStringLiteral("Recipient %1").arg(record)))
                break;
            ++imported;
            feedback.Counters(1, imported);
        }
        feedback.Finish();
    }

    TRollForwardAvi* avi = nullptr;
    ui::ScriptedPrompter prompter;
    QString shownCaption;
    bool shownVisible = false;
};

TEST_F(ProgressWindow, ReportsTheCountsOfEachModeAndCloses)
{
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        prompter.shown.clear();
        prompter.beeps.clear();
        prompter.Answer(ui::Ok);
        Run(c.mode);
        EXPECT_TRUE(shownVisible);
        EXPECT_EQ(shownCaption, c.caption);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Information);
        EXPECT_EQ(prompter.shown[0].text, c.text);
        EXPECT_EQ(prompter.beeps.size(), 1u) << "a beep before the report";
        EXPECT_FALSE(avi->isVisible());
        EXPECT_EQ(avi->Mode, TRollForwardAvi::moImport) << "closing puts the window back in import mode";
        EXPECT_FALSE(avi->Animate1->Active());
    }
}

TEST_F(ProgressWindow, PlacesTheReportBelowCancelOrAtTheCornerForPrintAndMail)
{
    prompter.Answer(ui::Ok).Answer(ui::Ok);
    QPoint belowCancel;
    QPoint corner;
    Run(TRollForwardAvi::moImport, [&](int) {
        belowCancel = avi->bCancel->mapToGlobal(QPoint(0, avi->bCancel->height()));
    });
    Run(TRollForwardAvi::moPrintAndMail, [&](int) { corner = avi->frameGeometry().topLeft() + QPoint(15, 15); });
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].position, belowCancel);
    EXPECT_EQ(prompter.shown[1].position, corner);
}

TEST_F(ProgressWindow, ShowsACaptionGivenByTheRunAndStartsFresh)
{
    avi->CancelRequested = true;
    avi->ImportedCount = 9;
    avi->ProgressBar->setValue(0);
    TRollForwardFeedback feedback(TRollForwardAvi::moExport);
    feedback.StartProgress(QStringLiteral("Exporting 1099-MISC"), 40);
    EXPECT_EQ(avi->windowTitle(), QStringLiteral("Exporting 1099-MISC"));
    EXPECT_FALSE(avi->CancelRequested);
    EXPECT_EQ(avi->ImportedCount, 0);
    EXPECT_EQ(avi->ProgressBar->TotalParts(), 40);
    EXPECT_EQ(avi->bCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(avi->Animate1->Active());
    EXPECT_TRUE(feedback.Step(12, QStringLiteral("SMITH")));
    EXPECT_EQ(avi->ProgressBar->PartsComplete(), 12);
    EXPECT_EQ(avi->lbWorkingOn->text(), QStringLiteral("SMITH"));
    EXPECT_FALSE(avi->lbWorkingOn->isVisibleTo(avi)) << "the working-on labels stay hidden";
}

TEST_F(ProgressWindow, RefusesToCloseWhileTheRunGoesOn)
{
    TRollForwardFeedback feedback(TRollForwardAvi::moBackup);
    feedback.StartProgress(QString(), 5);
    EXPECT_FALSE(avi->close());
    QTest::keyClick(avi, Qt::Key_Escape);
    EXPECT_TRUE(avi->isVisible());
    EXPECT_EQ(avi->Mode, TRollForwardAvi::moBackup);
}

TEST_F(ProgressWindow, CancelStopsAtTheNextRecordWithoutTheReport)
{
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"));
    int stoppedBefore = 0;
    QString buttonCaption;
    Run(TRollForwardAvi::moExport, [&](int record) {
        if (record == 2) {
            QTest::mouseClick(avi->bCancel, Qt::LeftButton);
            buttonCaption = avi->bCancel->text();
            EXPECT_EQ(avi->lbWorkingOn->text(), QStringLiteral("Canceling..."));
            stoppedBefore = record;
        }
    });
    EXPECT_EQ(stoppedBefore, 2);
    EXPECT_EQ(buttonCaption, QStringLiteral("Wait"));
    EXPECT_TRUE(avi->CancelRequested);
    EXPECT_EQ(avi->lbWorkingOn->text(), QStringLiteral("Canceling...")) << "no record's name after the cancel";
    ASSERT_EQ(prompter.shown.size(), 1u) << "only the question, no report";
    EXPECT_FALSE(avi->isVisible());
    EXPECT_EQ(avi->Mode, TRollForwardAvi::moImport);
}

TEST_F(ProgressWindow, DecliningTheCancelLetsTheRunFinish)
{
    prompter.Answer(ui::No, QStringLiteral("Okay to cancel this process?")).Answer(ui::Ok, QStringLiteral("imported = 3"));
    Run(TRollForwardAvi::moImport, [&](int record) {
        if (record == 1)
            QTest::mouseClick(avi->bCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(avi->CancelRequested);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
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
                ~FinishOnUnwind() { f.Finish(); }
            } finishing{feedback};
            throw rtl::EAbort();
        },
        rtl::EAbort);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(avi->isVisible());

    // A run that never reached Finish.
    {
        TRollForwardFeedback feedback(TRollForwardAvi::moBackup);
        feedback.StartProgress(QString(), 3);
        EXPECT_TRUE(avi->isVisible());
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(avi->isVisible());
    EXPECT_EQ(avi->Mode, TRollForwardAvi::moImport);
}

}  // namespace importdialogs
