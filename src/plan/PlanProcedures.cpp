/*
 * Treats a plan as an end airport, the procedure next to it and the rest of the route. The
 * departure end serves DPs and the destination end STARs, chosen throughout by `isStar`. Listing
 * measures the rest once and adds each candidate to it; splicing takes the old procedure's entries
 * out and puts the new waypoints in at the same place; saving runs the other way, from table rows
 * to a stored procedure. Row numbers count TOC and BOD rows, so they pass through RowToRouteIndex
 * before they index the route.
 */
#include "plan/PlanProcedures.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/EndAirport.h"
#include "plan/FlightPlan.h"
#include "plan/GpsFix.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/TextCase.h"
#include "procedures/DpStarDb.h"
#include "procedures/UserProcedureFile.h"

#include <algorithm>
#include <optional>

namespace kiv {

// A procedure spliced into a plan must fit it.
static_assert(kMaxProcedureWaypoints == kMaxRouteEntries);

namespace {

// Letter case counts, and the first of several equal names wins. The pointer leads into `list`, so
// it holds only as long as the list is unchanged.
const CDpStarProcedure* FindExactly(const CursorList<CDpStarProcedure>& list,
                                    std::string_view name) {
    for (const CDpStarProcedure& procedure : list.items)
        if (procedure.name == name) return &procedure;
    return nullptr;
}

const CursorList<CDpStarProcedure>& ProceduresOf(const CDpStarAirport& airport, bool isStar) {
    return isStar ? airport.stars : airport.dps;
}

std::optional<EndAirport> AirportAtEnd(CKivDoc& doc, const PlanTable& table, bool isStar) {
    if (table.legs.empty()) return std::nullopt;
    return FindEndAirport(doc, isStar ? table.legs.back() : table.legs.front());
}

struct Point {
    double lat, lon;
};

double Metres(Point a, Point b) {
    return GreatCircleMetres(a.lat, a.lon, b.lat, b.lon);
}

// The part of the plan outside the procedure, and where it joins it.
struct RestOfPlan {
    // Only the legs between the rest's own entries; PlanLengthWith adds the leg that joins them to
    // the procedure or the airport.
    double metres = 0;
    // Empty when no rest was found, and then no joining leg is counted.
    std::optional<Point> connection;
};

RestOfPlan RestOutsideProcedure(const CKivDoc& doc, const FlightPlan& plan, const PlanTable& table,
                                bool isStar) {
    const std::vector<int32_t>& route = plan.planRoute;
    const auto at = [&](size_t k) {
        const NavaidRecord& record = *doc.RecordAt(route[k]);
        return Point{record.lat, record.lon};
    };
    // The rest runs from route position `first` to `last` inclusive.
    size_t first = 0, last = 0;
    RestOfPlan rest;
    if (isStar) {
        const int e = table.RowToRouteIndex(table.starFirstRow);
        if (e <= 0) return rest;
        last = static_cast<size_t>(e) - 1;
        rest.connection = at(last);
    } else {
        // Without a DP the row is -1 and so is its index; raising it to 0 makes the rest start
        // right after the departure. With a DP ending at index 2 of a five-entry route, the rest
        // is entries 3 and 4, and entry 3 is the connection.
        const int i = std::max(table.RowToRouteIndex(table.dpLastRow), 0);
        first = static_cast<size_t>(i) + 1;
        if (first >= route.size()) return rest;
        last = route.size() - 1;
        rest.connection = at(first);
    }
    for (size_t k = first; k < last; ++k) rest.metres += Metres(at(k), at(k + 1));
    return rest;
}

// The plan's length with the procedure (nullptr: "None") in place.
double PlanLengthWith(const CDpStarProcedure* procedure, Point airport, const RestOfPlan& rest,
                      bool isStar) {
    const std::vector<CDpStarWaypoint>* waypoints =
        procedure != nullptr ? &procedure->waypoints.items : nullptr;
    // A procedure without waypoints measures like "None": straight from the airport to the
    // connection. Returning here also keeps front() and back() below off an empty list.
    if (waypoints == nullptr || waypoints->empty())
        return (rest.connection ? Metres(*rest.connection, airport) : 0) + rest.metres;
    double metres = 0;
    for (size_t j = 0; j + 1 < waypoints->size(); ++j)
        metres += Metres({(*waypoints)[j].lat, (*waypoints)[j].lon},
                         {(*waypoints)[j + 1].lat, (*waypoints)[j + 1].lon});
    const Point first{waypoints->front().lat, waypoints->front().lon};
    const Point last{waypoints->back().lat, waypoints->back().lon};
    // A DP leaves the airport at its first waypoint and joins the plan at its
    // last; a STAR the other way round.
    metres += Metres(isStar ? last : first, airport);
    if (rest.connection) metres += Metres(isStar ? first : last, *rest.connection);
    return metres + rest.metres;
}

// The distance is padded to five places, so sorting by text also sorts by distance: 185200 metres
// give "  100 nm", which comes before " 1000 nm". The tab is what ChosenProcedureName splits at.
std::string ItemText(double metres, std::string_view name) {
    return FormatCLocale("%5.0lf nm\t", metres / kMetresPerNm) + std::string(name);
}

} // namespace

ProcedureAction ChooseProcedureAction(const CKivDoc& doc, const PlanTable& table, int selectedRow) {
    const int n = table.RowCount();
    if (n == 0) return ProcedureAction::Nothing;
    const PlanLeg& first = table.legs.front();
    const PlanLeg& last = table.legs.back();
    const bool firstIsAirport = IsAirportRow(doc, first);
    const bool lastIsAirport = IsAirportRow(doc, last);
    // Choosing comes before saving, and needs the end row itself selected and marked with a
    // procedure airport. In a one-row plan that row is both ends, and the DP test wins.
    if (firstIsAirport && selectedRow == 0 && first.procedureAirport != kNoProcedureAirport)
        return ProcedureAction::SelectDp;
    if (lastIsAirport && selectedRow == n - 1 && last.procedureAirport != kNoProcedureAirport)
        return ProcedureAction::SelectStar;
    if (n == 1) return ProcedureAction::Nothing;
    if (firstIsAirport && !lastIsAirport) return ProcedureAction::SaveDp;
    if (lastIsAirport && !firstIsAirport) return ProcedureAction::SaveStar;
    return ProcedureAction::Nothing;
}

ProcedureChoices ListProcedureChoices(CKivDoc& doc, const FlightPlan& plan, const PlanTable& table,
                                      bool isStar) {
    ProcedureChoices choices;
    choices.title = isStar ? kSelectStarTitle : kSelectDpTitle;
    const std::optional<EndAirport> end = AirportAtEnd(doc, table, isStar);
    // The caller gets the title but no items, not even "None".
    if (!end || end->icao.empty()) return choices;
    choices.icao = end->icao;
    choices.airport = end->record;
    const NavaidRecord& airportRecord = *doc.RecordAt(end->record);
    const Point airport{airportRecord.lat, airportRecord.lon};
    const RestOfPlan rest = RestOutsideProcedure(doc, plan, table, isStar);
    const std::string& currentName = isStar ? table.starName : table.dpName;

    std::vector<std::string> items{
        ItemText(PlanLengthWith(nullptr, airport, rest, isStar), kNoProcedureName)};
    // An index into the unsorted `items`, where 0 is "None"; it stays 0 when no name matches the
    // current procedure.
    size_t selected = 0;
    if (const CDpStarAirport* procedures = doc.procedureDb.FindAirport(choices.icao)) {
        for (const CDpStarProcedure& procedure : ProceduresOf(*procedures, isStar).items) {
            // The size before the push is the index this item is about to get.
            if (procedure.name == currentName) selected = items.size();
            // Looked up by its exact name, as the dialog does: the first of that name.
            const CDpStarProcedure* named =
                FindExactly(ProceduresOf(*procedures, isStar), procedure.name);
            items.push_back(ItemText(PlanLengthWith(named, airport, rest, isStar), procedure.name));
        }
    }
    // The list sorts its items by their text, letters in either case alike.
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices instead of the texts, so the selected item can still be traced. Stability
    // keeps "None", added first, ahead of items with equal text.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return AsciiLower(items[a]) < AsciiLower(items[b]);
    });
    // With order {2, 0, 1} and `selected` 2, the chosen item stands first, so the dialog's
    // selection is 0.
    for (size_t i = 0; i < order.size(); ++i) {
        choices.items.push_back(items[order[i]]);
        if (order[i] == selected) choices.selected = static_cast<int>(i);
    }
    return choices;
}

