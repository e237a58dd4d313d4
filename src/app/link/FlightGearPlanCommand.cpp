/*
 * Binds one menu command that turns the current plan into a route and sends it to FlightGear. Each
 * run reads the settings file afresh, settles the endpoint, picks a plan table, collects the route
 * from it and sends that. Nothing is kept between runs.
 */
#include "app/link/FlightGearPlanCommand.h"

#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "database/KivDoc.h"
#include "link/SimEndpoint.h"
#include "link/flightgear/SendPlanToFlightGear.h"
#include "plan/AircraftSettings.h"
#include "plan/PlanTable.h"
#include "plan/formats/FlightGearRoute.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"

namespace kiv {

FlightGearPlanCommand::FlightGearPlanCommand(CKivDoc& doc, CMainFrame& frame, MapState& mapState)
    : QObject(&frame), doc_(doc), frame_(frame), mapState_(mapState) {
    frame_.commands().Bind(
        cmd::kSendPlanToFlightGear, [this] { SendPlan(); },
        [this](CommandUi& ui) { ui.enabled = !mapState_.plan.planRoute.empty(); });
}

void FlightGearPlanCommand::SendPlan() {
    const ProfileFile settings(JoinPath(doc_.programDirectory(), kSettingsFileName));
    SimEndpoint endpoint = ReadSimEndpoint(settings);
    if (endpoint.kind != SimulatorKind::FlightGear) {
        endpoint.kind = SimulatorKind::FlightGear;
        endpoint.port = DefaultPort(SimulatorKind::FlightGear);
    }
    // The open plan window's table has the aircraft the user chose there.
    PlanTable own(LoadProfileFromSettings(settings));
    // Points at the window's table or at own, which lives until the send is over.
    PlanTable* table = mapState_.plan.planWindow;
    if (table == nullptr) {
        own.RecomputePlan(doc_, mapState_.plan);
        table = &own;
    }
    // With no route the run ends here, before LongWork starts and before anything is sent.
    const auto route = CollectFlightGearRoute(doc_, *table, doc_.notifier());
    if (!route) return;
    CMainFrame::LongWork work(frame_);
    SendPlanToFlightGear(*route, endpoint, doc_.notifier());
}

} // namespace kiv
