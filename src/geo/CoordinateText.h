#pragma once
// Degrees-minutes-seconds texts of latitudes and longitudes. The texts are
// the bytes of the files: the degree sign is the single Windows-1252 byte 0xB0.

#include <string>

namespace kiv {

inline constexpr char kDegreeSign = '\xB0';

// "S33°30'0.00\"": letter, degrees, degree sign, minutes, apostrophe, seconds
// with two decimals, double quote. No carry: 59.995 s and more print as 60.00.
std::string FormatLatitudeDms(double lat);
std::string FormatLongitudeDms(double lon);

struct Dms {
    int degrees;
    int minutes;
    double seconds;
};

// |angle| as degrees, minutes and seconds, with seconds of 59.995 or more
// carried into the minutes (and minutes into degrees). The caller picks the
// hemisphere letter from the sign.
Dms SplitDms(double angle);

// |angle| cut into whole degrees, whole minutes and the seconds that remain,
// each truncated from the one before, nothing rounded or carried (so seconds
// just below 60 print as 60): the DMS texts, the map's status text and the
// Center Map At dialog.
Dms TruncatedDms(double angle);

// "10 30'15\"N, 20 5' 0\"E": latitude then longitude in whole seconds
// ("%d %d'%2.0f\"%c"), the default name of a GPS fix. Seconds that would be
// shown as 60 are carried into the minutes.
std::string FormatPositionWholeSeconds(double lat, double lon);

} // namespace kiv
