#pragma once
// A long walk over a run of numbers (row ids, row numbers) cut into slices
// timed to take about the same time each, so that the window can answer
// between two: a slice that ran fast makes the next twice as long, one that
// ran slow halves it. Each slice starts right after the last one ended,
// however its size changed.
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>

namespace rtl {

struct SliceTiming {
    qint64 first = 1024;    // the first slice's length
    qint64 least = 64;      // no slice is made shorter than this
    int milliseconds = 20;  // what a slice should take
};

// Calls work(from, to) on slices that together cover [first, last], both
// ends included, in order and each number once. False from work stops the
// walk, and the walk then returns false.
template <class Work>
bool WalkInSlices(qint64 first, qint64 last, const SliceTiming& timing, Work&& work)
{
    qint64 slice = std::max<qint64>(timing.first, 1);
    for (qint64 from = first; from <= last;) {
        QElapsedTimer took;
        took.start();
        const qint64 to = last - from < slice ? last : from + slice - 1;
        if (!work(from, to))
            return false;
        const qint64 ms = took.elapsed();
        if (ms < timing.milliseconds / 2)
            slice *= 2;
        else if (ms > qint64(timing.milliseconds) * 2 && slice > timing.least)
            slice = std::max(timing.least, slice / 2);
        if (to == last)
            break;
        from = to + 1;
    }
    return true;
}

}  // namespace rtl
