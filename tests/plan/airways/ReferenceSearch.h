#pragma once
// Dijkstra's search written out plainly over an airway network as it was
// made or read (not over the AirwayGraph under test), to check the searches
// against.

#include "geo/Geodesy.h"
#include "support/SyntheticAirways.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv::test {

// The reference: Dijkstra's search, written out plainly over the network as
// it was generated (not over the graph), on vertices S, T, every fix before
// it took an airway (layer 0) and after (layer 1).
class ReferenceSearch {
public:
    ReferenceSearch(const SyntheticAirways& network, const std::set<std::string>& allowed)
        : network_(network), adjacent_(network.fixes.size()) {
        for (const SyntheticAirways::Segment& s : network.segments) {
            if (!allowed.empty() && !allowed.count(s.airway)) continue;
            const double metres = FixMetres(s.from, s.to);
            adjacent_[static_cast<size_t>(s.from)].push_back({s.to, metres});
            adjacent_[static_cast<size_t>(s.to)].push_back({s.from, metres});
        }
    }
    // Metres of the shortest way, infinity when there is none.
    double Shortest(double fromLat, double fromLon, double toLat, double toLon,
                    const std::vector<int>& entries, const std::vector<int>& exits) const {
        const size_t n = network_.fixes.size();
        const size_t source = 2 * n, target = 2 * n + 1;
        std::vector<double> best(2 * n + 2, INFINITY);
        std::set<std::pair<double, size_t>> open;
        const auto relax = [&](size_t v, double metres) {
            if (metres >= best[v]) return;
            open.erase({best[v], v});
            best[v] = metres;
            open.insert({metres, v});
        };
        relax(source, 0);
        std::vector<double> out(n, INFINITY);
        for (int x : exits) {
            const auto& fix = network_.fixes[static_cast<size_t>(x)];
            out[static_cast<size_t>(x)] = GreatCircleMetres(fix.lat, fix.lon, toLat, toLon);
        }
        while (!open.empty()) {
            const auto [metres, v] = *open.begin();
            open.erase(open.begin());
            if (v == target) return metres;
            if (v == source) {
                for (int e : entries) {
                    const auto& fix = network_.fixes[static_cast<size_t>(e)];
                    relax(static_cast<size_t>(e),
                          GreatCircleMetres(fromLat, fromLon, fix.lat, fix.lon));
                }
                continue;
            }
            const size_t fix = v % n;
            for (const auto& [to, edge] : adjacent_[fix])
                relax(n + static_cast<size_t>(to), metres + edge);
            if (v >= n && out[fix] < INFINITY) relax(target, metres + out[fix]);
        }
        return INFINITY;
    }
    double FixMetres(int a, int b) const {
        const auto& p = network_.fixes[static_cast<size_t>(a)];
        const auto& q = network_.fixes[static_cast<size_t>(b)];
        return GreatCircleMetres(p.lat, p.lon, q.lat, q.lon);
    }

private:
    const SyntheticAirways& network_;
    std::vector<std::vector<std::pair<int, double>>> adjacent_;
};

} // namespace kiv::test
