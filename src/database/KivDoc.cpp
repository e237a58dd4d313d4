/*
 * Keeps the master record array in step with everything derived from it: the type index arrays,
 * the nearest-record trees and the lookup grids. AddRecord only appends, so a batch must be
 * followed by RebuildTypeIndexes, and a lone record by IndexNewRecord, before lookups by type can
 * see it. Those two fill the index arrays at once but only mark trees and grids stale; NearestTree
 * and EnsureLookupGrids rebuild them when a search asks. Version counters rise with each such
 * change, so that holders of derived data can tell theirs is old.
 */
#include "database/KivDoc.h"

#include "platform/FileSet.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

constexpr const char* kUnknownFile = "Unknown";

// `field` must have room for length + 1 bytes, as the terminator may land at field[length]: with
// length 5, a text of 8 characters leaves 5 and a zero at field[5].
void CopyCut(char* field, size_t length, std::string_view text) {
    const size_t n = std::min(length, text.size());
    if (n > 0) std::memcpy(field, text.data(), n); // an empty view may have no data at all
    field[n] = '\0';
}

// clear() alone keeps the capacity; the shrink asks for the memory back as well.
template <typename T> void Release(std::vector<T>& array) {
    array.clear();
    array.shrink_to_fit();
}

} // namespace

CKivDoc::CKivDoc(std::string programDirectory, Notifier& notifier)
    : programDirectory_(std::move(programDirectory)), notifier_(notifier) {
    // What a writer killed half-way left is finished or cleared before anything is read.
    RecoverInterruptedWrites(programDirectory_);
    // Index 0 is the placeholder, so files with a name start at 1, where currentFileIndex starts
    // too.
    sourceFiles.emplace_back(kUnknownFile);
    LoadMagVarCache();
    LoadOutlineMaps();
    procedureDb.LoadAllProcedures(programDirectory_, notifier_);
}

// The order matters. waypointFilesLoaded must be 0 or the waypoint and route files, whose records
// the clear has just dropped, would not be read again. The rebuild follows that load to index what
// it appended, and the views start afresh last, on the finished database.
void CKivDoc::OnNewDocument() {
    ClearDatabase();
    compiledListCurrent = 0;
    waypointFilesLoaded = 0;
    LoadWaypointRouteFiles();
    RebuildTypeIndexes();
    LoadAirportNames();
    sceneryListName.clear();
    if (views.startAfresh) views.startAfresh();
}

void CKivDoc::AddRecord(NavaidType type, double lat, double lon, int altitude, double frequency,
                        std::string_view ident, std::string_view name, double extra1, double extra2,
                        double extra3, std::string_view fileName) {
    // Growing the array may move it, so pointers from an earlier RecordAt do not survive this
    // call; record indexes do.
    NavaidRecord& record = records.emplace_back();
    record.type = type;
    record.lat = lat;
    record.lon = lon;
    record.altitude = altitude;
    record.frequency = frequency;
    CopyCut(record.ident, kIdentLength, ident);
    CopyCut(record.name, kNameLength, name);
    record.extra1 = extra1;
    // extra2 is a heading, kept in 0..360, except a route segment's end latitude.
    record.extra2 = (extra2 < 0 && type != NavaidType::RouteSegment) ? extra2 + 360 : extra2;
    record.extra3 = extra3;
    if (fileName.empty()) {
        record.fileIndex = static_cast<int16_t>(currentFileIndex);
    } else {
        // Names are compared exactly, case included: one file spelt in two ways gets two entries.
        const auto known = std::find(sourceFiles.begin(), sourceFiles.end(), fileName);
        if (known != sourceFiles.end()) {
            record.fileIndex = static_cast<int16_t>(known - sourceFiles.begin());
        } else {
            sourceFiles.emplace_back(fileName);
            record.fileIndex = static_cast<int16_t>(sourceFiles.size() - 1);
            ++currentFileIndex;
        }
    }
    ++recordCount;
}

void CKivDoc::ClearDatabase() {
    Release(records);
    sourceFiles.clear();
    sourceFiles.emplace_back(kUnknownFile);
    currentFileIndex = 1;
    recordCount = 0;
    for (std::vector<int32_t>* index : AllTypeIndexes()) Release(*index);
    for (NearestIndex& tree : nearest_) tree.Clear();
    nearestCurrent_.fill(false);
    lookupGridsCurrent_ = false;
    airportGrid_.Clear();
    // Counters are raised, not reset to 0, so nothing built before the clear can match a later
    // state by chance.
    ++recordsGeneration_;
    for (uint64_t& version : typeIndexVersions_) ++version;
}

// Each array appears once. Going through the types instead would visit markerIndex three times.
std::array<std::vector<int32_t>*, 12> CKivDoc::AllTypeIndexes() {
    return {&runwayIndex,     &ilsIndex,       &vorIndex,      &ndbIndex,
            &markerIndex,     &gpsFixIndex,    &airportIndex,  &atisIndex,
            &dynSceneryIndex, &dynObjectIndex, &waypointIndex, &routeIndex};
}

