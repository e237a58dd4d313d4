/*
 * Finds runway definitions by scanning bytes and adds them to the read state as records.
 * FindRunways looks for the mark byte and lets RunwayAt decide whether a plausible runway starts
 * there, collecting positions only; AddRunways decodes those positions again and stores them.
 * ScanObjectDataForRunways alternates the two piece by piece, so that a stop requested by the
 * state takes effect between pieces.
 */
#include "scenery/RunwayScan.h"

#include "scenery/BglFormat.h"

#include <algorithm>
#include <cmath>

namespace kiv::bgl {

namespace {

constexpr double kMaxAltitudeMetres = 10000;
constexpr int kMaxLengthFeet = 20000;
constexpr int kMinWidthFeet = 20; // exclusive
constexpr int kMaxSurface = 5;
// A probe that stops at its first runway reads no further than this past it.
constexpr size_t kProbePiece = 64 * 1024;

struct Runway {
    RunwayNumber number;
    double lat, lon, altitude, heading;
    int length, width, surface;
};

// The runway defined at `at`, if there is a plausible one.
std::optional<Runway> RunwayAt(const ByteReader& file, size_t at) {
    // Gives nothing when the fields would run past the end of the file.
    const std::optional<BglFields> fields =
        FieldsAt(file, static_cast<int64_t>(at), kRunwayFieldsLength);
    if (!fields) return std::nullopt;
    // These bytes must be zero in a runway, which weeds out chance hits on the mark byte before
    // anything is decoded.
    for (const size_t zero : kRunwayZeroBytes)
        if (fields->u8(zero) != 0) return std::nullopt;
    Runway runway{ClassicRunwayNumber(fields->u8(27)),
                  RunwayLatitude(fields->fixed32_16(2)),
                  RunwayLongitude(fields->fixed24_16(8)),
                  fields->fixed16_16(14),
                  Angle16(fields->i16(20)),
                  fields->i16(22),
                  fields->i16(24),
                  fields->i8(30)};
    // The signed angle can come out negative; -90 becomes 270.
    if (runway.heading < 0) runway.heading += 360;
    const bool plausible = runway.number.number != 0 && std::fabs(runway.lat) <= 90 &&
                           std::fabs(runway.lon) <= 180 && runway.altitude <= kMaxAltitudeMetres &&
                           runway.length > 0 && runway.length <= kMaxLengthFeet &&
                           runway.width > kMinWidthFeet && runway.surface >= 0 &&
                           runway.surface <= kMaxSurface;
    if (!plausible) return std::nullopt;
    return runway;
}

} // namespace

size_t FindRunways(const ByteReader& file, size_t begin, size_t end, std::vector<size_t>& found) {
    // Only a position holding the signature's first byte can start a runway,
    // so the scan jumps from one such byte to the next.
    size_t at = begin;
    while (at < end) {
        const std::optional<size_t> candidate = file.find(std::byte{kRunwayMark}, at, end);
        if (!candidate) return end;
        const bool runway = RunwayAt(file, *candidate).has_value();
        if (runway) found.push_back(*candidate);
        // The step may carry the result beyond end: with a step of 30, a runway at end - 1 returns
        // end + 29. The caller has to continue from there and not from end.
        at = *candidate + (runway ? kRunwayStep : 1);
    }
    return at;
}

void AddRunways(BglReadState& state, const std::vector<size_t>& found) {
    for (const size_t at : found) {
        if (state.stopped()) return;
        // Dereferenced without a check, so the positions must come from FindRunways on this same
        // file.
        const Runway runway = *RunwayAt(state.file, at);
        const std::string ident = RunwayIdent(runway.number);
        state.AddClassic({.type = NavaidType::Runway,
                          .lat = runway.lat,
                          .lon = runway.lon,
                          .altitude = static_cast<int>(runway.altitude),
                          .frequency = static_cast<double>(runway.surface),
                          .ident = ident,
                          .name = "Runway",
                          .extra1 = static_cast<double>(runway.width),
                          .extra2 = runway.heading,
                          .extra3 = static_cast<double>(runway.length)},
                         Probe::Stops);
    }
}

void ScanObjectDataForRunways(BglReadState& state, size_t begin, size_t end) {
    std::vector<size_t> found;
    for (size_t at = begin; at < end && !state.stopped();) {
        found.clear();
        // The piece limits where a runway may start, not how far its fields reach. With begin 0
        // and end 100000, a runway at 65530 makes the second piece start at 65560, so none is cut
        // or found twice at the border.
        at = FindRunways(state.file, at, std::min(end, at + kProbePiece), found);
        AddRunways(state, found);
    }
}

} // namespace kiv::bgl
