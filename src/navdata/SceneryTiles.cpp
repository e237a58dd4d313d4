/*
 * Turns imported stations and airports into BGL writers, one for each 15-degree square that holds
 * something. PlaceLocalizers has to run first, because ClassicRadio takes a localizer's record
 * position and variation from the fields it fills. SplitIntoTiles then groups pointers into the
 * NavData by square, and TileScenery converts one group at a time. The tiles own no stations or
 * airports, so the NavData must stay alive and its vectors unchanged until the last tile is
 * converted.
 */
#include "navdata/SceneryTiles.h"

#include "geo/GeoConstants.h"
#include "scenery/BglFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace kiv::navdata {

namespace {

constexpr int kLatitudeTiles = static_cast<int>(180 / kTileDegrees);
constexpr int kLongitudeTiles = static_cast<int>(360 / kTileDegrees);
constexpr int kRunwayNumbers = 36;
constexpr int kMaxRangeUnits = 127; // a range byte is signed
constexpr int kVorIlsIndices = 200; // 108.00 to 117.95 MHz, the band of VORs and localizers

// Rows count from 90 south and columns from 180 west: 47.4, -122.3 gives row 9, column 3 and index
// 9 * 24 + 3 = 219. The clamps put latitude 90 and longitude 180, which come out as 12 and 24,
// into the last row and column.
int TileIndex(double lat, double lon) {
    const int row =
        std::clamp(static_cast<int>(std::floor((lat + 90) / kTileDegrees)), 0, kLatitudeTiles - 1);
    const int column = std::clamp(static_cast<int>(std::floor((lon + 180) / kTileDegrees)), 0,
                                  kLongitudeTiles - 1);
    return row * kLongitudeTiles + column;
}

// Goes back from the index to the south-west corner: 219 gives 9 * 15 - 90 = 45 and 3 * 15 - 180 =
// -135, hence n45w135.bgl. Zero counts as north or east.
std::string TileFileName(int index) {
    const int south = index / kLongitudeTiles * static_cast<int>(kTileDegrees) - 90;
    const int west = index % kLongitudeTiles * static_cast<int>(kTileDegrees) - 180;
    char name[32];
    std::snprintf(name, sizeof name, "%c%02d%c%03d.bgl", south < 0 ? 's' : 'n', std::abs(south),
                  west < 0 ? 'w' : 'e', std::abs(west));
    return name;
}

int Metres(int feet) {
    return static_cast<int>(std::lround(feet * kMetresPerFoot));
}

// Clamped at both ends: above 127 a signed byte would read back as negative, and a negative range
// becomes 0.
int RangeUnits(int nauticalMiles) {
    const auto units = std::lround(nauticalMiles * kMetresPerNm / bgl::kRangeMetres);
    return static_cast<int>(std::clamp<long>(units, 0, kMaxRangeUnits));
}

// Planar distance in degrees of latitude, enough to pick the nearest station.
double DegreesApart(double lat1, double lon1, double lat2, double lon2) {
    double dlon = std::fabs(lon1 - lon2);
    if (dlon > 180) dlon = 360 - dlon;
    // Meridians close up towards the poles: at latitude 60 two degrees of longitude count as one.
    const double east = dlon * std::cos((lat1 + lat2) / 2 * kDegToRad);
    return std::hypot(lat1 - lat2, east);
}

struct SplitNumber {
    int number = 0;         // 0: the text has none
    int32_t designator = 0; // 1 L, 2 R, 3 C
};

// Takes at most two digits, then looks at one character: "16L" gives 16 and 1, "09" gives 9 and 0.
// Without a leading digit, as in "N", both stay 0.
SplitNumber ParseRunwayNumber(const std::string& text) {
    SplitNumber split;
    size_t i = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i < 2)
        split.number = split.number * 10 + (text[i++] - '0');
    if (i < text.size() && i > 0) {
        if (text[i] == 'L') split.designator = 1;
        if (text[i] == 'R') split.designator = 2;
        if (text[i] == 'C') split.designator = 3;
    }
    return split;
}

