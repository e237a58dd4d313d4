/*
 * Turns a mouse drag into a great-circle distance and course, and works out the curve to draw for
 * it. Begin fixes the start, Move measures to the pointer, and End clears the band and may offer a
 * fix. Courses travel through the document's CourseKeeper: GreatCircleDistance leaves its course
 * in lastCourse, which must be read after that call.
 */
#include "map/MapMeasure.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "map/NearestRecord.h"
#include "platform/CLocaleText.h"

#include <cmath>

namespace kiv {

namespace {

// Pixels between the points of the measure line.
constexpr int kMeasureStepPixels = 3;
// Degrees of longitude between two points of the measure line beyond which
// it has crossed the flat map's east-west edge.
constexpr double kEdgeCrossingDegrees = 100;
// Chord points this close to the Earth's center (two ends nearly
// antipodal) have no direction to take.
constexpr double kMinChordLength = 1e-9;

} // namespace

// Takes off or adds a single turn, so the input must lie within -360..720: 350 + 15 = 365 becomes
// 5. Exactly 360 stays 360.
double NormalizeCourse(double degrees) {
    if (degrees > 360) degrees -= 360;
    if (degrees < 0) degrees += 360;
    return degrees;
}

std::string MeasureStatusText(GeoPoint from, GeoPoint to, double metres, double course,
                              double magneticCourse) {
    return FormatCLocale(
        "(% 8.6lf, % 8.6lf) to (% 8.6lf, % 8.6lf), %10.1lf nm,  %1.1lf degrees (%1.1lf magnetic)",
        from.lat, from.lon, to.lat, to.lon, metres / kMetresPerNm, course, magneticCourse);
}

void MapMeasure::Begin(const CKivDoc& doc, const Viewport& view, const ViewOptions& options, int x,
                       int y) {
    measuring = true;
    snapped = false;
    const std::optional<double> limit = SnapDistance(view, x, y);
    const int record = limit ? FindNearestRecord(doc, view, options, *limit, x, y) : kNoRecord;
    snappedRecord = record;
    measureStart = measureEnd = WindowPoint{x, y, true};
    if (record == kNoRecord) return;
    snapped = true;
    const NavaidRecord& r = *doc.RecordAt(record);
    const WindowPoint at = view.LatLonToWindow(r.lon, r.lat);
    // An item that does not project visible leaves the band at the pressed point, yet the drag
    // still counts as snapped to it.
    if (at.visible) measureStart = measureEnd = at;
}

std::optional<std::string> MapMeasure::Move(CKivDoc& doc, const Viewport& view, int x, int y) {
    // The start is read back from its window pixel, so even a snapped band is measured here from
    // the pixel's position; End uses the record's own coordinates.
    const std::optional<GeoPoint> from = view.WindowToLatLon(measureStart.x, measureStart.y);
    const std::optional<GeoPoint> to = view.WindowToLatLon(x, y);
    if (!from || !to) return std::nullopt;
    CourseKeeper& keeper = doc.courseKeeper();
    // A zero-length line keeps the course of the previous measurement.
    const double metres =
        (x == measureStart.x && y == measureStart.y)
            ? 0
            : keeper.GreatCircleDistance(from->lat, from->lon, to->lat, to->lon, 0);
    // The variation is taken at the start of the line and added to the true course; the sum can
    // leave 0..360, hence the normalizing.
    const double magnetic =
        NormalizeCourse(doc.MagneticVariation(from->lat, from->lon) + keeper.lastCourse);
    measureEnd = WindowPoint{x, y, true};
    return MeasureStatusText(*from, *to, metres, keeper.lastCourse, magnetic);
}

std::optional<GpsFixOffer> MapMeasure::End(CKivDoc& doc, const Viewport& view,
                                           const ViewOptions& options, int x, int y) {
    measuring = false;
    if (!snapped) return std::nullopt;
    snapped = false;
    const std::optional<double> limit = SnapDistance(view, x, y);
    const int other = limit ? FindNearestRecord(doc, view, options, *limit, x, y) : kNoRecord;
    // Both ends fall on the release point, leaving a band of no length whether or not an offer
    // follows.
    measureStart = measureEnd = WindowPoint{x, y, true};
    const std::optional<GeoPoint> released = view.WindowToLatLon(x, y);
    const NavaidRecord* origin = doc.RecordAt(snappedRecord);
    // An offer needs empty map under the pointer, a release on the globe and an origin record that
    // can still be looked up.
    if (other != kNoRecord || !released || origin == nullptr) return std::nullopt;
    CourseKeeper& keeper = doc.courseKeeper();
    const double metres =
        keeper.GreatCircleDistance(origin->lat, origin->lon, released->lat, released->lon, 0);
    // Stored back as well as returned, so a later zero-length Move starts from the normalized
    // course.
    keeper.lastCourse = NormalizeCourse(keeper.lastCourse);
    return GpsFixOffer{snappedRecord, *released, metres / kMetresPerNm, keeper.lastCourse};
}

std::vector<PathStep> MeasureLinePath(const Viewport& view, int x1, int y1, int x2, int y2) {
    std::vector<PathStep> path;
    if (x1 == x2 && y1 == y2) return path;
    const std::optional<GeoPoint> a = view.WindowToLatLon(x1, y1);
    const std::optional<GeoPoint> b = view.WindowToLatLon(x2, y2);
    if (!a || !b) return path;
    const SphereVector va = UnitVector(a->lat, a->lon);
    const SphereVector vb = UnitVector(b->lat, b->lon);
    path.push_back({x1, y1, false});
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // A 30-pixel line gives 10 steps and so 9 points between the ends; below 6 pixels the loop
    // does not run and the path is one straight stroke.
    const int steps = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / kMeasureStepPixels;
    double previousLon = a->lon;
    for (int i = 1; i < steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        // Points on the straight chord between the two unit vectors, seen from the Earth's center,
        // lie in the plane of the great circle, so their directions trace it.
        const SphereVector chord{va.x + (vb.x - va.x) * f, va.y + (vb.y - va.y) * f,
                                 va.z + (vb.z - va.z) * f};
        if (std::sqrt(chord.x * chord.x + chord.y * chord.y + chord.z * chord.z) < kMinChordLength)
            continue;
        const GeoPoint p = PositionOf(chord);
        const WindowPoint w = view.LatLonToWindow(p.lon, p.lat);
        // Going from 179 to -179 degrees is a jump of 358, so the pen moves there instead of
        // drawing a line across the whole map.
        const bool crossesEdge =
            view.flatWorld && std::fabs(p.lon - previousLon) > kEdgeCrossingDegrees;
        path.push_back({w.x, w.y, !crossesEdge});
        previousLon = p.lon;
    }
    path.push_back({x2, y2, true});
    return path;
}

} // namespace kiv
