/*
 * Builds a reproducible airway network box by box and writes it into a document. Each box first
 * appends its grid of fixes to the shared list, then lays walks whose segments refer to fixes by
 * position in that list. AddSyntheticAirways later resolves those positions back to coordinates,
 * so the fixes must keep their order.
 */
#include "support/SyntheticAirways.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace kiv::test {

namespace {

// Row and column steps, each entry 45 degrees from the next, so moving the index by one, modulo 8,
// is one turn.
constexpr std::array<std::pair<int, int>, 8> kSteps = {
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
constexpr std::array<char, 10> kLetters = {'V', 'J', 'T', 'Q', 'U', 'A', 'B', 'G', 'R', 'W'};

// Writes n in base 26, lowest digit first, so each n gives its own ident: 0 is FA, 25 is FZ, 26 is
// FAB. The limit of five characters holds for n below 26^4 = 456976.
std::string IdentOf(size_t n) {
    // Five characters at most, as a record's ident keeps them.
    std::string ident = "F";
    do {
        ident += static_cast<char>('A' + n % 26);
        n /= 26;
    } while (n > 0);
    return ident;
}

} // namespace

SyntheticAirways MakeSyntheticAirways(const std::vector<AirwayBox>& boxes, uint32_t seed) {
    std::mt19937 random(seed);
    SyntheticAirways network;
    int airwayNumber = 1;
    for (const AirwayBox& box : boxes) {
        // The extra one puts fixes on both edges: 40 to 42 degrees at 0.5 spacing gives 5 rows.
        const int rows = static_cast<int>((box.north - box.south) / box.spacing) + 1;
        const int columns = static_cast<int>((box.east - box.west) / box.spacing) + 1;
        const size_t first = network.fixes.size();
        // At 0.3 of the spacing either way, grid neighbours stay at least 0.4 of it apart.
        std::uniform_real_distribution<double> jitter(-0.3 * box.spacing, 0.3 * box.spacing);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const double lat =
                    std::clamp(box.south + r * box.spacing + jitter(random), -89.0, 89.0);
                const double lon =
                    std::clamp(box.west + c * box.spacing + jitter(random), -179.9, 179.9);
                network.fixes.push_back({lat, lon, IdentOf(network.fixes.size())});
            }
        // The offset skips earlier boxes' fixes: with first 20 and 5 columns, row 2, column 3 is
        // position 33.
        const auto at = [&](int r, int c) { return static_cast<int>(first) + r * columns + c; };
        std::uniform_int_distribution<int> row(0, rows - 1), column(0, columns - 1),
            direction(0, 7), length(3, 25), letter(0, static_cast<int>(kLetters.size()) - 1),
            turn(0, 9);
        int laid = 0;
        while (laid < box.segments) {
            // The number runs on across boxes, so no two walks share a name. A walk stopped at its
            // first step still uses one up.
            const std::string airway =
                kLetters[static_cast<size_t>(letter(random))] + std::to_string(airwayNumber++);
            int r = row(random), c = column(random), d = direction(random);
            for (int n = length(random); n > 0 && laid < box.segments; --n) {
                const int t = turn(random);
                if (t == 0) d = (d + 1) % 8;
                // Adding 7 is one step back without going negative: 0 becomes 7.
                if (t == 1) d = (d + 7) % 8;
                const int r2 = r + kSteps[static_cast<size_t>(d)].first;
                const int c2 = c + kSteps[static_cast<size_t>(d)].second;
                if (r2 < 0 || r2 >= rows || c2 < 0 || c2 >= columns) break;
                network.segments.push_back({at(r, c), at(r2, c2), airway});
                ++laid;
                r = r2;
                c = c2;
            }
        }
    }
    return network;
}

void AddSyntheticAirways(CKivDoc& doc, const SyntheticAirways& network) {
    for (const SyntheticAirways::Fix& fix : network.fixes)
        doc.AddRecord(NavaidType::Waypoint, fix.lat, fix.lon, 0, 0, fix.ident, fix.ident, 0, 0, 0,
                      "synthetic.wpt");
    for (const SyntheticAirways::Segment& segment : network.segments) {
        const SyntheticAirways::Fix& a = network.fixes[static_cast<size_t>(segment.from)];
        const SyntheticAirways::Fix& b = network.fixes[static_cast<size_t>(segment.to)];
        doc.AddRecord(NavaidType::RouteSegment, a.lat, a.lon, 0, 0, segment.airway, segment.airway,
                      0, b.lat, b.lon, "synthetic.rt");
    }
}

} // namespace kiv::test
