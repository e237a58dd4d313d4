/*
 * Works out distances, initial courses and small displacements from positions in degrees. The
 * public distance functions convert to radians and share one haversine helper, so a distance comes
 * out the same whether or not the course is asked for. Only CourseKeeper holds state; everything
 * else depends on its arguments alone.
 */
#include "geo/Geodesy.h"

#include "geo/GeoConstants.h"

#include <cmath>

namespace kiv {

namespace {

double Course(double phi1, double phi2, double deltaLambda) {
    double course = std::atan2(std::sin(deltaLambda), std::cos(phi1) * std::tan(phi2) -
                                                          std::sin(phi1) * std::cos(deltaLambda)) /
                    kDegToRad;
    // atan2 answers in -180..180: from a point on the equator to one due west it gives -90, which
    // becomes 270.
    if (course < 0) course += 360;
    return course;
}

double Haversine(double phi1, double phi2, double deltaLambda) {
    const double a = std::sin((phi2 - phi1) / 2);
    const double b = std::sin(deltaLambda / 2);
    // The asin is half the central angle, hence the diameter and not the radius.
    return std::asin(std::sqrt(a * a + std::cos(phi1) * std::cos(phi2) * b * b)) *
           kEarthDiameterMetres;
}

} // namespace

double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2) {
    return Haversine(lat1 * kDegToRad, lat2 * kDegToRad, (lon2 - lon1) * kDegToRad);
}

DistanceAndCourse GreatCircleDistanceAndCourse(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = lat1 * kDegToRad;
    const double phi2 = lat2 * kDegToRad;
    const double deltaLambda = (lon2 - lon1) * kDegToRad;
    return {Haversine(phi1, phi2, deltaLambda), Course(phi1, phi2, deltaLambda)};
}

double CourseKeeper::GreatCircleDistance(double lat1, double lon1, double lat2, double lon2,
                                         int skipCourse) {
    // lastCourse keeps the value of an earlier call on this path.
    if (skipCourse != 0) return GreatCircleMetres(lat1, lon1, lat2, lon2);
    const DistanceAndCourse result = GreatCircleDistanceAndCourse(lat1, lon1, lat2, lon2);
    lastCourse = result.course;
    return result.metres;
}

void UnitVector(double lat, double lon, double out[3]) {
    const double phi = lat * kDegToRad;
    const double lambda = lon * kDegToRad;
    out[0] = std::cos(phi) * std::cos(lambda);
    out[1] = std::cos(phi) * std::sin(lambda);
    out[2] = std::sin(phi);
}

double HeadingDifference(double a, double b) {
    const double d = b - a;
    if (std::fabs(d) < 180) return std::fabs(d);
    if (d == 180 || d == -180) return 180;
    // From 350 to 10, d is -340 and the result 20. Both headings must lie in one 0..360 turn, as
    // only one turn is taken off.
    return d > 180 ? 360 - d : 360 + d;
}

void OffsetPosition(double distanceNm, double courseTrue, double& lat, double& lon) {
    // Turns a compass course into an angle counted from east: course 90 gives 0, all of it east.
    const double theta = (90 - courseTrue) * kDegToRad;
    const double north = distanceNm * std::sin(theta);
    const double east = distanceNm * std::cos(theta);
    // Half of the north/60 degrees added below, so lat must still be the starting latitude here:
    // 60 nm north from 50 gives midLat 50.5.
    const double midLat = lat + north / 120;
    lon = lon + east / std::cos(midLat * kDegToRad) / 60;
    lat = lat + north / 60;
}

} // namespace kiv
