/*
 * Loads a recording, empties it again and draws it as a single polyline. loadedTracks, not the
 * number of points, tells whether a track is there, so Import and Clear change both together.
 * Drawing only reads the track.
 */
#include "map/FlightTrack.h"

#include "map/MapLayerStyles.h"
#include "map/PolylineBuilder.h"
#include "platform/CLocaleText.h"
#include "platform/MappedFile.h"

#include <cstdint>

namespace kiv {

bool FlightTrack::Import(const std::string& path, Notifier& notifier) {
    MappedFile file;
    if (!file.Open(path)) {
        notifier.Message(FormatCLocale("Cannot open %s\n", path.c_str()));
        return false;
    }
    trackPoints = DecodeFltRec(file.reader());
    loadedTracks = 1;
    return true;
}

bool FlightTrack::Clear() {
    if (loadedTracks == 0) return false;
    trackPoints = {};
    loadedTracks = 0;
    return true;
}

MapStrokes DrawFlightTrack(const FlightTrack& track, int density, const Viewport& view,
                           bool blackPrinting) {
    PolylineBuilder pen(view.drawWidth, view.drawHeight,
                        blackPrinting ? kBlackPen : kFlightTrackPen);
    // 64 bits: a density near the largest int must not wrap the next index round.
    int64_t next = density;
    // The first point leaves next at density, and each later drawn point moves it on. With density
    // 10 and 25 points, 0, 10 and 20 are drawn and the line ends there, short of point 24.
    for (size_t i = 0; i < track.trackPoints.size(); ++i) {
        const bool first = i == 0;
        if (!first && static_cast<int64_t>(i) < next) continue;
        const TrackPoint& point = track.trackPoints[i];
        // LatLonToWindow takes the longitude first, despite its name.
        const WindowPoint at = view.LatLonToWindow(point.lon, point.lat);
        if (first) {
            pen.MoveTo(at.x, at.y);
        } else {
            next = static_cast<int64_t>(i) + density;
            pen.LineTo(at.x, at.y);
        }
    }
    return pen.Take();
}

} // namespace kiv
