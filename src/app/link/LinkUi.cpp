/*
 * Joins the map window to the simulator link: menu commands and popups drive a LinkController and
 * a FlyToPilot, whose workers answer with calls queued on the window's thread. AircraftUpdate is
 * the hub that posts, completed drawings, the ageing timer and switching the link off lead to; it
 * brings the process-wide aircraft lists up to date and shows them as an overlay on the drawn map.
 * A change of Fly-To is followed by PublishFlyTo, so that the link and the plan see the same
 * state. Shutdown ends the work in a fixed order and leaves pilot_ null.
 */
#include "app/link/LinkUi.h"

#include "app/link/LinkOptionsDialog.h"
#include "app/mapview/KivView.h"
#include "app/mapview/MapState.h"
#include "app/mapview/ViewOptionCommands.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/widgets/CoreText.h"
#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "link/AircraftLists.h"
#include "link/FlightSimLink.h"
#include "link/LinkFlags.h"
#include "link/LinkTexts.h"
#include "link/LinkView.h"
#include "link/MoveTo.h"
#include "link/flightgear/EndpointTransport.h"
#include "plan/PlanCellText.h"
#include "plan/PlanTable.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "platform/ProfileFile.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QSemaphore>
#include <QTimer>
#include <atomic>
#include <ctime>

namespace kiv {

namespace {

// After the options' OK the link's threads take up the new settings first.
constexpr int kOptionsRepaintMs = 500;
// How often the aircraft age without display ticks: a second, as the ageing
// counts whole seconds.
constexpr int kAgeingMs = 1000;

// The sign of the height is dropped: -12 and 12 both give 12 pixels. A height of 0 becomes 1, as
// Qt takes no pixel size below that.
QFont OverlayFont(const MapFont& font) {
    QFont made(QString::fromLatin1(font.family.c_str()));
    made.setStyleHint(QFont::SansSerif);
    if (font.height < 0)
        made.setPixelSize(std::max(1, -font.height));
    else
        made.setPixelSize(std::max(1, font.height));
    made.setItalic(font.italic);
    return made;
}

// The own aircraft and the simulator's AI traffic (every aircraft but other
// copies'): with the link off nothing tells where they are.
void DropSimulatorAircraft(AircraftList& list) {
    // Goes from the end to the front, so that a removal does not shift entries still to be looked
    // at.
    for (size_t i = list.size(); i-- > 0;)
        if (!IsNetworkSource(list[i].source)) list.RemoveAt(i);
}

// Everything after the popup's first `keep` items goes.
void TrimPopup(QMenu* popup, qsizetype keep) {
    // A copy of the action list, so removing actions from the popup does not disturb the loop.
    const QList<QAction*> items = popup->actions();
    for (qsizetype i = keep; i < items.size(); ++i) {
        popup->removeAction(items[i]);
        // removeAction only detaches. Actions the popup owns are deleted here, or each rebuild
        // would leave its old items behind; those owned elsewhere are left to their owner.
        if (items[i]->parent() == popup) delete items[i];
    }
}

} // namespace

int FlyToLineCommandId(int line) {
    if (line < 100) return kFlyToLineCommand + line;
    return kFlyToLongPlanCommand + line;
}

int FlyToLineOfCommand(int id) {
    if (id > kFlyToLineCommand && id < kFollowAircraftCommand) return id - kFlyToLineCommand;
    if (id >= kFlyToLongPlanCommand + 100 && id < kFlyToLongPlanCommand + kFlyToLongPlanLines)
        return id - kFlyToLongPlanCommand;
    return 0;
}

// The link's workers post to the window's thread; a post that comes after
// the window has gone finds no receiver and is dropped.
class LinkUi::PostingView final : public LinkView {
public:
    explicit PostingView(LinkUi& owner) : owner_(&owner) {}

