#pragma once
// The numbers of the Center Map At dialog: it opens on the center of the map's
// box with its degrees-minutes-seconds fields derived from the decimal ones,
// and its result is the position to center on.

#include "map/SphereVector.h"
#include "map/Viewport.h"

#include <string>

namespace kiv {

// The limits the dialog's fields accept (minutes from 0, seconds from 0).
inline constexpr double kCenterAtMaxLatitude = 90;
inline constexpr double kCenterAtMaxLongitude = 180;
inline constexpr int kCenterAtMaxMinutes = 59;
inline constexpr double kCenterAtMaxSeconds = 60;

struct DmsFields {
    int degrees = 0; // carries the sign: a southern or western value needs a negative one
    int minutes = 0;
    double seconds = 0;
};

// Which group of the dialog OK takes.
enum class CenterMapAtUse {
    Decimal, // "Use &decimal degrees"
    Dms,     // "Use D&MS degrees"
    Ident,   // "Use &ident or ICAO code": the record FindRecordByIdent finds
};

struct CenterMapAtValues {
    GeoPoint decimal;
    DmsFields latitudeDms;
    DmsFields longitudeDms;
    std::string ident;
    CenterMapAtUse use = CenterMapAtUse::Decimal;
};

// Degrees truncated toward zero, then whole minutes and the seconds left.
DmsFields DmsFieldsFromDegrees(double value);
// The fields' minutes and seconds count away from zero in the degrees' direction;
// with 0 degrees they count north or east.
double DegreesFromDmsFields(const DmsFields& fields);

// What the dialog shows when it opens.
CenterMapAtValues OpenCenterMapAt(const Viewport& view);
// The position that OK centers on, in decimal or DMS degrees (with Ident, the
// caller centers on the record instead).
GeoPoint CenterMapAtTarget(const CenterMapAtValues& values);

} // namespace kiv
