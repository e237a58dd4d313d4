#pragma once
// Speed targets stated as ratios of two benchmarks measured in the same run,
// or as a bound on one benchmark's time: after the run, each is printed with
// its target.

#include <string>

namespace kiv::bench {

// `slow` and `fast` are benchmark function names; the ratio is slow time /
// fast time. Returns true, so a benchmark file can register at load time.
bool AddRatio(std::string label, std::string slow, std::string fast, double target);

// A cost bound: `measured` may take at most `limit` times as long as `reference`.
bool AddRatioAtMost(std::string label, std::string measured, std::string reference, double limit);

// A bound on time: each iteration of `measured` may take at most `limitSeconds`.
bool AddTimeAtMost(std::string label, std::string measured, double limitSeconds);

// A bound on work rather than time: the counter `counter` of benchmark
// `measured` may be at most `limit` times that of `reference`.
bool AddCounterRatioAtMost(std::string label, std::string measured, std::string reference,
                           std::string counter, double limit);

} // namespace kiv::bench
