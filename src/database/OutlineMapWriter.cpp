/*
 * Turns polylines given in degrees into integer pairs, and pairs into file bytes. OutlinePolylines
 * scales each point through OutlineAt and places the separators; WriteOutlineMap writes its pairs
 * unaltered, so polylines stay whole only if the pairs were built that way.
 */
#include "database/OutlineMapWriter.h"

#include "database/OutlineMapFiles.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

int32_t Units(double degrees, double range) {
    const double units = std::round(degrees / range * kOutlineUnitsPerHalfRange);
    // 90 degrees of latitude scale to 2147483648, one more than int32_t holds, so the clamp has to
    // come before the cast.
    return static_cast<int32_t>(std::clamp(units, -2147483647.0, 2147483647.0));
}

} // namespace

OutlinePair OutlineAt(double lat, double lon) {
    return {Units(lat, 90), Units(lon, 180)};
}

std::vector<OutlinePair>
OutlinePolylines(const std::vector<std::vector<std::pair<double, double>>>& polylines) {
    std::vector<OutlinePair> pairs;
    for (size_t i = 0; i < polylines.size(); ++i) {
        if (i > 0) pairs.push_back({0, 0});
        for (const auto& [lat, lon] : polylines[i]) {
            OutlinePair pair = OutlineAt(lat, lon);
            if (pair.lat == 0 && pair.lon == 0) pair.lon = 1;
            pairs.push_back(pair);
        }
    }
    return pairs;
}

std::string WriteOutlineMap(const std::vector<OutlinePair>& pairs) {
    ByteWriter out;
    for (const OutlinePair& pair : pairs) {
        out.i32(pair.lat);
        out.i32(pair.lon);
    }
    return out.take();
}

} // namespace kiv
