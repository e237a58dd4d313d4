#pragma once
// The "Insert a GPS Fix From" dialog's computations: a fix at a true heading
// and a distance from an origin navaid, recomputed as the user edits or
// spins the heading and the distance.

#include "database/KivDoc.h"

#include <string>
#include <string_view>

namespace kiv {

class GpsFixFromNavaid {
public:
    // Set-up from the measured course (rounded to whole degrees) and distance
    // in nautical miles (cut to one decimal). Takes the next fix number.
    GpsFixFromNavaid(CKivDoc& doc, double originLat, double originLon, double courseTrue,
                     double distanceNm);

    // The user typed a heading or a distance.
    void SetHeading(double heading);
    void SetDistance(double distanceNm);
    // Spin buttons: `steps` up (positive) or down, one degree or one nautical
    // mile each. Headings stay within 0..360, distances at 0 or more.
    void SpinHeading(int steps);
    void SpinDistance(int steps);

    // OK: the fix at the fields' position with the given name and ident
    // (empty ones are filled in as CreateGpsFix does); its record index.
    int Create(std::string_view name, std::string_view ident);

    double heading() const { return heading_; }
    double distance() const { return distance_; }
    double lat() const { return lat_; }
    double lon() const { return lon_; }
    const std::string& latitudeText() const { return latitudeText_; }
    const std::string& longitudeText() const { return longitudeText_; }
    // heading + 180 within 0..360: "%3.0f" at set-up, "%.0f" afterwards.
    const std::string& reverseHeadingText() const { return reverseHeadingText_; }
    // Recomputed from the position whenever the heading or distance changes.
    const std::string& name() const { return name_; }
    const std::string& ident() const { return ident_; }

private:
    // Position, texts and name from the heading and distance.
    void Recompute(bool settingUp);

    CKivDoc& doc_;
    double originLat_, originLon_;
    double heading_, distance_;
    double lat_ = 0, lon_ = 0;
    std::string latitudeText_, longitudeText_, reverseHeadingText_, name_, ident_;
};

} // namespace kiv
