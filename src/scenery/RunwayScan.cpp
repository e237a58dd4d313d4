#include "scenery/RunwayScan.h"

#include "scenery/BglFormat.h"

#include <cmath>

namespace kiv::bgl {

namespace {

constexpr double kMaxAltitudeMetres = 10000;
constexpr int kMaxLengthFeet = 20000;
constexpr int kMinWidthFeet = 20; // exclusive
constexpr int kMaxSurface = 5;

// Adds the runway defined at `at`, if there is one; false otherwise.
bool AddRunwayAt(BglReadState& state, size_t at) {
    const std::optional<BglFields> runway =
        FieldsAt(state.file, static_cast<int64_t>(at), kRunwayFieldsLength);
    if (!runway) return false;
    for (const size_t zero : kRunwayZeroBytes)
        if (runway->u8(zero) != 0) return false;
    const RunwayNumber number = ClassicRunwayNumber(runway->u8(27));
    const double lat = RunwayLatitude(runway->fixed32_16(2));
    const double lon = RunwayLongitude(runway->fixed24_16(8));
    const double altitude = runway->fixed16_16(14);
    double heading = Angle16(runway->i16(20));
    if (heading < 0) heading += 360;
    const int length = runway->i16(22);
    const int width = runway->i16(24);
    const int surface = runway->i8(30);
    const bool plausible = number.number != 0 && std::fabs(lat) <= 90 && std::fabs(lon) <= 180 &&
                           altitude <= kMaxAltitudeMetres && length > 0 &&
                           length <= kMaxLengthFeet && width > kMinWidthFeet && surface >= 0 &&
                           surface <= kMaxSurface;
    if (!plausible) return false;
    const std::string ident = RunwayIdent(number);
    state.AddClassic({.type = NavaidType::Runway,
                      .lat = lat,
                      .lon = lon,
                      .altitude = static_cast<int>(altitude),
                      .frequency = static_cast<double>(surface),
                      .ident = ident,
                      .name = "Runway",
                      .extra1 = static_cast<double>(width),
                      .extra2 = heading,
                      .extra3 = static_cast<double>(length)},
                     Probe::Stops);
    return true;
}

} // namespace

void ScanObjectDataForRunways(BglReadState& state, size_t begin, size_t end) {
    // Only a position holding the signature's first byte can start a runway,
    // so the scan jumps from one such byte to the next.
    for (size_t at = begin; at < end && !state.stopped();) {
        const std::optional<size_t> candidate = state.file.find(std::byte{kRunwayMark}, at, end);
        if (!candidate) return;
        at = *candidate + (AddRunwayAt(state, *candidate) ? kRunwayStep : 1);
    }
}

} // namespace kiv::bgl
