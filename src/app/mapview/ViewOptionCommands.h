#pragma once
// The view options' commands of the main menu and the toolbar: every option
// toggle with its check mark, the dialogs that set the others (transition,
// title, font, flight track density, fancy-map options), Save Options,
// starting with the last scenery list, and importing and clearing the flight
// track. It also gives the map window its start-up block
// (MapState::startupBlock). Options change in the shared MapState; the map
// is redrawn through MapState::Redraw.

#include "settings/StartupBlock.h"

#include <QObject>
#include <functional>
#include <string>

namespace kiv {

class CKivDoc;
class CMainFrame;
class FileCommands;
struct MapState;

class ViewOptionCommands : public QObject {
    Q_OBJECT
public:
    // Reads the view's settings from kiv.ini at once, so that the check marks
    // are right before the map is first drawn.
    ViewOptionCommands(MapState& state, CKivDoc& doc, CMainFrame& frame, FileCommands& files);
    ~ViewOptionCommands() override;

    // What the start-up block asks of the link and of the plan window; their
    // owners fill these in.
    StartupHooks startupHooks;
    // The link's settings as they stand, for Save Options; while empty, those
    // the last start-up block read are saved.
    std::function<LinkSettings()> currentLinkSettings;

    // Besides the options: the auto-route options, the link settings and the
    // start list, as the last start-up block read them. The auto-route
    // options dialog changes them here; Save Options writes them.
    ViewSettings& settings() { return settings_; }

    // The start-up block (MapState::startupBlock). False when the last
    // scenery list is to be loaded instead of drawing: that happens as soon
    // as the event loop runs again, and until then the block answers false.
    bool RunStartup();
    bool listLoadPending() const { return listLoadPending_; }

private:
    void Bind();
    void BindToggles();
    void ToggleFlatWorld();
    void SaveOptionsNow();
    void ToggleStartWithLastList();
    void SetTransition();
    void SetTitle();
    void SetFlightTrackDensity();
    void ChangeFont();
    void FancyMapOptions();
    void ImportFlightTrack();
    void ClearFlightTrack();
    std::string IniPath() const;

    MapState& state_;
    CKivDoc& doc_;
    CMainFrame& frame_;
    FileCommands& files_;
    ViewSettings settings_;
    bool listLoadPending_ = false;
};

} // namespace kiv
