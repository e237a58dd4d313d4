#pragma once
// A made-up airway network for tests and benchmarks: fixes on a jittered
// grid inside boxes of the earth and airways that wander along the grid from
// fix to fix, reproducible from a seed. It keeps its own list of nodes and
// segments, so that what is built from the database can be checked against
// what was put there.

#include "database/KivDoc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::test {

struct AirwayBox {
    double south, north, west, east; // degrees
    double spacing;                  // degrees between grid fixes
    int segments;                    // airway segments to lay in the box
};

struct SyntheticAirways {
    struct Fix {
        double lat, lon;
        std::string ident;
    };
    struct Segment {
        int from, to; // positions in fixes
        std::string airway;
    };
    std::vector<Fix> fixes;
    std::vector<Segment> segments;
};

// Airways walk from a random fix in one of eight directions, sometimes
// turning by 45 degrees, for 3 to 25 segments; they are named by one of the
// letters V, J, T, Q, U, A, B, G, R and W and a number. Walks cross and
// share segments as real airways do.
SyntheticAirways MakeSyntheticAirways(const std::vector<AirwayBox>& boxes, uint32_t seed);

// Adds a Waypoint record for every fix (ident as given, at its position)
// and a RouteSegment record for every segment, from fix to fix. The type
// indexes are not rebuilt.
void AddSyntheticAirways(CKivDoc& doc, const SyntheticAirways& network);

} // namespace kiv::test