    // The queued call carries a copy of the owner pointer and does not refer to this view.
    void PostAircraftUpdate() override {
        QMetaObject::invokeMethod(
            owner_, [owner = owner_] { owner->AircraftUpdate(); }, Qt::QueuedConnection);
    }
    void PostNextFlyToLine(int line) override {
        QMetaObject::invokeMethod(
            owner_, [owner = owner_, line] { owner->NextFlyToLine(line); }, Qt::QueuedConnection);
    }
    // Idle once a call posted now has run; at once while the window closes.
    void WaitUntilIdle(std::chrono::milliseconds limit) override {
        // Shared with the posted call, which may still run after the wait has reached its limit
        // and returned.
        auto reached = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(
            owner_, [reached] { reached->release(); }, Qt::QueuedConnection);
        const auto end = std::chrono::steady_clock::now() + limit;
        // Waits in slices of 20 ms, so that Close is noticed soon. While the window's thread is
        // busy in Shutdown it runs no posted call, and a single long wait would hold up the worker
        // being stopped.
        while (!closing_ && std::chrono::steady_clock::now() < end)
            if (reached->tryAcquire(1, kIdlePollMs)) return;
    }
    // Called on the window's thread while workers may be waiting, hence the atomic flag.
    void Close() { closing_ = true; }

private:
    static constexpr int kIdlePollMs = 20;
    LinkUi* owner_;
    std::atomic<bool> closing_{false};
};

LinkUi::LinkUi(CKivDoc& doc, MapState& state, CMainFrame& frame, CKivView& view,
               ViewOptionCommands& options, Notifier& notifier)
    : doc_(doc), state_(state), frame_(frame), view_(view), notifier_(notifier) {
    {
        // The block closes the settings file again as soon as the endpoint has been read.
        const ProfileFile ini(IniPath());
        endpoint_ = std::make_shared<Guarded<SimEndpoint>>(ReadSimEndpoint(ini));
    }
    // Each transport gets the same guarded endpoint, not a copy of its value; LinkOptions writes
    // new addresses into it.
    TransportFactory transports = [endpoint = endpoint_] {
        return std::make_unique<EndpointTransport>(endpoint);
    };
    posting_ = std::make_unique<PostingView>(*this);
    FlyToPilot::Hooks hooks;
    // The pilot drops its hooks before this object goes (Shutdown).
    hooks.cantFindSimulator = [this] {
        // Queued to the window's thread, because the message box, the plan's state and the repaint
        // belong there.
        QMetaObject::invokeMethod(
            this,
            [this] {
                notifier_.Message(kCantFindFlightSim);
                PublishFlyTo();
                Repaint();
            },
            Qt::QueuedConnection);
    };
    hooks.waitUntilIdle = [this](std::chrono::milliseconds limit) {
        posting_->WaitUntilIdle(limit);
    };
    pilot_ = std::make_unique<FlyToPilot>(transports, std::move(hooks));
    controller_ = std::make_unique<LinkController>(*posting_, transports);
    // The controller gets a plain pointer to the pilot, so the pilot has to be there until the
    // controller has stopped. Shutdown keeps that order.
    controller_->SetFlyToControl(pilot_.get());

    options.startupHooks.startLink = [this](const LinkSettings& settings) {
        controller_->StartUp(settings);
        pilot_->SetSettings(settings);
    };
    options.currentLinkSettings = [this] { return controller_->settings(); };
    // The plan's StopFlyTo has cleared its flag; the pilot follows.
    state_.plan.views.flyToStopped = [this] {
        pilot_->StopFlyTo();
        PublishFlyTo();
        Repaint();
    };
    connect(&view_, &CKivView::drawingEnded, this, &LinkUi::DrawingEnded);
    connect(&ageing_, &QTimer::timeout, this, &LinkUi::AgeWithoutTicks);
    ageing_.start(kAgeingMs);
    // Both popups are filled just before they show, so they list the current plan and aircraft. A
    // popup is recognised by the fixed command it contains.
    connect(&frame_, &CMainFrame::popupAboutToShow, this, [this](QMenu* popup) {
        if (popup == frame_.FindPopup(cmd::kFlyToNone)) RebuildFlyToPopup(popup);
        if (popup == frame_.FindPopup(cmd::kFollowNone)) RebuildFollowPopup(popup);
    });
    Bind();
}

LinkUi::~LinkUi() {
    Shutdown();
}

// Runs once: the destructor calls it again, and the flag makes that call return. Close must come
// before the controller's shutdown, so that a worker in WaitUntilIdle lets go instead of waiting
// for this thread.
void LinkUi::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ageing_.stop();
    posting_->Close();
    // The view was given a pointer to the overlay's image; it is taken back while both still
    // exist.
    if (!overlay_.pictures().empty() || overlay_.flyToLabel())
        view_.ShowOverlaid(nullptr, view_.rect());
    // The callback captures this object, and the plan's state is not owned by it.
    state_.plan.views.flyToStopped = nullptr;
    // The link's order: tick, link thread, network, lists, then Fly-To.
    controller_->Shutdown();
    // The command updates can still be asked after this, which is why they test pilot_ or
    // shutDown_ first.
    pilot_.reset();
}

