// The bulk job's pump: events let in while it works, the progress drawn a
// few times a second and not per record, input held off other windows, and
// Escape taken as Cancel.
#include "foundation/BulkJob.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The pump lets it in about every 20 ms, some twenty times; a loaded
    // machine gives the work fewer turns, and without the pump it never runs.
    EXPECT_GE(ticks, 5) << "the timer ran while the job worked";
    // At most every 80 ms, the first at once: a handful, not one per record.
    EXPECT_GE(draws, 3);
    EXPECT_LE(draws, 7);
    EXPECT_GT(lastDrawn, 0);
    EXPECT_LE(lastDrawn, done);
    EXPECT_FALSE(job.Cancelled());
}

// The slices of a run over row numbers follow on one from another, however
// their size changes with the time each takes: a row left between two would
// be left uncounted or unchanged.
TEST(BulkJob, SlicesCoverEveryRowNumberOnce)
{
    struct Case {
        const char* what;
        qint64 last;
        int microsecondsPerSlice;  // a slice's cost, whatever its size
        int nanosecondsPerRow;     // and a cost per row number
    };
    const Case cases[] = {
        {"fast slices grow", 1000000, 0, 0},
        {"slow slices shrink", 2000, 60000, 0},
        {"slices that grow and then cost more per row", 200000, 0, 500},
        {"a run shorter than the first slice", 10, 0, 0},
        {"nothing to do", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulkJob job;
        qint64 reached = 0;
        bool tiled = true;
        const bool done = job.Slices(c.last, [&](qint64 from, qint64 to) {
            tiled = tiled && from == reached && to > from;
            reached = to;
            QElapsedTimer clock;
            clock.start();
            const qint64 rows = std::min(to, c.last) - from;
            while (clock.nsecsElapsed() < c.microsecondsPerSlice * 1000LL + rows * c.nanosecondsPerRow) {
            }
        });
        EXPECT_TRUE(done);
        EXPECT_TRUE(tiled);
        EXPECT_GE(reached, c.last);
        EXPECT_EQ(reached == 0, c.last == 0);
    }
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

// Putting a database on disk before the commit of a large change keeps the
// engine's lock of the change: another program still finds the file reserved;
// a Cancel heard meanwhile is told to the caller, which then rolls back.
TEST(BulkJob, WritingBackADatabaseKeepsItsWriteLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("RE2014.db")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Whether another process finds the engine's reserved byte locked (the
    // process's own locks never show to itself).
    const auto reservedElsewhere = [&path] {
        const pid_t child = ::fork();
        if (child == 0) {
            const int handle = ::open(path.constData(), O_RDWR);
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            probe.l_start = 0x40000001;  // the engine's reserved byte
            probe.l_len = 1;
            ::_exit(handle >= 0 && ::fcntl(handle, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(reservedElsewhere());
    {
        BulkJob job;
        EXPECT_TRUE(job.WriteBackDatabase(QFile::decodeName(path)));
    }
    EXPECT_TRUE(reservedElsewhere());
    {
        // A Cancel heard while the file goes to disk comes back to the
        // caller, which has not committed yet and rolls the change back.
        BulkJob job;
        QMetaObject::invokeMethod(&job, [&job] { job.Cancel(); }, Qt::QueuedConnection);
        EXPECT_FALSE(job.WriteBackDatabase(QFile::decodeName(path)));
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A buffer let go is empty at once, small or large; a large one's memory
// goes back beside the caller, and what another holder of the same bytes
// reads stays whole.
TEST(BulkJob, ABufferLetGoIsEmptyAndOtherHoldersKeepTheirBytes)
{
    for (const qsizetype size : {qsizetype(4096), BulkJob::kLetGoBesideBytes * 2}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, 'x');
        bytes[size - 1] = 'y';
        const QByteArray kept = bytes;
        BulkJob::LetGo(bytes);
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(bytes.capacity(), 0);
        // Long enough for the thread to have dropped its share.
        QTest::qWait(50);
        ASSERT_EQ(kept.size(), size);
        EXPECT_EQ(kept.count('x'), size - 1);
        EXPECT_EQ(kept.back(), 'y');
    }
}

}  // namespace
}  // namespace bulkjob_test
