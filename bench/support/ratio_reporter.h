#pragma once
// Runs the registered benchmarks, keeps each one's mean real time, and prints ratios of one
// benchmark against the sum of others (its baselines) from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace desk::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds_[base_name(run.benchmark_name())] = run.GetAdjustedRealTime() / time_unit_divisor(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "name: ours / (baselines) = ratio (goal <= goal)".
    void print_ratio(const std::string& label, const std::string& ours, const std::vector<std::string>& baselines,
                     double goal) const
    {
        const auto it = seconds_.find(ours);
        if (it == seconds_.end())
            return;
        double sum = 0;
        for (const auto& b : baselines) {
            const auto found = seconds_.find(b);
            if (found == seconds_.end())
                return;
            sum += found->second;
        }
        std::printf("RATIO %s: %.3f (ours %.3f ms, baselines %.3f ms; goal <= %.2f)\n", label.c_str(),
                    it->second / sum, it->second * 1e3, sum * 1e3, goal);
    }

private:
    static std::string base_name(std::string name)
    {
        const auto slash = name.find('/');
        return slash == std::string::npos ? name : name.substr(0, slash);
    }
    static double time_unit_divisor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e9;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kMillisecond: return 1e3;
        default: return 1;
        }
    }
    std::map<std::string, double> seconds_;
};

}  // namespace desk::bench