bgl::AfdRunway SceneryRunway(const Runway& runway, int altitude) {
    bgl::AfdRunway out;
    out.lat = runway.lat;
    out.lon = runway.lon;
    out.altitude = altitude;
    out.heading = runway.heading;
    out.length = static_cast<int>(std::lround(runway.lengthFeet));
    out.width = static_cast<int>(std::lround(runway.widthFeet));
    const SplitNumber split = ParseRunwayNumber(runway.number);
    out.designator = split.designator;
    // A runway named by a direction ("N", "NE") gets the number of its heading.
    int number = split.number;
    // Heading 42 gives 4; 357 rounds to 36, which the modulo turns into 0 and the next line back
    // into 36. That line also caps a number from the text, so 45 becomes 36.
    if (number == 0) number = static_cast<int>(std::lround(runway.heading / 10)) % kRunwayNumbers;
    out.number = number == 0 ? kRunwayNumbers : std::min(number, kRunwayNumbers);
    out.surface = ScenerySurface(runway.surface);
    return out;
}

bgl::AfdSubRecord AirportDirectory(const Airport& airport) {
    bgl::AfdSubRecord directory;
    directory.kind = bgl::kAfdAirportDirectory;
    directory.name = airport.name;
    const int altitude = Metres(airport.elevationFeet);
    directory.entries.emplace_back(
        bgl::AfdAirport{airport.lat, airport.lon, altitude, airport.icao});
    for (const Runway& runway : airport.runways)
        directory.entries.emplace_back(SceneryRunway(runway, altitude));
    for (const double mhz : airport.atisMhz)
        directory.entries.emplace_back(bgl::AfdFrequency{1, mhz});
    return directory;
}

bgl::ClassicVorIls ClassicRadio(const Station& station) {
    bgl::ClassicVorIls out;
    out.ils = station.kind == StationKind::Localizer;
    // PlaceLocalizers fills the record point for localizers only, so a VOR has to use its own
    // position.
    out.lat = out.ils ? station.recordLat : station.lat;
    out.lon = out.ils ? station.recordLon : station.lon;
    out.altitude = Metres(station.elevationFeet);
    out.stationLat = station.lat;
    out.stationLon = station.lon;
    out.stationAltitude = out.altitude;
    out.range = RangeUnits(station.rangeNm);
    out.variation = -station.variation; // the scenery keeps it west positive
    out.heading = station.heading;
    out.ident = station.ident;
    out.name = station.name;
    return out;
}

// Expects a marker kind, as TileScenery passes: whatever is neither outer nor middle comes out as
// inner.
NavaidType MarkerType(StationKind kind) {
    if (kind == StationKind::OuterMarker) return NavaidType::OuterMarker;
    if (kind == StationKind::MiddleMarker) return NavaidType::MiddleMarker;
    return NavaidType::InnerMarker;
}

} // namespace

int ScenerySurface(int aptSurface) {
    switch (aptSurface) {
    case 1: return 3;  // asphalt
    case 2: return 2;  // concrete
    case 3: return 4;  // turf or grass
    case 4: return 1;  // dirt
    case 5: return 5;  // gravel
    case 12: return 1; // dry lakebed
    default: break;
    }
    if (aptSurface >= 20 && aptSurface <= 38) return 3; // the newer shades of asphalt
    if (aptSurface >= 50 && aptSurface <= 57) return 2; // and of concrete
    return 0;
}

std::string ReciprocalRunway(const std::string& number) {
    const SplitNumber split = ParseRunwayNumber(number);
    if (split.number == 0) return {};
    // The -1 and +1 keep the result within 1 to 36: 16 gives 33 + 1 = 34, and 18 gives 35 + 1 = 36
    // rather than 0.
    const int other = (split.number + kRunwayNumbers / 2 - 1) % kRunwayNumbers + 1;
    char text[8];
    std::snprintf(text, sizeof text, "%02d", other);
    std::string out = text;
    // Left and right swap when seen from the other end; the centre stays.
    if (split.designator == 1) out += 'R';
    if (split.designator == 2) out += 'L';
    if (split.designator == 3) out += 'C';
    return out;
}

