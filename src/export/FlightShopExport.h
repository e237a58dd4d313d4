#pragma once
// The navaids, airports and runways of the database as the four import files
// of Flight Shop in the program directory: kiv.n (NDBs and VORs), kiv.a
// (airports), kiv.r (runways with their ILS) and kiv.e (ILS that serve no
// runway). Three passes: every record, then the runways, then the airports.
//
// The options dialog fills FlightShopOptions; the modeless progress dialog
// implements FlightShopProgress and lives for the length of the call. The
// command is offered only while the database holds records.

#include "database/KivDoc.h"
#include "export/ExportOutcome.h"

#include <optional>
#include <string>

namespace kiv {

// The map's bounding box in the flat-world mode, degrees.
struct MapWindow {
    double north, south, east, west;
};

// True when the record lies in the window, edges included.
bool InsideMapWindow(const NavaidRecord& record, const MapWindow& window);

struct FlightShopOptions {
    std::string artcc;           // default ARTCC ("Center"); at most 12 characters are used
    std::string state;           // default state or country; at most 2 characters are used
    bool columnHeadings = false; // rulers and column names at the top of kiv.n, kiv.a, kiv.r
    // In the flat-world mode only what lies inside the map window (edges
    // included) is exported; in the globe mode (no window) everything.
    std::optional<MapWindow> window;
};

enum class FlightShopPass { NdbVor, Runways, Airports };

// The progress dialog: one bar per pass, and its Cancel button.
class FlightShopProgress {
public:
    virtual ~FlightShopProgress() = default;
    // `percent` 0..100 of `pass`; told again only when it changes.
    virtual void SetPercent(FlightShopPass pass, int percent) = 0;
    // Asked before every item of every pass; true once the user has cancelled.
    virtual bool Cancelled() = 0;
};

// Shows nothing and is never cancelled (kivtool).
class SilentFlightShopProgress final : public FlightShopProgress {
public:
    void SetPercent(FlightShopPass, int) override {}
    bool Cancelled() override { return false; }
};

// The status text while the export runs; the command shows it before it
// asks for the options too.
inline constexpr const char* kFlightShopStatus = "Exporting (can take a long time)...";

// Runs the three passes, pumping the notifier once per record. Cancelled:
// kiv.n, kiv.a and kiv.r hold the lines of the passes done so far and kiv.e
// stays as it was. Quit: no file is touched. Invented airports and generated
// idents exist only in the files; only generatedIdentCounter changes.
ExportOutcome ExportFlightShop(CKivDoc& doc, const FlightShopOptions& options,
                               FlightShopProgress& progress);

} // namespace kiv
