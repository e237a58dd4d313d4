#pragma once
// FlightSim > Send Plan to FlightGear: the plan on the map, computed as the
// plan window computes it, loaded into the running FlightGear's route
// manager at the simulator's address of kiv.ini (FlightGear's own port on
// the same host when kiv.ini names another simulator). Enabled while the
// plan has waypoints; what goes wrong is told in a message box.

#include <QObject>

namespace kiv {

class CKivDoc;
class CMainFrame;
struct MapState;

class FlightGearPlanCommand : public QObject {
    Q_OBJECT
public:
    FlightGearPlanCommand(CKivDoc& doc, CMainFrame& frame, MapState& mapState);

    void SendPlan();

private:
    CKivDoc& doc_;
    CMainFrame& frame_;
    MapState& mapState_;
};

} // namespace kiv
