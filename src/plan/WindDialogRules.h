#pragma once
// The Wind dialog's rules: which wind it starts with, when "Set all
// waypoints" is forced, and which waypoints get the wind on OK. Rows are
// given by their kinds: a record index for a waypoint row, negative for a
// TOC/BOD row.

#include "plan/WindEntry.h"

#include <cstdint>
#include <span>

namespace kiv {

struct WindDialogStart {
    bool setAllForced = false; // the box is ticked and cannot be cleared
    WindEntry wind;            // the speed and direction shown
};

// `selectedRow` is -1 when no row is selected.
WindDialogStart StartWindDialog(std::span<const int32_t> rowKinds, int selectedRow,
                                const PlanWinds& winds);

// OK: the selected row's navaid, or with `setAll` every waypoint row's,
// gets `wind`. The caller then clears windWarningShown and refreshes.
void ApplyWindDialog(std::span<const int32_t> rowKinds, int selectedRow, bool setAll,
                     WindEntry wind, PlanWinds& winds);

} // namespace kiv
