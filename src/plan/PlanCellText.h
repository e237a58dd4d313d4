#pragma once
// The texts of the plan list's cells, as the plan window shows them. The text,
// SquawkBox and ACS-GPS writers and printing take their values from here, so
// they put down exactly what the user sees.

#include <string>

namespace kiv {

class CKivDoc;
class PlanTable;
struct AircraftProfile;
struct PlanLeg;

enum class PlanColumn {
    Location,
    Id,
    Type,
    Freq,
    Head,
    Dist,
    TotalDist,
    Ete,
    TotalTime,
    Fuel,
    TotalFuel,
    Alt,
    WindVel,
    WindDir,
};
inline constexpr int kPlanColumnCount = 14;

// The header of a column ("Location", "ID", ..., "Wind Dir").
const char* PlanColumnHeader(PlanColumn column);
// What a column holds and in which unit, for the header's tool tip. The fuel
// columns are in whatever unit the profile's fuel consumption was entered in,
// and name the profile.
std::string PlanColumnToolTip(PlanColumn column, const AircraftProfile& profile);

// "top of climb", "Runway 16L", "ILS - SEATTLE ILS", or the record's name.
std::string LocationText(const CKivDoc& doc, const PlanLeg& row);
// The ident, an airport's ICAO code, "ATIS", or a TOC/BOD row's altitude ("9000ft").
std::string IdentText(CKivDoc& doc, const PlanLeg& row);
// "NDB", "Airport", "GPS fix", "TOC", ... of a row's kind (PlanTable::KindOfRow).
const char* TypeText(int kind);
// "%6.2f" of a radio's frequency; a dynamic object's or scenery's name.
std::string FrequencyText(const CKivDoc& doc, const PlanLeg& row);

// A cell as the list shows it, untrimmed ("%3.0f" of the heading keeps its blanks).
std::string PlanCellText(CKivDoc& doc, const PlanTable& table, int row, PlanColumn column);
// The cell with blanks trimmed at both ends, at most 100 characters: what
// the writers take.
std::string GetCellText(CKivDoc& doc, const PlanTable& table, int row, PlanColumn column);

// The images of the plan list: 0 none (ATIS, dynamic objects and scenery),
// 1 the row Fly-To steers to, 2..12 by kind, and 13..23 the same kinds in a
// recognised DP or STAR.
inline constexpr int kPlanRowImageCount = 24;

// The image of the row; `flyToRow` is the row Fly-To steers to, -1 none.
int PlanRowImage(const CKivDoc& doc, const PlanTable& table, int row, int flyToRow);

} // namespace kiv
