#pragma once
// Shared by the benchmarks: the median of repeated runs of a task, and the peak memory
// of the process.
#include <QElapsedTimer>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of `repeats` runs of f, in milliseconds.
template <class F>
double TimeMs(int repeats, F &&f)
{
    std::vector<double> runs;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return Median(runs);
}

inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace bench
