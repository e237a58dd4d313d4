#pragma once
// LinkThread: polls the simulator through its own CFlightSimLink while
// g_linkEnabled is set, one cycle every linkUpdateTime seconds (at least one
// second), and hands the own aircraft and the AI traffic whose slots changed
// to the incoming aircraft list. When the network runs it also sends the own
// aircraft to the other copies, and it tells the view when Fly-To is within
// 36 s of flight of its plan line. It ends when the link is switched off
// (after its current wait) or at once when the shutdown event is signalled.
//
// Shares (LinkShared): reads settings and flyTo, writes ownPosition,
// g_simConnected and linkThreadRunning (under linkMutex), waits on
// shutdownEvent, posts through view, adds to lists under MapLock, calls
// network->SendState. One runs at a time; LinkController starts it.

#include "link/LinkShared.h"

#include <memory>

namespace kiv {

void LinkThread(const std::shared_ptr<LinkShared>& shared);

// The wait after a cycle: max(minCycleMs, trunc(linkUpdateTime × 1000)) ms.
int LinkCycleWaitMs(double linkUpdateTime, int minCycleMs);

} // namespace kiv
