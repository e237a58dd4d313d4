/*
 * Finds the record closest to a window point by a linear scan of the document's records, measuring
 * on the ground rather than in pixels. The point is first turned into a position; records of
 * hidden classes or outside the view are then passed over and the closest of the rest is kept.
 * SnapDistance and BoxDiagonal give ground lengths that suit the scan's limit, one tight and one
 * wide.
 */
#include "map/NearestRecord.h"

#include "geo/Geodesy.h"

namespace kiv {

namespace {

// Half the side of the square a press snaps within, in pixels.
constexpr int kSnapHalfSide = 5;

bool TypeShown(NavaidType type, const ViewOptions& options) {
    switch (type) {
    case NavaidType::Ndb: return options.ndb;
    case NavaidType::Ils: return options.ils;
    case NavaidType::Vor: return options.vor;
    case NavaidType::Airport:
    case NavaidType::Runway: return options.airports;
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: return options.markers;
    case NavaidType::Atis: return options.atis;
    case NavaidType::Waypoint: return options.waypoints;
    case NavaidType::RouteSegment: return options.routes;
    case NavaidType::GpsFix: return true;
    case NavaidType::DynamicObject:
    case NavaidType::DynamicScenery: return false;
    }
    return false;
}

// In the flat world the position is compared in degrees with the view's box, edges included; on
// the globe the projection decides.
bool Visible(const Viewport& view, double lat, double lon) {
    if (view.flatWorld)
        return view.viewWest <= lon && lon <= view.viewEast && view.viewSouth <= lat &&
               lat <= view.viewNorth;
    return view.LatLonToWindow(lon, lat).visible;
}

} // namespace

int FindNearestRecord(const CKivDoc& doc, const Viewport& view, const ViewOptions& options,
                      double limitMetres, int x, int y) {
    const std::optional<GeoPoint> at = view.WindowToLatLon(x, y);
    if (!at) return kNoRecord;
    int found = kNoRecord;
    // Starting at the limit lets one strict comparison serve both tests: with a limit of 500,
    // distances of 600, 300 and 300 reject the first record, take the second and leave the third.
    double nearest = limitMetres;
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const NavaidRecord& r = doc.records[i];
        if (!TypeShown(r.type, options) || !Visible(view, r.lat, r.lon)) continue;
        double lat = r.lat;
        double lon = r.lon;
        if (r.type == NavaidType::RouteSegment) {
            // The extra fields hold the segment's other end: latitudes 50 and 52 with longitudes
            // 10 and 14 give the point 51, 12.
            lat = (r.lat + r.extra2) / 2;
            lon = (r.lon + r.extra3) / 2;
        }
        const double d = GreatCircleMetres(at->lat, at->lon, lat, lon);
        if (d < nearest) {
            found = static_cast<int>(i);
            nearest = d;
        }
    }
    return found;
}

std::optional<double> SnapDistance(const Viewport& view, int x, int y) {
    const std::optional<GeoPoint> a = view.WindowToLatLon(x - kSnapHalfSide, y - kSnapHalfSide);
    const std::optional<GeoPoint> b = view.WindowToLatLon(x + kSnapHalfSide, y + kSnapHalfSide);
    if (!a || !b) return std::nullopt;
    return GreatCircleMetres(a->lat, a->lon, b->lat, b->lon);
}

double BoxDiagonal(const Viewport& view) {
    return GreatCircleMetres(view.viewNorth, view.viewWest, view.viewSouth, view.viewEast);
}

} // namespace kiv
