/*
 * Generates made-up scenery files from a seed. Random plans are drawn first: a region of airports,
 * runways, ILS, markers, VORs and NDBs around a centre. A plan is then turned into one of two BGL
 * layouts by filling a BglWriter, whose Build gives the bytes to write. One Random object is
 * passed through the planning and the layout steps, so the sequence of draws is part of the
 * output: a draw added, dropped or moved changes everything generated after it. The summary is
 * counted from the plans, not read back from the files.
 */
#include "BglWorld.h"

#include "platform/Files.h"
#include "platform/ProgramDirectory.h"
#include "platform/TextLines.h"
#include "scenery/BglFormat.h"
#include "support/BglWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace kiv::bench {

namespace {

using namespace kiv::test;

constexpr double kPi = 3.14159265358979323846;
// A degree of latitude taken as 60 nautical miles of 1852 m.
constexpr double kMetresPerDegree = 111120;
// File i goes into folder area(i / 10), so file 27 lands in area2.
constexpr int kFilesPerArea = 10;

// --- what one region holds, before it is written in either layout -------------------
struct Position {
    // Degrees, north and east positive. It is local to this source file and separate from the
    // Position that bench/SyntheticWorld.h declares.
    double lat, lon;
};

// Holds the true places on the ground. ClassicFile writes them as they are, while AfdFile converts
// the localizer's place when it builds its entry.
struct IlsPlan {
    Position at; // the localizer, beyond the far end of the runway
    double mhz;
    std::string ident;
    Position outer, middle, inner; // markers on the approach
};

// Length and width are in feet; PlanAirport converts the length to metres before it places the
// ILS. The designator is 'L', 'R' or 0 for none, and ils has meaning only when hasIls is set.
struct RunwayPlan {
    Position center;
    double heading; // true
    int length, width, number, surface;
    char designator;
    bool hasIls = false;
    IlsPlan ils;
};

struct AirportPlan {
    Position at;
    int altitude;
    std::string name, icao;
    std::vector<RunwayPlan> runways;
    double atisMhz = 0; // 0: none
};

// Serves VORs and NDBs alike, so the unit of frequency depends on which list of RegionPlan holds
// the station. Only AfdFile looks at the two flags; the classic layout ignores them.
struct StationPlan {
    Position at;
    int altitude;
    double frequency; // MHz for a VOR, kHz for an NDB
    std::string ident, name;
    bool dmePair = false;      // VOR: a second entry of the same ident
    bool alsoAsObject = false; // NDB of an AFD file: its object again in the object data
};

// Independent of the layout, so the same plan can go to ClassicFile or AfdFile. Each of them
// leaves out what it has no use for: the classic one drops the ICAO codes, the AFD one the
// dynamicScenery flag.
struct RegionPlan {
    std::vector<AirportPlan> airports;
    std::vector<StationPlan> vors, ndbs;
    bool dynamicObjects = false, dynamicScenery = false;
};

// The engine is the only state. Each call makes a fresh distribution, so nothing is carried over
// between calls and a copy of a Random repeats exactly the draws the original would make.
// WriteLargeAfdFile relies on that.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Normal(double sigma) { return std::normal_distribution<double>(0, sigma)(engine_); }
    uint32_t Bits() { return static_cast<uint32_t>(engine_()); }
    std::string Letters(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text.push_back(static_cast<char>('A' + Int(0, 25)));
        return text;
    }

private:
    std::mt19937 engine_;
};

// Flat-earth step, good enough for the tens of kilometres used here. A degree of longitude shrinks
// with the cosine of the latitude, hence the division: 111120 m due east from 60 N is 2 degrees of
// longitude, not 1.
Position Offset(Position from, double metres, double headingDegrees) {
    const double h = headingDegrees * kPi / 180;
    const double lat = from.lat + metres * std::cos(h) / kMetresPerDegree;
    const double lon =
        from.lon + metres * std::sin(h) / (kMetresPerDegree * std::cos(from.lat * kPi / 180));
    // The remainder brings longitudes back into -180 to 180 after a step over the date line, so
    // 181 becomes -179. The clamp keeps latitudes short of the poles.
    return {std::clamp(lat, -89.5, 89.5), std::remainder(lon, 360.0)};
}