std::string LinkUi::IniPath() const {
    return JoinPath(doc_.programDirectory(), kSettingsFileName);
}

int64_t LinkUi::Now() const {
    return wallSeconds ? wallSeconds() : static_cast<int64_t>(std::time(nullptr));
}

bool LinkUi::simConnected() const {
    return g_simConnected.load();
}

void LinkUi::Repaint() {
    state_.Redraw();
}

// A flat map takes the middle of its edges: north 50 and south 40 give latitude 45. Otherwise the
// viewport's own centre is used.
std::pair<double, double> LinkUi::MapCenter() const {
    const Viewport& v = state_.viewport;
    if (!v.flatWorld) return {v.centerLat, v.centerLon};
    return {(v.viewNorth + v.viewSouth) / 2, (v.viewEast + v.viewWest) / 2};
}

void LinkUi::Bind() {
    CommandTable& commands = frame_.commands();
    commands.Bind(
        cmd::kLink, [this] { ToggleLink(); },
        [this](CommandUi& ui) { ui.checked = !shutDown_ && controller_->LinkEnabled(); });
    commands.Bind(cmd::kLinkOptions, [this] { LinkOptions(); });
    commands.Bind(cmd::kMoveTo, [this] { MoveTo(); });
    commands.Bind(
        cmd::kFlyToMapCenter, [this] { FlyToMapCenter(); },
        [this](CommandUi& ui) { ui.checked = pilot_ && pilot_->towardMapCenter(); });
    commands.Bind(
        cmd::kFlyToNone, [this] { flyToLine(0); },
        [this](CommandUi& ui) {
            // Being active is not enough: an order whose line is 0 leaves the command disabled.
            ui.enabled = pilot_ && pilot_->active() && pilot_->order().line > 0;
        });
    commands.Bind(kAircraftUpdateCommand, [this] { AircraftUpdate(); });
    const auto lineRun = [this](int id) { flyToLine(FlyToLineOfCommand(id)); };
    const auto lineUpdate = [this](int id, CommandUi& ui) {
        ui.enabled = simConnected();
        ui.checked = pilot_ && pilot_->active() && pilot_->order().line == FlyToLineOfCommand(id);
    };
    commands.BindRange(kFlyToLineCommand + 1, 99, lineRun, lineUpdate);
    commands.BindRange(kFlyToLongPlanCommand + 100, kFlyToLongPlanLines - 100, lineRun, lineUpdate);
    commands.Bind(
        cmd::kFollowNone, [this] { follow_.reset(); },
        [this](CommandUi& ui) { ui.checked = !follow_.has_value(); });
    commands.Bind(
        cmd::kFollowLocal, [this] { follow_ = OwnAircraftSource(); },
        [this](CommandUi& ui) { ui.checked = follow_ == OwnAircraftSource(); });
    commands.BindRange(
        kFollowAircraftCommand, kFollowAircraftCount,
        [this](int id) {
            // The position refers to known_ as the popup was last built, so an item means the
            // aircraft it was labelled with. A position past the end changes nothing.
            const size_t at = static_cast<size_t>(id - kFollowAircraftCommand);
            if (at < known_.size()) follow_ = known_[at].source;
        },
        [this](int id, CommandUi& ui) {
            const size_t at = static_cast<size_t>(id - kFollowAircraftCommand);
            ui.checked = at < known_.size() && follow_ == known_[at].source;
        });
}

void LinkUi::ToggleLink() {
    ProfileFile ini(IniPath());
    controller_->ToggleLink(ini);
    // Off: the simulator's aircraft leave the map now, not frozen where they were.
    if (!controller_->LinkEnabled()) AircraftUpdate();
}

void LinkUi::LinkOptions() {
    LinkOptionsDialog dialog(controller_->settings(), endpoint_->Get(), &frame_);
    // The dialog works on copies, so Cancel leaves the link, the pilot and the settings file
    // alone.
    if (dialog.exec() != QDialog::Accepted) return;
    ProfileFile ini(IniPath());
    const SimEndpoint endpoint = dialog.endpoint();
    // The shared endpoint is set before ApplyOptions, so that a transport made from then on finds
    // the new address.
    endpoint_->Set(endpoint);
    WriteSimEndpoint(endpoint, ini);
    const LinkSettings chosen = dialog.settings();
    controller_->ApplyOptions(chosen, ini);
    // The pilot takes the settings from the controller, after it has applied them, so both work
    // with the same set.
    pilot_->SetSettings(controller_->settings());
    QTimer::singleShot(kOptionsRepaintMs, this, [this] { Repaint(); });
}

