/*
 * Both flags start cleared, so nothing counts as enabled or connected until code sets them.
 */
#include "link/LinkFlags.h"

namespace kiv {

std::atomic<bool> g_linkEnabled{false};
std::atomic<bool> g_simConnected{false};

} // namespace kiv
