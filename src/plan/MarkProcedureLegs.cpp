// Recognising the DP and the STAR a plan holds: the procedure of the end
// airport whose waypoints lie, one by one, within 7000 m of the plan's
// waypoints right after the departure or right before the destination.

#include "database/KivDoc.h"
#include "plan/EndAirport.h"
#include "plan/PlanTable.h"

namespace kiv {

namespace {

constexpr double kProcedureMatchMetres = 7000;

// The procedures of the end airport at `row`, when it has any.
const CDpStarAirport* ProceduresAt(CKivDoc& doc, const PlanLeg& row, int& airport) {
    const std::optional<EndAirport> end = FindEndAirport(doc, row);
    if (!end || end->icao.empty()) return nullptr;
    airport = end->record;
    return doc.procedureDb.FindAirport(end->icao);
}

// Matches the procedure's waypoints in order against the waypoint rows from
// `row` on; the row of the last one, or -1 when one is too far or the rows
// run out.
int MatchFrom(const std::vector<PlanLeg>& legs, int row, const CDpStarProcedure& procedure) {
    int last = -1;
    for (const CDpStarWaypoint& waypoint : procedure.waypoints.items) {
        while (row < static_cast<int>(legs.size()) && IsPseudoRow(legs[static_cast<size_t>(row)]))
            ++row;
        if (row >= static_cast<int>(legs.size())) return -1;
        const PlanLeg& leg = legs[static_cast<size_t>(row)];
        if (!(GreatCircleMetres(waypoint.lat, waypoint.lon, leg.latitude, leg.longitude) <
              kProcedureMatchMetres))
            return -1;
        last = row++;
    }
    return last;
}

} // namespace

void PlanTable::MarkProcedureLegs(CKivDoc& doc) {
    dpName.clear();
    starName.clear();
    dpLastRow = starFirstRow = -1;
    for (PlanLeg& leg : legs) leg.procedureAirport = kNoProcedureAirport;
    if (legs.empty()) return;
    const int lastRow = RowCount() - 1;

    int departure = -1;
    const CDpStarAirport* departures = ProceduresAt(doc, legs.front(), departure);
    if (departures != nullptr && !departures->dps.items.empty()) {
        legs.front().procedureAirport = departure;
        dpLastRow = 0;
        const CDpStarProcedure* best = nullptr;
        int bestLast = -1;
        for (const CDpStarProcedure& dp : departures->dps.items) {
            const int last = MatchFrom(legs, 1, dp);
            // More waypoints win; of two as long, the first.
            if (last < 0 ||
                (best != nullptr && dp.waypoints.items.size() <= best->waypoints.items.size()))
                continue;
            best = &dp;
            bestLast = last;
        }
        if (best != nullptr) {
            dpName = best->name;
            for (int row = 1; row <= bestLast; ++row)
                legs[static_cast<size_t>(row)].procedureAirport = departure;
            dpLastRow = bestLast;
        }
    }

    int destination = -1;
    const CDpStarAirport* arrivals = ProceduresAt(doc, legs.back(), destination);
    if (arrivals != nullptr && !arrivals->stars.items.empty()) {
        legs.back().procedureAirport = destination;
        starFirstRow = lastRow;
        const CDpStarProcedure* best = nullptr;
        int bestStart = -1;
        for (const CDpStarProcedure& star : arrivals->stars.items) {
            // One row back per waypoint, two where the row stepped onto is a TOC or BOD.
            int start = lastRow;
            for (size_t n = 0; n < star.waypoints.items.size() && start >= 0; ++n) {
                --start;
                if (start >= 0 && IsPseudoRow(legs[static_cast<size_t>(start)])) --start;
            }
            if (start < 0 || MatchFrom(legs, start, star) < 0) continue;
            if (best != nullptr && star.waypoints.items.size() <= best->waypoints.items.size())
                continue;
            best = &star;
            bestStart = start;
        }
        if (best != nullptr) {
            starName = best->name;
            for (int row = bestStart; row < lastRow; ++row)
                legs[static_cast<size_t>(row)].procedureAirport = destination;
            starFirstRow = bestStart;
        }
    }
}

} // namespace kiv
