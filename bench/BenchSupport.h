#pragma once
// The benchmarks run their rounds interleaved and give each figure as the
// median of the rounds, so one slow round on a busy machine does not move it.
#include <algorithm>
#include <vector>

namespace benchsupport {

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace benchsupport
