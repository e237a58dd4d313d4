/*
 * Starts and stops the link's workers and keeps the on/off flag, the settings and the profile file
 * in step. StartUp comes first and starts the tick; the link thread waits for FirstPaintCompleted
 * or a toggle. The flag is changed, and the decision to start a link thread made, under linkMutex.
 * Each worker's lambda holds the shared block, so one that outlasts its join keeps valid data.
 */
#include "link/LinkController.h"

#include "link/LinkFlags.h"
#include "link/LinkThread.h"
#include "link/LinkTickThread.h"

namespace kiv {

namespace {
using std::chrono::milliseconds;
}

LinkController::LinkController(LinkView& view, TransportFactory makeTransport, LinkTimings timings,
                               std::shared_ptr<AircraftLists> lists, SharingTimings sharing)
    : shared_(std::make_shared<LinkShared>(view, std::move(makeTransport), std::move(timings),
                                           lists,
                                           std::make_shared<NetworkSharing>(lists, sharing))) {}

LinkController::~LinkController() {
    Shutdown();
}

// Call with linkMutex held. settings.link follows the flag, so settings() shows what the toggle
// did.
void LinkController::SetLinkEnabled(bool on) {
    g_linkEnabled = on;
    LinkSettings settings = shared_->settings.Get();
    settings.link = on;
    shared_->settings.Set(settings);
}

void LinkController::StartUp(const LinkSettings& chosen) {
    const LinkSettings settings = Sanitized(chosen);
    shared_->settings.Set(settings);
    {
        std::lock_guard lock(shared_->linkMutex);
        g_linkEnabled = settings.link;
    }
    if (settings.enableNetwork)
        shared_->network->StartNetwork(settings.networkAddress, settings.networkPort);
    if (!tickThread_.Running()) {
        shared_->tickRun = true;
        tickThread_.Start([shared = shared_] { LinkTickThread(shared); },
                          milliseconds(shared_->timings.tickStopLimitMs));
    }
}

void LinkController::FirstPaintCompleted() {
    std::lock_guard lock(shared_->linkMutex);
    if (g_linkEnabled) StartLinkThreadLocked();
}

void LinkController::StartLinkThreadLocked() {
    if (shutDown_ || shared_->linkThreadRunning) return;
    // Set here rather than by the new thread, so that a second call before it gets going starts
    // nothing.
    shared_->linkThreadRunning = true;
    // A previous thread has marked itself ended and only lets go of its link object.
    linkThread_.Start([shared = shared_] { LinkThread(shared); },
                      milliseconds(shared_->timings.linkStopLimitMs));
}

bool LinkController::ToggleLink(ProfileFile& profile) {
    bool on;
    {
        std::lock_guard lock(shared_->linkMutex);
        on = !g_linkEnabled;
        SetLinkEnabled(on);
        if (on) StartLinkThreadLocked();
    }
    // Written after the lock is released, so the disk holds up nobody waiting for linkMutex; a
    // failed write leaves the switch as it is.
    return WriteLinkState(on, profile);
}

bool LinkController::LinkEnabled() const {
    return g_linkEnabled;
}

bool LinkController::LinkThreadRunning() const {
    std::lock_guard lock(shared_->linkMutex);
    return shared_->linkThreadRunning;
}

bool LinkController::ApplyOptions(const LinkSettings& chosen, ProfileFile& profile) {
    LinkSettings settings = Sanitized(chosen);
    settings.link = g_linkEnabled;
    shared_->settings.Set(settings);
    const bool saved = WriteLinkSettings(settings, profile);
    if (flyTo_ != nullptr) flyTo_->Wake();
    if (settings.enableNetwork)
        shared_->network->StartNetwork(settings.networkAddress, settings.networkPort);
    else
        shared_->network->StopNetwork();
    return saved;
}

void LinkController::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Each flag drops before its worker is woken, so the woken worker cannot find it still up and
    // go another round.
    shared_->tickRun = false;
    shared_->tickWake.Signal();
    tickThread_.JoinWithin(milliseconds(shared_->timings.tickStopLimitMs));
    {
        std::lock_guard lock(shared_->linkMutex);
        g_linkEnabled = false;
    }
    if (flyTo_ != nullptr) flyTo_->ClearActive();
    shared_->shutdownEvent.Signal();
    linkThread_.JoinWithin(milliseconds(shared_->timings.linkStopLimitMs));
    shared_->network->StopNetwork();
    // Freed only after the link thread and the network, which share the lists, were told to stop.
    shared_->lists->Free();
    // The pointer is not owned: its object must still exist here, or have been replaced by null
    // through SetFlyToControl.
    if (flyTo_ != nullptr) {
        flyTo_->Wake();
        flyTo_->WaitForEnd();
    }
    shared_->view.Detach();
}

} // namespace kiv