std::string ChosenProcedureName(std::string_view item) {
    // An item without a tab yields an empty name.
    const size_t tab = item.find('\t');
    return tab == std::string_view::npos ? std::string() : std::string(item.substr(tab + 1));
}

void SpliceProcedure(CKivDoc& doc, FlightPlan& plan, PlanTable& table, std::string_view icao,
                     std::string_view name, bool isStar) {
    if (name == (isStar ? table.starName : table.dpName)) return;
    if (table.legs.empty()) return;

    // The old procedure's part of the route: positions start .. end - 1.
    int start = 1, end = 1;
    // The end airport itself stays in the route. Without a procedure `start` equals `end`, an
    // empty range that still tells where a new one goes: position 1 for a DP, and for a STAR the
    // destination's own index, 4 in a five-entry route.
    if (isStar) {
        end = table.RowToRouteIndex(table.RowCount() - 1);
        start = table.starFirstRow != -1 ? table.RowToRouteIndex(table.starFirstRow) : end;
    } else if (table.dpLastRow != -1) {
        end = table.RowToRouteIndex(table.dpLastRow) + 1;
    }
    // A row that is no waypoint row has index -1, which must not reach the casts to size_t.
    if (start >= 0 && end > start && static_cast<size_t>(end) <= plan.planRoute.size()) {
        for (int n = end - start; n > 0; --n) {
            // The same position each time, because the later entries move down into the gap.
            plan.RemoveRouteEntry(static_cast<size_t>(start));
            if (plan.flyTo.waypointIndex >= 1 && plan.flyTo.waypointIndex - 1 >= start)
                plan.StopFlyTo();
        }
    }

    const CDpStarAirport* airport = doc.procedureDb.FindAirport(icao);
    // "None", an unknown airport and an unknown name all end as nullptr, so the old procedure is
    // removed and nothing replaces it.
    const CDpStarProcedure* procedure = name == kNoProcedureName || airport == nullptr
                                            ? nullptr
                                            : FindExactly(ProceduresOf(*airport, isStar), name);
    if (procedure != nullptr && start >= 0) {
        size_t position = static_cast<size_t>(start);
        for (const CDpStarWaypoint& waypoint : procedure->waypoints.items) {
            // No fix is made for an entry that could not go in.
            if (plan.RouteFull() || position > plan.planRoute.size()) break;
            int record = doc.FindByIdentNear(waypoint.lat, waypoint.lon, waypoint.name,
                                             static_cast<int>(NavaidType::Vor));
            // With no navaid of that ident near the position, the waypoint's name serves as both
            // name and ident of a new fix.
            if (record == kNoRecord)
                record =
                    CreateGpsFix(doc, waypoint.lat, waypoint.lon, waypoint.name, waypoint.name);
            // Advancing the position keeps the waypoints in flying order; inserting them all at
            // `start` would reverse them.
            plan.InsertRouteEntry(position++, record);
        }
    }

    table.RefreshPlanList(doc, plan);
    // Set after the refresh, since RowCount must already count the new rows. The end airport
    // becomes the selected row, which is the one ChooseProcedureAction needs to offer the choice
    // again.
    table.selectedRow = isStar ? table.RowCount() - 1 : 0;
    plan.InvalidateMap(false);
}

