// The progress window: it refuses to close while working, blinks its caption
// when complete until OK ends its modal run, and frees itself when it closes
// (its modal end frees it as the run ends).
#include "foundation/BulkJob.h"
#include "foundation/qlProg.h"
#include "platform/ui/ModalRunner.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(Progress, CannotBeClosedWhileWorking)
{
    QPointer<TqlProgress> p = new TqlProgress;
    EXPECT_EQ(qlProgress, p.data());
    p->setWindowTitle(QStringLiteral("Verifying"));
    EXPECT_EQ(p->Label1->text(), QStringLiteral("Working"));
    EXPECT_FALSE(p->bOK->isVisibleTo(p));
    p->show();
    EXPECT_FALSE(p->close());
    QTest::keyClick(p, Qt::Key_Escape);
    FlushDeletes();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());

    // The caller may close it once it allows it.
    p->AllowClose = true;
    EXPECT_TRUE(p->close());
    FlushDeletes();
    EXPECT_FALSE(p);
    EXPECT_EQ(qlProgress, nullptr);
}

TEST(Progress, BarCountsPartsAndKeepsTheScreenCurrent)
{
    TPartsBar bar;
    bar.SetTotalParts(10);
    bool eventRan = false;
    QTimer::singleShot(0, [&] { eventRan = true; });
    bar.IncPartsByOne();
    EXPECT_TRUE(eventRan) << "pending events run on each change";
    bar.IncPartsByOne();
    bar.IncPartsByOne();
    EXPECT_EQ(bar.PartsComplete(), 3);
    EXPECT_EQ(bar.FilledSegments(), 9);
    bar.SetPartsComplete(25);
    EXPECT_EQ(bar.PartsComplete(), 10);
    EXPECT_EQ(bar.FilledSegments(), TPartsBar::kSegments);
    bar.SetTotalParts(0);
    EXPECT_EQ(bar.FilledSegments(), 0);
}

// While a bulk job runs, the bar leaves the pumping to it: an Escape met in
// a pump of the bar's own reached the window, not the job, and the run went
// on to its end.
TEST(Progress, BarLeavesTheEventsToARunningJobSoEscapeCancelsIt)
{
    QWidget window;
    window.show();
    TPartsBar bar;
    bar.SetTotalParts(10);
    BulkJob job;
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    bar.SetPartsComplete(5);
    EXPECT_EQ(bar.PartsComplete(), 5);
    EXPECT_FALSE(job.Cancelled()) << "nothing is heard before the job pumps";
    job.Pump();
    EXPECT_TRUE(job.Cancelled()) << "the Escape was lost";
}

TEST(Progress, FinishBlinksUntilOK)
{
    QPointer<TqlProgress> p = new TqlProgress;
    p->setWindowTitle(QStringLiteral("Verifying"));
    p->ProgressBar->SetTotalParts(40);
    p->ProgressBar->SetPartsComplete(7);
    p->show();

    p->Finish();
    EXPECT_TRUE(p->isVisible()) << "never taken off the screen between the run and its modal end";
    EXPECT_TRUE(p->Label1->text().isEmpty());
    EXPECT_TRUE(p->bOK->isVisibleTo(p));
    EXPECT_EQ(p->ProgressBar->PartsComplete(), 40);
    EXPECT_TRUE(p->Timer1->isActive());
    EXPECT_EQ(p->Timer1->interval(), 1000);
    EXPECT_EQ(p->BlinkText(), QStringLiteral("Verifying (Complete)"));

    ui::ScriptedModalRunner runner;
    QStringList captions;
    runner.Then(QStringLiteral("qlProgress"), [&](QDialog* d) {
        auto* w = static_cast<TqlProgress*>(d);
        EXPECT_EQ(w->focusWidget(), w->bOK);
        EXPECT_FALSE(w->close()) << "only OK closes it";
        for (int tick = 0; tick < 3; ++tick) {
            QMetaObject::invokeMethod(w->Timer1, "timeout", Qt::DirectConnection);
            captions << w->windowTitle();
        }
        QTest::mouseClick(w->bOK, Qt::LeftButton);
        return w->result();
    });
    EXPECT_EQ(ui::RunModalAndFree(p), QDialog::Accepted);
    EXPECT_EQ(captions, (QStringList{QString(), QStringLiteral("Verifying (Complete)"), QString()}));
    EXPECT_FALSE(p);
    EXPECT_EQ(qlProgress, nullptr);
}

}  // namespace
