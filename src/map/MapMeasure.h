#pragma once
// Measuring on the map with the right button held: the rubber band's ends,
// the navaid it started on, the status text of distance and course along
// the great circle, and the offer of a GPS fix when a drag from a navaid ends
// on empty map.

#include "database/KivDoc.h"
#include "map/ViewOptions.h"
#include "map/Viewport.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv {

// A drag from a shown item to a point of the map away from any: where the
// "Insert a GPS Fix From" dialog starts.
struct GpsFixOffer {
    int record = kNoRecord; // the item the drag began on
    GeoPoint released;      // the position under the released button
    double distanceNm = 0;  // from the item to there
    double course = 0;      // the true course from the item, 0..360
};

class MapMeasure {
public:
    // Right button down: the band starts on the item within the snap square
    // (exactly on its symbol) or else at the point pressed.
    void Begin(const CKivDoc& doc, const Viewport& view, const ViewOptions& options, int x, int y);
    // A move while measuring: the status text, or nothing when either end is
    // off the globe (the band then stays as it was).
    std::optional<std::string> Move(CKivDoc& doc, const Viewport& view, int x, int y);
    // Right button up.
    std::optional<GpsFixOffer> End(CKivDoc& doc, const Viewport& view, const ViewOptions& options,
                                   int x, int y);
    // A right double-click stops the band without a measurement.
    void Cancel() { measuring = false; }

    bool measuring = false;
    WindowPoint measureStart;
    WindowPoint measureEnd;
    int snappedRecord = kNoRecord;
    bool snapped = false;
};

// "(% 8.6lf, % 8.6lf) to (% 8.6lf, % 8.6lf), %10.1lf nm,  %1.1lf degrees (%1.1lf magnetic)"
std::string MeasureStatusText(GeoPoint from, GeoPoint to, double metres, double course,
                              double magneticCourse);

// A course brought into 0..360.
double NormalizeCourse(double degrees);

// The measure line between two window points: the great circle between the
// positions under them in steps of about 3 pixels. `draw` false moves there
// instead (in the flat world, where the line leaves by one side of the map
// and comes back by the other). The first step is a move to A; nothing when
// A equals B or either is off the globe.
struct PathStep {
    int x = 0;
    int y = 0;
    bool draw = true;
};
std::vector<PathStep> MeasureLinePath(const Viewport& view, int x1, int y1, int x2, int y2);

} // namespace kiv