// Degrees east: a smooth made-up field, the same the declination file holds.
double VariationEast(double lat, double lon) {
    // Stays within 22 degrees either way and repeats every 180 degrees of longitude, so there is
    // no jump at the date line. At 0 N 45 E it gives 18. The navaid and runway records store the
    // negated value, positive to the west.
    return 18 * std::sin(lon * kPi / 180 * 2) * std::cos(lat * kPi / 180) +
           4 * std::sin(lat * kPi / 60);
}

// PlaceName and PlanAirport pick from these two tables with literal upper bounds, 23 and 5. A
// change in a table's size needs the same change there.
const std::array<const char*, 24> kWords = {"Spring", "Lake",  "River", "Hill",   "Green",  "Oak",
                                            "Cedar",  "Bay",   "Rock",  "Pine",   "Maple",  "Port",
                                            "North",  "South", "East",  "West",   "Valley", "Ridge",
                                            "Harbor", "Mill",  "Stone", "Forest", "Eagle",  "Fox"};
const std::array<const char*, 6> kKinds = {"Field",    "Intl",   "Muni",
                                           "Regional", "County", "Airpark"};

std::string PlaceName(Random& random) {
    return std::string(kWords[static_cast<size_t>(random.Int(0, 23))]) + " " +
           kWords[static_cast<size_t>(random.Int(0, 23))];
}

// Big airports, about 22 in 100, get 2 to 4 long runways, ATIS and at least one ILS. The others
// get 1 or 2 short runways, no ILS, and ATIS one time in five.
AirportPlan PlanAirport(Random& random, Position center) {
    AirportPlan airport;
    airport.at = center;
    airport.altitude = random.Int(0, 1800);
    airport.name = PlaceName(random) + " " + kKinds[static_cast<size_t>(random.Int(0, 5))];
    airport.icao = random.Letters(4);
    const bool big = random.Chance(0.22);
    const int runways = big ? random.Int(2, 4) : random.Int(1, 2);
    const double mainHeading = random.Uniform(0, 180);
    for (int i = 0; i < runways; ++i) {
        RunwayPlan runway;
        // parallel pairs share a heading; the others cross
        const bool parallel = i % 2 == 1;
        // With a main heading of 100, the first three runways get 100, 100 and 160, each turned
        // round by 180 half of the time. The sum can reach 420, so fmod folds it back below 360.
        runway.heading = std::fmod(
            mainHeading + (parallel ? 0 : 60 * (i / 2)) + (random.Chance(0.5) ? 180 : 0), 360);
        runway.center = Offset(center, random.Uniform(100, 1500), random.Uniform(0, 360));
        runway.length = big ? random.Int(6000, 13000) : random.Int(1800, 6000);
        runway.width = big ? random.Int(100, 200) : random.Int(40, 100);
        runway.surface = big ? random.Int(2, 3) : random.Int(1, 5);
        // Magnetic heading is true heading minus easterly variation. The 360 is added first
        // because fmod keeps the sign of a negative sum: true 5 with 10 east gives 355, which
        // rounds to runway 36. The number always ends up in 1 to 36.
        const double magnetic =
            std::fmod(runway.heading + VariationEast(center.lat, center.lon) * -1 + 360, 360);
        runway.number = std::max(1, static_cast<int>(std::lround(magnetic / 10)) % 37);
        runway.designator = parallel ? 'R' : (runways > 1 && i == 0 ? 'L' : 0);
        // The first runway of a big airport always has an ILS, the others three times in ten. The
        // short circuit means no draw is spent where the answer is already known.
        if (big && (i == 0 || random.Chance(0.3))) {
            runway.hasIls = true;
            IlsPlan& ils = runway.ils;
            // Feet to metres. For 10000 ft this is 1524 m, so the localizer stands 1824 m from the
            // center along the heading and the outer marker 8724 m from it on the opposite side,
            // where the approach comes in.
            const double halfLength = runway.length * 0.3048 / 2;
            ils.at = Offset(runway.center, halfLength + 300, runway.heading);
            const Position threshold = Offset(runway.center, halfLength, runway.heading + 180);
            ils.outer = Offset(threshold, 7200, runway.heading + 180);
            ils.middle = Offset(threshold, 1050, runway.heading + 180);
            ils.inner = Offset(threshold, 300, runway.heading + 180);
            // 108.10 to 111.95 MHz in steps of 0.05. This lies inside the range PlanStation uses
            // for VORs, so an ILS and a VOR of one region can share a frequency.
            ils.mhz = 108.1 + 0.05 * random.Int(0, 77);
            ils.ident = "I" + random.Letters(3);
        }
        airport.runways.push_back(runway);
    }
    if (big || random.Chance(0.2)) airport.atisMhz = 118 + 0.05 * random.Int(0, 379);
    return airport;
}

