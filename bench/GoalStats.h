#pragma once

// The figures the performance goals are judged by: several repetitions, each reported as its
// median and its minimum (the least disturbed run on a shared machine).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace df::bench {

constexpr int kGoalRepetitions = 7;

// For Apply(): BENCHMARK(BM_Something)->Apply(Goal).
inline void Goal(benchmark::internal::Benchmark* b) {
    b->Repetitions(kGoalRepetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
            return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
        });
}

}  // namespace df::bench
