/*
 * Turns one plan line into a complete order, choosing the target from the aircraft's position at
 * the time of the call; the result does not follow the aircraft afterwards.
 */
#include "link/FlyToTarget.h"

#include "geo/Geodesy.h"

namespace kiv {

FlyToOrder OrderForPlanLine(int line, int lines, const FlyToLine& plan, double ownLatitude,
                            double ownLongitude) {
    FlyToOrder order;
    order.line = line;
    order.targetLatitude = plan.latitude;
    order.targetLongitude = plan.longitude;
    if (plan.segment) {
        const FlyToLine::Segment& s = *plan.segment;
        // The second end unless the first is strictly nearer.
        const bool firstNearer = GreatCircleMetres(ownLatitude, ownLongitude, s.lat1, s.lon1) <
                                 GreatCircleMetres(ownLatitude, ownLongitude, s.lat2, s.lon2);
        order.targetLatitude = firstNearer ? s.lat1 : s.lat2;
        order.targetLongitude = firstNearer ? s.lon1 : s.lon2;
    }
    order.altitude = plan.altitude;
    if ((line == 1 || line == lines) && plan.airportOrRunway)
        order.altitude += kFlyToEndAltitudeMargin;
    return order;
}

} // namespace kiv
