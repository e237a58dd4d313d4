// The Flight Shop export and the XML dump on a made-up world and on the same
// world twice (the copy a hemisphere further east): neither may hold a step
// that grows faster than the database, so each doubled time stays within
// 2.3 times the single one.

#include "BenchRatios.h"
#include "export/FlightShopExport.h"
#include "export/XmlDump.h"
#include "geo/Geodesy.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <string>

namespace kiv::bench {

namespace {

// Builds a repeatable made-up database of towns in a single and a doubled size, and times both
// exports on each. AddWorld fills a document, World completes it and keeps a copy of its records,
// and TheWorld holds both sizes for the whole run, so that building them stays outside the timed
// loops. The XML runs put the copied records back before each iteration. The registered ratios
// then compare the doubled world's time with the single one's.
constexpr int kTowns = 1500;
constexpr double kPi = 3.14159265358979323846;

struct Place {
    double lat, lon;
};

// A point `km` away in a random direction, or right at the place for 0.
Place Near(std::mt19937& random, Place around, double km) {
    // The division turns kilometres into nautical miles, so 40 km gives at most 21.6. The distance
    // itself is drawn evenly, which makes points denser near the centre. The remainder folds a
    // longitude of 190 back to -170.
    std::uniform_real_distribution<double> unit(0, 1);
    double lat = around.lat, lon = around.lon;
    OffsetPosition(km * unit(random) / 1.852, unit(random) * 360, lat, lon);
    return {lat, std::remainder(lon, 360.0)};
}

// One world's records, around towns in the western hemisphere shifted by
// `shift` degrees of longitude: airports with runways, ILS at runway ends
// with their outer markers, ATIS, VORs, NDBs, waypoints and airways between
// them, and the airports.dat names of the airports.
void AddWorld(CKivDoc& doc, double shift) {
    // The seed is fixed and no draw depends on `shift`, so a second call repeats the same
    // sequence. The doubled world thus has exactly twice the records, and only their places
    // differ.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> airportsPerTown(1, 7), runwaysPerAirport(1, 3),
        airwayName(1, 400);
    // Each call uses up one draw, so adding, removing or reordering calls changes everything
    // generated after them.
    const auto chance = [&](double p) { return unit(random) < p; };
    const auto add = [&](NavaidType type, Place p, int altitude, double frequency,
                         const std::string& ident, const std::string& name, double extra1,
                         double extra2, double extra3) {
        doc.AddRecord(type, p.lat, p.lon, altitude, frequency, ident, name, extra1, extra2, extra3,
                      "world.bgl");
    };
    for (int town = 0; town < kTowns; ++town) {
        // Drawing the sine of the latitude evenly, rather than the latitude, spreads towns evenly
        // by area instead of crowding them towards the poles.
        const double z = unit(random) * 1.8 - 0.85; // between about 58 S and 72 N
        const Place center{std::asin(z) * 180 / kPi,
                           std::remainder(unit(random) * -180 + shift, 360.0)};
        const std::string tag = std::to_string(town);
        for (int a = airportsPerTown(random); a > 0; --a) {
            const Place port = Near(random, center, 40);
            const int altitude = static_cast<int>(unit(random) * 800);
            const bool hasIdent = chance(0.7);
            // The number has four digits, of which three are kept: town 42 with a = 3 gives 3042
            // and so K304. Towns 40 to 49 share that code, so idents repeat within a world.
            const std::string icao = "K" + std::to_string(town % 1000 + a * 1000).substr(0, 3);
            add(NavaidType::Airport, port, altitude, 0, hasIdent ? icao : "", "Field " + tag, 0, 0,
                0);
            // An airport left without an ident always gets a name entry, which carries its code at
            // a point at most 0.4 km away. About half of the others get one too.
            if (!hasIdent || chance(0.5)) {
                AirportNameEntry entry;
                std::snprintf(entry.icao, sizeof entry.icao, "%s", icao.c_str());
                const Place named = Near(random, port, 0.4);
                entry.lat = static_cast<float>(named.lat);
                entry.lon = static_cast<float>(named.lon);
                doc.airportNames.push_back(entry);
            }
            if (chance(0.3))
                add(NavaidType::Atis, port, 0, 120.5, "ATIS ", "Field " + tag, 0, 0, 0);
            for (int r = runwaysPerAirport(random); r > 0; --r) {
                const Place centerOfRunway = Near(random, port, 1.5);
                const double heading = std::floor(unit(random) * 360);
                const double length = 4000 + std::floor(unit(random) * 8000);
                // Headings near north round to 0 or to 36, and the modulo makes both 0, which is
                // written as 36 below. Heading 357 gives 36 and then 0; heading 94 gives 9.
                const int number = static_cast<int>(std::lround(heading / 10)) % 36;
                add(NavaidType::Runway, centerOfRunway, altitude, 2,
                    std::to_string(number == 0 ? 36 : number) + " ", "Runway", 150, heading,
                    length);
                for (const double end : {heading, heading + 180}) {
                    if (!chance(0.3)) continue;
                    Place ils = centerOfRunway;
                    // Half the length in feet becomes nautical miles. For 8000 ft and a course of
                    // 90 degrees, the ILS lies 0.66 nm west of the runway's centre and its marker
                    // 5 nm further west, both on the line flown inbound.
                    OffsetPosition(length / 2 * 0.3048 / 1852, end + 180, ils.lat, ils.lon);
                    // The opposite direction can reach 539 degrees, which folds to 179.
                    const double localizer = std::fmod(end, 360.0);
                    add(NavaidType::Ils, ils, altitude, 110.1, "I" + tag.substr(0, 3), "ILS", -10,
                        localizer, 30);
                    Place marker = ils;
                    OffsetPosition(5, end + 180, marker.lat, marker.lon);
                    add(NavaidType::OuterMarker, marker, altitude, 0, "", "", 0, 0, 0);
                }
            }
        }
        for (int v = 0; v < 2; ++v)
            add(NavaidType::Vor, Near(random, center, 60), 100, 112.3, "V" + tag.substr(0, 3),
                "VOR " + tag, -10, 0, 150);
        for (int n = 0; n < 3; ++n)
            add(NavaidType::Ndb, Near(random, center, 60), 100, 350, "N" + tag.substr(0, 3),
                "NDB " + tag, 0, 0, 50);
        // Kept so that the airway legs reuse the waypoints' exact coordinates and their ends
        // coincide with waypoint records.
        std::vector<Place> fixes;
        for (int w = 0; w < 20; ++w) {
            fixes.push_back(Near(random, center, 150));
            add(NavaidType::Waypoint, fixes.back(), 0, 0, "W" + tag, "W" + tag, 0, 0, 0);
        }
        // Three airways through the town's fixes, each of six legs.
        std::uniform_int_distribution<size_t> pick(0, fixes.size() - 1);
        for (int airway = 0; airway < 3; ++airway) {
            // The 4500 airways of one world share at most 800 names, so the same name turns up in
            // towns far apart.
            const std::string name = (airway == 0 ? "J" : "V") + std::to_string(airwayName(random));
            size_t from = pick(random);
            for (int leg = 0; leg < 6; ++leg) {
                const size_t to = pick(random);
                // A segment holds its start as the record's position and its end in the last two
                // extra values.
                doc.AddRecord(NavaidType::RouteSegment, fixes[from].lat, fixes[from].lon, 0, 0,
                              name, name, 0, fixes[to].lat, fixes[to].lon, "airways.rt");
                // The next leg starts where this one ended, which makes the six legs one connected
                // airway.
                from = to;
            }
        }
    }
}

struct World {
    test::TempDir home;
    SilentNotifier notifier;
    // Must stay declared after `home` and `notifier`: members are initialised in the order of
    // declaration, and this one is built from both.
    CKivDoc doc{home.path(), notifier};
    std::vector<NavaidRecord> pristine; // the records before an export fills idents
    explicit World(int copies) {
        for (int copy = 0; copy < copies; ++copy) AddWorld(doc, copy * 180.0);
        // Comes after the last copy, so that the indexes cover all the records.
        doc.RebuildTypeIndexes();
        doc.airportNamesLoaded = 1;
        pristine = doc.records;
    }
};

World& TheWorld(int copies) {
    // The first call builds both worlds, whichever is asked for. Later calls, including the
    // library's repeated runs to settle on an iteration count, reuse them.
    static World single(1), doubled(2);
    return copies == 1 ? single : doubled;
}

void SetCounters(benchmark::State& state, const World& world) {
    state.counters["records"] = static_cast<double>(world.doc.recordCount);
}

void RunXmlDump(benchmark::State& state, int copies) {
    World& world = TheWorld(copies);
    const std::string path = world.home.File("world.dmp");
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, iterations after the first would meet idents already filled in and time
        // different work. The copying itself is kept out of the measurement.
        world.doc.records = world.pristine;
        state.ResumeTiming();
        // A failed dump marks the run as an error, and the reporter drops such runs, so a dump
        // that wrote nothing cannot count as a fast one.
        if (ExportXmlDump(world.doc, path) != ExportOutcome::Written)
            state.SkipWithError("the dump was not written");
    }
    SetCounters(state, world);
}

void RunFlightShop(benchmark::State& state, int copies) {
    World& world = TheWorld(copies);
    const FlightShopOptions options{"CENTER", "XX", true, std::nullopt};
    SilentFlightShopProgress progress;
    for (auto _ : state)
        if (ExportFlightShop(world.doc, options, progress) != ExportOutcome::Written)
            state.SkipWithError("the files were not written");
    SetCounters(state, world);
}

void BM_XmlDumpWorld(benchmark::State& state) {
    RunXmlDump(state, 1);
}
void BM_XmlDumpDoubledWorld(benchmark::State& state) {
    RunXmlDump(state, 2);
}
void BM_FlightShopWorld(benchmark::State& state) {
    RunFlightShop(state, 1);
}
void BM_FlightShopDoubledWorld(benchmark::State& state) {
    RunFlightShop(state, 2);
}

// Both calls return true, so the && reaches the second one. Linear work gives a ratio near 2 and a
// quadratic step tends towards 4; the limit of 2.3 leaves 15 percent for noise.
[[maybe_unused]] const bool kRatiosRegistered =
    AddRatioAtMost("XML dump, doubled world", "BM_XmlDumpDoubledWorld", "BM_XmlDumpWorld", 2.3) &&
    AddRatioAtMost("Flight Shop export, doubled world", "BM_FlightShopDoubledWorld",
                   "BM_FlightShopWorld", 2.3);

} // namespace

// At least two seconds of measuring evens out the file writing. All four use one unit, as the
// ratios need.
BENCHMARK(BM_XmlDumpWorld)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_XmlDumpDoubledWorld)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FlightShopWorld)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FlightShopDoubledWorld)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace kiv::bench
