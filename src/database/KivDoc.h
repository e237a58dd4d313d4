#pragma once
// The navaid database: every item the program knows of as one NavaidRecord in
// a master array, referred to everywhere by its record index, with one index
// array per record family, the names of the files the records came from, the
// magnetic variation grid and the airport-name table. Records are only
// appended; the database is cleared and rebuilt when a file or list is loaded.
//
// User-interface thread only. Long searches keep the program responsive
// through the Notifier; when it reports that the user quits, quitRequested is
// set and the searches that check it stop early.

#include "database/AirportGrid.h"
#include "database/NavaidRecord.h"
#include "database/NearestIndex.h"
#include "geo/Geodesy.h"
#include "platform/ByteReader.h"
#include "platform/Notifier.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

inline constexpr int kNoRecord = -1;
// FindAirportIcao's record index when only the position is given.
inline constexpr int kPositionOnly = -100;

class CKivDoc {
public:
    // Loads magvar.kiv from `programDirectory`.
    CKivDoc(std::string programDirectory, Notifier& notifier);
    CKivDoc(const CKivDoc&) = delete;
    CKivDoc& operator=(const CKivDoc&) = delete;

    const std::string& programDirectory() const { return programDirectory_; }
    Notifier& notifier() const { return notifier_; }

    // The new-document step: an empty database with the program's own
    // waypoint, route and airport-name files, and the views starting afresh.
    void OnNewDocument();

    // --- records --------------------------------------------------------------
    // Appends one record; texts longer than their fields are cut. A non-empty
    // file name is looked up in (or appended to) sourceFiles; an empty one
    // gives currentFileIndex. The type index arrays are not touched.
    void AddRecord(NavaidType type, double lat, double lon, int altitude, double frequency,
                   std::string_view ident, std::string_view name, double extra1, double extra2,
                   double extra3, std::string_view fileName);
    void ClearDatabase();
    // Refills the twelve type index arrays (and the nearest-record indexes)
    // from records; required after a batch of AddRecord calls.
    void RebuildTypeIndexes();

    // --- lookups (return a record index or kNoRecord) -------------------------
    // The record of `type` nearest to the position; ties go to the earlier one.
    int FindNearest(double lat, double lon, NavaidType type);
    // The first (or, with `closest`, the nearest) record of `type` within
    // `maxMetres` and a 0.1 degree box. Walks records directly.
    int FindByTypeNear(NavaidType type, double lat, double lon, int maxMetres, bool closest);
    // A record within 10000 m whose ident matches (case and trailing blanks
    // ignored), preferring `type` unless it is 0 (any type). Walks records.
    int FindByIdentNear(double lat, double lon, std::string_view ident, int type);
    // An airport within 1000 m, or of the same name in a 0.1 degree box. Walks records.
    bool AirportExists(std::string_view name, double lat, double lon);
    // The ICAO code of the airport at the position or of record `recordIndex`
    // (kPositionOnly: position only), from its ident or from airportNames.
    bool FindAirportIcao(std::string& icao, double lat, double lon, int recordIndex);
    // `exclude` (may be empty) is indexed by record index: a non-zero byte skips
    // the record. Results replace the contents of `found`.
    int FindAtisForAirport(int airport, std::vector<int>& found, std::span<const uint8_t> exclude);
    // The count, or -1 when the user quit during the search.
    int FindRunwaysForAirport(int airport, std::vector<int>& found, std::span<const uint8_t> exclude);
    // The ILS serving each end of a runway (kNoRecord when none); returns how many were found.
    int FindIlsForRunway(int runway, int& lowEnd, int& highEnd, std::span<const uint8_t> exclude);

    // "1", "2", ...: a counter that survives clears.
    std::string NextGpsFixIdent();

    // --- magnetic variation (degrees, west positive) --------------------------
    double MagneticVariation(double lat, double lon);
    void LoadMagVarCache();
    // Takes the grid of a declination file's variation section (8 header bytes,
    // then the words) and caches it in magvar.kiv. False when the section is short.
    bool StoreMagVarGrid(ByteReader section);

    // The index array that holds records of `type` (markers share one).
    const std::vector<int32_t>& TypeIndex(NavaidType type) const;

    // The view's course memory: GreatCircleDistance calls with skipCourse 0
    // leave their course in it. The document owns one until a view lends its own.
    CourseKeeper& courseKeeper() { return *courseKeeper_; }
    void SetCourseKeeper(CourseKeeper* keeper) { courseKeeper_ = keeper ? keeper : &ownCourseKeeper_; }
    // What the document asks of its views. Each may be left empty (kivtool, tests).
    struct ViewHooks {
        std::function<void()> startAfresh;  // zoom back to the whole world and redraw
        std::function<void()> resetZoom;    // zoom level 1 and redraw: a file is being opened
        std::function<void()> zoomToFit;    // fit every record into the view
        std::function<void(const std::string&)> setTitle; // the document title
    };
    ViewHooks views;

    // --- members, as the object model names them ------------------------------
    std::vector<SeenNdb> seenNdbs;
    std::vector<int32_t> runwayIndex;
    std::vector<int32_t> ilsIndex;
    std::vector<int32_t> vorIndex;
    std::vector<int32_t> ndbIndex;
    std::vector<int32_t> markerIndex;
    std::vector<int32_t> gpsFixIndex;
    std::vector<int32_t> airportIndex;
    std::vector<int32_t> atisIndex;
    std::vector<int32_t> dynSceneryIndex;
    std::vector<int32_t> dynObjectIndex;
    std::vector<int32_t> waypointIndex;
    std::vector<int32_t> routeIndex;
    std::vector<std::string> sourceFiles;
    std::vector<NavaidRecord> records;
    std::vector<AirportNameEntry> airportNames;
    std::vector<int32_t> outlinePoints;
    std::vector<uint16_t> magVarGrid;
    std::string sceneryListName;
    int extraListCount = 0;
    int gpsFixCounter = 0;
    int outlineMapsLoaded = 0;
    int magVarLoaded = 0;
    int generatedIdentCounter = 0;
    int recordCount = 0;
    std::string currentFile;
    int currentFileIndex = 1;
    int probeMode = 0;
    int quitRequested = 0;
    int afdOnly = 1;
    int airportNamesLoaded = 0;
    int compiledListCurrent = 0;
    int waypointFilesLoaded = 0;

private:
    std::vector<int32_t>* TypeIndexFor(NavaidType type); // nullptr outside 1..14
    std::array<std::vector<int32_t>*, 12> AllTypeIndexes();
    // Lets the user interface run once enough distances have been measured
    // since the last time; false (and quitRequested set) when the user quits.
    bool PumpIfDue();
    bool Excluded(std::span<const uint8_t> exclude, int record) const;
    // The airport-bound records of `candidates` within 0.5 degree and 5000 m
    // whose nearest airport is `airport`; -1 when the user quit (if `checkQuit`).
    int FindBoundToAirport(int airport, const std::vector<int32_t>& candidates, std::vector<int>& found,
                           std::span<const uint8_t> exclude, bool checkQuit);

    std::string programDirectory_;
    Notifier& notifier_;
    CourseKeeper ownCourseKeeper_;
    CourseKeeper* courseKeeper_ = &ownCourseKeeper_;
    std::array<NearestIndex, kNavaidTypeCount> nearest_;
    // Where AirportExists looks, so that reading a scenery list is not quadratic.
    AirportGrid airportGrid_;
    // Distances measured between two chances for the user interface to run;
    // the first search always gives one.
    static constexpr int64_t kMeasuresPerPump = 5000;
    int64_t measuredSincePump_ = kMeasuresPerPump;
};

} // namespace kiv
