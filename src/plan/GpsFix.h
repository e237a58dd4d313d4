#pragma once
// GPS fixes: user waypoints added to the navaid database at any position,
// with a number as ident and, unless named, their position as name.

#include "database/KivDoc.h"

#include <string>
#include <string_view>

namespace kiv {

// "10 30'15\"N, 20 5' 0\"E": a fix's default name.
std::string FormatFixName(double lat, double lon);

// Adds a GpsFix record at the position and returns its record index. An empty
// ident becomes the next fix number, an empty name the position's text; the
// fix carries the magnetic variation there. The fix is indexed at once, so it
// is drawn and found without rebuilding the type indexes.
int CreateGpsFix(CKivDoc& doc, double lat, double lon, std::string_view name,
                 std::string_view ident);

// What the "Insert a GPS fix" dialog opens with for a position: the next fix
// number (used up even when the dialog is cancelled) and the position's name.
struct GpsFixProposal {
    std::string ident;
    std::string name;
};
GpsFixProposal ProposeGpsFix(CKivDoc& doc, double lat, double lon);

} // namespace kiv