StationPlan PlanStation(Random& random, Position center, bool vor) {
    StationPlan station;
    station.at = Offset(center, random.Uniform(0, 60000), random.Uniform(0, 360));
    station.altitude = random.Int(0, 1500);
    // VORs get 108.00 to 117.95 MHz in steps of 0.05, the grid VorTableIndex expects; NDBs get 190
    // to 535 kHz in steps of 0.5.
    station.frequency = vor ? 108 + 0.05 * random.Int(0, 199) : 190 + 0.5 * random.Int(0, 690);
    station.ident = random.Letters(vor ? 3 : random.Int(2, 3));
    station.name = PlaceName(random);
    station.dmePair = vor && random.Chance(0.5);
    station.alsoAsObject = !vor && random.Chance(0.5);
    return station;
}

RegionPlan PlanRegion(Random& random, Position center, int airports) {
    RegionPlan region;
    for (int i = 0; i < airports; ++i) {
        // The absolute value of a normal draw puts about two thirds of the airports within 40 km
        // of the center and thins them out beyond. Stations are instead spread evenly by distance,
        // up to 60 km.
        const Position at = Offset(center, std::fabs(random.Normal(40000)), random.Uniform(0, 360));
        region.airports.push_back(PlanAirport(random, at));
    }
    for (int i = 0; i < std::max(1, airports / 4); ++i)
        region.vors.push_back(PlanStation(random, center, true));
    for (int i = 0; i < std::max(1, airports / 3); ++i)
        region.ndbs.push_back(PlanStation(random, center, false));
    region.dynamicObjects = random.Chance(0.1);
    region.dynamicScenery = random.Chance(0.05);
    return region;
}

// Adds to the summary without clearing it, so it can run once per region. A second VOR entry or an
// NDB's extra object is not counted. Dynamic marks are left to the caller, because they depend on
// the layout.
void Count(const RegionPlan& region, WorldSummary& summary) {
    for (const AirportPlan& airport : region.airports) {
        ++summary.airports;
        summary.atis += airport.atisMhz != 0 ? 1 : 0;
        for (const RunwayPlan& runway : airport.runways) {
            ++summary.runways;
            if (runway.hasIls) {
                ++summary.ils;
                summary.markers += 3;
            }
        }
    }
    summary.vors += static_cast<int>(region.vors.size());
    summary.ndbs += static_cast<int>(region.ndbs.size());
}

// --- object data filler ------------------------------------------------------------------
// Scenery object data as 32-bit words: many zeros and small numbers, some
// larger ones. Every byte value occurs, the signatures' first bytes among
// them, so the scans meet as many candidates as in real files; the few
// places that would read as a runway or an NDB object are broken up.
std::string Filler(Random& random, size_t bytes) {
    // Starts as zeros, so when the size is not a multiple of 4 the last one to three bytes simply
    // stay zero. Of the words, about 4 in 10 are zero, 3 hold one random byte, 2 hold two and 1 is
    // fully random.
    std::string data(bytes, '\0');
    for (size_t at = 0; at + 4 <= bytes; at += 4) {
        const uint32_t kind = random.Bits() % 10;
        uint32_t word = 0;
        if (kind >= 4 && kind < 7)
            word = random.Bits() & 0xFF;
        else if (kind >= 7 && kind < 9)
            word = random.Bits() & 0xFFFF;
        else if (kind == 9)
            word = random.Bits();
        std::memcpy(&data[at], &word, 4);
    }
    // The memchr jumps from one mark byte to the next, and its length covers only starts where a
    // whole runway record still fits. A false record is spoiled by overwriting a zero that the
    // test requires. As only a zero is replaced, no earlier candidate can become a match through
    // it.
    for (size_t at = 0; at + bgl::kRunwayFieldsLength <= bytes; ++at) {
        const void* hit =
            std::memchr(&data[at], bgl::kRunwayMark, bytes - bgl::kRunwayFieldsLength - at + 1);
        if (hit == nullptr) break;
        at = static_cast<size_t>(static_cast<const char*>(hit) - data.data());
        if (data[at + 1] == 0 && data[at + 18] == 0 && data[at + 19] == 0 && data[at + 29] == 0)
            data[at + 1] = 1;
    }
    const auto* pattern = reinterpret_cast<const char*>(bgl::kEmbeddedNdbPattern.data());
    for (size_t at = 0; at + bgl::kEmbeddedNdbPattern.size() <= bytes; ++at)
        if (data[at] == pattern[0] &&
            std::memcmp(&data[at], pattern, bgl::kEmbeddedNdbPattern.size()) == 0)
            data[at + bgl::kEmbeddedNdbPatternKey] = 0;
    return data;
}

