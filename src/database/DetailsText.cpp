/*
 * Turns one database record into descriptive lines, appended to the caller's string.
 * BuildDetailsText chooses the branch by record type; the airport, runway and station branches ask
 * the document for related records (closest airport, runways, ILS, ATIS) and for the magnetic
 * variation that turns true directions into magnetic ones. Small helpers format the shared lines
 * and return an empty string where there is nothing to say, so callers append their results
 * untested. The source file's name closes the text, except for a fix the user made.
 */
#include "database/DetailsText.h"

#include "database/KivDoc.h"
#include "geo/CoordinateText.h"
#include "geo/GeoConstants.h"
#include "geo/Truncate.h"
#include "platform/CLocaleText.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace kiv {

namespace {

constexpr double kKmPerNm = kMetresPerNm / 1000; // ranges are kept in kilometres
// Beyond this distance (nm) the closest airport's line says how far it is.
constexpr double kClosestAirportNearNm = 5;
constexpr double kNoAirportYet = 10000000000.0; // metres: every airport is nearer

// Runway surface codes 1..5.
constexpr std::array<const char*, 5> kSurfaceNames{"Dirt", "Concrete", "Asphalt", "Grass",
                                                   "Gravel"};

// A runway keeps its surface code in the frequency field: 2.0 gives "Concrete", while 0 or 6 gives
// null and the callers print the number instead.
const char* SurfaceName(double frequency) {
    const int code = TruncateToInt(frequency);
    return code >= 1 && code <= static_cast<int>(kSurfaceNames.size())
               ? kSurfaceNames[static_cast<size_t>(code - 1)]
               : nullptr;
}

// strnlen stops at the field's size, so a field filled to its last byte is not read past its end.
std::string_view Ident(const NavaidRecord& record) {
    return {record.ident, strnlen(record.ident, sizeof record.ident)};
}

std::string_view Name(const NavaidRecord& record) {
    return {record.name, strnlen(record.name, sizeof record.name)};
}

// "<label>: 47.500000 N (47 30' 0.00" N)" with the hemisphere letters of the axis.
std::string PositionLine(const char* label, double value, char positive, char negative) {
    const Dms dms = SplitDms(value);
    // The letter carries the sign and the decimal value is printed without it: latitude -33.5
    // shows as 33.500000 S. Zero counts as positive, so it gets N or E.
    const char letter = value >= 0 ? positive : negative;
    return FormatCLocale(" %s: % 8.6f %c (%d %d' %4.2f\" %c)\r\n", label, std::fabs(value), letter,
                         dms.degrees, dms.minutes, dms.seconds, letter);
}

std::string LatLonLines(double lat, double lon, const char* latLabel = "Latitude",
                        const char* lonLabel = "Longitude") {
    return PositionLine(latLabel, lat, 'N', 'S') + PositionLine(lonLabel, lon, 'E', 'W');
}

std::string AltitudeLine(const NavaidRecord& record) {
    // Altitudes are stored in metres and the fraction of a foot is dropped: 100 m is 328.08 ft and
    // shows as 328.
    return FormatCLocale(" Altitude: %d ft\r\n", TruncateToInt(record.altitude / kMetresPerFoot));
}

std::string RangeLine(const NavaidRecord& record) {
    // A zero range gives no line at all. Otherwise the kilometres become whole nautical miles, cut
    // and not rounded: 200 km is 107.99 nm and shows as 107.
    if (record.extra3 == 0) return {};
    return FormatCLocale(" Range: %d nm\r\n", TruncateToInt(record.extra3 / kKmPerNm));
}

// Zero or more means west. This is the same sign rule as in MagneticDegrees, where a westerly
// variation is added to the true direction.
std::string MagDeviationLine(double variation) {
    return FormatCLocale(variation >= 0 ? " Mag Deviation: %.1f degrees (West)\r\n"
                                        : " Mag Deviation: %.1f degrees (East)\r\n",
                         variation);
}

std::string FileLine(const CKivDoc& doc, const NavaidRecord& record) {
    std::string line = " File: ";
    // A damaged compiled list may carry any number here.
    if (record.fileIndex >= 0 && static_cast<size_t>(record.fileIndex) < doc.sourceFiles.size())
        line += doc.sourceFiles[static_cast<size_t>(record.fileIndex)];
    // An index outside the list leaves the label without a name. No line end follows, because this
    // is the last line of the text.
    return line;
}

// The airport nearest to the record; the earlier airport wins a tie.
int ClosestAirport(CKivDoc& doc, const NavaidRecord& record) {
    const int nearest = doc.FindNearest(record.lat, record.lon, NavaidType::Airport);
    // Once quitting is requested even a miss is returned, so the walk over the whole airport index
    // is not started.
    if (nearest != kNoRecord || doc.quitRequested) return nearest;
    // The nearest-record search leaves out airports next to the antipode.
    int best = kNoRecord;
    double bestMetres = kNoAirportYet;
    for (const int32_t index : doc.airportIndex) {
        const NavaidRecord& airport = *doc.RecordAt(index);
        const double metres = GreatCircleMetres(record.lat, record.lon, airport.lat, airport.lon);
        // A distance that is not a number compares false, so such an airport is passed over; if no
        // airport gives a usable distance, the result stays kNoRecord.
        if (metres < bestMetres) {
            bestMetres = metres;
            best = index;
        }
    }
    return best;
}

// Empty when there are no airports or none is found. The distance appears only above the limit:
// 7.26 nm adds "(7.3 nm away)", exactly 5 nm gives the name alone.
std::string ClosestAirportLine(CKivDoc& doc, const NavaidRecord& record) {
    if (doc.airportIndex.empty()) return {};
    const int closest = ClosestAirport(doc, record);
    if (closest == kNoRecord) return {};
    const NavaidRecord& airport = *doc.RecordAt(closest);
    const double nm =
        GreatCircleMetres(record.lat, record.lon, airport.lat, airport.lon) / kMetresPerNm;
    const std::string name(Name(airport));
    if (nm > kClosestAirportNearNm)
        return FormatCLocale(" Closest airport (%.1lf nm away): %s\r\n", nm, name.c_str());
    return FormatCLocale(" Closest airport: %s\r\n", name.c_str());
}

// "Magnetic Heading: 163 (True: 180)" of a runway.
std::string RunwayHeading(const NavaidRecord& runway, double variation) {
    // The two numbers are cut separately: the magnetic one comes from the uncut direction plus the
    // variation. A direction of 90.6 with variation 0.5 gives 91 magnetic and 90 true. Due north
    // is written 360, so 0.4 shows as 360 too.
    int trueHeading = TruncateToInt(runway.extra2);
    if (trueHeading == 0) trueHeading = 360;
    return FormatCLocale("Magnetic Heading: %d (True: %d)",
                         MagneticDegrees(runway.extra2, variation), trueHeading);
}

// Adds no line end, because the airport text puts both ends of a runway on one line and the runway
// text gives each its own.
std::string IlsOnHeading(const CKivDoc& doc, int ils, double variation) {
    const NavaidRecord& record = *doc.RecordAt(ils);
    return FormatCLocale("ILS on heading %d: %.2lf MHz", MagneticDegrees(record.extra2, variation),
                         record.frequency);
}

// The ILS serving the runway's ends, low end first.
std::vector<int> RunwayIls(CKivDoc& doc, int runway) {
    int lowEnd = kNoRecord;
    int highEnd = kNoRecord;
    doc.FindIlsForRunway(runway, lowEnd, highEnd, {});
    std::vector<int> ends;
    // An end still at kNoRecord has no ILS and is dropped, so the result holds at most two indices
    // and may be empty.
    for (const int end : {lowEnd, highEnd})
        if (end != kNoRecord) ends.push_back(end);
    return ends;
}

// One runway of an airport's text, on two or three lines.
std::string AirportRunwayLines(CKivDoc& doc, int runway, double variation) {
    const NavaidRecord& record = *doc.RecordAt(runway);
    const std::string ident(Ident(record));
    std::string text = FormatCLocale(" Runway ID: %s, ", ident.c_str());
    text += RunwayHeading(record, variation);
    // Runway length and width are printed as feet without conversion, unlike the altitude, which
    // is stored in metres.
    text += FormatCLocale("\r\n     Length: %d ft, ", TruncateToInt(record.extra3));
    text += FormatCLocale("Width: %d ft, ", TruncateToInt(record.extra1));
    if (const char* surface = SurfaceName(record.frequency))
        text += surface;
    else
        text += FormatCLocale("Surface type: %d", TruncateToInt(record.frequency));
    const std::vector<int> ils = RunwayIls(doc, runway);
    if (!ils.empty()) {
        text += "\r\n";
        // With an ILS at both ends the two entries follow each other on this third line, separated
        // by the indent.
        for (const int end : ils) text += "     " + IlsOnHeading(doc, end, variation);
    }
    return text + "\r\n";
}

void AppendAirport(CKivDoc& doc, int index, std::string& text) {
    const NavaidRecord record = *doc.RecordAt(index);
    text += " Airport\r\n";
    text += FormatCLocale(" Full name: %s\r\n", std::string(Name(record)).c_str());
    std::string icao;
    // The code found here is also the key for the departure and arrival procedures below; without
    // it those lines are left out.
    const bool haveIcao = doc.FindAirportIcao(icao, record.lat, record.lon, kPositionOnly);
    if (haveIcao) text += FormatCLocale(" Nearest ICAO ID: %s\r\n", icao.c_str());
    text += LatLonLines(record.lat, record.lon);
    text += AltitudeLine(record);
    std::vector<int> found;
    doc.FindAtisForAirport(index, found, {});
    for (const int atis : found)
        text += FormatCLocale(" ATIS Frequency: %6.2f MHz\r\n", doc.RecordAt(atis)->frequency);
    // Taken once at the airport's position and used for its runways and their ILS. The runway's
    // own text takes it at the runway, so the two headings can differ by a degree.
    const double variation = doc.MagneticVariation(record.lat, record.lon);
    // The list held the ATIS indices; none of them may be left to be printed as a runway.
    found.clear();
    if (doc.FindRunwaysForAirport(index, found, {}) > 0)
        for (const int runway : found) text += AirportRunwayLines(doc, runway, variation);
    if (haveIcao) {
        if (const CDpStarAirport* procedures = doc.procedureDb.FindAirport(icao)) {
            for (const CDpStarProcedure& dp : procedures->dps.items)
                text += " DP: " + dp.name + "\r\n";
            for (const CDpStarProcedure& star : procedures->stars.items)
                text += " STAR: " + star.name + "\r\n";
        }
    }
}

void AppendRunway(CKivDoc& doc, int index, std::string& text) {
    const NavaidRecord record = *doc.RecordAt(index);
    text += " Runway\r\n";
    text += FormatCLocale(" ID: %s\r\n", std::string(Ident(record)).c_str());
    text += ClosestAirportLine(doc, record);
    text += LatLonLines(record.lat, record.lon);
    text += AltitudeLine(record);
    const double variation = doc.MagneticVariation(record.lat, record.lon);
    text += " " + RunwayHeading(record, variation) + ", ";
    text += FormatCLocale(" Length: %d ft\r\n", TruncateToInt(record.extra3));
    text += FormatCLocale(" Width: %d ft\r\n", TruncateToInt(record.extra1));
    if (const char* surface = SurfaceName(record.frequency))
        text += FormatCLocale(" Surface type: %s \r\n", surface);
    else
        text += FormatCLocale(" Surface type: %d \r\n", TruncateToInt(record.frequency));
    for (const int end : RunwayIls(doc, index))
        text += " " + IlsOnHeading(doc, end, variation) + "\r\n";
}

// The preferred-runway word: one byte per wind from the low byte up (north,
// east, south, west), each a runway number in the low 6 bits and a side in
// the top 2.
std::string PreferredRunways(double word) {
    // Kept in a double by the file readers; a damaged list may hold anything.
    uint32_t bits = 0;
    // The test also turns away a value that is not a number, and it must come before the cast,
    // which is undefined for a double outside the range of uint32_t. A rejected word leaves 0, so
    // the four winds show runway 0 with a blank side.
    if (word >= 0 && word < 4294967296.0) bits = static_cast<uint32_t>(word);
    static constexpr std::array<char, 4> kSides{' ', 'L', 'R', 'C'};
    static constexpr std::array<const char*, 4> kWinds{
        "   North wind: %d%c\r\n", "   East wind:  %d%c\r\n", "   South wind: %d%c\r\n",
        "   West wind:  %d%c\r\n"};
    std::string text = " Preferred runways:\r\n";
    for (size_t wind = 0; wind < kWinds.size(); ++wind) {
        // For the word 0x895B the north byte is 0x5B: low six bits 27, top two 1, so "27L". The
        // east byte 0x89 gives 9 and 2, so "9R".
        const uint32_t field = (bits >> (8 * wind)) & 0xFF;
        text += FormatCLocale(kWinds[wind], static_cast<int>(field & 0x3F), kSides[field >> 6]);
    }
    return text;
}

// Station classes: NDB, VOR and ILS share most of their lines.
void AppendRadio(CKivDoc& doc, const NavaidRecord& record, std::string& text) {
    const NavaidType type = record.type;
    text += type == NavaidType::Ndb   ? " NDB\r\n"
            : type == NavaidType::Vor ? " VOR\r\n"
                                      : " ILS\r\n";
    text += FormatCLocale(" Id: %s\r\n", std::string(Ident(record)).c_str());
    text += FormatCLocale(" Full name: %s\r\n", std::string(Name(record)).c_str());
    if (type == NavaidType::Ils) text += ClosestAirportLine(doc, record);
    text += FormatCLocale(type == NavaidType::Ndb ? " Frequency: %5.1f KHz\r\n"
                                                  : " Frequency: %6.2f MHz\r\n",
                          record.frequency);
    text += LatLonLines(record.lat, record.lon);
    text += AltitudeLine(record);
    text += RangeLine(record);
    // A VOR's record carries its own deviation in extra1; for an ILS it is worked out from the
    // position, and the same value then converts the approach course.
    if (type == NavaidType::Vor) text += MagDeviationLine(record.extra1);
    if (type == NavaidType::Ils) {
        const double variation = doc.MagneticVariation(record.lat, record.lon);
        text += MagDeviationLine(variation);
        text += FormatCLocale(" Approach course: %d degrees magnetic\r\n",
                              MagneticDegrees(record.extra2, variation));
    }
}

} // namespace

