/*
 * Converts between the simulator's raw words and degrees, feet and knots, keeping no state.
 * Encoders bring their input into range before the cast, directions and longitudes by folding them
 * into one turn and other values by clamping, because converting an out-of-range double to an
 * integer is undefined. Where an encoder truncates, a decoded value can come back slightly smaller
 * in size.
 */
#include "link/FsuipcOffsets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv::fsuipc {

namespace {

// Out-of-range or NaN doubles must not reach an integer conversion: the
// value is clamped into the target's range first.
template <typename T> T ClampTo(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Brings an angle into [0, 360); NaN becomes 0.
double Circle(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0) folded += 360.0;
    // Adding 360 to a tiny negative such as -1e-20 gives exactly 360, which belongs at 0.
    return folded >= 360.0 ? 0 : folded;
}

// An angle in [0, 360) as a fraction of `units` per circle, truncated; a
// product that rounds up to the full circle wraps to 0.
template <typename T> T CircleUnits(double degrees, double unitsPerCircle, bool roundToNearest) {
    const double units = Circle(degrees) / 360.0 * unitsPerCircle;
    const double whole = roundToNearest ? std::round(units) : std::trunc(units);
    // For 16 bits, 359.999 degrees is about 65535.8 units and rounds to 65536, one more than the
    // word holds.
    return whole >= unitsPerCircle ? 0 : static_cast<T>(whole);
}

} // namespace

double DecodeLatitude(Fixed64 raw) {
    const double whole = static_cast<int32_t>(raw.whole);
    const double fraction = raw.fraction / kTwoTo32;
    // 5000875 whole units are 45 degrees. A southern value has a negative whole, so the fraction
    // is subtracted to move it further from zero.
    return (whole < 0 ? whole - fraction : whole + fraction) * kLatitudeUnit;
}

Fixed64 EncodeLatitude(double degrees) {
    // NaN would pass both range tests below, so it is replaced first.
    if (std::isnan(degrees)) degrees = 0;
    if (degrees > 90) degrees = 90;
    if (degrees < -90) degrees = -90;
    const auto whole = static_cast<int32_t>(std::trunc(degrees / kLatitudeUnit));
    const double rest = std::fabs(degrees) - std::fabs(whole * kLatitudeUnit);
    return {ClampTo<uint32_t>(std::trunc(rest / (kLatitudeUnit / kTwoTo32))),
            static_cast<uint32_t>(whole)};
}

double DecodeLongitude(Fixed64 raw) {
    const double degrees = raw.whole * 360.0 / kTwoTo32 + raw.fraction * 360.0 / kTwoTo64;
    // 0xC0000000 is 270 degrees and reads as -90; exactly 180 stays positive.
    return degrees > 180 ? degrees - 360 : degrees;
}

Fixed64 EncodeLongitude(double degrees) {
    const double circle = Circle(degrees); // negative + 360, and no more than one turn
    const double wholeUnits = std::trunc(circle / (360.0 / kTwoTo32));
    const double rest = circle - wholeUnits * (360.0 / kTwoTo32);
    const uint32_t whole = wholeUnits >= kTwoTo32 ? 0 : static_cast<uint32_t>(wholeUnits);
    // The division above can round up to the next unit and leave a rest just below zero; ClampTo
    // makes that 0.
    return {ClampTo<uint32_t>(std::trunc(rest / (360.0 / kTwoTo64))), whole};
}

double DecodeAltitudeFeet(Fixed64 raw) {
    const double metres = static_cast<int32_t>(raw.whole);
    return (metres + raw.fraction / kTwoTo32) * kFeetPerMetre;
}

Fixed64 EncodeAltitudeFeet(double feet) {
    const double metres = std::isfinite(feet) ? feet / kFeetPerMetre : 0;
    // Floor, not truncation, keeps the fraction from going negative: -2.25 m is stored as -3 and
    // 0.75.
    const int32_t whole = ClampTo<int32_t>(std::floor(metres));
    return {ClampTo<uint32_t>((metres - whole) * kTwoTo32), static_cast<uint32_t>(whole)};
}

double DecodeHeading(uint32_t raw) {
    return raw * 360.0 / kTwoTo32;
}

uint32_t EncodeHeading(double degrees) {
    return CircleUnits<uint32_t>(degrees, kTwoTo32, false);
}

double DecodeMagVar(uint16_t raw) {
    // The word counts the other way round: 0x4000 is -90, and 0xC000 is -270, brought to 90.
    const double degrees = -raw * 360.0 / 65536.0;
    return degrees < -180 ? degrees + 360 : degrees;
}

uint16_t EncodeMagVar(double degrees) {
    return CircleUnits<uint16_t>(-degrees, 65536.0, true);
}

double DecodeGroundSpeedKnots(uint32_t raw) {
    return raw / 65536.0 * 3600.0 / kSpeedNmMetres;
}

uint32_t EncodeGroundSpeedKnots(double knots) {
    return ClampTo<uint32_t>(std::round(knots * kSpeedNmMetres / 3600.0 * 65536.0));
}

uint16_t EncodeApHeading(double degrees) {
    // whole degrees 0..359, so the product stays below 65536
    return static_cast<uint16_t>(std::trunc(std::trunc(Circle(degrees)) * kAngle16));
}

double DecodeApHeading(uint16_t raw) {
    // 1 degree is stored as 182 and reads back as about 0.9998, so compare with a tolerance.
    return raw / kAngle16;
}

uint32_t EncodeApAltitudeFeet(double feet) {
    // The word is unsigned, so feet below zero become 0.
    return ClampTo<uint32_t>(std::trunc(std::trunc(feet) * 65536.0 / kFeetPerMetre));
}

double DecodeApAltitudeFeet(uint32_t raw) {
    return raw / 65536.0 * kFeetPerMetre;
}

double DecodeSlotHeading(uint16_t raw) {
    return raw / kAngle16;
}

uint16_t EncodeSlotHeading(double degrees) {
    return CircleUnits<uint16_t>(degrees, 65536.0, true);
}

uint16_t EncodeSlotKnots(double knots) {
    return ClampTo<uint16_t>(std::trunc(knots));
}

float EncodeSlotFloat(double value) {
    if (std::isnan(value)) return 0;
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

bool AcceptServerVersions(uint32_t serverVersion, uint32_t simVersionWord) {
    // 0xFADE0006 passes: the low half is not looked at here.
    return serverVersion >= kOldestServerVersion && (simVersionWord >> 16) == kSimVersionMark;
}

} // namespace kiv::fsuipc