// Object data: the filler with `items` spread through it.
void AddObjectData(Random& random, BglWriter& writer, std::vector<ObjectItem> items,
                   size_t fillerBytes) {
    // One piece more than there are items, so filler stands before the first and after the last.
    // The division drops a remainder: 1000 bytes around 6 items make 7 pieces of 142, 994 in all.
    // With no items there is a single piece.
    const size_t pieces = items.size() + 1;
    for (size_t i = 0; i < pieces; ++i) {
        writer.objectData.emplace_back(Filler(random, fillerBytes / pieces));
        if (i < items.size()) writer.objectData.push_back(std::move(items[i]));
    }
}

// --- the two layouts --------------------------------------------------------------------
int VorTableIndex(double mhz) {
    // Index of the 50 kHz channel, 0 for 108.00 and 46 for 110.30. Rounding matters, because the
    // quotient may come out just below the whole number and a plain cast would then pick the
    // channel below.
    return static_cast<int>(std::lround((mhz - 108) / 0.05));
}

BglWriter ClassicFile(Random& random, const RegionPlan& region, size_t fillerBytes) {
    BglWriter writer;
    std::vector<ClassicNdb> ndbs;
    for (const StationPlan& ndb : region.ndbs)
        ndbs.push_back({ndb.at.lat, ndb.at.lon, ndb.altitude, ndb.frequency, random.Int(5, 40),
                        ndb.ident, ndb.name});
    // NDBs go out in runs of at most 16; 36 of them make runs of 16, 16 and 4.
    for (size_t i = 0; i < ndbs.size(); i += 16)
        writer.ndbRuns.emplace_back(ndbs.begin() + static_cast<long>(i),
                                    ndbs.begin() +
                                        static_cast<long>(std::min(ndbs.size(), i + 16)));

    // Collects stations by frequency, VORs and ILS together, so each index has one entry in
    // writer.vorIls. A new entry is created with one run holding its first record, which is why
    // runs[0] exists for the later ones.
    auto station = [&writer](int index, const ClassicVorIls& record) {
        for (VorIlsFrequency& frequency : writer.vorIls)
            if (frequency.index == index) return frequency.runs[0].push_back(record);
        writer.vorIls.push_back({index, {{record}}});
    };
    for (const StationPlan& vor : region.vors)
        station(VorTableIndex(vor.frequency), {.lat = vor.at.lat,
                                               .lon = vor.at.lon,
                                               .altitude = vor.altitude,
                                               .range = random.Int(20, 90),
                                               .variation = -VariationEast(vor.at.lat, vor.at.lon),
                                               .ident = vor.ident,
                                               .name = vor.name});

    std::vector<ClassicAtis> atis;
    std::vector<ClassicMarker> markers;
    std::vector<NamedAirport> named;
    std::vector<ObjectItem> runways;
    for (const AirportPlan& airport : region.airports) {
        // An airport is written once, either as a named airport, whose name may carry a runway or
        // direction suffix, or as a marker record of type Airport. The counts in the summary hold
        // for both ways.
        if (random.Chance(0.4)) {
            const char* suffixes[] = {"", " - Runway 9", " Rwy 27", "-East"};
            named.push_back({airport.at.lat, airport.at.lon, airport.altitude + 0.5,
                             airport.name + suffixes[random.Int(0, 3)]});
        } else {
            markers.push_back({NavaidType::Airport, airport.at.lat, airport.at.lon,
                               airport.altitude, airport.name});
        }
        if (airport.atisMhz != 0)
            atis.push_back({airport.at.lat, airport.at.lon, airport.atisMhz, random.Bits(), 16});
        for (const RunwayPlan& runway : airport.runways) {
            // Here every runway goes into the object data, with or without an ILS; the ILS and its
            // markers go to their own sections.
            runways.emplace_back(ObjectRunway{
                runway.center.lat, runway.center.lon, airport.altitude + 0.25, runway.heading,
                runway.length, runway.width, runway.number, runway.designator, runway.surface});
            if (!runway.hasIls) continue;
            const IlsPlan& ils = runway.ils;
            station(VorTableIndex(ils.mhz), {.ils = true,
                                             .lat = ils.at.lat,
                                             .lon = ils.at.lon,
                                             .altitude = airport.altitude,
                                             .stationLat = runway.center.lat,
                                             .stationLon = runway.center.lon,
                                             .stationAltitude = airport.altitude,
                                             .range = 12,
                                             .variation = -VariationEast(ils.at.lat, ils.at.lon),
                                             .heading = runway.heading,
                                             .ident = ils.ident,
                                             .name = airport.name + " ILS"});
            markers.push_back(
                {NavaidType::OuterMarker, ils.outer.lat, ils.outer.lon, airport.altitude, ""});
            markers.push_back(
                {NavaidType::MiddleMarker, ils.middle.lat, ils.middle.lon, airport.altitude, ""});
            markers.push_back(
                {NavaidType::InnerMarker, ils.inner.lat, ils.inner.lon, airport.altitude, ""});
        }
    }
    // A kind with no records leaves its list of runs empty, instead of holding one empty run.
    if (!atis.empty()) writer.atisRuns = {atis};
    if (!markers.empty()) writer.markerRuns = {markers};
    if (!named.empty()) writer.namedAirportRuns = {named};
    writer.dynamicObjects = region.dynamicObjects;
    writer.dynamicScenery = region.dynamicScenery;
    AddObjectData(random, writer, std::move(runways), fillerBytes);
    return writer;
}

