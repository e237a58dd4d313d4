/*
 * Moves the aircraft in up to four batches on one connection: read the pause state, pause, write
 * the position, resume. The pausing and resuming batches are left out when the simulator was
 * already paused.
 */
#include "link/MoveTo.h"

#include "link/LinkTexts.h"

namespace kiv {

MoveResult MoveAircraftTo(CFlightSimLink& link, double latitude, double longitude,
                          Notifier& notifier) {
    if (!link.Connect()) {
        notifier.Message(kCantFindFlightSim);
        return MoveResult::NoSimulator;
    }
    if (!link.RequestPause() || !link.ProcessAndDecode()) {
        link.Disconnect();
        return MoveResult::Failed;
    }
    const bool wasPaused = link.own().paused;
    bool ok = true;
    if (!wasPaused) ok = link.WritePause(true) && link.ProcessAndDecode();
    bool moved = link.WriteLatitude(latitude) && link.WriteLongitude(longitude);
    link.ShowMessage(kMovedAircraftText, kMovedAircraftSeconds); // none with the FS6 offsets
    // ProcessAndDecode stands first so that the batch is sent even when a write was not accepted.
    moved = link.ProcessAndDecode() && moved;
    // Tried even after a failed pause or move, so the simulator is not left paused; the trailing
    // ok keeps an earlier failure.
    if (!wasPaused) ok = link.WritePause(false) && link.ProcessAndDecode() && ok;
    link.Disconnect();
    return ok && moved ? MoveResult::Moved : MoveResult::Failed;
}

} // namespace kiv
