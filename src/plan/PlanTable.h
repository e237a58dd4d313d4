#pragma once
// The plan window's model: the leg table computed from the view's route and
// winds for one aircraft profile, with the top of climb and beginning of
// descent, and the DP and STAR recognised in it. It is rebuilt from scratch
// on every refresh. User-interface thread only.

#include "plan/AircraftProfile.h"
#include "plan/AlternateAirport.h"
#include "plan/LegMath.h"
#include "plan/PlanLeg.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv {

class CKivDoc;
class FlightPlan;

enum class LegPhase { Climb = 1, Cruise = 2, Descent = 3 };

class PlanTable {
public:
    explicit PlanTable(AircraftProfile aircraft = {}) : profile(std::move(aircraft)) {}

    // The one entry point that rebuilds the table and has the window show
    // it. A refresh asked for while one runs only beeps. False then.
    bool RefreshPlanList(CKivDoc& doc, const FlightPlan& plan);
    // Rebuilds the leg table from the route: a row per route entry, every
    // leg computed as cruise, then the climb and descent passes with their
    // TOC, BOD or TOC/BOD rows, the running totals, and the procedures.
    void RecomputePlan(CKivDoc& doc, const FlightPlan& plan);
    // The leg that ends at `row`, flown in `phase`; may insert a TOC, BOD or
    // TOC/BOD row and compute the legs around it. False when the wind
    // defeats the aircraft.
    bool ComputeLeg(CKivDoc& doc, int row, LegPhase phase);
    // Finds the DP and STAR the plan holds and marks their rows.
    void MarkProcedureLegs(CKivDoc& doc);

    // -1 for a TOC or BOD row (and a row outside the table), else the row's
    // position in the route.
    int RowToRouteIndex(int row) const;
    // The row of route entry `index`.
    int RouteIndexToRow(int index) const;
    int RowCount() const { return static_cast<int>(legs.size()); }
    // The row's kind when it is a TOC or BOD row, else its record's type code.
    int KindOfRow(const CKivDoc& doc, int row) const;

    std::vector<PlanLeg> legs; // the leg table
    AircraftProfile profile;
    // topOfClimbRow and beginDescentRow hold a row of the table, or one of these.
    static constexpr int kNotPlaced = -1; // no such row
    // Both while a TOC/BOD merge has taken the TOC row out and not yet put
    // the merged row in: no TOC, BOD or merge goes in meanwhile. A pass that
    // ends so leaves both kNotPlaced.
    static constexpr int kMergePending = -2;
    int topOfClimbRow = kNotPlaced;   // the TOC or TOC/BOD row
    int beginDescentRow = kNotPlaced; // the BOD or TOC/BOD row
    bool climbAtStart = false;        // the route starts on the ground (ILS, airport, runway)
    bool descendAtEnd = false;        // and ends there
    // "Wind exceeds airplane's capabilities" was shown since the window
    // opened or the winds were last set.
    bool windWarningShown = false;
    std::string dpName, starName;
    int dpLastRow = -1, starFirstRow = -1;
    int selectedRow = -1; // the row the user last selected, -1 none
    // The plan file last opened (empty for a new plan), and the alternate
    // airport that FS200x plans carry; opening or importing a plan resets them.
    std::string planFileName;
    AlternateAirport alternate;

    // The window shows the rows anew; called at the end of every refresh.
    std::function<void()> showRows;

private:
    // The steps of RecomputePlan.
    void AddRouteRows(CKivDoc& doc, const FlightPlan& plan);
    void ComputeAllLegs(CKivDoc& doc);
    void AddRunningTotals();

    // The steps of ComputeLeg.
    LegPhase PhaseFlown(int row, LegPhase phase) const;
    void SetClimbAltitude(int row, double reached);
    bool ClimbMeetsDescent(int row, double needed) const;
    void SetDescentAltitude(int row, double needed);

    bool InsertTopOfClimb(CKivDoc& doc, int row, double reached);
    bool InsertBeginDescent(CKivDoc& doc, int row, double needed);
    bool MergeTopOfClimbAndDescent(CKivDoc& doc, int row);
    // A TOC/BOD/TOC-BOD row at fraction f of the leg ending at `row`, put in
    // front of it; the legs on both sides measured.
    void InsertPseudoRow(CKivDoc& doc, int row, int32_t kind, double f, double altitude);
    // The wind triangle of the leg ending at `row` in the wind halfway along
    // it; sets the row's heading, or reports the failure.
    std::optional<WindSolution> SolveLeg(CKivDoc& doc, int row, double airspeed);
    void WindDefeatsAircraft(CKivDoc& doc);

    bool refreshing_ = false;
};

} // namespace kiv
