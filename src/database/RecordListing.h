#pragma once
// The Database dialog's lines: one line per record with the record's class,
// identifier, frequency and name, a count of the lines by class for the
// summary, the order the list shows them in, and the records a search text
// finds.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;

// Lines of the list by class; dynamic scenery counts as dynamic objects.
struct ListCounts {
    int vors = 0;
    int ndbs = 0;
    int airports = 0;
    int runways = 0;
    int ilsBeacons = 0;
    int markers = 0;
    int atisStations = 0;
    int gpsFixes = 0;
    int dynamicObjects = 0;
    int waypoints = 0;
    int routeSegments = 0;

    int Total() const;
};

struct ListLine {
    std::string text; // tabs separate the columns
    int recordIndex = 0;
};

struct RecordListing {
    std::vector<ListLine> lines; // in the order shown
    ListCounts counts;
};

// The line of one record ("NDB    SEA\t(385.5)\tSEATTLE"), counted in
// `counts`. Nothing (and nothing counted) for an index outside the database
// or a record of no known type.
std::optional<std::string> RecordListLine(CKivDoc& doc, int recordIndex, ListCounts& counts);

// The lines of `records`, sorted as the list shows them: letters compared
// without regard to case, equal lines in the order of `records`.
RecordListing ListRecords(CKivDoc& doc, std::span<const int> records);

// "Currently displaying:\n%d VORs\n...%d Total objects\n".
std::string SummaryText(const ListCounts& counts);

// Every record whose search key or name holds `searchText`, letters compared
// without regard to case, in record order. The key is the ident ("gps  " for
// any GPS fix), for an airport without one its ICAO code, which the search
// then keeps in the record's ident.
std::vector<int> FindSearchMatches(CKivDoc& doc, std::string_view searchText);

} // namespace kiv