// The station's name is not part of the entry; callers put it on the sub-record that holds the
// entry.
AfdNavaid AfdStation(int32_t kind, const StationPlan& station) {
    return {kind,         0, station.at.lat, station.at.lon, station.altitude, 0, station.frequency,
            station.ident};
}

// `extraObjects` join the region's NDB objects in the object data.
BglWriter AfdFile(Random& random, const RegionPlan& region, size_t fillerBytes,
                  std::vector<ObjectItem> extraObjects = {}) {
    BglWriter writer;
    AfdBlock block{1033, {}};
    for (const AirportPlan& airport : region.airports) {
        // One sub-record per airport: the airport entry first, then each runway followed directly
        // by its ILS, then the markers of all runways, then ATIS. The markers are gathered apart
        // to keep them behind the last runway.
        AfdSubRecord directory{
            0x50001,
            airport.name,
            {AfdAirport{airport.at.lat, airport.at.lon, airport.altitude, airport.icao}}};
        std::vector<AfdEntry> markers;
        for (const RunwayPlan& runway : airport.runways) {
            const double variation = -VariationEast(runway.center.lat, runway.center.lon);
            const int32_t designator = runway.designator == 'L'   ? 1
                                       : runway.designator == 'R' ? 2
                                                                  : 0;
            directory.entries.emplace_back(AfdRunway{
                runway.center.lat, runway.center.lon, airport.altitude, runway.heading, variation,
                runway.length, runway.width, designator, runway.number, runway.surface});
            if (!runway.hasIls) continue;
            // With the runway's center at 50.00 N and the localizer at 50.02 N, the entry holds
            // 49.98 N.
            const IlsPlan& ils = runway.ils;
            // kept at the mirror image of its place through the runway's center
            directory.entries.emplace_back(
                AfdNavaid{bgl::kAfdIlsKind, 0, 2 * runway.center.lat - ils.at.lat,
                          2 * runway.center.lon - ils.at.lon, airport.altitude, runway.heading,
                          ils.mhz, ils.ident});
            for (const auto& [marker, subKind] : {std::pair{ils.outer, bgl::kAfdOuterMarker},
                                                  std::pair{ils.middle, bgl::kAfdMiddleMarker},
                                                  std::pair{ils.inner, bgl::kAfdInnerMarker}})
                markers.emplace_back(AfdNavaid{bgl::kAfdMarkerKind, subKind, marker.lat, marker.lon,
                                               airport.altitude});
        }
        directory.entries.insert(directory.entries.end(), markers.begin(), markers.end());
        if (airport.atisMhz != 0) directory.entries.emplace_back(AfdFrequency{1, airport.atisMhz});
        if (random.Chance(0.3)) directory.entries.emplace_back(AfdOtherEntry{0x10005, 24});
        block.subRecords.push_back(std::move(directory));
    }
    for (const StationPlan& vor : region.vors) {
        AfdSubRecord directory{0x50003, vor.name, {AfdStation(5, vor)}};
        // The second entry repeats the position, frequency and ident of the first and differs only
        // in its kind.
        if (vor.dmePair) directory.entries.push_back(AfdStation(9, vor));
        block.subRecords.push_back(std::move(directory));
    }
    // The caller's objects come first and the region's NDB objects after them. An NDB flagged
    // alsoAsObject therefore occurs twice in the file, in the block and in the object data.
    std::vector<ObjectItem> objects = std::move(extraObjects);
    for (const StationPlan& ndb : region.ndbs) {
        block.subRecords.push_back({0x50004, ndb.name, {AfdStation(bgl::kAfdNdbKind, ndb)}});
        if (ndb.alsoAsObject)
            objects.emplace_back(
                NdbObject{ndb.at.lat, ndb.at.lon, ndb.altitude, ndb.frequency, ndb.ident});
    }
    writer.afd = {std::move(block)};
    writer.dynamicObjects = region.dynamicObjects;
    AddObjectData(random, writer, std::move(objects), fillerBytes);
    return writer;
}