void PlaceLocalizers(NavData& data) {
    // Runways by airport and either end's number.
    std::map<std::pair<std::string, std::string>, const Runway*> runways;
    for (const Airport& airport : data.airports) {
        for (const Runway& runway : airport.runways) {
            // emplace keeps the first runway entered under a key. The pointers hold because
            // nothing here adds or removes airports or runways.
            runways.emplace(std::pair(airport.icao, runway.number), &runway);
            runways.emplace(std::pair(airport.icao, ReciprocalRunway(runway.number)), &runway);
        }
    }
    std::vector<const Station*> vors;
    for (const Station& station : data.stations)
        if (station.kind == StationKind::Vor) vors.push_back(&station);
    for (Station& station : data.stations) {
        if (station.kind != StationKind::Localizer) continue;
        // Stays as the fallback when the runway isn't found.
        station.recordLat = station.lat;
        station.recordLon = station.lon;
        const auto runway = runways.find({station.airport, station.runway});
        if (runway != runways.end()) {
            // The centre is the midpoint of antenna and mirrored point: centre 47.45 and antenna
            // 47.43 give 47.47.
            station.recordLat = 2 * runway->second->lat - station.lat;
            station.recordLon = 2 * runway->second->lon - station.lon;
        }
        // On a tie the earlier VOR wins; with no VORs at all the variation stays as it was.
        double nearest = std::numeric_limits<double>::max();
        for (const Station* vor : vors) {
            const double apart = DegreesApart(station.lat, station.lon, vor->lat, vor->lon);
            if (apart < nearest) {
                nearest = apart;
                station.variation = vor->variation;
            }
        }
    }
}

std::vector<SceneryTile> SplitIntoTiles(const NavData& data) {
    // operator[] makes a square on first use, so empty ones don't appear, and the key order gives
    // the promised sequence. A localizer is filed by its antenna, not by its mirrored point.
    std::map<int, SceneryTile> tiles;
    for (const Station& station : data.stations)
        tiles[TileIndex(station.lat, station.lon)].stations.push_back(&station);
    for (const Airport& airport : data.airports)
        tiles[TileIndex(airport.lat, airport.lon)].airports.push_back(&airport);
    std::vector<SceneryTile> out;
    for (auto& [index, tile] : tiles) {
        tile.fileName = TileFileName(index);
        out.push_back(std::move(tile));
    }
    return out;
}

bgl::BglWriter TileScenery(const SceneryTile& tile) {
    bgl::BglWriter writer;
    std::map<int, bgl::VorIlsFrequency> radios;
    std::vector<bgl::ClassicNdb> ndbs;
    std::vector<bgl::ClassicMarker> markers;
    for (const Station* station : tile.stations) {
        switch (station->kind) {
        case StationKind::Ndb:
            ndbs.push_back({station->lat, station->lon, Metres(station->elevationFeet),
                            station->frequency, RangeUnits(station->rangeNm), station->ident,
                            station->name});
            break;
        case StationKind::Vor:
        case StationKind::Localizer: {
            // Rounded, not truncated: a frequency such as 110.30 has no exact binary form, and the
            // quotient may fall just below its index.
            const int index = static_cast<int>(
                std::lround((station->frequency - bgl::kVorIlsBaseMhz) / bgl::kVorIlsStepMhz));
            // Tested before radios[index], which would create an entry; a station outside the band
            // is left out.
            if (index < 0 || index >= kVorIlsIndices) break;
            bgl::VorIlsFrequency& frequency = radios[index];
            frequency.index = index;
            if (frequency.runs.empty()) frequency.runs.emplace_back();
            frequency.runs.front().push_back(ClassicRadio(*station));
            break;
        }
        default:
            markers.push_back({MarkerType(station->kind),
                               station->lat,
                               station->lon,
                               Metres(station->elevationFeet),
                               {}});
            break;
        }
    }
    // The map hands the frequencies over in ascending index order.
    for (auto& [index, frequency] : radios) writer.vorIls.push_back(std::move(frequency));
    if (!ndbs.empty()) writer.ndbRuns.push_back(std::move(ndbs));
    if (!markers.empty()) writer.markerRuns.push_back(std::move(markers));
    if (!tile.airports.empty()) {
        bgl::AfdBlock block;
        for (const Airport* airport : tile.airports)
            block.subRecords.push_back(AirportDirectory(*airport));
        writer.afd.push_back(std::move(block));
    }
    return writer;
}

} // namespace kiv::navdata
