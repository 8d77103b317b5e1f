#pragma once
// Runs the registered benchmarks as interleaved repetitions and keeps, per
// benchmark, the median and the range of its real time per iteration, so a
// program can print ratios of medians rather than of whatever ran last.
//
//   BenchMedians::Figures f = BenchMedians::run(argc, argv);
//   BenchMedians::printRatio("NetUtil / raw", f.at("BM_RawQnam"), f.at("BM_NetUtil"));
//
// Repetitions (default 9) and random interleaving are on unless the command
// line sets them; --benchmark_out=FILE still writes the JSON of every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace BenchMedians {

struct Figure
{
    double median = 0;                                  // real time per iteration, in the benchmark's unit
    double min = std::numeric_limits<double>::infinity();
    double max = 0;
    int repetitions = 0;
    std::string unit;
};
using Figures = std::map<std::string, Figure>;

class Reporter : public benchmark::ConsoleReporter
{
public:
    Figures figures;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            Figure &f = figures[run.run_name.function_name];
            f.unit = benchmark::GetTimeUnitString(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    f.median = run.GetAdjustedRealTime();
                continue;
            }
            if (run.error_occurred)
                continue;
            const double t = run.GetAdjustedRealTime();
            f.min = std::min(f.min, t);
            f.max = std::max(f.max, t);
            ++f.repetitions;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

inline bool hasFlag(int argc, char **argv, const char *prefix)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

inline Figures run(int argc, char **argv, int repetitions = 9)
{
    std::vector<std::string> storage(argv, argv + argc);
    if (!hasFlag(argc, argv, "--benchmark_repetitions"))
        storage.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        storage.push_back("--benchmark_enable_random_interleaving=true");
    if (!hasFlag(argc, argv, "--benchmark_report_aggregates_only"))
        storage.push_back("--benchmark_report_aggregates_only=false");
    std::vector<char *> args;
    for (std::string &s : storage)
        args.push_back(s.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.figures;
}

// The machine's load averages, as /proc/loadavg gives them.
inline std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// "name: 1.23 (median of N; X min-max a-b unit; Y min-max c-d unit; load ...)"
// with ratio = numerator median / denominator median.
inline double printRatio(const char *name, const Figure &numerator, const Figure &denominator, const char *goal = "")
{
    if (numerator.median <= 0 || denominator.median <= 0) {
        std::printf("%s: no figures\n", name);
        return 0;
    }
    const double ratio = numerator.median / denominator.median;
    std::printf("%s: %.2f %s\n  numerator median %.3f %s (min-max %.3f-%.3f, %d runs)\n"
                "  denominator median %.3f %s (min-max %.3f-%.3f, %d runs)\n  load average %s\n",
                name, ratio, goal, numerator.median, numerator.unit.c_str(), numerator.min, numerator.max,
                numerator.repetitions, denominator.median, denominator.unit.c_str(), denominator.min, denominator.max,
                denominator.repetitions, loadAverage().c_str());
    return ratio;
}

} // namespace BenchMedians
