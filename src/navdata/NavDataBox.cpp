/*
 * Tests positions against a latitude/longitude box and drops the imported items that fall outside
 * it.
 */
#include "navdata/NavDataBox.h"

#include "platform/FiniteNumber.h"

#include <algorithm>

namespace kiv::navdata {

bool NavDataBox::Contains(double lat, double lon) const {
    if (lat > north || lat < south) return false;
    // Edges count as inside. With west 170 and east -170 the second form applies: 175 passes the
    // first comparison, -175 the second, and 0 fails both.
    return west <= east ? lon >= west && lon <= east : lon >= west || lon <= east;
}

std::optional<NavDataBox> ParseNavDataBox(std::string_view text, std::string& error) {
    const std::optional<LatLonBox> box = ParseLatLonBox(text, error);
    if (!box) return std::nullopt;
    return NavDataBox{box->north, box->south, box->east, box->west};
}

void KeepInside(NavData& data, const NavDataBox& box) {
    const auto outside = [&box](const auto& item) { return !box.Contains(item.lat, item.lon); };
    std::erase_if(data.stations, outside);
    std::erase_if(data.fixes, outside);
    std::erase_if(data.airports, outside);
    std::erase_if(data.airways, [&box](const AirwaySegment& segment) {
        return !box.Contains(segment.lat1, segment.lon1) &&
               !box.Contains(segment.lat2, segment.lon2);
    });
}

} // namespace kiv::navdata