// Returns a direction from 1 to 360, with north as 360. True 350 with variation 15 makes 365, then
// 5; true 5 with variation -10 makes -5, then 355. The remainder keeps the sign of a negative sum,
// hence the added 360.
int MagneticDegrees(double trueDirection, double variation) {
    int degrees = TruncateToInt(variation + trueDirection) % 360;
    if (degrees < 0) degrees += 360;
    return degrees == 0 ? 360 : degrees;
}

// Appends to the text and does not clear it. An index without a record leaves it as it was.
void BuildDetailsText(CKivDoc& doc, int recordIndex, std::string& text) {
    const NavaidRecord* found = doc.RecordAt(recordIndex);
    if (found == nullptr) return;
    // A copy: the lookups below may fill in an airport's ident.
    const NavaidRecord record = *found;
    switch (record.type) {
    case NavaidType::Ndb:
    case NavaidType::Vor:
    case NavaidType::Ils: AppendRadio(doc, record, text); break;
    case NavaidType::Airport: AppendAirport(doc, recordIndex, text); break;
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker:
        text += " " + std::string(NavaidTypeName(record.type)) + "\r\n";
        text += LatLonLines(record.lat, record.lon);
        text += AltitudeLine(record);
        break;
    case NavaidType::Runway: AppendRunway(doc, recordIndex, text); break;
    case NavaidType::GpsFix:
        text += " GPS fix (user defined waypoint)\r\n";
        text += FormatCLocale(" ID: %s\r\n", std::string(Ident(record)).c_str());
        text += FormatCLocale(" Name: %s\r\n", std::string(Name(record)).c_str());
        text += LatLonLines(record.lat, record.lon);
        text += MagDeviationLine(record.extra1);
        return; // a fix the user made has no file
    case NavaidType::Atis:
        text += " ATIS station\r\n";
        text += FormatCLocale(" Frequency: %6.2f MHz\r\n", record.frequency);
        text += ClosestAirportLine(doc, record);
        text += FormatCLocale(" Name: %s\r\n", std::string(Name(record)).c_str());
        text += LatLonLines(record.lat, record.lon);
        // In an ATIS record extra3 holds the preferred-runway word, not a range; zero leaves the
        // whole block out.
        if (record.extra3 != 0) text += PreferredRunways(record.extra3);
        break;
    case NavaidType::DynamicObject:
    // These types get no lines of their own, just the file line after the switch.
    case NavaidType::DynamicScenery: break;
    case NavaidType::Waypoint:
        text += " Waypoint\r\n";
        text += FormatCLocale(" Name: %s\r\n", std::string(Name(record)).c_str());
        text += LatLonLines(record.lat, record.lon);
        break;
    case NavaidType::RouteSegment:
        text += " Route segment\r\n";
        text += FormatCLocale(" Name: %s\r\n", std::string(Name(record)).c_str());
        text += LatLonLines(record.lat, record.lon, "Start Latitude", "Start Longitude");
        // A route segment keeps its start in lat and lon and its end in extra2 (latitude) and
        // extra3 (longitude).
        text += LatLonLines(record.extra2, record.extra3, "Stop Latitude", "Stop Longitude");
        break;
    // A compiled list is loaded without a check of the type, so an unknown value can arrive here;
    // the text then stays unchanged, without even a file line.
    default: return; // not a type of the database
    }
    text += FileLine(doc, record);
}

} // namespace kiv
