/*
 * Finds the airport nearest to a point and words it as an XML attribute. The constructor files the
 * airports in a grid once; each query then takes the candidates around the point and walks them
 * with exact distances, tightening the window as it goes.
 */
#include "export/NearestAirportText.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kiv {

namespace {

constexpr double kFirstWindowLat = 0.1; // degrees; never widened
constexpr double kWindowLon = 0.5;
constexpr double kCloseEnoughMetres = 1000;
constexpr double kFarthestNoted = 20000;

} // namespace

NearestAirportText::NearestAirportText(const CKivDoc& doc) : doc_(doc) {
    for (size_t i = 0; i < doc_.airportIndex.size(); ++i) {
        const NavaidRecord& airport = *doc_.RecordAt(doc_.airportIndex[i]);
        grid_.Insert(static_cast<int32_t>(i), airport.lat, airport.lon);
    }
}

std::string NearestAirportText::Attribute(double lat, double lon) const {
    // The window only shrinks, so the walk meets no airport outside the
    // first one: the grid gives those, and the walk runs over them in order.
    std::vector<int32_t> near;
    if (!grid_.Candidates(lat, lon, kFirstWindowLat, kWindowLon, near)) {
        near.resize(doc_.airportIndex.size());
        for (size_t i = 0; i < near.size(); ++i) near[i] = static_cast<int32_t>(i);
    }
    // The walk stops at the first airport under 1000 m, so when several are that close, their
    // order in airportIndex decides which is named.
    std::sort(near.begin(), near.end());
    double windowLat = kFirstWindowLat;
    double best = HUGE_VAL;
    const NavaidRecord* nearest = nullptr;
    for (const int32_t position : near) {
        const NavaidRecord& airport =
            *doc_.RecordAt(doc_.airportIndex[static_cast<size_t>(position)]);
        if (!(std::fabs(airport.lat - lat) <= windowLat &&
              std::fabs(airport.lon - lon) <= kWindowLon))
            continue;
        const double metres = GreatCircleMetres(lat, lon, airport.lat, airport.lon);
        // On equal distances the earlier airport stays.
        if (!(metres < best)) continue;
        best = metres;
        nearest = &airport;
        if (metres < kCloseEnoughMetres) break;
        // At about 111 km to a degree, a best of 5000 m narrows the window to roughly 0.045
        // degree. The longitude window stays, because a degree of longitude shrinks towards the
        // poles.
        if (metres / kMetresPerDegree < kFirstWindowLat) windowLat = metres / kMetresPerDegree;
    }
    if (nearest == nullptr || !(best < kFarthestNoted)) return {};
    const std::string_view name(nearest->name, strnlen(nearest->name, sizeof nearest->name));
    const std::string_view ident(nearest->ident, strnlen(nearest->ident, sizeof nearest->ident));
    return " nearestAirport=\"" + EscapeXml(name) + " (" + EscapeXml(ident) + ")\"";
}

} // namespace kiv
