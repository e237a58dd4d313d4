#pragma once
// The link's process-wide flags, read by threads other than their writers.

#include <atomic>

namespace kiv {

// The Link command's state: the link thread runs while it is set.
extern std::atomic<bool> g_linkEnabled;
// Set while the link thread has a working connection to the simulator.
extern std::atomic<bool> g_simConnected;

} // namespace kiv
