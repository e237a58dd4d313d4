/*
 * Turns one computed row of the leg table into display text and a picture number, formatting on
 * each call and keeping no state of its own. PlanCellText picks the row and hands each column to a
 * helper or a number format; GetCellText then cuts and trims that result. A waypoint row's kind
 * field is the index of its record, while a TOC or BOD row carries a special constant there, so
 * the helpers either test for these constants or look the record up. Type names and images work
 * instead from the kind that KindOfRow returns.
 */
#include "plan/PlanCellText.h"

#include "database/KivDoc.h"
#include "database/RecordTexts.h"
#include "geo/Truncate.h"
#include "plan/AircraftProfile.h"
#include "plan/PlanLeg.h"
#include "plan/PlanTable.h"
#include "platform/CLocaleText.h"

#include <array>

namespace kiv {

namespace {

// The list keeps at most this many characters of a cell.
constexpr size_t kMaxCellText = 100;

std::string IdentOf(const NavaidRecord& record) {
    return std::string(RecordIdent(record));
}
std::string NameOf(const NavaidRecord& record) {
    return std::string(RecordName(record));
}

// Adding 0.5 and truncating, as the list rounds.
int Rounded(double value) {
    // 8999.6 becomes 9000.1 and shows as 9000; 8999.4 becomes 8999.9 and shows as 8999.
    return TruncateToInt(value + 0.5);
}

std::string Decimal(double value) {
    return FormatCLocale("%.1f", value);
}

// The early return covers empty and all-blank text: without it, substr would get npos as its start
// and throw.
std::string Trimmed(std::string text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

const char* PlanColumnHeader(PlanColumn column) {
    // Indexed by the enumerator's value, so the order must be that of PlanColumn. The three
    // "Total" entries stand at 6, 8 and 10, for distance, time and fuel.
    static constexpr std::array<const char*, kPlanColumnCount> kHeaders = {
        "Location", "ID",    "Type", "Freq",  "Head", "Dist",     "Total",
        "ETE",      "Total", "Fuel", "Total", "Alt",  "Wind Vel", "Wind Dir"};
    return kHeaders[static_cast<size_t>(column)];
}

std::string PlanColumnToolTip(PlanColumn column, const AircraftProfile& profile) {
    const std::string fuelUnit =
        ", in the unit of the fuel consumption in Aircraft Data (" + profile.name + ")";
    // Without a default case, a compiler that warns about unhandled enumerators points here when a
    // column is added. The return at the end serves values outside the enumeration.
    switch (column) {
    case PlanColumn::Location: return "The waypoint, or the top of climb or beginning of descent";
    case PlanColumn::Id:
        return "Identifier (an airport's ICAO code); for the top of climb and beginning of "
               "descent, their altitude in feet";
    case PlanColumn::Type: return "Kind of waypoint";
    case PlanColumn::Freq: return "Radio frequency: MHz for VOR, ILS and ATIS, kHz for NDB";
    case PlanColumn::Head:
        return "Heading to fly on the leg to this waypoint, corrected for the wind, in degrees "
               "magnetic";
    case PlanColumn::Dist: return "Length of the leg to this waypoint, in nautical miles (nm)";
    case PlanColumn::TotalDist: return "Distance from the first waypoint, in nautical miles (nm)";
    case PlanColumn::Ete: return "Time en route on the leg to this waypoint, in minutes";
    case PlanColumn::TotalTime: return "Time from the first waypoint, in minutes";
    case PlanColumn::Fuel: return "Fuel burnt on the leg to this waypoint" + fuelUnit;
    case PlanColumn::TotalFuel: return "Fuel burnt from the first waypoint" + fuelUnit;
    case PlanColumn::Alt: return "Altitude at this waypoint, in feet";
    case PlanColumn::WindVel: return "Wind speed at this waypoint, in knots";
    case PlanColumn::WindDir:
        return "Direction the wind blows from at this waypoint, in degrees true, as entered "
               "with Wind";
    }
    return {};
}

std::string LocationText(const CKivDoc& doc, const PlanLeg& row) {
    // The pseudo rows are settled first because their kind is no record index; anything else is
    // looked up, and an index without a record gives an empty cell.
    switch (row.kind) {
    case kTopOfClimbRow: return "top of climb";
    case kBeginDescentRow: return "beginning of descent";
    case kTopOfClimbBeginDescentRow: return "top climb/begin descent";
    default: break;
    }
    const NavaidRecord* record = doc.RecordAt(row.kind);
    if (record == nullptr) return {};
    switch (record->type) {
    case NavaidType::InnerMarker: return "Inner marker";
    case NavaidType::MiddleMarker: return "Middle marker";
    case NavaidType::OuterMarker: return "Outer marker";
    case NavaidType::Runway: return "Runway " + IdentOf(*record);
    case NavaidType::Ils: return "ILS - " + NameOf(*record);
    default: return NameOf(*record);
    }
}

std::string IdentText(CKivDoc& doc, const PlanLeg& row) {
    if (IsPseudoRow(row)) return FormatCLocale("%dft", Rounded(row.altitude));
    const NavaidRecord* record = doc.RecordAt(row.kind);
    if (record == nullptr) return {};
    switch (record->type) {
    case NavaidType::Airport: {
        std::string icao;
        // The code is looked up by the airport's position rather than taken from the record's
        // ident; when the lookup fails the cell stays blank.
        if (!doc.FindAirportIcao(icao, record->lat, record->lon, kPositionOnly)) return {};
        return icao;
    }
    case NavaidType::Atis: return "ATIS";
    // The trailing blank here and in the next case reaches callers of PlanCellText; GetCellText
    // trims it off.
    case NavaidType::DynamicObject: return "Dynamic Object ";
    case NavaidType::DynamicScenery: return "Dynamic Scenery ";
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: return {};
    default: return IdentOf(*record);
    }
}

// Takes a type number from KindOfRow, not PlanLeg::kind: a waypoint whose record index is 3 would
// otherwise read "VOR" whatever its record is.
const char* TypeText(int kind) {
    switch (kind) {
    case 1: return "NDB";
    case 2: return "ILS";
    case 3: return "VOR";
    case 4: return "Airport";
    case 5:
    case 6:
    case 7: return "Marker";
    case 8: return "Airport";
    case 9: return "GPS fix";
    case 10: return "ATIS";
    case 11: return "DYNOBJ";
    case 12: return "DYNSCN";
    case 13: return "Waypoint";
    case 14: return "Route";
    case kTopOfClimbRow: return "TOC";
    case kBeginDescentRow: return "BOD";
    case kTopOfClimbBeginDescentRow: return "TOC/BOD";
    default: return "";
    }
}

std::string FrequencyText(const CKivDoc& doc, const PlanLeg& row) {
    // There is no test for TOC and BOD rows here: their cell is blank only as long as RecordAt
    // finds no record for their kind.
    const NavaidRecord* record = doc.RecordAt(row.kind);
    if (record == nullptr) return {};
    switch (record->type) {
    case NavaidType::Ndb:
    case NavaidType::Ils:
    case NavaidType::Vor:
    // Two decimals in at least six places: 113.9 gives "113.90", and 75 gives " 75.00" with a
    // leading blank.
    case NavaidType::Atis: return FormatCLocale("%6.2f", record->frequency);
    case NavaidType::DynamicObject:
    case NavaidType::DynamicScenery: return NameOf(*record);
    default: return {};
    }
}

std::string PlanCellText(CKivDoc& doc, const PlanTable& table, int row, PlanColumn column) {
    if (row < 0 || row >= table.RowCount()) return {};
    const PlanLeg& leg = table.legs[static_cast<size_t>(row)];
    switch (column) {
    case PlanColumn::Location: return LocationText(doc, leg);
    case PlanColumn::Id: return IdentText(doc, leg);
    case PlanColumn::Type: return TypeText(table.KindOfRow(doc, row));
    case PlanColumn::Freq: return FrequencyText(doc, leg);
    case PlanColumn::Head: return FormatCLocale("%3.0f", leg.heading);
    case PlanColumn::Dist: return Decimal(leg.legDistance);
    case PlanColumn::TotalDist: return Decimal(leg.totalDistance);
    case PlanColumn::Ete: return Decimal(leg.legTime);
    case PlanColumn::TotalTime: return Decimal(leg.totalTime);
    case PlanColumn::Fuel: return Decimal(leg.legFuel);
    case PlanColumn::TotalFuel: return Decimal(leg.totalFuel);
    case PlanColumn::Alt: return FormatCLocale("%d", Rounded(leg.altitude));
    case PlanColumn::WindVel: return FormatCLocale("%d", Rounded(leg.windSpeed));
    case PlanColumn::WindDir: {
        // Back to the true direction the wind blows from, as it was typed.
        const double variation = doc.MagneticVariation(leg.latitude, leg.longitude);
        // Adding 180 turns "towards" into "from", subtracting the variation turns magnetic into
        // true, and 0.49 rounds, with an exact half going down. A stored 285 with variation 15
        // gives 450.49, then 450, then 90. The remainder keeps the sign of a negative sum, hence
        // the 360 added below; the result lies in 0..359, so a wind typed as 360 shows as 0.
        const int typed = TruncateToInt(leg.windDirection + 180.49 - variation) % 360;
        return FormatCLocale("%d", typed < 0 ? typed + 360 : typed);
    }
    }
    return {};
}

std::string GetCellText(CKivDoc& doc, const PlanTable& table, int row, PlanColumn column) {
    std::string text = PlanCellText(doc, table, row, column);
    // The cut comes before the trim, so leading blanks count towards the limit and a blank left at
    // the cut is still removed.
    if (text.size() > kMaxCellText) text.resize(kMaxCellText);
    return Trimmed(std::move(text));
}

namespace {

// The image of a row kind outside any procedure; 0 for kinds without one.
int KindImage(int kind) {
    // Pseudo rows need a switch of their own, as their constants are handled apart from the
    // NavaidType values that the second switch casts to.
    switch (kind) {
    case kTopOfClimbRow: return 10;
    case kBeginDescentRow: return 11;
    case kTopOfClimbBeginDescentRow: return 12;
    default: break;
    }
    switch (static_cast<NavaidType>(kind)) {
    case NavaidType::Vor: return 2;
    case NavaidType::Ndb: return 3;
    case NavaidType::Airport:
    case NavaidType::Runway: return 4;
    case NavaidType::Waypoint: return 5;
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: return 6;
    case NavaidType::Ils: return 7;
    case NavaidType::RouteSegment: return 8;
    case NavaidType::GpsFix: return 9;
    default: return 0;
    }
}

// Images 13..23 repeat 2..12 for the rows of a DP or STAR.
constexpr int kProcedureImageOffset = 11;

} // namespace

int PlanRowImage(const CKivDoc& doc, const PlanTable& table, int row, int flyToRow) {
    if (row < 0 || row >= table.RowCount()) return 0;
    // Fly-To wins over kind and procedure. A flyToRow of -1 matches nothing, since negative rows
    // have already returned.
    if (row == flyToRow) return 1;
    const int image = KindImage(table.KindOfRow(doc, row));
    // Must come before the offset is added: 0 + 11 would show the image of a BOD row.
    if (image == 0) return 0;
    // MarkProcedureLegs also marks an end airport that merely has procedures to choose from, so
    // its row can show 4 + 11 = 15 with no DP or STAR recognised. TOC and BOD rows lying between a
    // procedure's waypoints are marked too, which is why the offset covers 10 to 12.
    const bool inProcedure =
        table.legs[static_cast<size_t>(row)].procedureAirport != kNoProcedureAirport;
    return inProcedure ? image + kProcedureImageOffset : image;
}

} // namespace kiv
