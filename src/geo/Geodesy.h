#pragma once
// Distance and course on the sphere, the angle between two headings, and
// flat-earth dead reckoning. Positions are degrees, north and east positive.

namespace kiv {

struct DistanceAndCourse {
    double metres;
    double course; // initial true course, 0 <= course < 360
};

// Haversine great-circle distance in metres (no course: saves the tan/atan2).
double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2);

// Distance together with the initial true course, for callers on any thread.
DistanceAndCourse GreatCircleDistanceAndCourse(double lat1, double lon1, double lat2, double lon2);

// The user-interface thread's form: a call with skipCourse 0 leaves its
// initial course in `lastCourse`, which callers read right after the call.
// Worker threads use the free functions above and never touch an instance
// that the user-interface thread owns.
class CourseKeeper {
public:
    double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2, int skipCourse);

    double lastCourse = 0;
};

// The point on the unit sphere, from the same radians the haversine uses, so
// the chord between two points and GreatCircleMetres agree: metres =
// asin(chord / 2) * diameter.
void UnitVector(double lat, double lon, double out[3]);

// Unsigned smallest angle between two headings, 0..180.
double HeadingDifference(double a, double b);

// Moves (lat, lon) by `distanceNm` on `courseTrue` over a flat earth, the
// longitude scaled at the middle latitude. Neither coordinate is wrapped.
void OffsetPosition(double distanceNm, double courseTrue, double& lat, double& lon);

} // namespace kiv