void LinkUi::MoveTo() {
    const auto [latitude, longitude] = MapCenter();
    // Uses a link and transport of its own, apart from the controller's, and runs on the window's
    // thread until the move is done.
    CFlightSimLink link(std::make_unique<EndpointTransport>(endpoint_));
    MoveAircraftTo(link, latitude, longitude, notifier_);
    Repaint();
}

void LinkUi::FlyToMapCenter() {
    const auto [latitude, longitude] = MapCenter();
    pilot_->ToggleMapCenter(latitude, longitude);
    PublishFlyTo();
    Repaint();
}

// Uses the same toggle as the menu command. The test for an active flight matters, since from idle
// that toggle is what starts one.
void LinkUi::stopFlyTo() {
    if (pilot_ && pilot_->active()) FlyToMapCenter();
}

void LinkUi::flyToLine(int k) {
    if (!pilot_) return;
    const PlanTable* table = state_.plan.planWindow;
    const int lines = table != nullptr ? table->RowCount() : 0;
    if (k > lines) k = 0;
    FlyToLine plan;
    if (k > 0) {
        const int row = k - 1;
        const PlanLeg& leg = table->legs[static_cast<size_t>(row)];
        plan.latitude = leg.latitude;
        plan.longitude = leg.longitude;
        plan.altitude = leg.altitude;
        const int kind = table->KindOfRow(doc_, row);
        plan.airportOrRunway = kind == static_cast<int>(NavaidType::Airport) ||
                               kind == static_cast<int>(NavaidType::Runway);
        // leg.kind serves here to look up the record, while the navaid type comes from KindOfRow.
        // Only a route segment whose record is found gets its two pairs of coordinates passed on.
        const NavaidRecord* r = doc_.RecordAt(leg.kind);
        if (kind == static_cast<int>(NavaidType::RouteSegment) && r != nullptr)
            plan.segment = FlyToLine::Segment{r->lat, r->lon, r->extra2, r->extra3};
    }
    const OwnPosition own = controller_->ownPosition();
    pilot_->FlyToPlanLine(k, lines, plan, own.latitude, own.longitude);
    PublishFlyTo();
    Repaint();
}

// Has to follow each change of the pilot's order, as neither the controller nor the plan asks the
// pilot here. The order is fetched once, so that line and target belong together.
void LinkUi::PublishFlyTo() {
    const PlanTable* table = state_.plan.planWindow;
    const FlyToOrder order = pilot_->order();
    FlyToProgress progress;
    progress.active = pilot_->active();
    progress.line = order.line;
    progress.planLines = table != nullptr ? table->RowCount() : 0;
    progress.targetLatitude = order.targetLatitude;
    progress.targetLongitude = order.targetLongitude;
    controller_->SetFlyToProgress(progress);
    state_.plan.flyTo.active = progress.active;
    state_.plan.flyTo.waypointIndex = order.line;
}

void LinkUi::NextFlyToLine(int line) {
    // A post from before the user chose another line is out of date.
    if (shutDown_ || !pilot_->active() || pilot_->order().line != line) return;
    flyToLine(line + 1);
}

void LinkUi::RebuildFlyToPopup(QMenu* popup) {
    // The popup's first item is fixed and stays; the separator and the lines are made anew.
    TrimPopup(popup, 1);
    const PlanTable* table = state_.plan.planWindow;
    if (table == nullptr || table->RowCount() == 0) return;
    popup->addSeparator();
    for (int row = 0; row < table->RowCount(); ++row)
        popup->addAction(frame_.commands().MakeDynamic(
            FlyToLineCommandId(row + 1),
            FromCoreText(LocationText(doc_, table->legs[static_cast<size_t>(row)])), popup));
}

