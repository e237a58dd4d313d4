/*
 * Compares the nearestAirport attribute with a plain walk over the airports for 3000 random
 * points, then checks a tie, a remote point and an empty database.
 */
#include "export/NearestAirportText.h"

#include "geo/Geodesy.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace kiv {
namespace {

// The walk as written down: over every airport, the latitude window
// narrowing to the best distance so far.
std::string NearestByWalking(const CKivDoc& doc, double lat, double lon) {
    // The latitude window shrinks with best: 5000 metres at about 111131 metres per degree give
    // 0.045 degrees, so airports farther north or south are then skipped unmeasured. The longitude
    // window stays at 0.5.
    double window = 0.1, best = 1e30;
    const NavaidRecord* nearest = nullptr;
    for (const int32_t index : doc.airportIndex) {
        const NavaidRecord& airport = doc.records[static_cast<size_t>(index)];
        if (!(std::fabs(airport.lat - lat) <= window && std::fabs(airport.lon - lon) <= 0.5))
            continue;
        const double metres = GreatCircleMetres(lat, lon, airport.lat, airport.lon);
        if (metres < best) {
            best = metres;
            nearest = &airport;
            // The first airport found within 1000 metres ends the walk even if a nearer one
            // follows, so the result depends on the index order.
            if (metres < 1000) break;
            if (metres / 111130.55555555556 < 0.1) window = metres / 111130.55555555556;
        }
    }
    // The windows alone do not ensure this limit: 0.5 degrees of longitude is about 36 km at 50
    // degrees north.
    if (nearest == nullptr || best >= 20000) return "";
    return std::string(" nearestAirport=\"") + nearest->name + " (" + nearest->ident + ")\"";
}

TEST(NearestAirportText, EqualsTheWalkOverEveryAirport) {
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    std::mt19937 random(9);
    std::uniform_real_distribution<double> lat(49, 51), lon(-1, 1);
    for (int i = 0; i < 400; ++i) {
        const std::string ident = "A" + std::to_string(i);
        doc.AddRecord(NavaidType::Airport, lat(random), lon(random), 0, 0, ident, "Field " + ident,
                      0, 0, 0, "");
    }
    // Two airports at one place: the walk keeps the first.
    doc.AddRecord(NavaidType::Airport, 50.5, 0.5, 0, 0, "B1", "Twin", 0, 0, 0, "");
    doc.AddRecord(NavaidType::Airport, 50.5, 0.5, 0, 0, "B2", "Twin", 0, 0, 0, "");
    doc.RebuildTypeIndexes();
    const NearestAirportText nearest(doc);
    int noted = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every fourth point is moved north by 0.3, so it can lie beyond the airports' northern
        // edge at 51.
        const double qLat = lat(random) + (i % 4 == 0 ? 0.3 : 0), qLon = lon(random);
        const std::string expected = NearestByWalking(doc, qLat, qLon);
        EXPECT_EQ(nearest.Attribute(qLat, qLon), expected) << qLat << ", " << qLon;
        noted += !expected.empty();
    }
    // Guards against both sides agreeing merely on empty texts.
    EXPECT_GT(noted, 1000);
    EXPECT_EQ(nearest.Attribute(50.5001, 0.5), " nearestAirport=\"Twin (B1)\"");
    EXPECT_EQ(nearest.Attribute(60, 0), "") << "no airport within 20000 m";
}

TEST(NearestAirportText, WithoutAirportsThereIsNoNote) {
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    doc.RebuildTypeIndexes();
    EXPECT_EQ(NearestAirportText(doc).Attribute(0, 0), "");
}

} // namespace
} // namespace kiv
