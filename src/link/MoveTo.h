#pragma once
// Move To: puts the simulated aircraft at a position at once, pausing a
// running simulator around the move so that it does not fly off between the
// two halves, and leaving a paused one paused.

#include "link/FlightSimLink.h"
#include "platform/Notifier.h"

namespace kiv {

enum class MoveResult {
    Moved,
    NoSimulator, // Connect failed; the notifier has said so
    Failed,      // the simulator stopped answering part-way
};

// Connects `link`, moves the aircraft and disconnects. When the pause state
// cannot be read nothing is written, so a paused simulator is never resumed
// by mistake.
MoveResult MoveAircraftTo(CFlightSimLink& link, double latitude, double longitude,
                          Notifier& notifier);

} // namespace kiv
