/*
 * Formats records as sorted text lines and searches them by text. ListRecords hands each index to
 * RecordListLine, which builds the line and raises one count, then sorts the lines; SummaryText
 * prints those counts. FindSearchMatches is a separate path that walks the whole database and
 * compares lower-cased text. Both paths look up codes for airports without an ident, the listing
 * by position only, the search with the record index.
 */
#include "database/RecordListing.h"

#include "database/KivDoc.h"
#include "platform/CLocaleText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

// The search looks at this much of a name, and a GPS fix is found by this key.
constexpr size_t kSearchedNameLength = 25;
// Matching is by substring, so "gps", "ps" or a single blank finds every GPS fix. A fix's own
// ident is not searched, only this key and its name.
constexpr std::string_view kGpsFixSearchKey = "gps  ";

std::string Ident(const NavaidRecord& record) {
    return {record.ident, strnlen(record.ident, sizeof record.ident)};
}

std::string Name(const NavaidRecord& record) {
    return {record.name, strnlen(record.name, sizeof record.name)};
}

std::string AirportLine(CKivDoc& doc, const NavaidRecord& record) {
    std::string line = "Airport  " + Name(record);
    std::string code = Ident(record);
    // The lookup runs only for an empty ident and fills `code` itself; when it fails too, the line
    // ends after the name.
    if (!code.empty() || doc.FindAirportIcao(code, record.lat, record.lon, kPositionOnly))
        line += " (" + code + ")";
    return line;
}

bool LessIgnoringCase(const ListLine& a, const ListLine& b) {
    return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                        [](char x, char y) {
                                            // Compared as unsigned so that bytes above 127 sort
                                            // after the ASCII letters even where char is signed.
                                            return static_cast<unsigned char>(AsciiLower(x)) <
                                                   static_cast<unsigned char>(AsciiLower(y));
                                        });
}

std::string SearchKey(CKivDoc& doc, int recordIndex) {
    const NavaidRecord& record = *doc.RecordAt(recordIndex);
    if (record.type == NavaidType::GpsFix) return std::string(kGpsFixSearchKey);
    std::string key = Ident(record);
    if (record.type == NavaidType::Airport && key.empty()) {
        // With the record index the code is also kept as the airport's ident.
        if (!doc.FindAirportIcao(key, record.lat, record.lon, recordIndex)) key.clear();
        key = key.substr(0, kIdentLength);
    }
    return key;
}

} // namespace

int ListCounts::Total() const {
    return vors + ndbs + airports + runways + ilsBeacons + markers + atisStations + gpsFixes +
           dynamicObjects + waypoints + routeSegments;
}

std::optional<std::string> RecordListLine(CKivDoc& doc, int recordIndex, ListCounts& counts) {
    const NavaidRecord* found = doc.RecordAt(recordIndex);
    if (found == nullptr) return {};
    const NavaidRecord record = *found;
    const std::string ident = Ident(record);
    const std::string name = Name(record);
    // Each case counts before it returns, so the counts add up to the lines made. A type without a
    // case falls out of the switch uncounted.
    switch (record.type) {
    case NavaidType::Ndb:
        ++counts.ndbs;
        return FormatCLocale("NDB  %6s\t(%5.1f)\t%s", ident.c_str(), record.frequency,
                             name.c_str());
    case NavaidType::Ils:
        ++counts.ilsBeacons;
        return FormatCLocale("ILS  %8s\t(%6.2f)\t%s", ident.c_str(), record.frequency,
                             name.c_str());
    case NavaidType::Vor:
        ++counts.vors;
        // The ident is right-aligned: SEA at 116.8 gives "VOR", five blanks, "SEA", a tab,
        // "(116.80)". Since a blank sorts before letters, shorter idents come before longer ones
        // in the sorted list.
        return FormatCLocale("VOR  %6s\t(%6.2f)\t%s", ident.c_str(), record.frequency,
                             name.c_str());
    case NavaidType::Airport: ++counts.airports; return AirportLine(doc, record);
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: ++counts.markers; return std::string(NavaidTypeName(record.type));
    case NavaidType::Runway: ++counts.runways; return "Runway  " + ident;
    case NavaidType::GpsFix: ++counts.gpsFixes; return "GPS fix " + ident + "\t\t" + name;
    case NavaidType::Atis: ++counts.atisStations; return "ATIS station " + name;
    case NavaidType::DynamicObject: ++counts.dynamicObjects; return "Dynamic Object " + name;
    case NavaidType::DynamicScenery: ++counts.dynamicObjects; return "Dynamic Scenery " + name;
    case NavaidType::Waypoint: ++counts.waypoints; return "Waypoint " + name;
    case NavaidType::RouteSegment: ++counts.routeSegments; return "Route segment " + name;
    }
    return {};
}

RecordListing ListRecords(CKivDoc& doc, std::span<const int> records) {
    // Airports without an ident look their code up by position, one after another.
    const CKivDoc::IndexedAirportNames indexedNames(doc);
    RecordListing listing;
    listing.lines.reserve(records.size());
    // An index given twice yields two lines and is counted twice.
    for (const int index : records)
        if (std::optional<std::string> line = RecordListLine(doc, index, listing.counts))
            listing.lines.push_back({std::move(*line), index});
    // The whole text is compared, class word first, so the classes stay together: "Airport" lines,
    // then "ATIS station", then "Dynamic Object".
    std::stable_sort(listing.lines.begin(), listing.lines.end(), LessIgnoringCase);
    return listing;
}

std::string SummaryText(const ListCounts& counts) {
    return "Currently displaying:\n" + FormatCLocale("%d VORs\n", counts.vors) +
           FormatCLocale("%d NDBs\n", counts.ndbs) +
           FormatCLocale("%d Airports\n", counts.airports) +
           FormatCLocale("%d Runways\n", counts.runways) +
           FormatCLocale("%d ILS beacons\n", counts.ilsBeacons) +
           FormatCLocale("%d Markers\n", counts.markers) +
           FormatCLocale("%d ATIS stations\n", counts.atisStations) +
           FormatCLocale("%d GPS fixes\n", counts.gpsFixes) +
           FormatCLocale("%d Dynamic objects\n", counts.dynamicObjects) +
           FormatCLocale("%d Waypoints\n", counts.waypoints) +
           FormatCLocale("%d Route segments\n", counts.routeSegments) +
           FormatCLocale("%d Total objects\n", counts.Total());
}

std::vector<int> FindSearchMatches(CKivDoc& doc, std::string_view searchText) {
    const std::string wanted = AsciiLower(searchText);
    const CKivDoc::IndexedAirportNames indexedNames(doc);
    std::vector<int> matches;
    for (int index = 0; index < static_cast<int>(doc.records.size()); ++index) {
        const std::string name = Name(*doc.RecordAt(index));
        // SearchKey stands first so that it runs for every record, even one whose name matches. An
        // empty search text is found in any string and returns all records. A name match must lie
        // wholly in the first 25 bytes: a six-letter word starting at offset 20 is missed.
        if (AsciiLower(SearchKey(doc, index)).find(wanted) != std::string::npos ||
            AsciiLower(std::string_view(name).substr(0, kSearchedNameLength)).find(wanted) !=
                std::string::npos)
            matches.push_back(index);
    }
    return matches;
}

} // namespace kiv
