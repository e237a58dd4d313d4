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
#include "database/LatLonGrid.h"
#include "database/NavaidRecord.h"
#include "database/NearestIndex.h"
#include "geo/Geodesy.h"
#include "platform/ByteReader.h"
#include "platform/Notifier.h"
#include "procedures/DpStarDb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    // The record at `index`; nullptr when `index` is negative or not below
    // records.size(), so a record index from a plan, a file or a peer is
    // checked where it is used.
    const NavaidRecord* RecordAt(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
        return &records[static_cast<size_t>(index)];
    }
    NavaidRecord* RecordAt(int index) {
        return const_cast<NavaidRecord*>(std::as_const(*this).RecordAt(index));
    }
    // Refills the twelve type index arrays from records; required after a
    // batch of AddRecord calls. The nearest-record index of a type is rebuilt
    // from its array when FindNearest first needs it.
    void RebuildTypeIndexes();
    // Builds every nearest-record index that is out of date now rather than
    // on first use.
    void BuildNearestTrees();
    // Puts one new record into its type index array and refreshes that type's
    // nearest-record index, so it is drawn and found without a full rebuild.
    void IndexNewRecord(int recordIndex);
    // Goes up with every clear, rebuild of the type indexes and record
    // indexed on its own: what is built from the records once tells by it
    // that it is out of date.
    uint64_t recordsGeneration() const { return recordsGeneration_; }

    // --- lookups (return a record index or kNoRecord) -------------------------
    // The record of `type` nearest to the position; ties go to the earlier one.
    int FindNearest(double lat, double lon, NavaidType type);
    // The same with record `except` left out (kNoRecord: none).
    int FindNearest(double lat, double lon, NavaidType type, int except);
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
    int FindRunwaysForAirport(int airport, std::vector<int>& found,
                              std::span<const uint8_t> exclude);
    // The ILS serving each end of a runway (kNoRecord when none); returns how many were found.
    int FindIlsForRunway(int runway, int& lowEnd, int& highEnd, std::span<const uint8_t> exclude);

    // While one of these lives, FindAirportIcao finds airportNames entries
    // through a grid built once at its start instead of walking the whole
    // table: for jobs that ask for many airports in a row. airportNames must
    // not change meanwhile.
    class IndexedAirportNames {
    public:
        explicit IndexedAirportNames(CKivDoc& doc);
        ~IndexedAirportNames();
        IndexedAirportNames(const IndexedAirportNames&) = delete;
        IndexedAirportNames& operator=(const IndexedAirportNames&) = delete;

    private:
        CKivDoc& doc_;
    };

    // "1", "2", ...: a counter that survives clears.
    std::string NextGpsFixIdent();

    // --- waypoint, route and airport-name files (WaypointRouteFiles.cpp, AirportNames.cpp)
    // Adds every *.wpt and *.rt file of the program directory, each from its
    // compiled companion (name + ".c") while that is newer; once per rebuild:
    // nothing happens while waypointFilesLoaded is 1.
    void LoadWaypointRouteFiles();
    // Reads airportNames from airports.dat (or its newer airports.dat.c)
    // once per run: nothing happens while airportNamesLoaded is 1.
    void LoadAirportNames();

    // --- simple outline maps (OutlineMapFiles.cpp) ------------------------------
    // Fills outlinePoints with the pairs of every *.map file of the program
    // directory, in name order; run by the constructor. Nothing happens while
    // outlineMapsLoaded is set. A file that cannot be opened is reported and
    // leaves outlineMapsLoaded clear (the outline maps are then not shown).
    void LoadOutlineMaps();

    // --- compiled scenery list (CompiledList.cpp) ------------------------------
    // Writes sourceFiles, records and waypointFilesLoaded to the current
    // list's compiled file (CompiledListPath).
    bool SaveCompiledList();
    // Replaces the database by the compiled list at `path` and shows it as
    // the loaded list. A file that cannot be read whole is reported and
    // leaves the database empty, as after ClearDatabase.
    bool LoadCompiledList(const std::string& path);
    // Removes the current list's compiled file; a missing one is no failure.
    bool DeleteCompiledList();

    // --- magnetic variation (degrees, west positive) --------------------------
    double MagneticVariation(double lat, double lon);
    void LoadMagVarCache();
    // Takes the grid of a declination file's variation section (8 header bytes,
    // then the words) and caches it in magvar.kiv. False when the section is short.
    bool StoreMagVarGrid(ByteReader section);

    // The index array that holds records of `type` (markers share one).
    const std::vector<int32_t>& TypeIndex(NavaidType type) const;
    // Grows whenever the index array of `type` changes (a clear, a rebuild,
    // a record indexed on its own), so that what is built from the records
    // of a type knows when to build it again.
    uint64_t TypeIndexVersion(NavaidType type) const;

    // The view's course memory: GreatCircleDistance calls with skipCourse 0
    // leave their course in it. The document owns one until a view lends its own.
    CourseKeeper& courseKeeper() { return *courseKeeper_; }
    void SetCourseKeeper(CourseKeeper* keeper) {
        courseKeeper_ = keeper ? keeper : &ownCourseKeeper_;
    }
    // What the document asks of its views. Each may be left empty (kivtool, tests).
    struct ViewHooks {
        std::function<void()> startAfresh; // zoom back to the whole world and redraw
        std::function<void()> resetZoom;   // zoom level 1 and redraw: a file is being opened
        std::function<void()> zoomToFit;   // fit every record into the view
        std::function<void(const std::string&)> setTitle; // the document title
        std::function<void()>
            emptyPlan; // a list is loading: the flight plan empties, its window closes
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
    CDpStarDb procedureDb; // DPs and STARs, read while the document is made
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
    // The nearest-record index of one type, rebuilt first if its array changed.
    const NearestIndex& NearestTree(NavaidType type);
    // Lets the user interface run once enough distances have been measured
    // since the last time; false (and quitRequested set) when the user quits.
    bool PumpIfDue();
    bool Excluded(std::span<const uint8_t> exclude, int record) const;
    // The airport-bound records of `candidates` within 0.5 degree and 5000 m
    // whose nearest airport is `airport`; -1 when the user quit (if `checkQuit`).
    int FindBoundToAirport(int airport, const std::vector<int32_t>& candidates,
                           const LatLonGrid& grid, std::vector<int>& found,
                           std::span<const uint8_t> exclude, bool checkQuit);

    // Where the airport-bound records and the ICAO names lie, so that the
    // lookups above measure only what is near instead of walking every entry.
    // Items are positions in runwayIndex, atisIndex, ilsIndex and airportNames.
    // The first three are rebuilt from the type indexes when a lookup first
    // needs them after a change; the names' grid is built by
    // IndexedAirportNames and used only while one lives.
    void EnsureLookupGrids();
    bool lookupGridsCurrent_ = false;
    // The positions of airportNames to walk for a lookup at the point.
    std::vector<int32_t> AirportNamesNear(double lat, double lon) const;
    LatLonGrid runwayGrid_{0.05, 0.25};
    LatLonGrid atisGrid_{0.05, 0.25};
    LatLonGrid ilsGrid_{0.25, 0.25};
    LatLonGrid airportNameGrid_{0.25, 0.25};
    int airportNameGridUsers_ = 0;

    std::string programDirectory_;
    Notifier& notifier_;
    CourseKeeper ownCourseKeeper_;
    CourseKeeper* courseKeeper_ = &ownCourseKeeper_;
    std::array<NearestIndex, kNavaidTypeCount> nearest_;
    std::array<uint64_t, kNavaidTypeCount> typeIndexVersions_{};
    std::array<bool, kNavaidTypeCount> nearestCurrent_{};
    // Where AirportExists looks, so that reading a scenery list is not quadratic.
    AirportGrid airportGrid_;
    // Distances measured between two chances for the user interface to run;
    // the first search always gives one.
    static constexpr int64_t kMeasuresPerPump = 5000;
    int64_t measuredSincePump_ = kMeasuresPerPump;
    uint64_t recordsGeneration_ = 0;
};

} // namespace kiv