// One column of 181 latitudes, south to north, for each whole degree of longitude eastward from 0.
// The value for 45 N 10 E is at 10 * 181 + 45 + 90 = 1945.
std::vector<uint16_t> DeclinationGrid() {
    std::vector<uint16_t> grid(360 * 181);
    for (int column = 0; column < 360; ++column)
        for (int lat = -90; lat <= 90; ++lat) {
            const double east = VariationEast(lat, column);
            // A full circle is 65536 units. Westerly values wrap round in 16 bits: 10 degrees west
            // is -1820, stored as 63716.
            const auto units = static_cast<int64_t>(std::lround(east * 65536 / 360));
            grid[static_cast<size_t>(column * 181 + lat + 90)] =
                static_cast<uint16_t>(units & 0xFFFF);
        }
    return grid;
}

// Generated files are scratch data: written plainly, without the atomic
// replace (and its flush to disk) that the program's own files get.
bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Position RegionCenter(Random& random) {
    // The area of a latitude band grows with the sine of its edges, so drawing the sine evenly
    // spreads centers evenly over the surface between 65 S and 70 N. Drawing the latitude itself
    // would crowd them towards the poles.
    const double z = random.Uniform(-std::sin(65 * kPi / 180), std::sin(70 * kPi / 180));
    return {std::asin(z) * 180 / kPi, random.Uniform(-180, 180)};
}

} // namespace

