#pragma once
// Centering the map on a database record, as the Database and Details
// dialogs do: on the record's position, or for an airway segment on the
// midpoint of the latitudes and of the longitudes of its two ends.

#include "database/NavaidRecord.h"
#include "map/Viewport.h"

namespace kiv {

// False (nothing changed) when the point is not a number.
bool CenterOnRecord(Viewport& viewport, const NavaidRecord& record);

} // namespace kiv
