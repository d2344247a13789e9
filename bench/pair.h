#pragma once
// A piece of work done through the layer and again with raw SQLite, in turns within each
// repetition, so that both sides meet the same state of the machine; the report gives both
// medians and their ratio.
#include "bench_timing.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

// One side of a pair: untimed preparation, then the timed work.
struct Side {
    std::function<void()> prepare;
    std::function<void()> work;
};

inline double seconds(const std::function<void()> &fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs both sides in each repetition (which goes first alternates) and reports "layer_ms",
// "raw_ms" and "ratio". The benchmark's own time (manual) is the layer's. `names` renames the
// two sides in the report.
inline void runPair(benchmark::State &state, const Side &layer, const Side &raw,
                    const char *layerName = "layer_ms", const char *rawName = "raw_ms")
{
    std::vector<double> tl, tr;
    bool layerFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isLayer = (turn == 0) == layerFirst;
            const Side &side = isLayer ? layer : raw;
            if (side.prepare)
                side.prepare();
            (isLayer ? a : b) = seconds(side.work);
        }
        layerFirst = !layerFirst;
        state.SetIterationTime(a);
        tl.push_back(a);
        tr.push_back(b);
    }
    const double ml = Median(tl), mr = Median(tr);
    state.counters[layerName] = ml * 1e3;
    state.counters[rawName] = mr * 1e3;
    state.counters["ratio"] = mr > 0 ? ml / mr : 0;
}

} // namespace bench
