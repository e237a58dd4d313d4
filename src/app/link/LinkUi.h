#pragma once
// The map window's simulator link: owns the link (LinkController) and Fly-To
// (FlyToPilot) for as long as the map window lives and stops them in order
// when it goes; gives the "F&lightSim" menu its commands (Link, the link
// options, Move To, Fly To Map Center, the Fly To Plan Waypoint and Map
// Follows Aircraft popups with their items) and the map window its aircraft
// overlay. User-interface thread only; the link's workers reach it through
// posted commands.

#include "app/overlay/AircraftOverlay.h"
#include "link/AircraftEntry.h"
#include "link/FlyToPilot.h"
#include "link/LinkController.h"
#include "link/SimEndpoint.h"
#include "platform/Guarded.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace kiv {

class CKivDoc;
class CKivView;
class CMainFrame;
class Notifier;
class ViewOptionCommands;
struct MapState;

// Plan lines 1..99 are commands 2525..2623; longer plans go on at 34100
// (line 100) so that they never reach the aircraft's commands from 2624.
inline constexpr int kFlyToLineCommand = 2524;      // + line, lines 1..99
inline constexpr int kFlyToLongPlanCommand = 34000; // + line, lines 100..
inline constexpr int kFlyToLongPlanLines = 600;
inline constexpr int kFollowAircraftCommand = 2624; // + position
inline constexpr int kFollowAircraftCount = 1024;
int FlyToLineCommandId(int line);
// The plan line of a command id, 0 when it is none.
int FlyToLineOfCommand(int id);

class LinkUi : public QObject {
    Q_OBJECT
public:
    LinkUi(CKivDoc& doc, MapState& state, CMainFrame& frame, CKivView& view,
           ViewOptionCommands& options, Notifier& notifier);
    ~LinkUi() override; // Shutdown
    // The map window is going: every worker stops, in the link's order.
    void Shutdown();

    // For the flight plan window: fly to plan line k (0 stops flying to
    // plan lines), stop Fly-To, and whether the link reaches the simulator.
    void flyToLine(int k);
    void stopFlyTo();
    bool simConnected() const;

    // Command 32864: moves the incoming aircraft onto the map, takes off
    // those not heard of for 30 s, and the simulator's while the link is off.
    void AircraftUpdate();

    LinkController& controller() { return *controller_; }
    FlyToPilot& pilot() { return *pilot_; }
    const AircraftOverlay& overlay() const { return overlay_; }
    // All zero: the own aircraft.
    const std::optional<SourceAddress>& followTarget() const { return follow_; }
    // The clock of the aircraft's ageing, in whole seconds; time() unless set.
    std::function<int64_t()> wallSeconds;

private:
    class PostingView;

    void Bind();
    void ToggleLink();
    void LinkOptions();
    void MoveTo();
    void FlyToMapCenter();
    void NextFlyToLine(int line);
    void RebuildFlyToPopup(QMenu* popup);
    void RebuildFollowPopup(QMenu* popup);
    void DrawingEnded(bool completed);
    // While no display tick comes (no simulator, no network), the aircraft
    // still on the map age out all the same.
    void AgeWithoutTicks();
    void Repaint();
    // Tells the link thread and the plan where Fly-To is heading now.
    void PublishFlyTo();
    std::pair<double, double> MapCenter() const;
    std::string IniPath() const;
    int64_t Now() const;

    CKivDoc& doc_;
    MapState& state_;
    CMainFrame& frame_;
    CKivView& view_;
    Notifier& notifier_;
    std::shared_ptr<Guarded<SimEndpoint>> endpoint_;
    std::unique_ptr<PostingView> posting_;
    std::unique_ptr<FlyToPilot> pilot_;
    std::unique_ptr<LinkController> controller_;
    AircraftOverlay overlay_;
    std::optional<SourceAddress> follow_;
    std::vector<AircraftEntry> known_; // behind the follow popup's items
    QTimer ageing_;
    bool linkStarted_ = false; // the first completed drawing has started the link
    bool shutDown_ = false;
};

} // namespace kiv
