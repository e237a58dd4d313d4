#include "plan/PlanTable.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/FlightPlan.h"
#include "plan/LegMath.h"
#include "plan/PlanTexts.h"

#include <algorithm>

namespace kiv {

namespace {

// An ILS, airport or runway at an end of the route: the flight starts or
// ends on the ground there.
bool IsGroundEnd(const NavaidRecord* record) {
    return record != nullptr &&
           (record->type == NavaidType::Ils || record->type == NavaidType::Airport ||
            record->type == NavaidType::Runway);
}

// Feet at an end of the route: the elevation of an airport, or of an ILS or
// runway that has one; the cruise altitude otherwise.
double EndAltitude(const NavaidRecord* record, double cruiseAltitude) {
    if (record == nullptr) return cruiseAltitude;
    const bool elevated = (record->type == NavaidType::Ils || record->type == NavaidType::Runway) &&
                          record->altitude > 0;
    if (record->type == NavaidType::Airport || elevated) return record->altitude / kMetresPerFoot;
    return cruiseAltitude;
}

// The distance and magnetic course of the leg from `from` to `to`, stored in `to`.
void MeasureLeg(CKivDoc& doc, PlanLeg& to, const PlanLeg& from) {
    CourseKeeper& keeper = doc.courseKeeper();
    to.legDistance =
        keeper.GreatCircleDistance(from.latitude, from.longitude, to.latitude, to.longitude, 0) /
        kMetresPerNm;
    // The variation at the leg's end, not at its start.
    to.course = keeper.lastCourse + doc.MagneticVariation(to.latitude, to.longitude);
    if (to.course <= 0) to.course += 360;
}

// Where on a leg a climb or descent line crosses an altitude, as a fraction
// of the leg. It is held within the leg: an airport above the cruise
// altitude, a climb too weak to reach the destination's elevation, or a leg
// of no length (or a rate of 0) would otherwise put the row behind the leg's
// start, beyond its end, or nowhere.
double FractionWithinLeg(double numerator, double denominator) {
    if (!(denominator > 0)) return numerator > 0 ? 1.0 : 0.0;
    const double f = numerator / denominator;
    if (!(f > 0)) return 0.0;
    return std::min(f, 1.0);
}

struct PhaseFigures {
    double speed, fuel, rate;
};

PhaseFigures FiguresFor(const AircraftProfile& profile, LegPhase phase) {
    switch (phase) {
    case LegPhase::Climb:
        return {double(profile.climbSpeed), profile.climbFuel, double(profile.climbRate)};
    case LegPhase::Descent:
        return {double(profile.descentSpeed), profile.descentFuel, double(profile.descentRate)};
    case LegPhase::Cruise: break;
    }
    return {double(profile.cruiseSpeed), profile.cruiseFuel, 0.0};
}

// Whether topOfClimbRow or beginDescentRow holds a row, being neither
// kNotPlaced nor kMergePending.
bool HoldsRow(int marker) {
    return marker >= 0;
}

LegWind WindBetween(const PlanLeg& a, const PlanLeg& b, double f) {
    return InterpolateWind(a.windSpeed, a.windDirection, b.windSpeed, b.windDirection, f);
}

} // namespace

bool PlanTable::RefreshPlanList(CKivDoc& doc, const FlightPlan& plan) {
    if (refreshing_) {
        doc.notifier().Beep();
        return false;
    }
    refreshing_ = true;
    RecomputePlan(doc, plan);
    if (showRows) showRows();
    refreshing_ = false;
    return true;
}

int PlanTable::RowToRouteIndex(int row) const {
    if (row < 0 || row >= RowCount() || IsPseudoRow(legs[static_cast<size_t>(row)])) return -1;
    int pseudoBefore = 0;
    for (int r = 0; r < row; ++r)
        if (IsPseudoRow(legs[static_cast<size_t>(r)])) ++pseudoBefore;
    return row - pseudoBefore;
}

int PlanTable::RouteIndexToRow(int index) const {
    int pseudoMet = 0;
    for (int r = 0; r <= index + pseudoMet && r < RowCount(); ++r)
        if (IsPseudoRow(legs[static_cast<size_t>(r)])) ++pseudoMet;
    return index + pseudoMet;
}

int PlanTable::KindOfRow(const CKivDoc& doc, int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    const int32_t kind = legs[static_cast<size_t>(row)].kind;
    if (kind < 0) return kind;
    const NavaidRecord* record = doc.RecordAt(kind);
    return record != nullptr ? static_cast<int>(record->type) : 0;
}

void PlanTable::RecomputePlan(CKivDoc& doc, const FlightPlan& plan) {
    legs.clear();
    // The passes read these from the first cruise computation on, so they
    // describe this route before any leg is computed.
    topOfClimbRow = beginDescentRow = kNotPlaced;
    climbAtStart = descendAtEnd = false;
    const std::vector<int32_t>& route = plan.planRoute;
    if (route.empty()) {
        // An empty plan holds no procedure either.
        dpName.clear();
        starName.clear();
        dpLastRow = starFirstRow = -1;
        return;
    }
    AddRouteRows(doc, plan);
    climbAtStart = IsGroundEnd(doc.RecordAt(route.front()));
    descendAtEnd = IsGroundEnd(doc.RecordAt(route.back()));
    if (legs.size() >= 2) {
        ComputeAllLegs(doc);
        AddRunningTotals();
    }
    MarkProcedureLegs(doc);
}

// A row per route entry at its record's position, with the wind set at its
// navaid and the leg from the row before measured; the ends at their
// elevation, the rest at the cruise altitude.
void PlanTable::AddRouteRows(CKivDoc& doc, const FlightPlan& plan) {
    const std::vector<int32_t>& route = plan.planRoute;
    const double cruise = profile.cruiseAltitude;
    legs.reserve(route.size() + 2);
    for (size_t k = 0; k < route.size(); ++k) {
        const NavaidRecord* record = doc.RecordAt(route[k]);
        PlanLeg row;
        row.kind = route[k];
        if (record != nullptr) {
            row.latitude = record->lat;
            row.longitude = record->lon;
        }
        WindEntry wind;
        if (const auto found = plan.planWinds.find(route[k]); found != plan.planWinds.end())
            wind = found->second;
        row.windSpeed = wind.speed;
        // Kept as the direction the wind blows towards, magnetic, like the courses.
        row.windDirection =
            WindTowardsMagnetic(wind, doc.MagneticVariation(row.latitude, row.longitude));
        if (k > 0) MeasureLeg(doc, row, legs.back());
        row.airway = plan.LegAirway(k);
        const bool end = k == 0 || k + 1 == route.size();
        row.altitude = end ? EndAltitude(record, cruise) : cruise;
        legs.push_back(row);
    }
}

// Every leg as cruise; then the climb pass, when the route starts on the
// ground or does not end there, and the descent pass from the end back to
// the BOD, when it ends on the ground. They put in the TOC, BOD or TOC/BOD
// row as they meet it.
void PlanTable::ComputeAllLegs(CKivDoc& doc) {
    for (int row = 1; row < RowCount(); ++row) ComputeLeg(doc, row, LegPhase::Cruise);
    if (climbAtStart || !descendAtEnd) {
        const LegPhase phase = climbAtStart ? LegPhase::Climb : LegPhase::Cruise;
        // The leg after a TOC was computed when the TOC went in.
        for (int row = 1; row < RowCount(); ++row)
            if (!HoldsRow(topOfClimbRow) || row != topOfClimbRow + 1) ComputeLeg(doc, row, phase);
    }
    if (descendAtEnd)
        for (int row = RowCount() - 1; row >= 1 && row > beginDescentRow; --row)
            ComputeLeg(doc, row, LegPhase::Descent);
    // A merge that the wind stopped halfway leaves no TOC and no BOD.
    if (topOfClimbRow == kMergePending) topOfClimbRow = kNotPlaced;
    if (beginDescentRow == kMergePending) beginDescentRow = kNotPlaced;
}

void PlanTable::AddRunningTotals() {
    for (size_t row = 1; row < legs.size(); ++row) {
        legs[row].totalDistance = legs[row - 1].totalDistance + legs[row].legDistance;
        legs[row].totalTime = legs[row - 1].totalTime + legs[row].legTime;
        legs[row].totalFuel = legs[row - 1].totalFuel + legs[row].legFuel;
    }
}

void PlanTable::WindDefeatsAircraft(CKivDoc& doc) {
    if (!windWarningShown) {
        windWarningShown = true;
        doc.notifier().Message(kWindExceedsText);
    }
    for (size_t row = 1; row < legs.size(); ++row) {
        legs[row].legTime = legs[row].totalTime = 0;
        legs[row].legFuel = legs[row].totalFuel = 0;
    }
}

std::optional<WindSolution> PlanTable::SolveLeg(CKivDoc& doc, int i, double airspeed) {
    const size_t at = static_cast<size_t>(i);
    const LegWind wind = WindBetween(legs[at - 1], legs[at], 0.5);
    const std::optional<WindSolution> solved =
        SolveWindTriangle(airspeed, legs[at].course, wind.speed, wind.direction);
    if (solved)
        legs[at].heading = solved->heading;
    else
        WindDefeatsAircraft(doc);
    return solved;
}

bool PlanTable::ComputeLeg(CKivDoc& doc, int i, LegPhase phase) {
    if (i < 1 || i >= RowCount()) return false;
    phase = PhaseFlown(i, phase);
    const PhaseFigures figures = FiguresFor(profile, phase);
    const size_t at = static_cast<size_t>(i);

    const std::optional<WindSolution> solved = SolveLeg(doc, i, figures.speed);
    if (!solved) return false;
    legs[at].groundSpeed = solved->groundSpeed;

    const double cruise = profile.cruiseAltitude;
    const bool lastRow = i == RowCount() - 1;
    const double minutes = legs[at].legDistance / solved->groundSpeed * 60;
    // A TOC, BOD or TOC/BOD row that goes in computes the legs on both sides
    // of it, this one's time and fuel included.
    switch (phase) {
    case LegPhase::Cruise:
        if (!(lastRow && descendAtEnd)) legs[at].altitude = cruise;
        break;
    case LegPhase::Climb: {
        const double reached = legs[at - 1].altitude + figures.rate * minutes;
        if (reached > cruise && topOfClimbRow == kNotPlaced)
            return InsertTopOfClimb(doc, i, reached);
        SetClimbAltitude(i, reached);
        break;
    }
    case LegPhase::Descent: {
        // The altitude the previous row needs for this descent to end here.
        const double needed = legs[at].altitude + figures.rate * minutes;
        if (ClimbMeetsDescent(i, needed)) return MergeTopOfClimbAndDescent(doc, i);
        if (needed > cruise && beginDescentRow == kNotPlaced)
            return InsertBeginDescent(doc, i, needed);
        SetDescentAltitude(i, needed);
        break;
    }
    }
    legs[at].legTime = minutes;
    legs[at].legFuel = figures.fuel * minutes / 60;
    return true;
}

// The phase the leg ending at row i is flown in when `phase` is asked for: a
// climb after the TOC (or while a merge is pending) and a descent before the
// BOD are cruise.
LegPhase PlanTable::PhaseFlown(int i, LegPhase phase) const {
    if (phase == LegPhase::Climb && topOfClimbRow != kNotPlaced && topOfClimbRow < i)
        return LegPhase::Cruise;
    if (phase == LegPhase::Descent && beginDescentRow != kNotPlaced && beginDescentRow >= i)
        return LegPhase::Cruise;
    return phase;
}

// The altitude at the end of a climbing leg that puts in no TOC: the cruise
// altitude at the TOC, else what the climb reached, never above the cruise
// altitude. The destination keeps its elevation unless only the departure is
// on the ground.
void PlanTable::SetClimbAltitude(int i, double reached) {
    const size_t at = static_cast<size_t>(i);
    const double cruise = profile.cruiseAltitude;
    const bool lastRow = i == RowCount() - 1;
    if (i == topOfClimbRow && beginDescentRow != topOfClimbRow)
        legs[at].altitude = cruise;
    else if (!lastRow || (climbAtStart && !descendAtEnd))
        legs[at].altitude = std::min(reached, cruise);
}

// A climb from the departure and a descent to the destination that meet on
// the leg ending at row i, below the cruise altitude: they are to share one
// TOC/BOD row, unless they share one already (or a merge is pending).
bool PlanTable::ClimbMeetsDescent(int i, double needed) const {
    const double previous = legs[static_cast<size_t>(i) - 1].altitude;
    const double cruise = profile.cruiseAltitude;
    const bool merged = topOfClimbRow == beginDescentRow && topOfClimbRow != kNotPlaced;
    return climbAtStart && descendAtEnd && previous < needed && previous < 0.98 * cruise && !merged;
}

// The altitude at the start of a descending leg that puts in no BOD: the
// cruise altitude at the BOD, else what the descent needs there, never above
// the cruise altitude. Nothing changes while a merge is pending.
void PlanTable::SetDescentAltitude(int i, double needed) {
    if (topOfClimbRow == kMergePending && beginDescentRow == kMergePending) return;
    const size_t at = static_cast<size_t>(i);
    const double cruise = profile.cruiseAltitude;
    if (i - 1 == beginDescentRow && beginDescentRow != topOfClimbRow)
        legs[at - 1].altitude = cruise;
    else if (!(i - 1 == 0 && climbAtStart)) // the departure stays on the ground
        legs[at - 1].altitude = std::min(needed, cruise);
}

void PlanTable::InsertPseudoRow(CKivDoc& doc, int i, int32_t kind, double f, double altitude) {
    const size_t at = static_cast<size_t>(i);
    const PlanLeg& previous = legs[at - 1];
    const PlanLeg& self = legs[at];
    PlanLeg row;
    row.kind = kind;
    const LegPoint point =
        PointAlongLeg(previous.latitude, previous.longitude, self.latitude, self.longitude, f);
    row.latitude = point.lat;
    row.longitude = point.lon;
    row.altitude = altitude;
    const LegWind wind = WindBetween(previous, self, f);
    row.windSpeed = wind.speed;
    row.windDirection = wind.direction;
    row.airway = self.airway;
    MeasureLeg(doc, row, previous);
    MeasureLeg(doc, legs[at], row);
    legs.insert(legs.begin() + i, row);
}

bool PlanTable::InsertTopOfClimb(CKivDoc& doc, int i, double reached) {
    const size_t at = static_cast<size_t>(i);
    const double cruise = profile.cruiseAltitude;
    if (i != RowCount() - 1) legs[at].altitude = cruise;
    const double previous = legs[at - 1].altitude;
    const double f = FractionWithinLeg(cruise - previous, reached - previous);
    topOfClimbRow = i;
    if (beginDescentRow >= i) ++beginDescentRow;
    InsertPseudoRow(doc, i, kTopOfClimbRow, f, cruise);
    const bool climbed = ComputeLeg(doc, i, LegPhase::Climb);
    const bool cruised = ComputeLeg(doc, i + 1, LegPhase::Cruise);
    return climbed && cruised;
}

bool PlanTable::InsertBeginDescent(CKivDoc& doc, int i, double needed) {
    const double cruise = profile.cruiseAltitude;
    const double f =
        FractionWithinLeg(needed - cruise, needed - legs[static_cast<size_t>(i)].altitude);
    beginDescentRow = i;
    // Keeps the TOC marker on its row should the BOD go in before it.
    if (topOfClimbRow >= i) ++topOfClimbRow;
    InsertPseudoRow(doc, i, kBeginDescentRow, f, cruise);
    const bool cruised = ComputeLeg(doc, i, LegPhase::Cruise);
    const bool descended = ComputeLeg(doc, i + 1, LegPhase::Descent);
    return cruised && descended;
}

bool PlanTable::MergeTopOfClimbAndDescent(CKivDoc& doc, int i) {
    if (HoldsRow(topOfClimbRow)) {
        const int t = topOfClimbRow;
        legs.erase(legs.begin() + t);
        if (i > t) --i;
        topOfClimbRow = beginDescentRow = kMergePending;
        MeasureLeg(doc, legs[static_cast<size_t>(t)], legs[static_cast<size_t>(t) - 1]);
        if (!ComputeLeg(doc, t, LegPhase::Descent)) return false;
    }
    const size_t at = static_cast<size_t>(i);
    // The ground speeds of the whole leg (which may just have lost its TOC).
    const std::optional<WindSolution> climb = SolveLeg(doc, i, profile.climbSpeed);
    if (!climb) return false;
    const std::optional<WindSolution> descent = SolveLeg(doc, i, profile.descentSpeed);
    if (!descent) return false;
    // Where the climb from the previous row meets the descent to this one.
    const double d = legs[at].legDistance;
    const double climbRate = profile.climbRate, descentRate = profile.descentRate;
    const double f = FractionWithinLeg(
        (legs[at].altitude - legs[at - 1].altitude) + d * 60 * descentRate / descent->groundSpeed,
        d * 60 * (climbRate / climb->groundSpeed + descentRate / descent->groundSpeed));
    // The climb's altitude there, until the legs on both sides are computed.
    const double meeting =
        std::min(legs[at - 1].altitude + climbRate * f * d * 60 / climb->groundSpeed,
                 static_cast<double>(profile.cruiseAltitude));
    topOfClimbRow = beginDescentRow = i;
    InsertPseudoRow(doc, i, kTopOfClimbBeginDescentRow, f, meeting);
    const bool climbed = ComputeLeg(doc, i, LegPhase::Climb);
    const bool descended = ComputeLeg(doc, i + 1, LegPhase::Descent);
    return climbed && descended;
}

} // namespace kiv
