/*
 * Carries out one order in two exchanges over the link: the first reads position and magnetic
 * correction, the second sends the autopilot writes that the settings select. The heading is
 * worked out between them, from values of the same cycle.
 */
#include "link/FlyToCycle.h"

#include "geo/Geodesy.h"

namespace kiv {

double FlyToHeading(double trueCourse, double magneticCorrection) {
    double heading = trueCourse + magneticCorrection;
    // One turn is enough for a course in 0..360 and a correction in -180..180: 350 + 15 gives 365,
    // then 5. Exactly 360 stays 360.
    if (heading < 0) heading += 360;
    if (heading > 360) heading -= 360;
    return heading;
}

bool SteerToward(CFlightSimLink& link, const FlyToOrder& order, const LinkSettings& settings) {
    if (!link.RequestLatitude() || !link.RequestLongitude() || !link.RequestAltitude() ||
        !link.RequestMagVar() || !link.ProcessAndDecode())
        return false;
    const OwnAircraftValues& own = link.own();
    // This thread's own course: the view's last course is not touched.
    const double course = GreatCircleDistanceAndCourse(own.latitude, own.longitude,
                                                       order.targetLatitude, order.targetLongitude)
                              .course;
    const double heading = FlyToHeading(course, own.magVar);
    const bool toPlanLine = order.line > 0;
    bool queued = true;
    // Each write stands left of &&, so it is tried even after an earlier one failed.
    if (settings.linkFlyMaster &&
        (settings.linkFlySetMode || toPlanLine || settings.linkFlyAltMode))
        queued = link.WriteApMaster() && queued;
    if (settings.linkFlySetMode) queued = link.WriteApHeadingHold() && queued;
    if (settings.linkFlySetValue) queued = link.WriteApHeading(heading) && queued;
    if (toPlanLine && settings.linkFlyAltMode) queued = link.WriteApAltitudeHold() && queued;
    if (toPlanLine && settings.linkFlyAltValue)
        queued = link.WriteApAltitude(order.altitude) && queued;
    return link.ProcessAndDecode() && queued;
}

} // namespace kiv
