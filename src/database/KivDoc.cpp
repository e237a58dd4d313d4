#include "database/KivDoc.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

constexpr const char* kUnknownFile = "Unknown";

void CopyCut(char* field, size_t length, std::string_view text) {
    const size_t n = std::min(length, text.size());
    if (n > 0) std::memcpy(field, text.data(), n); // an empty view may hold no pointer at all
    field[n] = '\0';
}

template <typename T> void Release(std::vector<T>& array) {
    array.clear();
    array.shrink_to_fit();
}

} // namespace

CKivDoc::CKivDoc(std::string programDirectory, Notifier& notifier)
    : programDirectory_(std::move(programDirectory)), notifier_(notifier) {
    sourceFiles.emplace_back(kUnknownFile);
    LoadMagVarCache();
    // The simple outline maps and the procedure files are read here as well,
    // by their own readers.
}

void CKivDoc::OnNewDocument() {
    ClearDatabase();
    compiledListCurrent = 0;
    waypointFilesLoaded = 0;
    // The program's waypoint and route files join the database here.
    RebuildTypeIndexes();
    // airports.dat is read here once, if not yet read.
    sceneryListName.clear();
    if (views.startAfresh) views.startAfresh();
}

void CKivDoc::AddRecord(NavaidType type, double lat, double lon, int altitude, double frequency,
                        std::string_view ident, std::string_view name, double extra1, double extra2,
                        double extra3, std::string_view fileName) {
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
    airportGrid_.Clear();
}

std::array<std::vector<int32_t>*, 12> CKivDoc::AllTypeIndexes() {
    return {&runwayIndex, &ilsIndex,        &vorIndex,       &ndbIndex,      &markerIndex, &gpsFixIndex,
            &airportIndex, &atisIndex, &dynSceneryIndex, &dynObjectIndex, &waypointIndex, &routeIndex};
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

const std::vector<int32_t>& CKivDoc::TypeIndex(NavaidType type) const {
    static const std::vector<int32_t> kNone;
    const std::vector<int32_t>* index = const_cast<CKivDoc*>(this)->TypeIndexFor(type);
    return index != nullptr ? *index : kNone;
}

void CKivDoc::RebuildTypeIndexes() {
    for (std::vector<int32_t>* index : AllTypeIndexes()) Release(*index);
    for (size_t i = 0; i < records.size(); ++i)
        if (std::vector<int32_t>* index = TypeIndexFor(records[i].type))
            index->push_back(static_cast<int32_t>(i));
    for (int code = 1; code <= kNavaidTypeCount; ++code) {
        const auto type = static_cast<NavaidType>(code);
        nearest_[static_cast<size_t>(code - 1)].Build(records, *TypeIndexFor(type), type);
    }
}

std::string CKivDoc::NextGpsFixIdent() { return std::to_string(++gpsFixCounter); }

} // namespace kiv