void LinkUi::RebuildFollowPopup(QMenu* popup) {
    TrimPopup(popup, 2);
    AircraftList known;
    {
        // The lock is held only while the entries are copied; the menu is built from the copy. The
        // shown list is added second, so its entry wins where both have the same source.
        const MapLockHold hold;
        const std::shared_ptr<AircraftLists> lists = ProcessAircraftLists();
        for (const AircraftEntry& entry : lists->Incoming(hold)) known.AddOrReplace(entry);
        for (const AircraftEntry& entry : lists->Shown(hold)) known.AddOrReplace(entry);
    }
    known_.clear();
    // The own aircraft has a fixed item of its own and is left out. Position i in known_ belongs
    // to command 2624 + i, so the list is cut to the 1024 commands bound.
    for (const AircraftEntry& entry : known)
        if (entry.source != OwnAircraftSource()) known_.push_back(entry);
    if (known_.size() > static_cast<size_t>(kFollowAircraftCount))
        known_.resize(kFollowAircraftCount);
    for (size_t i = 0; i < known_.size(); ++i) {
        const AircraftEntry& entry = known_[i];
        const std::string text =
            entry.state.callsign.empty() ? DottedAddress(entry.source) : entry.state.callsign;
        popup->addAction(frame_.commands().MakeDynamic(kFollowAircraftCommand + static_cast<int>(i),
                                                       FromCoreText(text), popup));
    }
}

void LinkUi::DrawingEnded(bool completed) {
    if (!completed || shutDown_) return;
    // The link starts with the first completed drawing, once; an aborted drawing neither starts it
    // nor replaces the overlay's map.
    if (!linkStarted_) {
        linkStarted_ = true;
        controller_->FirstPaintCompleted();
    }
    // The new image has no aircraft on it: they are drawn on it at once
    // where they were last heard of, not only with their next report.
    overlay_.TakeMap(view_.backBuffer());
    AircraftUpdate();
}

void LinkUi::AgeWithoutTicks() {
    // With a simulator or the network running, display ticks do this work already.
    if (shutDown_ || simConnected() || controller_->NetworkRunning()) return;
    {
        // The hold ends with this block, before AircraftUpdate takes its own.
        const MapLockHold hold;
        const std::shared_ptr<AircraftLists> lists = ProcessAircraftLists();
        if (lists->Shown(hold).empty() && lists->Incoming(hold).empty()) return;
    }
    AircraftUpdate();
}

void LinkUi::AircraftUpdate() {
    // A map still being drawn is left alone; DrawingEnded calls this again once it is complete.
    if (shutDown_ || view_.drawingInProgress()) return;
    const Viewport& view = state_.viewport;
    const std::shared_ptr<AircraftLists> lists = ProcessAircraftLists();
    const MapLockHold hold;
    if (!controller_->LinkEnabled()) {
        DropSimulatorAircraft(lists->Incoming(hold));
        DropSimulatorAircraft(lists->Shown(hold));
    }
    if (follow_) {
        for (const AircraftEntry& entry : lists->Incoming(hold)) {
            if (entry.source != *follow_) continue;
            // LatLonToWindow takes the longitude first, CenterAt below the latitude. The map moves
            // only when the followed aircraft has left the window, not with each report.
            if (view.LatLonToWindow(entry.state.longitude, entry.state.latitude).visible) continue;
            // The drawing that follows brings the update back.
            state_.viewport.CenterAt(entry.state.latitude, entry.state.longitude);
            return;
        }
    }
    lists->UpdateShown(hold, Now(), {});
    // A map drawn before the link was there.
    if (overlay_.image().isNull()) overlay_.TakeMap(view_.backBuffer());
    const AircraftList& shown = lists->Shown(hold);
    std::optional<std::string> flyToLabel;
    // The label needs both an active flight and the own aircraft on the map. The distance goes in
    // as nautical miles: 18,520 m are 10.
    if (pilot_->active())
        if (const AircraftEntry* own = shown.Find(OwnAircraftSource())) {
            const FlyToOrder order = pilot_->order();
            const double metres = GreatCircleMetres(own->state.latitude, own->state.longitude,
                                                    order.targetLatitude, order.targetLongitude);
            flyToLabel = FlyToLabel(metres / kMetresPerNm, own->state.groundSpeed);
        }
    // Nothing to draw and nothing drawn: the map image stays as it is, unshared.
    if (shown.empty() && !flyToLabel && overlay_.pictures().empty() && !overlay_.flyToLabel())
        return;
    const QRegion changed = overlay_.Show(PicturesOf(shown, view, follow_), std::move(flyToLabel),
                                          OverlayFont(state_.options.mapFont));
    // The view gets a pointer to the overlay's image, not a copy, and the region that changed.
    view_.ShowOverlaid(&overlay_.image(), changed);
}

} // namespace kiv
