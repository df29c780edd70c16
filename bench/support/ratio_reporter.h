#pragma once
// Runs the registered benchmarks and prints ratios of one benchmark against the sum of others
// (its baselines) from the same run. With repetitions, each benchmark's median counts;
// without, its mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace desk::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            const std::string name = run.run_name.function_name;
            const double seconds = run.GetAdjustedRealTime() / unit_divisor(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = seconds;
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.repetitions <= 1)
                means_[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "RATIO label: ours / (baselines) = ratio (... goal <= goal)".
    void print_ratio(const std::string& label, const std::string& ours, const std::vector<std::string>& baselines,
                     double goal) const
    {
        double mine = 0, sum = 0;
        if (!lookup(ours, mine))
            return;
        for (const auto& b : baselines) {
            double t = 0;
            if (!lookup(b, t))
                return;
            sum += t;
        }
        std::printf("RATIO %s: %.3f (ours %.3f ms, baselines %.3f ms; goal <= %.2f)\n", label.c_str(), mine / sum,
                    mine * 1e3, sum * 1e3, goal);
        std::fflush(stdout);
    }

    // Prints "TIME label: seconds s (goal < goal s)" of one benchmark, its median when repeated.
    void print_time(const std::string& label, const std::string& name, double goal_seconds) const
    {
        double seconds = 0;
        if (!lookup(name, seconds))
            return;
        std::printf("TIME %s: %.3f s (goal < %.1f s)\n", label.c_str(), seconds, goal_seconds);
        std::fflush(stdout);
    }

private:
    bool lookup(const std::string& name, double& seconds) const
    {
        if (const auto m = medians_.find(name); m != medians_.end())
            seconds = m->second;
        else if (const auto a = means_.find(name); a != means_.end())
            seconds = a->second;
        else
            return false;
        return seconds > 0;
    }

    static double unit_divisor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e9;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kMillisecond: return 1e3;
        default: return 1;
        }
    }

    std::map<std::string, double> medians_;
    std::map<std::string, double> means_;
};

// Reports the fastest and the slowest repetition beside the median, for the figures in bench/.
inline void with_min_max(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// Google Benchmark's arguments with the repetitions of different benchmarks taking turns, so
// that a busy moment of the machine does not fall on one side alone.
inline void initialize_interleaved(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

}  // namespace desk::bench
