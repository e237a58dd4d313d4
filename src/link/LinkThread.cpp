#include "link/LinkThread.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "geo/Truncate.h"
#include "link/FlightSimLink.h"
#include "link/LinkFlags.h"

#include <algorithm>

namespace kiv {

namespace {

using std::chrono::milliseconds;

// Marks the thread as ended; with linkMutex held, so a toggle sees it at once.
void EndLinkThread(LinkShared& shared) {
    g_simConnected = false;
    shared.linkThreadRunning = false;
}

// True while the link is on. Once it is off the thread is marked as ended in
// the same step: a toggle that turns the link on again either comes first
// (and this thread carries on) or finds no thread and starts one.
bool CarryOn(LinkShared& shared) {
    std::lock_guard lock(shared.linkMutex);
    if (g_linkEnabled) return true;
    EndLinkThread(shared);
    return false;
}

// Within 36 s of flight of the plan line: ground speed / 100 (nm in 36 s) beyond the distance.
void AdvanceFlyTo(LinkShared& shared, const OwnAircraftValues& own) {
    const FlyToProgress flyTo = shared.flyTo.Get();
    if (!flyTo.active || flyTo.line <= 0 || flyTo.line >= flyTo.planLines) return;
    const double metres =
        GreatCircleMetres(own.latitude, own.longitude, flyTo.targetLatitude, flyTo.targetLongitude);
    if (own.groundSpeed / 100 > metres / kMetresPerNm) shared.view.PostNextFlyToLine(flyTo.line);
}

void AddTraffic(CFlightSimLink& link, LinkShared& shared) {
    const int slots = link.TrafficSlotCount();
    const MapLockHold hold;
    AircraftList& incoming = shared.lists->Incoming(hold);
    for (int slot = 0; slot < slots; ++slot) {
        if (!link.TrafficSlotChanged(slot)) continue;
        // A bridge's slot off the globe (a garbled table) is no aircraft to draw.
        const AircraftState state = link.TrafficState(slot);
        if (OnTheGlobe(state)) incoming.AddOrReplace({state, TrafficSource(slot), 0});
    }
}

void Cycle(CFlightSimLink& link, LinkShared& shared, const LinkSettings& settings) {
    g_simConnected = true;
    link.RequestLatitude();
    link.RequestLongitude();
    link.RequestAltitude();
    link.RequestGroundSpeed();
    link.RequestHeading();
    link.RequestMagVar();
    if (!link.ProcessAndDecode()) {
        g_simConnected = false;
        return;
    }
    const OwnAircraftValues& own = link.own();
    shared.ownPosition.Set({own.latitude, own.longitude});
    const AircraftState state = link.OwnState(settings.callsign);
    if (shared.network->IsRunning()) shared.network->SendState(state);
    AdvanceFlyTo(shared, own);
    shared.lists->AddIncoming({state, OwnAircraftSource(), 0});
    if (settings.showAiAircraft && link.RequestTraffic() && link.ProcessAndDecode())
        AddTraffic(link, shared);
}

} // namespace

int LinkCycleWaitMs(double linkUpdateTime, int minCycleMs) {
    const double seconds = std::clamp(linkUpdateTime, 0.0, kMaxLinkSeconds); // NaN gives 0 below
    return std::max(minCycleMs, TruncateToInt(seconds * 1000));
}

void LinkThread(const std::shared_ptr<LinkShared>& shared) {
    LinkShared& s = *shared;
    s.view.WaitUntilIdle(milliseconds(s.timings.linkIdleWaitMs));
    g_simConnected = false;
    CFlightSimLink link(s.makeTransport());
    while (CarryOn(s)) {
        const LinkSettings settings = s.settings.Get();
        int waitMs = s.timings.connectRetryMs;
        if (link.Connect()) {
            Cycle(link, s, settings);
            link.Disconnect();
            waitMs = LinkCycleWaitMs(settings.linkUpdateTime, s.timings.minCycleMs);
        } else {
            g_simConnected = false;
        }
        if (s.shutdownEvent.WaitFor(milliseconds(waitMs))) {
            std::lock_guard lock(s.linkMutex);
            EndLinkThread(s);
            return;
        }
    }
}

} // namespace kiv
