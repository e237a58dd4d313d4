#pragma once
// The command ids of the main menu, the toolbar and the posted commands, as
// the resource file numbers them. One list, so that the menu, the toolbar,
// the handlers and the tests all speak of the same numbers.

namespace kiv::cmd {

// framework commands
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMru = 57616; // the first recent file; 57617.. the others
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kIndicatorCaps = 59137;
inline constexpr int kIndicatorNum = 59138;
inline constexpr int kIndicatorScroll = 59139;

// scenery lists and compiled lists
inline constexpr int kAddToListNew = 32817;
inline constexpr int kAddToKivList = 32818;
inline constexpr int kSearchListNew = 32819;
inline constexpr int kSearchKivList = 32820;
inline constexpr int kLoadKivList = 32816;
inline constexpr int kAddCurrentFile = 32777;
inline constexpr int kSearchBglFiles = 32778;
inline constexpr int kLoadSceneryList = 32779;
inline constexpr int kCompiledSave = 32854;
inline constexpr int kCompiledDelete = 32855;
inline constexpr int kCompiledImport = 32873;
inline constexpr int kCompiledExport = 32874;
inline constexpr int kExportFlightShop = 32857;
inline constexpr int kExtractFs200x = 32867;

// the map's viewport
inline constexpr int kZoomIn = 32771;
inline constexpr int kZoomOut = 32772;
inline constexpr int kZoomToFit = 32812;
inline constexpr int kCenterAt = 32821;
inline constexpr int kStartWithLastView = 32868;

// view options
inline constexpr int kFlatWorld = 32794;
inline constexpr int kGridLines = 32773;
inline constexpr int kShowVor = 32780;
inline constexpr int kShowIls = 32781;
inline constexpr int kShowNdb = 32782;
inline constexpr int kShowAirports = 32783;
inline constexpr int kShowMarkers = 32800;
inline constexpr int kShowAtis = 32823;
inline constexpr int kShowWaypoints = 32845;
inline constexpr int kShowRoutes = 32846;
inline constexpr int kShowId = 32787;
inline constexpr int kShowFrequency = 32786;
inline constexpr int kAirportZones = 32814;
inline constexpr int kSimpleMaps = 32813;
inline constexpr int kFancyMaps = 32848;
inline constexpr int kFancyMapOptions = 32849;
inline constexpr int kLargeSymbols = 32809;
inline constexpr int kFlightTrackDensity = 32808;
inline constexpr int kStartWithLastList = 32861;
inline constexpr int kSetTransition = 32811;
inline constexpr int kPlanDataOnly = 32799;
inline constexpr int kPlanInformation = 32801;
inline constexpr int kSetTitle = 32789;
inline constexpr int kChangeFont = 32788;
inline constexpr int kSaveOptions = 32793;
inline constexpr int kWheelAwayZoomsIn = 32920;

// flight track
inline constexpr int kImportFlightTrack = 32804;
inline constexpr int kClearFlightTrack = 32806;

// database browser, plan
inline constexpr int kDatabase = 32792;
inline constexpr int kSearch = 32791;
inline constexpr int kFlightPlan = 32796;
inline constexpr int kPlanOptions = 32798;
inline constexpr int kInsertGpsFix = 32815;

// simulator
inline constexpr int kLink = 32824;
inline constexpr int kLinkOptions = 32826;
inline constexpr int kMoveTo = 32825;
inline constexpr int kFlyToMapCenter = 32840;
inline constexpr int kFlyToNone = 32852;
inline constexpr int kFollowNone = 32869;
inline constexpr int kFollowLocal = 32870;
inline constexpr int kSendPlanToFlightGear = 32900;

// help
inline constexpr int kViewDocumentation = 32842;

} // namespace kiv::cmd
