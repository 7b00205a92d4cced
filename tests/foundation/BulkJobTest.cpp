// The bulk job's pump: events let in while it works, the progress drawn a
// few times a second and not per record, input held off other windows, and
// Escape taken as Cancel.
#include "foundation/BulkJob.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace bulkjob_test {
namespace {

// Runs records of about a tenth of a millisecond for the time given, the
// timer's action running from the pump.
qint64 Work(BulkJob& job, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    while (clock.elapsed() < milliseconds) {
        QElapsedTimer record;
        record.start();
        while (record.nsecsElapsed() < 100000) {
        }
        if (!job.Step(++done))
            break;
    }
    return done;
}

TEST(BulkJob, TimersRunAndTheProgressIsDrawnAFewTimesASecond)
{
    int draws = 0;
    qint64 lastDrawn = -1;
    BulkJob job([&](qint64 done) {
        ++draws;
        lastDrawn = done;
    });
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(5);
    const qint64 done = Work(job, 400);
    // The pump lets it in about every 20 ms.
    EXPECT_GE(ticks, 10) << "the timer ran while the job worked";
    // At most every 80 ms, the first at once: a handful, not one per record.
    EXPECT_GE(draws, 3);
    EXPECT_LE(draws, 7);
    EXPECT_GT(lastDrawn, 0);
    EXPECT_LE(lastDrawn, done);
    EXPECT_FALSE(job.Cancelled());
}

TEST(BulkJob, InputReachesOnlyTheJobsOwnWindowAndEscapeCancels)
{
    QPushButton other(QStringLiteral("Delete"));
    QPushButton own(QStringLiteral("Pause"));
    other.show();
    own.show();
    int otherClicks = 0, ownClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    QObject::connect(&own, &QPushButton::clicked, [&ownClicks] { ++ownClicks; });

    BulkJob job;
    job.Answering(&own);
    EXPECT_EQ(BulkJob::Running(), &job);
    int step = 0;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        switch (++step) {
        case 1: QTest::mouseClick(&other, Qt::LeftButton); break;
        case 2: QTest::mouseClick(&own, Qt::LeftButton); break;
        default: QTest::keyClick(&other, Qt::Key_Escape); break;
        }
    });
    press.start(10);
    Work(job, 2000);
    EXPECT_EQ(otherClicks, 0) << "a click elsewhere cannot start a second run";
    EXPECT_EQ(ownClicks, 1);
    EXPECT_TRUE(job.Cancelled());
    EXPECT_GE(step, 3);

    // Outside a job's pump the windows take their input again.
    press.stop();
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
}

TEST(BulkJob, AJobWithinAJobHoldsTheInputUntilItEnds)
{
    BulkJob outer;
    {
        BulkJob inner;
        EXPECT_EQ(BulkJob::Running(), &inner);
    }
    EXPECT_EQ(BulkJob::Running(), &outer);
}

}  // namespace
}  // namespace bulkjob_test
