#pragma once
// A program's work and its baseline's timed in rounds that take turns, each round starting as
// cold as a user finds the program. The ratio is the median of the rounds' own ratios: a busy
// moment of the machine falls on both sides of one round, not on one side of the medians.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace desk::bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Prints "RATIO label: median of ours[i] / baseline[i] (...; goal <= goal)"; a goal of 0 means
// the line is for information only.
inline void print_round_ratio(const std::string& label, const std::vector<double>& ours,
                              const std::vector<double>& baseline, double goal)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < baseline.size(); ++i)
        if (baseline[i] > 0)
            ratios.push_back(ours[i] / baseline[i]);
    if (ratios.empty())
        return;
    std::printf("RATIO %s: %.3f (median of %zu rounds; ours %.1f ms, baseline %.1f ms, medians", label.c_str(),
                median(ratios), ratios.size(), median(ours), median(baseline));
    if (goal > 0)
        std::printf("; goal <= %.2f", goal);
    std::printf(")\n");
    std::fflush(stdout);
}

// Prints "TIME label: median (min, max over n; goal <= goal ms)" of per-round times in ms.
inline void print_round_time(const std::string& label, const std::vector<double>& ms, double goal_ms)
{
    if (ms.empty())
        return;
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    std::printf("TIME %s: median %.1f ms (min %.1f, max %.1f over %zu; goal <= %.0f ms)\n", label.c_str(), median(ms),
                *low, *high, ms.size(), goal_ms);
    std::fflush(stdout);
}

}  // namespace desk::bench
