/*
 * Writes the plan as a simulator plan file. ExportFsPlan has CollectFsPlanEnds check the plan,
 * builds the whole text in memory with FsPlanText, and only then replaces the file. The text holds
 * the header lines, the departure, destination and optional alternate, then the numbered
 * waypoints. ProposedFsPlanName works from the same checked ends to suggest a file name.
 */
#include "plan/formats/FsPlanExport.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/PlanTable.h"
#include "plan/formats/FsCoordinate.h"
#include "plan/formats/FsPlanEnds.h"
#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "platform/TextLines.h"

namespace kiv {

namespace {

// "N47* 30.00', W122* 18.00'"
std::string Position(double lat, double lon) {
    return FormatFsCoordinate(lat, true) + ", " + FormatFsCoordinate(lon, false);
}

// "ident, position, +elevation" of the id lines.
std::string IdLine(const char* key, const std::string& ident, double lat, double lon, double feet) {
    // The number is padded with zeros to nine characters, decimals included: 1000 feet gives
    // "+001000.00".
    return FormatCLocale("%s=%s, %s, +%09.2lf\n", key, ident.c_str(), Position(lat, lon).c_str(),
                         feet);
}

double ElevationFeet(const NavaidRecord& airport) {
    // Records hold elevation in metres, while the file takes feet.
    return airport.altitude / kMetresPerFoot;
}

// An in-between waypoint's name: its ident, else its name, else "mark".
std::string WaypointName(const NavaidRecord& record) {
    std::string name = WithoutTrailingBlanks(RecordText(record.ident));
    if (name.empty()) name = WithoutTrailingBlanks(RecordText(record.name));
    return name.empty() ? "mark" : name;
}

// Any type other than NDB and VOR gets 'I', even an airport or runway in mid-route; 'A' is written
// only for the two ends, in FsPlanText.
char WaypointLetter(NavaidType type) {
    if (type == NavaidType::Ndb) return 'N';
    if (type == NavaidType::Vor) return 'V';
    return 'I';
}

std::string FsPlanText(CKivDoc& doc, const PlanTable& table, const AlternateAirport& alternate,
                       const FsPlanEnds& ends) {
    // Both end records can be dereferenced because CollectFsPlanEnds has already found them to be
    // airports; `ends` must come from there and `doc` be unchanged since.
    const NavaidRecord& departure = *doc.RecordAt(ends.departure().record);
    const NavaidRecord& destination = *doc.RecordAt(ends.destination().record);
    const std::string& from = ends.departureIcao;
    const std::string& to = ends.destinationIcao;
    // The longest runway of the departure airport is written, also when the plan's first row is
    // itself a runway, since that row's record now names the airport.
    const std::vector<int> runways = RunwaysLongestFirst(doc, ends.departure().record);
    // Without a runway in the database the simulator gets no runway to start on.
    const std::string runway =
        runways.empty() ? "" : WithoutTrailingBlanks(RecordText(doc.RecordAt(runways[0])->ident));

    std::string text = "[flightplan]\n";
    text += FormatCLocale("title=%s to %s\n", from.c_str(), to.c_str());
    text += FormatCLocale("description=%s, %s\n", from.c_str(), to.c_str());
    text += "type=IFR\n";
    text += "routetype=1\n";
    text += FormatCLocale("cruising_altitude=%d\n", HighestAltitude(table));
    text += IdLine("departure_id", from, departure.lat, departure.lon, ElevationFeet(departure));
    text += FormatCLocale("departure_position=%s\n", runway.c_str());
    text +=
        IdLine("destination_id", to, destination.lat, destination.lon, ElevationFeet(destination));
    // The cut to whole metres shows in the file: 1000 feet is 304.8 m, kept as 304 m and written
    // as "+000997.38". The alternate_name line further down has the same condition, so the two
    // lines appear together or not at all.
    if (alternate.IsSet()) {
        // The plan window keeps the alternate's altitude in whole metres.
        const int metres = static_cast<int>(alternate.altitude * kMetresPerFoot);
        text += IdLine("alternate_id", alternate.ident, alternate.latitude, alternate.longitude,
                       metres / kMetresPerFoot);
    }
    text += FormatCLocale("departure_name=%s\n", RecordText(departure.name).c_str());
    text += FormatCLocale("destination_name=%s\n", RecordText(destination.name).c_str());
    if (alternate.IsSet()) text += FormatCLocale("alternate_name=%s\n", alternate.name.c_str());

    const size_t last = ends.rows.size() - 1;
    // Numbers start at 0 and follow the row order, so the departure is waypoint.0 and the
    // destination has the highest number.
    for (size_t i = 0; i <= last; ++i) {
        const FsExportRow& row = ends.rows[i];
        const NavaidRecord& record = *doc.RecordAt(row.record);
        const int number = static_cast<int>(i);
        const std::string position = Position(row.latitude, row.longitude);
        // The ends carry their ICAO code and the airport's elevation. The rows between carry the
        // record's name and a fixed altitude of zero, "+000000.00"; the planned altitudes reach
        // the file only through cruising_altitude.
        if (i == 0 || i == last) {
            text += FormatCLocale("waypoint.%d=%s, A, %s, +%09.2lf,\n", number,
                                  (i == 0 ? from : to).c_str(), position.c_str(),
                                  ElevationFeet(record));
        } else {
            text += FormatCLocale("waypoint.%d=%s, %c, %s, +%09.2lf,\n", number,
                                  WaypointName(record).c_str(), WaypointLetter(record.type),
                                  position.c_str(), 0.0);
        }
    }
    return text;
}

} // namespace

bool ExportFsPlan(CKivDoc& doc, const PlanTable& table, const AlternateAirport& alternate,
                  const std::string& path, Notifier& notifier) {
    const auto ends = CollectFsPlanEnds(doc, table, WithoutTrailingBlanks, notifier);
    // The user has already been told why, and nothing has been written yet.
    if (!ends) return false;
    std::string error;
    // FsPlanText ends its lines with "\n" alone; they become CR LF here, in one place.
    if (!WriteFileAtomically(path, ToCrLf(FsPlanText(doc, table, alternate, *ends)), nullptr,
                             &error)) {
        notifier.WriteFailed(path, error, MessageIcon::None);
        return false;
    }
    return true;
}

std::string ProposedFsPlanName(const FsPlanEnds& ends, const std::string& planFileName) {
    constexpr const char* kSuffix = "-fs9";
    if (planFileName.empty()) return ends.departureIcao + "-" + ends.destinationIcao + kSuffix;
    // Both kinds of slash end a folder. The folder goes first, so that a dot in its name is not
    // taken for the start of the extension: "my.plans/trip" gives "trip-fs9".
    const size_t slash = planFileName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? planFileName : planFileName.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension is cut, so "trip.v2.pln" gives "trip.v2-fs9". A name whose only dot
    // comes first is kept whole, as cutting there would leave nothing but the suffix.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name + kSuffix;
}

} // namespace kiv
