#pragma once
// Builds BGL scenery files from lists of plain records, for the import of
// public navigation data, test fixtures and the synthetic world: every section the reader knows
// (classic sections with their block lists and record runs, object data with runway definitions and
// NDB objects, the AFD block with its directories, the magnetic variation
// grid). Values are encoded with the exact inverse of the reader's decoding,
// so what the reader gives back is the value written, to within the form's
// last unit. A value a form cannot hold is written as the nearest one it can.
//
// File layout: a 160-byte header (168 with waypoint and airway sections),
// then the VOR/ILS, NDB, ATIS, marker and named-airport sections, the AFD
// block with its directory data, the waypoint and airway sections, the
// object data and last the magnetic variation section. BglLayout tells where every
// piece went, so a test can damage exactly the byte it means to.

#include "database/NavaidRecord.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kiv::bgl {

// --- classic sections: degrees, metres --------------------------------------------
struct ClassicNdb {
    double lat = 0, lon = 0;
    int altitude = 0;
    double khz = 0;
    int range = 0; // units of 2048 m
    std::string ident{}, name{};
};

struct ClassicVorIls {
    bool ils = false;
    // Where the record is placed: a VOR's only position, an ILS's second one.
    double lat = 0, lon = 0;
    int altitude = 0;
    // An ILS's first position (the reader passes over it).
    double stationLat = 0, stationLon = 0;
    int stationAltitude = 0;
    int range = 0;        // units of 2048 m
    double variation = 0; // degrees, west positive
    double heading = 0;   // ILS: localizer, degrees true
    std::string ident{}, name{};
};

// The stations of one frequency index (MHz = index * 0.05 + 108), each inner
// list one record run behind its own block.
struct VorIlsFrequency {
    int index = 0;
    std::vector<std::vector<ClassicVorIls>> runs;
};

struct ClassicAtis {
    double lat = 0, lon = 0;
    double mhz = 0;       // above 100
    uint32_t runways = 0; // preferred-runway word
    uint16_t length = 16; // the record's length field; the record is at least 16 bytes
};

// type: InnerMarker, MiddleMarker, OuterMarker or Airport (which has a name).
struct ClassicMarker {
    NavaidType type = NavaidType::OuterMarker;
    double lat = 0, lon = 0;
    int altitude = 0;
    std::string name{};
};

struct NamedAirport {
    double lat = 0, lon = 0;
    double altitude = 0; // metres, kept in 1/256 m
    std::string name{};
};

// --- object data ---------------------------------------------------------------------
struct ObjectRunway {
    double lat = 0, lon = 0;
    double altitude = 0;       // metres
    double heading = 0;        // degrees true
    int length = 0, width = 0; // feet
    int number = 0;
    char designator = 0; // 'L', 'R', 'C' or 0
    int surface = 0;
};

// An NDB object: also the data of an AFD NDB directory.
struct NdbObject {
    double lat = 0, lon = 0;
    int altitude = 0;
    double khz = 0; // below 1000
    std::string ident{};
    int32_t kind = 3;
    double heading = 0;
};

using ObjectItem = std::variant<std::string, ObjectRunway, NdbObject>; // a string is raw bytes

// --- AFD block -----------------------------------------------------------------------
struct AfdAirport {
    double lat = 0, lon = 0;
    int altitude = 0;
    std::string icao{};
};

struct AfdRunway {
    double lat = 0, lon = 0;
    int altitude = 0;
    double heading = 0;        // degrees true
    double variation = 0;      // degrees, west positive
    int length = 0, width = 0; // feet
    int32_t designator = 0;    // 1 L, 2 R, 3 C, 4 H
    int number = 0;            // the number byte (37..40 stand for 36, 9, 13, 4)
    int surface = 0;
};

