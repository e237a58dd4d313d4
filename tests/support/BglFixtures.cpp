/*
 * Fills BglWriter objects with fixed records for two file layouts and returns them unwritten, so a
 * test can still change a field before it has the file made. Positions, idents and headings are
 * chosen to relate to each other across the records, so changing one value may mean changing its
 * partner. Filler supplies the bytes between the objects in the object data.
 */
#include "support/BglFixtures.h"

namespace kiv::test {

namespace {

// Bytes that look like object data without holding anything the reader takes.
std::string Filler(size_t count, uint8_t seed) {
    std::string bytes;
    // Values run from 0 to 60 and depend only on position and seed: seed 3 gives 3, 40, 16 and so
    // on, repeating after 61 bytes. The same bytes come out on every run.
    for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>((i * 37 + seed) % 61));
    return bytes;
}

} // namespace

BglWriter ClassicFixture() {
    BglWriter writer;
    writer.ndbRuns = {{{47.5, -122.3, 100, 385.5, 25, "SEA", "SEATTLE"}},
                      {{48.125, -123.5, 30, 1750, 10, "NOLLA", "NOLLA"},
                       {-33.9, 151.2, 5, 212, 40, "SY", "SYDNEY"}}};
    writer.atisRuns = {
        {{47.45, -122.31, 127.85, 0x100F0F10u, 16}, {-33.95, 151.18, 126.25, 0, 20}}};
    ClassicVorIls vor{.lat = 47.435,
                      .lon = -122.31,
                      .altitude = 110,
                      .range = 50,
                      .variation = -16,
                      .ident = "SEA",
                      .name = "SEATTLE"};
    // The ILS has its own position and a separate station position, and its heading of 163.5
    // equals that of runway 16L in the object data below.
    ClassicVorIls ils{.ils = true,
                      .lat = 47.46,
                      .lon = -122.30,
                      .altitude = 120,
                      .stationLat = 47.44,
                      .stationLon = -122.30,
                      .stationAltitude = 110,
                      .range = 12,
                      .variation = -16,
                      .heading = 163.5,
                      .ident = "ISEA",
                      .name = "SEATTLE-TACOMA ILS 16L"};
    writer.vorIls = {{123, {{vor}}}, {30, {{ils}}}};
    // The airport shares a run with the markers; it has a name, while theirs are empty.
    writer.markerRuns = {{{NavaidType::OuterMarker, 47.6, -122.32, 150, ""},
                          {NavaidType::MiddleMarker, 47.5, -122.31, 140, ""},
                          {NavaidType::InnerMarker, 47.47, -122.31, 135, ""},
                          {NavaidType::Airport, 47.449, -122.309, 132, "SEATTLE TACOMA INTL"}}};
    writer.namedAirportRuns = {
        {{47.53, -122.30, 6.5, "Boeing Field - Runway 13R"}, {47.49, -122.21, 9, "Renton"}}};
    // Filler stands before, between and after the runways in differing lengths, so a reader has to
    // search for them.
    writer.objectData = {
        Filler(200, 3), ObjectRunway{47.4638, -122.3081, 131.5, 163.5, 11900, 150, 16, 'L', 2},
        Filler(75, 5), ObjectRunway{47.53, -122.30, 6.25, 130, 10000, 200, 13, 'R', 3},
        Filler(120, 7)};
    writer.dynamicObjects = true;
    writer.dynamicScenery = true;
    return writer;
}

BglWriter AfdFixture() {
    BglWriter writer;
    const AfdRunway runway16{47.4638, -122.3081, 131, 163.5, -16, 11900, 150, 1, 16, 2};
    // The file keeps an ILS at the mirror image of its place through the runway's center.
    const AfdNavaid ils{4,     0,     2 * 47.4638 - 47.44, 2 * -122.3081 - -122.30, 120, 163.5,
                        111.7, "ISNQ"};
    writer.afd = {
        {1033,
         {{0x50001,
           "Seattle-Tacoma Intl",
           {AfdAirport{47.449, -122.309, 132, "KSEA"}, runway16, ils, AfdOtherEntry{0x10005, 20},
            AfdRunway{47.44, -122.30, 130, 343.5, -16, 11900, 150, 2, 38, 3},
            AfdNavaid{7, 8, 47.6, -122.32, 150, 0, 0, ""},
            AfdNavaid{7, 9, 47.5, -122.31, 140, 0, 0, ""},
            AfdNavaid{7, 10, 47.47, -122.31, 135, 0, 0, ""}, AfdFrequency{1, 118.0},
            AfdFrequency{2, 119.9}}},
          {0x10001, "skipped kind", {}},
          {0x50003,
           "SEATTLE",
           {AfdNavaid{5, 0, 47.435, -122.31, 110, 0, 116.8, "SEA"},
            AfdNavaid{9, 0, 47.435, -122.31, 110, 0, 116.8, "SEA"}}},
          {0x50004, "NOLLA", {AfdNavaid{3, 0, 47.55, -122.38, 30, 0, 362.5, "NOL"}}}}}};
    // The second NDB repeats NOL from the directory but lies 0.00001 degree off in both
    // directions, so comparing coordinates for equality would miss the copy. EMB has no
    // counterpart there.
    writer.objectData = {Filler(64, 11), NdbObject{47.75, -122.1, 40, 404, "EMB"}, Filler(33, 13),
                         NdbObject{47.55001, -122.38001, 30, 362.5, "NOL"}, Filler(50, 17)};
    return writer;
}

} // namespace kiv::test
