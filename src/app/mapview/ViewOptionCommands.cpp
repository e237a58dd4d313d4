/*
 * Carries the view commands from the menu to the shared options, and from there to the map and
 * kiv.ini. Simple on/off options run through one table, while options that need a dialog or
 * further work have their own methods. A change is made in MapState first, then saved at once or
 * left for Save Options, then drawn if it can be seen. The start-up block is run by the map
 * window's drawing, so a scenery list it asks for is loaded later from the event loop, with
 * listLoadPending_ holding off drawings until that is done.
 */
#include "app/mapview/ViewOptionCommands.h"

#include "app/database/FileCommands.h"
#include "app/mapview/MapOptionsDialog.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/widgets/CoreText.h"
#include "app/widgets/FileFilter.h"
#include "app/widgets/OneFieldDialog.h"
#include "database/KivDoc.h"
#include "platform/Files.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QTimer>
#include <cmath>

namespace kiv {

namespace {

// What a toggle's menu item needs besides its option.
enum class Offered {
    Always,
    WithOutlineMaps, // only while the outline maps are loaded
    WithFancyMaps,   // only while a fancy-map file is there
};

// One row of the toggle table. The pointer to member names the option inside ViewOptions, so the
// same two closures in BindToggles() serve every row.
struct Toggle {
    int id;
    bool ViewOptions::*option;
    const char* atOnceKey; // written to kiv.ini as soon as it changes; else only by Save Options
    Offered offered;
    bool drawn = true; // the map shows it; else it only changes how the map is handled
};

// A new plain toggle needs only a row here. The grid row, for example, flips ViewOptions::grid,
// writes it under "grid" at once and redraws; the wheel row is written at once too but causes no
// redraw.
constexpr Toggle kToggles[] = {
    {cmd::kGridLines, &ViewOptions::grid, "grid", Offered::Always},
    {cmd::kShowVor, &ViewOptions::vor, nullptr, Offered::Always},
    {cmd::kShowIls, &ViewOptions::ils, nullptr, Offered::Always},
    {cmd::kShowNdb, &ViewOptions::ndb, nullptr, Offered::Always},
    {cmd::kShowAirports, &ViewOptions::airports, nullptr, Offered::Always},
    {cmd::kShowMarkers, &ViewOptions::markers, nullptr, Offered::Always},
    {cmd::kShowAtis, &ViewOptions::atis, nullptr, Offered::Always},
    {cmd::kShowWaypoints, &ViewOptions::waypoints, nullptr, Offered::Always},
    {cmd::kShowRoutes, &ViewOptions::routes, nullptr, Offered::Always},
    {cmd::kShowId, &ViewOptions::id, nullptr, Offered::Always},
    {cmd::kShowFrequency, &ViewOptions::freq, nullptr, Offered::Always},
    {cmd::kAirportZones, &ViewOptions::showAirportZones, nullptr, Offered::Always},
    {cmd::kSimpleMaps, &ViewOptions::showMaps, nullptr, Offered::WithOutlineMaps},
    {cmd::kFancyMaps, &ViewOptions::showFancyMaps, nullptr, Offered::WithFancyMaps},
    {cmd::kLargeSymbols, &ViewOptions::largeSymbols, "largeSymbols", Offered::Always},
    {cmd::kPlanInformation, &ViewOptions::planInformation, nullptr, Offered::Always},
    {cmd::kWheelAwayZoomsIn, &ViewOptions::wheelAwayZoomsIn, "wheelAwayZoomsIn", Offered::Always,
     false},
};

// The map font as the font dialog shows it: the height in pixels.
QFont ToQFont(const MapFont& font) {
    QFont made(FromCoreText(font.family));
    // The sign of the height is dropped, so -12 gives 12 pixels; a height of 0 becomes 1, because
    // Qt does not accept a pixel size of 0.
    made.setPixelSize(std::max(1, std::abs(font.height)));
    // 1 to 1000 is the range of weights QFont takes.
    made.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    made.setItalic(font.italic);
    return made;
}

// A chosen font as the map font: a character height in pixels (negative),
// from the point size at the screen's resolution when it has no pixel size.
MapFont FromQFont(const QFont& font, int dotsPerInch) {
    MapFont made;
    made.family = ToCoreText(font.family());
    int pixels = font.pixelSize();
    // QFont reports a pixel size of -1 when it was set in points. A point is 1/72 inch, so 9
    // points at 96 dots per inch make 12 pixels.
    if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * dotsPerInch / 72.0));
    made.height = -std::max(1, pixels);
    made.weight = font.weight();
    made.italic = font.italic();
    return made;
}

} // namespace

