#pragma once
// A latitude/longitude box that restricts an import. A box whose west edge
// lies east of its east edge spans the date line.

#include "navdata/NavDataModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::navdata {

struct NavDataBox {
    double north = 90, south = -90, east = 180, west = -180;
    bool Contains(double lat, double lon) const;
};

// "NORTH,SOUTH,EAST,WEST" in decimal degrees; nothing, with the reason in
// `error`, when it is not four numbers in range with north above south.
std::optional<NavDataBox> ParseNavDataBox(std::string_view text, std::string& error);

// Drops what lies outside the box: stations, fixes and airports by their
// position, airway segments unless one of their ends is inside.
void KeepInside(NavData& data, const NavDataBox& box);

} // namespace kiv::navdata
