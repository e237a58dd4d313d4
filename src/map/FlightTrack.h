#pragma once
// The recorded flight shown on the map: at most one FltRec recording at a
// time, kept in memory from Import until Clear, and drawn as a red line
// through every density-th point. The view owns one.

#include "map/FltRecFile.h"
#include "map/MapStrokes.h"
#include "map/Viewport.h"
#include "platform/Notifier.h"

#include <string>
#include <vector>

namespace kiv {

// The import dialog's default extension and filter.
inline constexpr const char* kFlightTrackExtension = ".dat";
inline constexpr const char* kFlightTrackFilter =
    "FltRec Files (*.dat)|*.dat|All Files (*.*)|*.*||";

// Seconds between drawn points: kiv.ini [View] "flightTrackDensity" and its dialog's range.
inline constexpr int kDefaultFlightTrackDensity = 10;
inline constexpr int kMinFlightTrackDensity = 1;
inline constexpr int kMaxFlightTrackDensity = 600;

class FlightTrack {
public:
    // Replaces the track by the recording at `path`. A file that cannot be
    // read is reported ("Cannot open %s\n") and leaves the track as it was.
    // True when the track changed: the caller redraws the map.
    bool Import(const std::string& path, Notifier& notifier);
    // Empties the track; false (nothing to redraw) when none was loaded.
    bool Clear();

    // "Import Flight Track..." is offered only without a track, "Clear" only with one.
    bool CanImport() const { return loadedTracks == 0; }
    bool CanClear() const { return loadedTracks > 0; }

    std::vector<TrackPoint> trackPoints; // file order
    int loadedTracks = 0;                // 0 or 1; an empty recording counts as loaded
};

// Point 0, then the first point at least `density` after the last drawn one,
// and so on: with density 10, points 0, 10, 20, ... . Red, or black when
// printing black.
MapStrokes DrawFlightTrack(const FlightTrack& track, int density, const Viewport& view,
                           bool blackPrinting);

} // namespace kiv
