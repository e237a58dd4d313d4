// The binary cache of dpstar.xml: little-endian, no header. A text is an
// int32 byte count and that many bytes. Every count is checked against the
// bytes that remain before anything is built from it.

#include "platform/ByteReader.h"
#include "platform/Files.h"
#include "procedures/DpStarDb.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace kiv {

namespace {

// The fewest bytes one item of each list can take.
constexpr size_t kMinTextBytes = 4;
// An empty name still takes its 4-byte count, so a waypoint needs at least 4 + 16 = 20 bytes, a
// procedure 8 and an airport 12.
constexpr size_t kMinWaypointBytes = kMinTextBytes + 2 * sizeof(double);
constexpr size_t kMinProcedureBytes = kMinTextBytes + 4;
constexpr size_t kMinAirportBytes = kMinTextBytes + 4 + 4;

// Walks the cache from front to back with a single cursor. After a failed read the cursor may
// already stand past a count, so callers give up the whole load instead of trying again.
class CacheReader {
public:
    explicit CacheReader(ByteReader bytes) : bytes_(bytes) {}

    // A count of items each at least `itemBytes` long that can all still be there.
    std::optional<size_t> Count(size_t itemBytes) {
        const std::optional<int32_t> count = bytes_.i32(at_);
        if (!count || *count < 0) return std::nullopt;
        at_ += 4;
        const auto n = static_cast<size_t>(*count);
        // Dividing the remaining bytes avoids the overflow a multiplication could cause. With 100
        // bytes left and 20 per waypoint, a count of 6 is refused before any item is read.
        if (n > (bytes_.size() - at_) / itemBytes) return std::nullopt;
        return n;
    }
    std::optional<std::string> Text() {
        // A text is a count of one-byte items, so the check in Count also keeps the reserve and
        // the subspan below within the file.
        const std::optional<size_t> length = Count(1);
        if (!length) return std::nullopt;
        std::string text;
        text.reserve(*length);
        for (std::byte b : bytes_.bytes().subspan(at_, *length))
            text.push_back(static_cast<char>(b));
        at_ += *length;
        return text;
    }
    std::optional<double> Real() {
        const std::optional<double> value = bytes_.f64(at_);
        if (value) at_ += sizeof(double);
        return value;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    ByteReader bytes_;
    size_t at_ = 0;
};

std::optional<CDpStarProcedure> ReadProcedure(CacheReader& in) {
    CDpStarProcedure procedure;
    std::optional<std::string> name = in.Text();
    // Each read happens only if the one before it succeeded, so testing the last result covers the
    // whole chain. The same holds for the name, latitude and longitude of a waypoint below.
    const std::optional<size_t> count = name ? in.Count(kMinWaypointBytes) : std::nullopt;
    if (!count) return std::nullopt;
    procedure.name = std::move(*name);
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> waypoint = in.Text();
        const std::optional<double> lat = waypoint ? in.Real() : std::nullopt;
        const std::optional<double> lon = lat ? in.Real() : std::nullopt;
        if (!lon) return std::nullopt;
        procedure.waypoints.items.push_back({std::move(*waypoint), *lat, *lon});
    }
    return procedure;
}

// Reads a list of procedures into the airport with `add` (AddDp or AddStar).
bool ReadProcedures(CacheReader& in, CDpStarAirport& airport,
                    void (CDpStarAirport::*add)(const CDpStarProcedure&)) {
    const std::optional<size_t> count = in.Count(kMinProcedureBytes);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        const std::optional<CDpStarProcedure> procedure = ReadProcedure(in);
        if (!procedure) return false;
        (airport.*add)(*procedure);
    }
    return true;
}

// The number's bytes are copied as they lie in memory, which gives the file's little-endian order
// on a little-endian machine.
void AppendInt(std::string& out, size_t value) {
    const auto number = static_cast<int32_t>(value);
    char bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    out.append(bytes, sizeof bytes);
}

void AppendReal(std::string& out, double value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof bytes);
}

// "ABC" is written as 03 00 00 00 41 42 43, with no terminator.
void AppendText(std::string& out, const std::string& text) {
    AppendInt(out, text.size());
    out += text;
}

// Must mirror ReadProcedures and ReadProcedure field for field. The file has no header or version,
// so a change of layout on one side alone would make the other misread it.
void AppendProcedures(std::string& out, const std::vector<CDpStarProcedure>& procedures) {
    AppendInt(out, procedures.size());
    for (const CDpStarProcedure& procedure : procedures) {
        AppendText(out, procedure.name);
        AppendInt(out, procedure.waypoints.items.size());
        for (const CDpStarWaypoint& waypoint : procedure.waypoints.items) {
            AppendText(out, waypoint.name);
            AppendReal(out, waypoint.lat);
            AppendReal(out, waypoint.lon);
        }
    }
}

} // namespace

bool CDpStarDb::LoadCache(const std::string& path) {
    const std::optional<std::string> contents = ReadWholeFile(path);
    if (!contents) return false;
    CacheReader in(ByteReader(std::as_bytes(std::span(contents->data(), contents->size()))));
    const std::optional<size_t> count = in.Count(kMinAirportBytes);
    if (!count) return false;
    // Everything is read into a separate store first, so that a file that fails halfway leaves
    // this one untouched.
    CDpStarDb loaded;
    for (size_t i = 0; i < *count; ++i) {
        CDpStarAirport airport;
        std::optional<std::string> icao = in.Text();
        if (!icao) return false;
        airport.icao = std::move(*icao);
        if (!ReadProcedures(in, airport, &CDpStarAirport::AddDp) ||
            !ReadProcedures(in, airport, &CDpStarAirport::AddStar))
            return false;
        loaded.AddAirport(airport);
    }
    // Bytes after the last airport mean the file is not what we wrote.
    if (!in.AtEnd()) return false;
    // AddAirport merges, so airports already in the store keep their other procedures.
    for (const CDpStarAirport& airport : loaded.airports) AddAirport(airport);
    return true;
}

// DPs go before STARs because nothing in the file marks which list is which; LoadCache relies on
// that order. An empty store is written as a single zero count, which loads successfully as no
// airports.
bool CDpStarDb::SaveCache(const std::string& path) const {
    std::string out;
    AppendInt(out, airports.size());
    for (const CDpStarAirport& airport : airports) {
        AppendText(out, airport.icao);
        AppendProcedures(out, airport.dps.items);
        AppendProcedures(out, airport.stars.items);
    }
    return WriteFileAtomically(path, out);
}

} // namespace kiv
