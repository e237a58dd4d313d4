#pragma once
// LinkTickThread: posts the aircraft update to the view every linkUpdateTime
// seconds (whole seconds; every second when it is below one) while the
// simulator is connected or the network runs, looking at the clock every
// 200 ms, until tickRun is cleared.
//
// Shares (LinkShared): reads tickRun, settings, g_simConnected and
// network->IsRunning; waits on tickWake (signalled to stop it at once);
// posts through view. LinkController starts and stops it.

#include "link/LinkShared.h"

#include <memory>

namespace kiv {

void LinkTickThread(const std::shared_ptr<LinkShared>& shared);

} // namespace kiv
