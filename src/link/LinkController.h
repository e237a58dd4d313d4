#pragma once
// The map view's side of the simulator link: the link settings, the link
// thread, the display tick, network sharing and the order in which they
// start and stop. The view owns one and calls it from its own thread only;
// its workers reach the view through LinkView.
//
// Left to the view: the FS Link Options dialog fills a LinkSettings from
// settings() and hands it to ApplyOptions, then waits 500 ms and repaints;
// the Link menu item's check mark is LinkEnabled().

#include "link/FlyToControl.h"
#include "link/LinkShared.h"
#include "platform/ProfileFile.h"
#include "platform/WorkerThread.h"

#include <memory>

namespace kiv {

class LinkController {
public:
    // `lists` are the process's aircraft lists unless a test gives its own.
    LinkController(LinkView& view, TransportFactory makeTransport, LinkTimings timings = {},
                   std::shared_ptr<AircraftLists> lists = ProcessAircraftLists(),
                   SharingTimings sharing = {});
    ~LinkController(); // Shutdown
    LinkController(const LinkController&) = delete;
    LinkController& operator=(const LinkController&) = delete;

    // Fly-To's hooks (none until it exists); kept, not owned.
    void SetFlyToControl(FlyToControl* flyTo) { flyTo_ = flyTo; }

    // The start-up block of the first paint: takes the settings read from
    // kiv.ini, sets g_linkEnabled from Link, starts the network when
    // enableNetwork is set and the display tick unless it runs.
    void StartUp(const LinkSettings& settings);
    // The end of the first completed paint: starts the link thread when the
    // link is on and none runs.
    void FirstPaintCompleted();

    // Command 32824 "&Link": off turns it on (starting a link thread unless
    // one still runs), on turns it off (the thread ends after its current
    // wait). Writes Link to kiv.ini; false when that write failed.
    bool ToggleLink(ProfileFile& profile);
    bool LinkEnabled() const;

    // OK of "Flight Simulator Link Options": keeps the chosen settings (Link
    // stays as the toggle left it), writes every key, wakes Fly-To and starts
    // or stops the network to match enableNetwork. False when kiv.ini could
    // not be written (the settings apply all the same).
    bool ApplyOptions(const LinkSettings& chosen, ProfileFile& profile);

    LinkSettings settings() const { return shared_->settings.Get(); }
    OwnPosition ownPosition() const { return shared_->ownPosition.Get(); }
    void SetFlyToProgress(const FlyToProgress& progress) { shared_->flyTo.Set(progress); }
    bool LinkThreadRunning() const;
    bool NetworkRunning() const { return shared_->network->IsRunning(); }
    NetworkSharing& network() { return *shared_->network; }

    // The view's destruction, in this order: stop the display tick; clear
    // g_linkEnabled and Fly-To's active flag; signal the shutdown event and
    // wait for the link thread; stop the network; free the aircraft lists;
    // wake Fly-To and wait for its thread; stop posting to the view. Every
    // wait has a limit; a worker that overstays it is let go, still holding
    // what it uses but never reaching the view again. Must not be called
    // while holding MapLock. Later calls do nothing.
    void Shutdown();

private:
    void StartLinkThreadLocked(); // with shared_->linkMutex held
    void SetLinkEnabled(bool on);

    std::shared_ptr<LinkShared> shared_;
    WorkerThread tickThread_;
    WorkerThread linkThread_;
    FlyToControl* flyTo_ = nullptr;
    bool shutDown_ = false;
};

} // namespace kiv
