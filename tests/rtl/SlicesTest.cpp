// The timed walk in slices: every number of the run once, in order, however
// the slices grow and shrink, and nothing after the slice that said stop.
#include "platform/rtl/Slices.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

void Spin(qint64 nanoseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < nanoseconds) {
    }
}

TEST(WalkInSlices, CoversTheRunOnceInOrderAndStopsWhenAsked)
{
    struct Case {
        const char* what;
        qint64 first, last;
        rtl::SliceTiming timing;
        qint64 nanosecondsPerNumber;  // what a slice costs for each of its numbers
        qint64 stopAfter;             // the walk is told to stop at the slice holding it; 0: never
        qint64 smallestSlice;         // at least this long, but for the run's last slice
    };
    const Case cases[] = {
        {"fast slices grow", 1, 1000000, {1024, 64, 20}, 0, 0, 1024},
        {"slow slices shrink to the least", 1, 3000, {1024, 64, 20}, 100000, 0, 64},
        {"slices that grow and then cost more", 5, 300000, {16, 16, 20}, 300, 0, 16},
        {"no time allowed: slices never grow", 1, 100, {16, 16, 0}, 0, 0, 16},
        {"a run shorter than a slice", 7, 9, {1024, 64, 20}, 0, 0, 0},
        {"one number", 4, 4, {16, 16, 20}, 0, 0, 0},
        {"nothing to walk", 1, 0, {1024, 64, 20}, 0, 0, 0},
        {"stopped midway", 1, 100000, {16, 16, 20}, 0, 5000, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 next = c.first;
        qint64 smallest = -1;
        qint64 slices = 0;
        bool afterStop = false;
        bool stopped = false;
        const bool done = rtl::WalkInSlices(c.first, c.last, c.timing, [&](qint64 from, qint64 to) {
            afterStop = afterStop || stopped;
            EXPECT_EQ(from, next);
            EXPECT_GE(to, from);
            EXPECT_LE(to, c.last);
            if (to < c.last)
                smallest = smallest < 0 ? to - from + 1 : std::min(smallest, to - from + 1);
            next = to + 1;
            ++slices;
            Spin((to - from + 1) * c.nanosecondsPerNumber);
            stopped = c.stopAfter && from <= c.stopAfter && c.stopAfter <= to;
            return !stopped;
        });
        EXPECT_FALSE(afterStop);
        EXPECT_EQ(done, c.stopAfter == 0);
        if (c.stopAfter)
            EXPECT_GT(next, c.stopAfter);
        else
            EXPECT_EQ(next, std::max(c.first, c.last + 1));
        EXPECT_EQ(slices == 0, c.last < c.first);
        if (smallest >= 0)
            EXPECT_GE(smallest, c.smallestSlice);
    }
}

}  // namespace