// kind 4 ILS, 7 marker (subKind 8 outer, 9 middle, 10 inner), 3 NDB; VORs of
// a VOR directory have any kind but 8. frequency: MHz, or kHz in an NDB directory.
struct AfdNavaid {
    int32_t kind = 0, subKind = 0;
    double lat = 0, lon = 0;
    int altitude = 0;
    double heading = 0;
    double frequency = 0;
    std::string ident{};
};

struct AfdFrequency {
    int32_t subType = 1; // 1 ATIS
    double mhz = 0;
};

// An entry the reader steps over, with `fieldBytes` zero bytes after its header.
struct AfdOtherEntry {
    uint32_t type = 0x10005;
    uint32_t fieldBytes = 8;
};

using AfdEntry = std::variant<AfdAirport, AfdRunway, AfdNavaid, AfdFrequency, AfdOtherEntry>;

// kind: 0x50001 airport directory, 0x50003 VOR directory, 0x50004 NDB
// directory (its first entry, an AfdNavaid, is written as an NdbObject), or
// any other kind (no entries).
struct AfdSubRecord {
    uint32_t kind = 0x50001;
    std::string name{};
    std::vector<AfdEntry> entries;
};

struct AfdBlock {
    uint32_t language = 1033;
    std::vector<AfdSubRecord> subRecords;
};

// --- waypoint and airway sections ------------------------------------------------------
struct NavWaypoint {
    double lat = 0, lon = 0;
    std::string key{}; // its 7 bytes: region, identifier; a shorter key is padded with NUL
};

struct NavAirway {
    std::string name{};
    std::vector<std::string> keys{}; // the waypoint references in order, 7 bytes each
};

// kind 6 holds waypoints, 7 and 8 one airway each; a section of any other
// kind holds `otherBytes` zero bytes.
struct NavSection {
    int32_t kind = 6;
    std::vector<NavWaypoint> waypoints{};
    NavAirway airway{};
    uint32_t otherBytes = 8;
};

// Where Build put everything: absolute offsets into the file.
struct BglLayout {
    size_t vorIls = 0, ndb = 0, atis = 0, markers = 0, namedAirports = 0; // 0: absent
    size_t afd = 0, objectData = 0, magVar = 0;
    std::vector<size_t> vorIlsTable; // one entry per frequency index, lowest first
    std::vector<size_t> blocks;      // every 9-byte block of the classic sections, in file order
    std::vector<size_t> vorIlsRecords, ndbRecords, atisRecords, markerRecords;
    std::vector<size_t> namedAirportBlocks, namedAirportRecords;
    std::vector<size_t> objectItems;                          // one per item of objectData
    std::vector<size_t> afdBlocks, afdSubRecords, afdEntries; // entries: in directory order
    // The section table at header +164 and what it leads to.
    std::vector<size_t> navSections, waypointRecords, airwayRecords, references;
};

struct BglImage {
    std::string bytes;
    BglLayout layout;
};

class BglWriter {
public:
    std::vector<std::vector<ClassicNdb>> ndbRuns;
    std::vector<std::vector<ClassicAtis>> atisRuns;
    std::vector<VorIlsFrequency> vorIls;
    std::vector<std::vector<ClassicMarker>> markerRuns;
    std::vector<std::vector<NamedAirport>> namedAirportRuns;
    std::vector<ObjectItem> objectData;
    bool dynamicObjects = false;
    bool dynamicScenery = false;
    std::vector<uint16_t> magVarGrid; // empty: no magnetic variation section
    bool afdTag = false;              // also set by any AFD block
    std::vector<AfdBlock> afd;
    // Also sets the AFD tag; the header then has the section table's offset.
    std::vector<NavSection> navSections;

    BglImage Build() const;
    // Builds and writes the file; false when it cannot be written.
    bool Write(const std::string& path) const;
};

// Little-endian stores into built bytes (the builder's own, and for tests that
// damage a file on purpose).
void Poke8(std::string& bytes, size_t at, uint8_t value);
void Poke16(std::string& bytes, size_t at, uint16_t value);
void Poke32(std::string& bytes, size_t at, uint32_t value);

} // namespace kiv::bgl
