/*
 * Parses the text form of a box and applies it to navigation data already read. ParseNavDataBox
 * checks the syntax first and the ranges second. KeepInside then erases from each list in place,
 * using Contains as its one test, so edges count as inside throughout.
 */
#include "navdata/NavDataBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kiv::navdata {

bool NavDataBox::Contains(double lat, double lon) const {
    if (lat > north || lat < south) return false;
    // With west 170 and east -170 the second form applies: 175 and -175 are inside, 0 is not.
    return west <= east ? lon >= west && lon <= east : lon >= west || lon <= east;
}

std::optional<NavDataBox> ParseNavDataBox(std::string_view text, std::string& error) {
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        const auto [end, failure] =
            std::from_chars(part.data(), part.data() + part.size(), values[i]);
        // The last test wants a comma after each of the first three numbers and none after the
        // fourth, so "1,2,3" and "1,2,3,4,5" both fail.
        if (part.empty() || failure != std::errc() || end != part.data() + part.size() ||
            (i < 3) == (comma == std::string_view::npos)) {
            error = "the box is NORTH,SOUTH,EAST,WEST in decimal degrees";
            return std::nullopt;
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    // The text's order must match the order of the members in NavDataBox.
    const NavDataBox box{values[0], values[1], values[2], values[3]};
    if (std::fabs(box.north) > 90 || std::fabs(box.south) > 90 || std::fabs(box.east) > 180 ||
        std::fabs(box.west) > 180 || box.south > box.north) {
        error = "the box's latitudes must lie within -90..90 with north not below south, its "
                "longitudes within -180..180";
        return std::nullopt;
    }
    return box;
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
