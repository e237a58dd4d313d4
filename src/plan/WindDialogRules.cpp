/*
 * Decides which wind a dialog opens with and stores the accepted one in the plan's wind map. Both
 * entry points resolve the selection through the same helper, so a TOC/BOD row or an out-of-range
 * index counts as no selection. StartWindDialog only reads the map; ApplyWindDialog is the one
 * that changes it.
 */
#include "plan/WindDialogRules.h"

namespace kiv {

namespace {

// The selected row when it is a waypoint row, else -1.
int SelectedWaypointRow(std::span<const int32_t> rowKinds, int selectedRow) {
    if (selectedRow < 0 || static_cast<size_t>(selectedRow) >= rowKinds.size()) return -1;
    return rowKinds[static_cast<size_t>(selectedRow)] >= 0 ? selectedRow : -1;
}

// Null means the record has no entry, which callers must tell apart from an entry of 0/0.
const WindEntry* WindOf(const PlanWinds& winds, int32_t record) {
    const auto found = winds.find(record);
    return found != winds.end() ? &found->second : nullptr;
}

} // namespace

WindDialogStart StartWindDialog(std::span<const int32_t> rowKinds, int selectedRow,
                                const PlanWinds& winds) {
    WindDialogStart start;
    const int row = SelectedWaypointRow(rowKinds, selectedRow);
    if (row >= 0) {
        if (const WindEntry* wind = WindOf(winds, rowKinds[static_cast<size_t>(row)]))
            start.wind = *wind;
        // A selected waypoint without an entry keeps the default 0/0.
        return start;
    }
    start.setAllForced = true;
    // One wind is shown only when every waypoint has that same wind.
    const WindEntry* first = rowKinds.empty() ? nullptr : WindOf(winds, rowKinds[0]);
    if (first == nullptr) return start;
    for (int32_t kind : rowKinds) {
        if (kind < 0) continue;
        const WindEntry* wind = WindOf(winds, kind);
        // One waypoint without a wind, or with a different one, is enough to show 0/0.
        if (wind == nullptr || !(*wind == *first)) return start;
    }
    start.wind = *first;
    return start;
}

void ApplyWindDialog(std::span<const int32_t> rowKinds, int selectedRow, bool setAll,
                     WindEntry wind, PlanWinds& winds) {
    if (setAll) {
        for (int32_t kind : rowKinds)
            if (kind >= 0) winds[kind] = wind;
        return;
    }
    // Without setAll and a valid row the map stays untouched.
    const int row = SelectedWaypointRow(rowKinds, selectedRow);
    if (row >= 0) winds[rowKinds[static_cast<size_t>(row)]] = wind;
}

} // namespace kiv