ViewOptionCommands::ViewOptionCommands(MapState& state, CKivDoc& doc, CMainFrame& frame,
                                       FileCommands& files)
    : QObject(&frame), state_(state), doc_(doc), frame_(frame), files_(files) {
    // This read fills the options as well as settings_, so it must come before the flat-world flag
    // is passed on.
    settings_ = ReadViewSettings(ProfileFile(IniPath()), state_.options);
    // The viewport has its own copy of the flag. It is only set here, without the refitting that
    // ToggleFlatWorld() asks for.
    state_.viewport.flatWorld = state_.options.flatWorld;
    state_.startupBlock = [this] { return RunStartup(); };
    Bind();
}

ViewOptionCommands::~ViewOptionCommands() {
    // The block captures this object, so it must not stay callable in the shared state after the
    // object is gone.
    state_.startupBlock = nullptr;
}

std::string ViewOptionCommands::IniPath() const {
    return JoinPath(doc_.programDirectory(), kSettingsFileName);
}

void ViewOptionCommands::Bind() {
    using namespace cmd;
    CommandTable& commands = frame_.commands();
    BindToggles();
    commands.Bind(kSaveOptions, [this] { SaveOptionsNow(); });
    commands.Bind(
        kStartWithLastList, [this] { ToggleStartWithLastList(); },
        [this](CommandUi& ui) { ui.checked = settings_.startWithLastList; });
    commands.Bind(kSetTransition, [this] { SetTransition(); });
    commands.Bind(kSetTitle, [this] { SetTitle(); });
    commands.Bind(kFlightTrackDensity, [this] { SetFlightTrackDensity(); });
    commands.Bind(kChangeFont, [this] { ChangeFont(); });
    // Without loaded fancy maps the item is greyed out; FancyMapOptions() tests the same flag
    // again for calls that come another way.
    commands.Bind(
        kFancyMapOptions, [this] { FancyMapOptions(); },
        [this](CommandUi& ui) { ui.enabled = state_.fancyMaps.loaded; });
    commands.Bind(
        kImportFlightTrack, [this] { ImportFlightTrack(); },
        [this](CommandUi& ui) { ui.enabled = state_.flightTrack.CanImport(); });
    commands.Bind(
        kClearFlightTrack, [this] { ClearFlightTrack(); },
        [this](CommandUi& ui) { ui.enabled = state_.flightTrack.CanClear(); });
}

void ViewOptionCommands::BindToggles() {
    CommandTable& commands = frame_.commands();
    for (const Toggle& toggle : kToggles) {
        // Decides whether the toggle has anything to show at present; it is asked anew at each
        // menu update, as maps may be loaded later.
        const auto offered = [this, toggle] {
            switch (toggle.offered) {
            case Offered::WithOutlineMaps: return doc_.outlineMapsLoaded != 0;
            case Offered::WithFancyMaps: return state_.fancyMaps.loaded;
            case Offered::Always: break;
            }
            return true;
        };
        commands.Bind(
            toggle.id,
            [this, toggle] {
                // A reference into the shared options, so the flip is seen by everything that
                // reads MapState.
                bool& option = state_.options.*toggle.option;
                option = !option;
                // Rows without a key change only in memory until Save Options is chosen.
                if (toggle.atOnceKey != nullptr) {
                    ProfileFile ini(IniPath());
                    state_.options.SaveOne(ini, toggle.atOnceKey);
                }
                if (toggle.drawn) state_.Redraw();
            },
            [this, toggle, offered](CommandUi& ui) {
                ui.enabled = offered();
                // An item that is not offered shows no check mark, but its option keeps its value.
                // With showMaps on and no outline maps loaded, the item is grey and unchecked, and
                // the check mark appears once the maps are there.
                ui.checked = ui.enabled && state_.options.*toggle.option;
            });
    }
    // Flat world is not in the table because the viewport has to follow the change before the map
    // is redrawn.
    commands.Bind(
        cmd::kFlatWorld, [this] { ToggleFlatWorld(); },
        [this](CommandUi& ui) { ui.checked = state_.options.flatWorld; });
    commands.Bind(
        cmd::kPlanDataOnly,
        [this] {
            state_.options.planDataOnly = !state_.options.planDataOnly;
            // Without a plan the map shows the same either way.
            if (!state_.plan.planRoute.empty()) state_.Redraw();
        },
        [this](CommandUi& ui) { ui.checked = state_.options.planDataOnly; });
}

void ViewOptionCommands::ToggleFlatWorld() {
    state_.options.flatWorld = !state_.options.flatWorld;
    // Refits the view to the window and makes the globe's rotation afresh.
    state_.viewport.SetFlatWorld(state_.options.flatWorld);
    state_.Redraw();
}

void ViewOptionCommands::SaveOptionsNow() {
    // Works on a copy, so the link's present settings go into the file without replacing those the
    // last start-up block read.
    ViewSettings saved = settings_;
    if (currentLinkSettings) saved.link = currentLinkSettings();
    ProfileFile ini(IniPath());
    SaveOptions(state_.options, saved, ini);
}

