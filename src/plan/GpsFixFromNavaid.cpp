/*
 * Keeps a fix's position, texts and default name in step with a heading and distance from a fixed
 * origin. Each setter or spin changes one input and then calls Recompute, which derives the rest
 * from both. Create stores the position computed last.
 */
#include "plan/GpsFixFromNavaid.h"

#include "geo/CoordinateText.h"
#include "geo/Geodesy.h"
#include "plan/GpsFix.h"

#include <cmath>
#include <cstdio>

namespace kiv {

namespace {

double ReverseHeading(double heading) {
    double reverse = heading + 180;
    // Exactly 360 is kept: heading 180 gives 360, while 181 gives 1.
    if (reverse > 360) reverse -= 360;
    // Only a typed heading far outside 0..360 needs more than that.
    if (reverse < 0 || reverse > 360) {
        // A typed 1000 arrives here as 820 and leaves as 100.
        reverse = std::fmod(reverse, 360) + 0.0; // + 0.0: never "-0"
        if (reverse < 0) reverse += 360;
    }
    return reverse;
}

} // namespace

// A course of 89.6 becomes 90 and a distance of 12.37 becomes 12.3. The ident is drawn once here,
// so later edits keep it.
GpsFixFromNavaid::GpsFixFromNavaid(CKivDoc& doc, double originLat, double originLon,
                                   double courseTrue, double distanceNm)
    : doc_(doc), originLat_(originLat), originLon_(originLon),
      heading_(std::trunc(courseTrue + 0.5)), distance_(std::trunc(distanceNm * 10) / 10) {
    Recompute(true);
    ident_ = doc_.NextGpsFixIdent();
}

void GpsFixFromNavaid::SetHeading(double heading) {
    heading_ = heading;
    Recompute(false);
}

void GpsFixFromNavaid::SetDistance(double distanceNm) {
    distance_ = distanceNm;
    Recompute(false);
}

void GpsFixFromNavaid::SpinHeading(int steps) {
    heading_ += steps;
    // Both 0 and 360 can stand; a step down from 0 gives 359, a step up from 360 gives 1.
    if (heading_ < 0) heading_ += 360;
    if (heading_ > 360) heading_ -= 360;
    Recompute(false);
}

void GpsFixFromNavaid::SpinDistance(int steps) {
    distance_ += steps;
    if (distance_ < 0) distance_ = 0;
    Recompute(false);
}

int GpsFixFromNavaid::Create(std::string_view name, std::string_view ident) {
    return CreateGpsFix(doc_, lat_, lon_, name, ident);
}

void GpsFixFromNavaid::Recompute(bool settingUp) {
    // OffsetPosition moves the coordinates it is given, so each pass restarts at the origin;
    // otherwise successive edits would add up.
    lat_ = originLat_;
    lon_ = originLon_;
    OffsetPosition(distance_, heading_, lat_, lon_);
    latitudeText_ = FormatLatitudeDms(lat_);
    longitudeText_ = FormatLongitudeDms(lon_);
    name_ = FormatFixName(lat_, lon_);
    char text[32];
    if (settingUp)
        std::snprintf(text, sizeof text, "%3.0f", ReverseHeading(heading_));
    else
        std::snprintf(text, sizeof text, "%.0f", ReverseHeading(heading_));
    reverseHeadingText_ = text;
}

} // namespace kiv