std::vector<int32_t>* CKivDoc::TypeIndexFor(NavaidType type) {
    switch (type) {
    case NavaidType::Ndb: return &ndbIndex;
    case NavaidType::Ils: return &ilsIndex;
    case NavaidType::Vor: return &vorIndex;
    case NavaidType::Airport: return &airportIndex;
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: return &markerIndex;
    case NavaidType::Runway: return &runwayIndex;
    case NavaidType::GpsFix: return &gpsFixIndex;
    case NavaidType::Atis: return &atisIndex;
    case NavaidType::DynamicObject: return &dynObjectIndex;
    case NavaidType::DynamicScenery: return &dynSceneryIndex;
    case NavaidType::Waypoint: return &waypointIndex;
    case NavaidType::RouteSegment: return &routeIndex;
    }
    return nullptr; // a code outside 1..14
}

// The cast only reaches the lookup, which changes nothing. An unknown type gets a shared empty
// array, so the returned reference stays valid.
const std::vector<int32_t>& CKivDoc::TypeIndex(NavaidType type) const {
    static const std::vector<int32_t> kNone;
    const std::vector<int32_t>* index = const_cast<CKivDoc*>(this)->TypeIndexFor(type);
    return index != nullptr ? *index : kNone;
}

// Walking records in order keeps each array ascending: a VOR, an NDB and a VOR give vorIndex {0,
// 2} and ndbIndex {1}. A record with an unknown type code lands in no array.
void CKivDoc::RebuildTypeIndexes() {
    for (std::vector<int32_t>* index : AllTypeIndexes()) Release(*index);
    for (size_t i = 0; i < records.size(); ++i)
        if (std::vector<int32_t>* index = TypeIndexFor(records[i].type))
            index->push_back(static_cast<int32_t>(i));
    // A tree costs several times its array, so it waits for the first search
    // of its type: a compiled list then loads about as fast as its file reads.
    // The lookup grids wait the same way.
    nearestCurrent_.fill(false);
    lookupGridsCurrent_ = false;
    ++recordsGeneration_;
    for (uint64_t& version : typeIndexVersions_) ++version;
}

uint64_t CKivDoc::TypeIndexVersion(NavaidType type) const {
    const int code = static_cast<int>(type);
    if (code < 1 || code > kNavaidTypeCount) return 0;
    return typeIndexVersions_[static_cast<size_t>(code - 1)];
}

void CKivDoc::EnsureLookupGrids() {
    if (lookupGridsCurrent_) return;
    lookupGridsCurrent_ = true;
    const auto fill = [this](LatLonGrid& grid, const std::vector<int32_t>& index) {
        grid.Clear();
        for (size_t i = 0; i < index.size(); ++i) {
            // The grid stores the position in the index array, not the record index: with
            // runwayIndex {4, 9}, record 9 goes in as 1. Callers must map it back through the same
            // array.
            const NavaidRecord& record = *RecordAt(index[i]);
            grid.Insert(static_cast<int32_t>(i), record.lat, record.lon);
        }
    };
    fill(runwayGrid_, runwayIndex);
    fill(atisGrid_, atisIndex);
    fill(ilsGrid_, ilsIndex);
}

CKivDoc::IndexedAirportNames::IndexedAirportNames(CKivDoc& doc) : doc_(doc) {
    // Users may overlap: only the first builds the grid, and the last one to go empties it.
    if (doc_.airportNameGridUsers_++ > 0) return;
    doc_.airportNameGrid_.Clear();
    for (size_t i = 0; i < doc_.airportNames.size(); ++i)
        doc_.airportNameGrid_.Insert(static_cast<int32_t>(i), doc_.airportNames[i].lat,
                                     doc_.airportNames[i].lon);
}

CKivDoc::IndexedAirportNames::~IndexedAirportNames() {
    if (--doc_.airportNameGridUsers_ == 0) doc_.airportNameGrid_.Clear();
}

// `type` must be a valid code, since neither the slot nor the index pointer is checked here;
// FindNearest tests it beforehand.
const NearestIndex& CKivDoc::NearestTree(NavaidType type) {
    const auto slot = static_cast<size_t>(static_cast<int>(type) - 1);
    if (!nearestCurrent_[slot]) {
        nearest_[slot].Build(records, *TypeIndexFor(type), type);
        nearestCurrent_[slot] = true;
    }
    return nearest_[slot];
}

void CKivDoc::BuildNearestTrees() {
    for (int code = 1; code <= kNavaidTypeCount; ++code) NearestTree(static_cast<NavaidType>(code));
}

// Call once per record, as a second call would list it twice.
void CKivDoc::IndexNewRecord(int recordIndex) {
    const NavaidRecord* record = RecordAt(recordIndex);
    if (record == nullptr) return;
    const NavaidType type = record->type;
    std::vector<int32_t>* index = TypeIndexFor(type);
    if (index == nullptr) return;
    index->push_back(recordIndex);
    // Only this type's tree goes stale: a new outer marker does not alter the set of inner
    // markers, even though they share an array.
    nearestCurrent_[static_cast<size_t>(static_cast<int>(type) - 1)] = false;
    // The three marker types share one array.
    for (int code = 1; code <= kNavaidTypeCount; ++code)
        if (TypeIndexFor(static_cast<NavaidType>(code)) == index)
            ++typeIndexVersions_[static_cast<size_t>(code - 1)];
    lookupGridsCurrent_ = false;
    ++recordsGeneration_;
}

std::string CKivDoc::NextGpsFixIdent() {
    return std::to_string(++gpsFixCounter);
}

} // namespace kiv
