/*
 * Watches the clock in short pauses and posts when the interval has passed. To stop it, clear
 * tickRun before signalling tickWake, or the loop wakes, finds it set and pauses again.
 */
#include "link/LinkTickThread.h"

#include "geo/Truncate.h"
#include "link/LinkFlags.h"

namespace kiv {

void LinkTickThread(const std::shared_ptr<LinkShared>& shared) {
    LinkShared& s = *shared;
    s.view.WaitUntilIdle(std::chrono::milliseconds(s.timings.tickIdleWaitMs));
    int64_t last = 0;
    while (s.tickRun) {
        const int64_t now = s.Now();
        // Read afresh at each poll, so a changed interval applies without a restart.
        const int64_t every = TruncateToInt(s.settings.Get().linkUpdateTime);
        if ((g_simConnected || s.network->IsRunning()) && now > last + every) {
            s.view.PostAircraftUpdate();
            last = now;
        }
        s.tickWake.WaitFor(std::chrono::milliseconds(s.timings.tickPollMs));
    }
}

} // namespace kiv
