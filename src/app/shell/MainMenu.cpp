/*
 * Describes the whole menu bar as a tree of plain nodes and offers it in two shapes: nested, for
 * building menus, and as a flat list of commands. Small helpers make the nodes, one large nested
 * expression joins them, and the tree is built on the first request and then kept. A separate kept
 * list holds commands that sit nowhere in the tree. The flat list is made of pointers into both
 * kept lists, so it relies on neither being rebuilt or changed.
 */
#include "app/shell/MainMenu.h"

#include "app/shell/CommandIds.h"

namespace kiv {

namespace {

using Kind = MenuNode::Kind;

// The node keeps the two pointers and not the characters, so text and prompt must outlive the
// menu, as the string literals passed in here do. Neither string is split or checked at this
// point: "&Open...\tCtrl+O" is stored with its mnemonic and tab in place.
MenuNode Item(int id, const char* text, const char* prompt) {
    // The braces fill the fields of MenuNode by position: kind, id, text, prompt, items. A change
    // in the order of those fields must be carried into all three helpers; text and prompt have
    // the same type, so swapping them would still compile.
    return {Kind::Command, id, text, prompt, {}};
}
// Id 0 and the empty strings are only fillers. Code that walks the tree has to look at the kind
// first, as Flatten does.
MenuNode Separator() {
    return {Kind::Separator, 0, "", "", {}};
}
// A popup is known by its kind and its items; its id stays 0 and its prompt empty. The items come
// in by value so that a braced list can be written straight into the call, and they are then moved
// into the node, which spares one more copy of the whole subtree.
MenuNode Popup(const char* text, std::vector<MenuNode> items) {
    return {Kind::Popup, 0, text, "", std::move(items)};
}

// The order of the nodes matters twice: it is the order within each popup, and it is also the
// order in which AllMenuCommands lists the commands. A prompt may lack the tool tip part, as that
// of kAddToKivList does, or be empty, as that of kCompiledImport is, so its readers must not count
// on finding a newline.
std::vector<MenuNode> BuildMainMenu() {
    using namespace cmd;
    // The nesting of the braces is the nesting of the menus. A vector made from a braced list
    // copies its elements, so a deep node is copied again at each level on the way out. That cost
    // is paid once, because MainMenu keeps the result.
    return {
        Popup("&File",
              {Item(kFileOpen, "&Open...\tCtrl+O", "Open a BGL scenery file\nOpen"), Separator(),
               // The three list popups get their list items when the File menu opens.
               Popup("Add to scenery list",
                     {Item(kAddToListNew, "&New",
                           "Add the currently opened file to a new scenery list\nNew list"),
                      Separator(),
                      Item(kAddToKivList, "K&iv.lst",
                           "Add the currently opened file to the scenery list Kiv.lst")}),
               Popup("Search for BGL files",
                     {Item(kSearchListNew, "&New",
                           "Search the disk for files to add to a new scenery list\nNew list"),
                      Separator(),
                      Item(kSearchKivList, "K&iv.lst",
                           "Search the disk for files to add to the scenery list Kiv.lst")}),
               Popup("Load scenery list", {Item(kLoadKivList, "K&iv.lst",
                                                "Load all the files in the scenery list Kiv.lst")}),
               Popup("Compiled scenery list",
                     {Item(kCompiledSave, "&Save",
                           "Save the loaded scenery list as a compiled scenery list"),
                      Item(kCompiledDelete, "&Delete",
                           "Delete the compiled form of the loaded scenery list"),
                      Item(kCompiledExport, "&Export",
                           "Export a compiled scenery list to a text (XML) file"),
                      Item(kCompiledImport, "&Import", "")}),
               Separator(),
               Item(kExportFlightShop, "&Export to Flight Shop...",
                    "Export the navaids, airports and runways for Flight Shop\nFlight Shop"),
               Item(kExtractFs200x, "E&xtract FS200x waypoints and routes",
                    "Search FS200x data to rebuild waypoint and route files\nRebuild waypoints "
                    "and route files "),
               Separator(), Item(kFilePrint, "&Print...\tCtrl+P", "Print the map\nPrint"),
               Item(kFilePrintPreview, "Print Pre&view",
                    "Display the map as it would be printed\nPrint Preview"),
               Item(kFilePrintSetup, "P&rint Setup...",
                    "Change the printer and printing options\nPrint Setup"),
               Separator(), Item(kFileMru, "Recent File", "Open this file"), Separator(),
               Item(kAppExit, "E&xit", "Quit the application\nExit")}),
        Popup("&View",
              {Item(kViewToolbar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar"),
               Item(kViewStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar"),
               Separator(), Item(kZoomIn, "Zoom &In", "Show half the area in more detail\nZoom In"),
               Item(kZoomOut, "Zoom &Out", "Show twice the area\nZoom Out"),
               Item(kZoomToFit, "Zoom &To Fit", "Show the whole database\nZoom To Fit"),
               Item(kCenterAt, "&Center at...", "Center the map at a position\nCenter at"),
               Separator(),
               Item(kFlatWorld, "Flat &World",
                    "Switch between the flat world and the globe\nFlat World"),
               Item(kGridLines, "&Grid Lines", "Show or hide the grid lines\nGrid Lines"),
               Item(kWheelAwayZoomsIn, "Wheel &away zooms in",
                    "Zoom in when the wheel turns away from you\nWheel away zooms in")}),
        Popup(
            "&Map",
            {Item(kShowVor, "&VOR", "Show or hide the VORs\nVOR"),
             Item(kShowIls, "I&LS", "Show or hide the ILS\nILS"),
             Item(kShowNdb, "&NDB", "Show or hide the NDBs\nNDB"),
             Item(kShowAirports, "&Airports", "Show or hide the airports\nAirports"),
             Item(kShowMarkers, "&Markers", "Show or hide the marker beacons\nMarkers"),
             Item(kShowAtis, "A&TIS", "Show or hide the ATIS stations\nATIS"),
             Item(kShowWaypoints, "Wa&ypoints", "Show or hide the waypoints\nWaypoints"),
             Item(kShowRoutes, "&Routes", "Show or hide the airways\nRoutes"), Separator(),
             Item(kShowId, "I&D", "Write the identifiers\nID"),
             Item(kShowFrequency, "&Frequency", "Write the frequencies\nFrequency"), Separator(),
             Item(kAirportZones, "Airport Zones", "Show or hide the airport zones\nAirport Zones"),
             Item(kSimpleMaps, "Simple Map Fil&es",
                  "Show or hide the simple outline maps\nSimple Maps"),
             Item(kFancyMaps, "Fan&cy Map Files",
                  "Show or hide the coastlines, rivers and borders\nFancy Maps"),
             Item(kFancyMapOptions, "Fancy Map Options....",
                  "Change the colours and detail of the fancy maps\nFancy Map Options"),
             Item(kLargeSymbols, "Large &Symbols", "Draw large or small symbols\nLarge Symbols"),
             Separator(),
             Popup("&Flight Track",
                   {Item(kImportFlightTrack, "&Import Flight Track...",
                         "Show a flight recorded by FltRec\nImport Flight Track"),
                    Item(kClearFlightTrack, "&Clear Flight Track",
                         "Remove the flight track from the map\nClear Flight Track"),
                    Item(kFlightTrackDensity, "&Set Flight Track Density...",
                         "Set the seconds between the points of the flight track\nTrack "
                         "Density")})}),
        Popup(
            "&Plan",
            {Item(kFlightPlan, "&Flight Plan...", "Show the flight plan\nFlight Plan"),
             Item(kPlanOptions, "Plan &Options...", "Change the auto-route options\nPlan Options"),
             Item(kInsertGpsFix, "Insert &GPS Fix",
                  "Insert a GPS fix at the map center\nInsert GPS Fix"),
             Separator(),
             Item(kPlanDataOnly, "&Plan Data Only",
                  "Show only the navaids of the flight plan\nPlan Data Only"),
             Item(kPlanInformation, "Pla&n Information",
                  "Write distance and heading along the plan's legs\nPlan Information"),
             Separator(),
             Item(kDatabase, "D&atabase...", "List the items shown on the map\nDatabase"),
             Item(kSearch, "Searc&h...", "Search the database by identifier or name\nSearch")}),
        Popup("F&lightSim",
              {Item(kLink, "&Link", "Link map to aircraft position\nLink"),
               Item(kLinkOptions, "&FlightSim Link Options...",
                    "Change options for the Kiv-FS link\nFS Link Options"),
               Separator(),
               Item(kMoveTo, "&Move To", "Set aircraft position to map center\nMove To"),
               Item(kFlyToMapCenter, "Fly &To Map Center",
                    "Set the aircraft's heading-hold autopilot to map location\nFly To Map "
                    "Center"),
               Popup("Fly To &Plan Waypoint",
                     {Item(kFlyToNone, "&None", "Don't fly to any of the plan waypoints")}),
               Item(kSendPlanToFlightGear, "Send Plan to &FlightGear",
                    "Load the flight plan into FlightGear's route manager\nSend Plan to "
                    "FlightGear"),
               Popup("Map Follows Aircraft",
                     {Item(kFollowNone, "&None", "Don't scroll the map to follow any aircraft"),
                      Item(kFollowLocal, "&Local",
                           "Maps scrolls to follow aircraft flying on this computer")})}),
        Popup("&Settings",
              {Item(kSaveOptions, "Save &Options", "Save the map options\nSave Options"),
               Separator(),
               Item(kStartWithLastList, "Start &with last scenery list",
                    "Load the last scenery list when Kiv starts"),
               Item(kStartWithLastView, "Start with &Last View",
                    "Show the last view when Kiv starts"),
               Separator(),
               Item(kSetTransition, "Set &Transition... ",
                    "Set the magnification at which the symbols grow\nSet Transition"),
               Item(kSetTitle, "&Set Title...", "Set the title written on the map\nSet Title"),
               Item(kChangeFont, "Change &Font...", "Change the font of the map\nChange Font")}),
        Popup("&Help", {Item(kViewDocumentation, "&View Documentation",
                             "Open the user manual\nView Documentation"),
                        Separator(),
                        Item(kAppAbout, "&About Kiv...",
                             "Display program information and version number\nAbout")}),
    };
}

// Walks the tree depth first and appends to out without clearing it, so that several trees can be
// gathered in one list. In the File popup kFileOpen comes first, then the two commands of "Add to
// scenery list", then the two of "Search for BGL files". The pointers refer to the nodes inside
// the given vectors, so those vectors must outlive the list and must not be changed; a temporary
// vector would leave dangling pointers.
void Flatten(const std::vector<MenuNode>& nodes, std::vector<const MenuNode*>& out) {
    // The loop variable has to be a reference. With a copy, the address stored below would be that
    // of a local that dies at the end of the pass.
    for (const MenuNode& node : nodes) {
        // Separators match neither test and so drop out.
        if (node.kind == Kind::Command) out.push_back(&node);
        // A popup adds its commands in its own place but never itself; one without items adds
        // nothing.
        if (node.kind == Kind::Popup) Flatten(node.items, out);
    }
}

} // namespace

const std::vector<MenuNode>& MainMenu() {
    // A local static is built on the first call, and the language makes that safe even when two
    // threads arrive together. Later calls return the same object, so the addresses of its nodes
    // stay the same, which AllMenuCommands needs.
    static const std::vector<MenuNode> menu = BuildMainMenu();
    return menu;
}

const std::vector<MenuNode>& UnplacedCommands() {
    using namespace cmd;
    // Kept static for the same reason as the menu: pointers to these nodes are handed out. Three
    // of the four have an empty text, so code that shows command names must be ready for that;
    // kFileNew has a text and an accelerator although no popup holds it.
    static const std::vector<MenuNode> commands = {
        Item(kFileNew, "&New\tCtrl+N", "Start with an empty database\nNew"),
        Item(kAddCurrentFile, "", "Add the currently opened file to the scenery list"),
        Item(kLoadSceneryList, "", "Load all the files in the scenery list"),
        Item(kSearchBglFiles, "", "Search the disk for files to add to the scenery list"),
    };
    return commands;
}

// The vector is made anew on each call and belongs to the caller, but the nodes belong to the two
// static lists and must not be deleted.
std::vector<const MenuNode*> AllMenuCommands() {
    std::vector<const MenuNode*> out;
    // The menu goes first, so the list runs from kFileOpen to kAppAbout and then goes on with
    // kFileNew and the other unplaced commands.
    Flatten(MainMenu(), out);
    Flatten(UnplacedCommands(), out);
    return out;
}

} // namespace kiv
