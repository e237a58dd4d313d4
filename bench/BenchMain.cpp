// Runs every benchmark, then prints the speed ratios with their targets.

#include "BenchRatios.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace kiv::bench {

namespace {

// Collects the speed, time and work targets that the benchmark files register while the program
// loads, runs the benchmarks once, and judges each target by what was measured. The three lists
// are filled before main starts; RecordingReporter then stores times and counters under the
// benchmark's function name, and main looks the targets up by that name. A target with a benchmark
// that has no stored result, for instance because a filter left it out, is passed over and counts
// neither way. The exit status is 1 as soon as one compared target is missed.
struct Ratio {
    std::string label, slow, fast;
    double target;
    bool atMost = false; // the target is an upper bound of slow / fast
};

// A static inside the function is built at the first call, so registrations from other files'
// static initialisers find a ready list whatever order those files are initialised in. A vector at
// namespace scope would not promise that.
std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

struct TimeBound {
    std::string label, measured;
    double limitSeconds;
};

std::vector<TimeBound>& TimeBounds() {
    static std::vector<TimeBound> bounds;
    return bounds;
}

// Bounds on work: `slow` and `fast` name the benchmarks, `counter` what is compared.
struct CounterRatio {
    // Its bound is an upper one in every case: AddCounterRatioAtMost sets atMost, and main
    // compares with <= without looking at the flag.
    Ratio ratio;
    std::string counter;
};

std::vector<CounterRatio>& CounterRatios() {
    static std::vector<CounterRatio> ratios;
    return ratios;
}

// The console output as usual, keeping each benchmark's time per iteration:
// with --benchmark_repetitions, the fastest repetition, the one least
// disturbed by whatever else the machine was doing.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also yield aggregate rows such as mean and standard deviation. Taken in,
            // a small deviation would win the minimum below and pass for a very fast run.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The key leaves out arguments and suffixes such as a minimum time, so targets can use
            // the plain function name. Runs of one function with different arguments therefore
            // share one entry.
            const auto [at, added] =
                seconds.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (!added) at->second = std::min(at->second, run.GetAdjustedRealTime());
            // GetAdjustedRealTime is in the benchmark's own unit; a time bound needs seconds.
            const double perIteration = run.real_accumulated_time /
                                        static_cast<double>(std::max<int64_t>(run.iterations, 1));
            const auto [bound, boundAdded] =
                realSeconds.emplace(run.run_name.function_name, perIteration);
            if (!boundAdded) bound->second = std::min(bound->second, perIteration);
            // Unlike the times, a counter is overwritten, so the last repetition's value stands.
            for (const auto& [name, counter] : run.counters)
                counters[run.run_name.function_name][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // A run of 0.25 s registered in milliseconds is stored as 250, so two entries may be divided
    // only if both benchmarks use the same unit.
    std::map<std::string, double> seconds;     // per iteration, in the benchmark's time unit
    std::map<std::string, double> realSeconds; // per iteration, in seconds
    std::map<std::string, std::map<std::string, double>> counters;
};

} // namespace

// The target is a lower bound: with 0.25, times of 10 ms and 30 ms give 0.33 and meet it, while 10
// ms and 50 ms give 0.2 and miss it.
bool AddRatio(std::string label, std::string slow, std::string fast, double target) {
    Ratios().push_back({std::move(label), std::move(slow), std::move(fast), target, false});
    return true;
}

bool AddRatioAtMost(std::string label, std::string measured, std::string reference, double limit) {
    Ratios().push_back({std::move(label), std::move(measured), std::move(reference), limit, true});
    return true;
}

bool AddTimeAtMost(std::string label, std::string measured, double limitSeconds) {
    TimeBounds().push_back({std::move(label), std::move(measured), limitSeconds});
    return true;
}

bool AddCounterRatioAtMost(std::string label, std::string measured, std::string reference,
                           std::string counter, double limit) {
    CounterRatios().push_back(
        {{std::move(label), std::move(measured), std::move(reference), limit, true},
         std::move(counter)});
    return true;
}

} // namespace kiv::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kiv::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool allMet = true;
    for (const auto& ratio : kiv::bench::Ratios()) {
        const auto slow = reporter.seconds.find(ratio.slow);
        const auto fast = reporter.seconds.find(ratio.fast);
        if (slow == reporter.seconds.end() || fast == reporter.seconds.end()) continue;
        const double value = slow->second / fast->second;
        const bool met = ratio.atMost ? value <= ratio.target : value >= ratio.target;
        allMet = allMet && met;
        // The comparison used the unrounded value, so 2.304 against a limit of 2.3 prints as 2.30x
        // and still NOT MET.
        std::printf("ratio %s: %.2fx (target %s%gx) %s\n", ratio.label.c_str(), value,
                    ratio.atMost ? "at most " : "", ratio.target, met ? "met" : "NOT MET");
    }
    for (const auto& bound : kiv::bench::TimeBounds()) {
        const auto measured = reporter.realSeconds.find(bound.measured);
        if (measured == reporter.realSeconds.end()) continue;
        const bool met = measured->second <= bound.limitSeconds;
        allMet = allMet && met;
        std::printf("time %s: %.2f ms (target at most %g ms) %s\n", bound.label.c_str(),
                    measured->second * 1000, bound.limitSeconds * 1000, met ? "met" : "NOT MET");
    }
    for (const auto& [ratio, counter] : kiv::bench::CounterRatios()) {
        // Returns a pointer so that a missing counter differs from one that is zero. The pointers
        // stay valid because nothing is added to the maps after the run.
        const auto counterOf = [&](const std::string& benchmark) -> const double* {
            const auto run = reporter.counters.find(benchmark);
            if (run == reporter.counters.end()) return nullptr;
            const auto value = run->second.find(counter);
            return value == run->second.end() ? nullptr : &value->second;
        };
        const double* measured = counterOf(ratio.slow);
        const double* reference = counterOf(ratio.fast);
        if (measured == nullptr || reference == nullptr) continue;
        const double value = *measured / *reference;
        const bool met = value <= ratio.target;
        allMet = allMet && met;
        std::printf("ratio %s: %.3fx %s (target at most %gx) %s\n", ratio.label.c_str(), value,
                    counter.c_str(), ratio.target, met ? "met" : "NOT MET");
    }
    return allMet ? 0 : 1;
}
