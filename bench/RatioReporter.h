#pragma once
// The console report plus the ratios between pairs of benchmarks of the same run, so a
// figure such as "index build / plain parse" comes from one process on one machine
// state. With --benchmark_repetitions=N the ratios are given of the minimum and of the
// median of the repetitions; with one run, both are that run.
//
//   int main(int argc, char** argv) {
//       return bench::RunWithRatios(argc, argv, {{"BM_A", "BM_B"}});
//   }
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime() /
                                                             UnitScale(run.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "numerator / denominator" for each pair both of whose benchmarks ran.
    void PrintRatios(const std::vector<std::pair<std::string, std::string>>& pairs) {
        for (const auto& [num, den] : pairs) {
            auto a = times_.find(num), b = times_.find(den);
            if (a == times_.end() || b == times_.end()) continue;
            std::printf("ratio %s / %s: min %.2fx, median %.2fx (%.3f / %.3f ms min)\n",
                        num.c_str(), den.c_str(), Min(a->second) / Min(b->second),
                        Median(a->second) / Median(b->second), Min(a->second) * 1e3,
                        Min(b->second) * 1e3);
        }
        std::fflush(stdout);
    }

private:
    // Seconds per unit of `unit`.
    static double UnitScale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e9;
            case benchmark::kMicrosecond:
                return 1e6;
            case benchmark::kMillisecond:
                return 1e3;
            default:
                return 1;
        }
    }
    static double Min(const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    }
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> times_;  // seconds per iteration
};

inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