void ViewOptionCommands::ToggleStartWithLastList() {
    settings_.startWithLastList = !settings_.startWithLastList;
    ProfileFile ini(IniPath());
    // The list loader keeps the name up to date in kiv.ini.
    settings_.lastSceneryList = ReadLastSceneryList(ini);
    WriteStartWithLastList(settings_, ini);
}

void ViewOptionCommands::SetTransition() {
    OneFieldDialog dialog(
        "Set Transition",
        "Switch to larger symbols when\n magnification is greater than :", &frame_);
    dialog.setObjectName("setTransitionDialog");
    // The level is offered and taken back as a whole number from 1 to 100. It is not written to
    // the file here, so it lasts beyond this run only through Save Options.
    dialog.SetInteger(state_.options.transitionLevel, 1, 100);
    if (dialog.exec() != QDialog::Accepted) return;
    state_.options.transitionLevel = dialog.integer();
    state_.Redraw();
}

void ViewOptionCommands::SetTitle() {
    OneFieldDialog dialog("Set Title", "New title for page:", &frame_);
    dialog.setObjectName("setTitleDialog");
    dialog.SetText(FromCoreText(state_.options.pageTitle), static_cast<int>(kMaxPageTitleLength));
    if (dialog.exec() != QDialog::Accepted) return;
    // The cut is made on the converted text, so the limit holds for what is stored whatever length
    // the conversion gives.
    state_.options.pageTitle = ToCoreText(dialog.text()).substr(0, kMaxPageTitleLength);
    state_.Redraw();
}

void ViewOptionCommands::SetFlightTrackDensity() {
    OneFieldDialog dialog("Set Flight Track Density",
                          "Seconds between adjacent points in flight track display:", &frame_);
    dialog.setObjectName("flightTrackDensityDialog");
    dialog.SetInteger(state_.options.flightTrackDensity, kMinFlightTrackDensity,
                      kMaxFlightTrackDensity);
    if (dialog.exec() != QDialog::Accepted) return;
    state_.options.flightTrackDensity = dialog.integer();
    ProfileFile ini(IniPath());
    // Unlike the transition level and the title, the density is saved as soon as it is set.
    state_.options.SaveOne(ini, "flightTrackDensity");
    // The density shows only in a flight track, so with none loaded there is nothing to draw
    // afresh.
    if (state_.flightTrack.loadedTracks > 0) state_.Redraw();
}

void ViewOptionCommands::ChangeFont() {
    QFontDialog dialog(ToQFont(state_.options.mapFont), &frame_);
    dialog.setObjectName("mapFontDialog");
    if (dialog.exec() != QDialog::Accepted) return;
    // The frame's vertical resolution is used when the chosen font is given in points.
    state_.options.mapFont = FromQFont(dialog.selectedFont(), frame_.logicalDpiY());
    state_.Redraw();
}

void ViewOptionCommands::FancyMapOptions() {
    if (!state_.fancyMaps.loaded) return;
    MapOptionsDialog dialog(state_.fancyMaps, &frame_);
    dialog.exec(); // only OK, also by the close box
    state_.fancyMaps.ApplyMapOptions(dialog.decimation(), dialog.showAll());
    state_.Redraw();
}

void ViewOptionCommands::ImportFlightTrack() {
    const QString path =
        QFileDialog::getOpenFileName(&frame_, "Open", QString(), QtFileFilter(kFlightTrackFilter));
    if (path.isEmpty()) return;
    // A cancelled file dialog has returned above, and an import that reports failure leaves the
    // map undrawn.
    if (state_.flightTrack.Import(ToCorePath(path), doc_.notifier())) state_.Redraw();
}

void ViewOptionCommands::ClearFlightTrack() {
    if (state_.flightTrack.Clear()) state_.Redraw();
}

bool ViewOptionCommands::RunStartup() {
    // While a load waits or runs, further drawings may call this block again; the answer false
    // ends them and keeps a second load from being queued.
    if (listLoadPending_) return false;
    ProfileFile ini(IniPath());
    const StartupResult result =
        RunStartupBlock(ini, state_.options, state_.viewport, state_.plan, doc_, startupHooks);
    // Replaces everything read earlier, including changes made through settings() that were not
    // saved.
    settings_ = result.settings;
    // The block was handed the options to fill, so check marks and enabled states are brought up
    // to date with them.
    frame_.commands().UpdateAll();
    if (!result.listToLoad) return true;
    // Not from inside the map window's drawing: the load lets the event loop run.
    listLoadPending_ = true;
    // The name is copied because the result ends with this call. With this object as the timer's
    // context, the load is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this, name = *result.listToLoad] {
        files_.LoadList(name);
        // Must be cleared before the redraw, or the block would answer false once more and the map
        // would stay undrawn.
        listLoadPending_ = false;
        state_.Redraw();
    });
    return false;
}

} // namespace kiv