const char* CreateProcedurePrompt(bool isStar) {
    return isStar ? kSaveStarPrompt : kSaveDpPrompt;
}

// The kind is read back from the prompt's wording, so the STAR prompt must contain "STAR" in
// capitals and the DP prompt must not.
const char* CreateProcedureTitle(std::string_view prompt) {
    return prompt.find("STAR") != std::string_view::npos ? kCreateStarTitle : kCreateDpTitle;
}

bool SavePlanAsProcedure(CKivDoc& doc, FlightPlan& plan, PlanTable& table, bool isStar,
                         std::string_view name) {
    if (name.empty()) return false;
    const std::optional<EndAirport> end = AirportAtEnd(doc, table, isStar);
    // A procedure is found again only through its airport's ICAO code.
    if (!end || end->icao.empty()) return false;

    CDpStarProcedure procedure;
    procedure.name = std::string(name);
    const int n = table.RowCount();
    // Leaves out the procedure's own airport but keeps the far end: of five rows a DP takes rows 1
    // to 4 and a STAR rows 0 to 3.
    const int firstRow = isStar ? 0 : 1;
    const int lastRow = isStar ? n - 2 : n - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const PlanLeg& leg = table.legs[static_cast<size_t>(row)];
        // A computed row's kind is negative and is no record index.
        if (IsPseudoRow(leg)) continue;
        const NavaidRecord& record = *doc.RecordAt(leg.kind);
        // Ident and position are kept, not the record index; SpliceProcedure finds or makes a
        // record from them.
        procedure.waypoints.items.push_back({record.ident, record.lat, record.lon});
    }

    // Holds just the new procedure, and the same entry goes to the store and to the user's file.
    CDpStarAirport entry;
    entry.icao = end->icao;
    if (isStar)
        entry.AddStar(procedure);
    else
        entry.AddDp(procedure);
    // Must come before the refresh, so the rebuilt table can recognise the plan as this procedure.
    doc.procedureDb.AddAirport(entry);
    AddToUserProcedureFile(doc.programDirectory(), entry, doc.notifier());
    table.RefreshPlanList(doc, plan);
    return true;
}

} // namespace kiv