// Stops at the first failure, with the reason in `error`. Files written before that stay on disk,
// and the summary then covers only part of the world.
bool WriteBglWorld(const std::string& outDir, const WorldOptions& options, WorldSummary& summary,
                   std::string& error) {
    summary = {};
    Random random(options.seed);
    std::string list;
    // Shared by all the BGL files. The summary and the list grow only after the bytes have been
    // written, so a file that failed is never named. Files without navaids pass false for
    // `listed`: they are written and counted but stay out of the list.
    const auto write = [&](const std::string& folder, const std::string& name,
                           const BglWriter& writer, bool listed) {
        if (!CreateDirectories(folder)) {
            error = "cannot create " + folder;
            return false;
        }
        const std::string path = JoinPath(folder, name);
        const std::string bytes = writer.Build().bytes;
        if (!WriteBytes(path, bytes)) {
            error = "cannot write " + path;
            return false;
        }
        ++summary.files;
        summary.bytes += static_cast<int64_t>(bytes.size());
        if (listed) {
            list += path + "\n";
            ++summary.listedFiles;
        }
        return true;
    };

    BglWriter declination;
    declination.magVarGrid = DeclinationGrid();
    if (!write(JoinPath(outDir, "scenery/base/scenery"), "magdec.bgl", declination, true))
        return false;

    for (int i = 0; i < options.files; ++i) {
        const std::string folder =
            JoinPath(outDir, "scenery/area" + std::to_string(i / kFilesPerArea) + "/scenery");
        const int kind =
            random.Int(0, 19); // 9 in 20 classic, 9 in 20 AFD, 1 in 10 object data only
        // Drawn for object-only files too, although they do not use it. Moving it below that
        // branch would change the rest of the world for the same seed.
        const Position center = RegionCenter(random);
        if (kind >= 18) {
            BglWriter objects;
            AddObjectData(random, objects, {}, static_cast<size_t>(random.Int(64, 1024)) * 1024);
            if (!write(folder, "obj" + std::to_string(i) + ".bgl", objects, false)) return false;
            continue;
        }
        const RegionPlan region = PlanRegion(random, center, random.Int(40, 110));
        Count(region, summary);
        // Must agree with what the two layouts write: both pass on dynamicObjects, but only
        // ClassicFile passes on dynamicScenery.
        summary.dynamicMarks +=
            (region.dynamicObjects ? 1 : 0) + (kind < 9 && region.dynamicScenery ? 1 : 0);
        const size_t filler = static_cast<size_t>(random.Int(8, 256)) * 1024;
        const bool classic = kind < 9;
        const BglWriter writer =
            classic ? ClassicFile(random, region, filler) : AfdFile(random, region, filler);
        if (!write(folder, (classic ? "ap" : "apx") + std::to_string(i) + ".bgl", writer, true))
            return false;
    }
    // The list is written last, so it appears only once every file it names has been written.
    summary.listPath = JoinPath(outDir, kWorldListName);
    if (!WriteFileAtomically(summary.listPath, ToCrLf(list), &error)) return false;
    return true;
}

// Returns false without writing when `bytes` is too small for the navaid data. The summary is
// already partly filled by then, and there is no error text.
bool WriteLargeAfdFile(const std::string& path, size_t bytes, uint32_t seed,
                       WorldSummary& summary) {
    summary = {};
    Random random(seed);
    // A busy part of the world: many regions in one file, as the newer
    // simulators pack a continent's airports into a few files.
    RegionPlan region;
    // 25 regions of 80 airports make 2000 airports, 500 VORs and 650 NDBs. The dynamic flags of
    // the parts are not copied, so the merged region has none.
    for (int i = 0; i < 25; ++i) {
        const RegionPlan part = PlanRegion(random, RegionCenter(random), 80);
        region.airports.insert(region.airports.end(), part.airports.begin(), part.airports.end());
        region.vors.insert(region.vors.end(), part.vors.begin(), part.vors.end());
        region.ndbs.insert(region.ndbs.end(), part.ndbs.begin(), part.ndbs.end());
    }
    Count(region, summary);
    // Visual runway objects in the object data, as the scenery draws them.
    std::vector<ObjectItem> runways;
    // Every second airport has its runways in the object data as well as in the AFD block. Count
    // has already counted the block's entries, so these are added on top: such an airport with 3
    // runways counts as 6.
    for (size_t i = 0; i < region.airports.size(); i += 2)
        for (const RunwayPlan& runway : region.airports[i].runways) {
            runways.emplace_back(ObjectRunway{runway.center.lat, runway.center.lon, 10,
                                              runway.heading, runway.length, runway.width,
                                              runway.number, runway.designator, runway.surface});
            ++summary.runways;
        }
    // The first build, without filler, only measures the fixed part. It runs on a copy of the
    // generator so that the second build makes the same draws and adds the same optional entries;
    // otherwise the measured size would not fit. The filler's own draws come last and do not
    // disturb this.
    Random sizing = random;
    const size_t base = AfdFile(sizing, region, 0, runways).Build().bytes.size();
    if (base + 4096 > bytes) return false;
    std::string image = AfdFile(random, region, bytes - base, std::move(runways)).Build().bytes;
    // A million filler bytes in 1201 pieces of 832 leave 768 over, which become zeros at the end.
    image.resize(bytes, '\0'); // what the filler's division into pieces left over
    summary.files = 1;
    summary.bytes = static_cast<int64_t>(image.size());
    return WriteBytes(path, image);
}

} // namespace kiv::bench
