#pragma once
// Which runs a bench's own reporter judges against its budgets.

#include <benchmark/benchmark.h>

namespace benchreport {

// A single run, or with --benchmark_repetitions only the mean: the other statistics (median,
// stddev, cv) are no times to judge.
inline bool judged(const benchmark::BenchmarkReporter::Run& r) {
    using Run = benchmark::BenchmarkReporter::Run;
    return (r.run_type == Run::RT_Iteration && r.repetitions <= 1) ||
           (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean");
}

}  // namespace benchreport
