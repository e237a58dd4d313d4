/*
 * Formats records as the text lines of the export. Navaid, airport and runway lines start as a
 * blank FixedColumnLine and get their fields at the column constants below, with PutPlace and
 * PutEnd filling the groups that are used twice. Fields are put from left to right, so the next
 * one overwrites what an overlong field spills. The lines about leftover ILS are free text built
 * without that class.
 */
#include "export/FlightShopLines.h"

#include "export/FixedColumnLine.h"
#include "geo/CoordinateText.h"
#include "geo/GeoConstants.h"
#include "geo/Truncate.h"
#include "platform/CLocaleText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kiv {

namespace {

// Each width ends with its last field: the type at 116 has 7 characters, which gives 123, and the
// second ILS frequency at 73 has 7, which gives 80.
constexpr size_t kNavaidWidth = 123; // kiv.n and kiv.a
constexpr size_t kRunwayWidth = 80;  // kiv.r
// An elevation the scenery marks as unknown: written as it stands.
constexpr int kUnknownAltitude = -9999;

// Columns of kiv.n and kiv.a.
constexpr size_t kIdentColumn = 0, kNameColumn = 6, kStateColumn = 43, kLatColumn = 47,
                 kLonColumn = 63, kVariationColumn = 80, kElevationColumn = 85, kArtccColumn = 93,
                 kFrequencyColumn = 108, kTypeColumn = 116;
// Columns of kiv.r.
constexpr size_t kRunwayNumbersColumn = 6, kLengthColumn = 17, kWidthColumn = 23;
// Columns of one runway end, counted from 0. The rulers count from 1, so column 29 here is 30 on
// the ruler.
struct EndColumns {
    size_t number, heading, ilsType, ilsFrequency;
};
constexpr EndColumns kFirstEnd{29, 33, 37, 47}, kSecondEnd{55, 59, 63, 73};

// Bounded by the field's size, so a full field needs no terminator. The view points into the
// record and must not outlive it.
std::string_view Text(const char* field, size_t room) {
    return {field, strnlen(field, room)};
}

// "N-47-30-00.000": hemisphere, degrees in `digits` digits, minutes,
// seconds, nothing carried.
std::string Angle(char hemisphere, int digits, double value) {
    const Dms dms = TruncatedDms(value);
    // The * takes its width from digits, 2 for latitudes and 3 for longitudes, so 5.5 degrees east
    // begins with E-005-30.
    return FormatCLocale("%c-%0*d-%02d-%06.3lf", hemisphere, digits, dms.degrees, dms.minutes,
                         dms.seconds);
}

// Metres to whole feet: 100 m is 328.08 feet and ends up in the line as 000328. The unknown marker
// is not converted and appears as -09999.
int ElevationFeet(int altitudeMetres) {
    if (altitudeMetres == kUnknownAltitude) return altitudeMetres;
    return TruncateToInt(altitudeMetres / kMetresPerFoot);
}

// The columns kiv.n and kiv.a share, ident to ARTCC.
void PutPlace(FixedColumnLine& line, std::string_view ident, const NavaidRecord& record,
              double variation, const FlightShopDefaults& defaults) {
    line.Put(kIdentColumn, ident);
    line.Put(kNameColumn, Text(record.name, sizeof record.name));
    line.Put(kStateColumn, defaults.state);
    line.Put(kLatColumn, Angle(record.lat >= 0 ? 'N' : 'S', 2, record.lat));
    line.Put(kLonColumn, Angle(record.lon >= 0 ? 'E' : 'W', 3, record.lon));
    // Positive variation is west: 3.9 gives W03, -12.7 gives E12, and 0 counts as east.
    line.Put(kVariationColumn, FormatCLocale("%c%02d", variation > 0 ? 'W' : 'E',
                                             TruncateToInt(std::fabs(variation))));
    line.Put(kElevationColumn, FormatCLocale("%06d", ElevationFeet(record.altitude)));
    line.Put(kArtccColumn, defaults.artcc);
}

void PutEnd(FixedColumnLine& line, const EndColumns& columns, const RunwayEnd& end,
            std::optional<double> ils) {
    line.Put(columns.number, FormatCLocale("%02d%c", end.number, end.designator));
    line.Put(columns.heading, FormatCLocale("%03d", end.heading));
    // Without an ILS both of its columns stay blank.
    if (!ils) return;
    line.Put(columns.ilsType, "ILS/Unk");
    line.Put(columns.ilsFrequency, FormatCLocale("%7.3lf", *ils));
}

// Tens digits of the 1-based column numbers at every tenth column, up to
// the last one that is a multiple of ten.
std::string TensRuler(size_t width) {
    // For width 123 the ruler is 120 long, with 1 at column 10, 0 at column 100 and 2 at column
    // 120.
    std::string ruler(width / 10 * 10, ' ');
    for (size_t column = 10; column <= ruler.size(); column += 10)
        ruler[column - 1] = static_cast<char>('0' + column / 10 % 10);
    return ruler;
}

std::string UnitsRuler(size_t width) {
    std::string ruler;
    for (size_t column = 1; column <= width; ++column)
        ruler.push_back(static_cast<char>('0' + column % 10));
    return ruler;
}

} // namespace

// Put cuts only at the line's end, so the fields are limited here: 12 characters from column 93
// stop before the frequency at 108, and 2 from column 43 stop before the latitude at 47.
FlightShopDefaults CutDefaults(std::string_view artcc, std::string_view state) {
    return {std::string(artcc.substr(0, 12)), std::string(state.substr(0, 2))};
}

std::string FlightShopHeadings(FlightShopFile file) {
    // The names are literals, not placed by the column constants, so moving a column means
    // changing them by hand.
    static constexpr const char* kPlaceNames = "ID    Name                                 St  "
                                               "Latitude        Longitude        MagV Elev    ";
    std::string names;
    size_t width = kNavaidWidth;
    switch (file) {
    case FlightShopFile::Navaids:
        names = std::string(kPlaceNames) + "ARTCC          Freq    Type";
        break;
    case FlightShopFile::Airports:
        names = std::string(kPlaceNames) + "ARTCC         UNICOM   CTAF";
        break;
    case FlightShopFile::Runways:
        names = "ID    Rwy Nos    Len   Width R1# R1h R1ILS-t   R1ILS-f R2# R2h R2-ILS-t  R2ILS-f";
        width = kRunwayWidth;
        break;
    }
    return TensRuler(width) + '\n' + UnitsRuler(width) + '\n' + names + '\n';
}

std::string NavaidLine(const NavaidRecord& navaid, double variation,
                       const FlightShopDefaults& defaults) {
    FixedColumnLine line(kNavaidWidth);
    PutPlace(line, Text(navaid.ident, sizeof navaid.ident), navaid, variation, defaults);
    line.Put(kFrequencyColumn, FormatCLocale("%7.3lf", navaid.frequency));
    // Both texts are 7 characters long. Any type but NDB is written as a VOR, so callers should
    // pass only these two.
    line.Put(kTypeColumn, navaid.type == NavaidType::Ndb ? "NDB    " : "VOR/UNK");
    return line.Ended();
}

// The ident is passed separately because the record's own is empty when it was generated in the
// first pass. The frequency and type columns stay blank.
std::string AirportLine(const NavaidRecord& airport, std::string_view ident, double variation,
                        const FlightShopDefaults& defaults) {
    FixedColumnLine line(kNavaidWidth);
    PutPlace(line, ident, airport, variation, defaults);
    return line.Ended();
}

std::string RunwayLine(std::string_view airportIdent, const NavaidRecord& runway,
                       const RunwayEnds& ends, std::optional<double> firstIls,
                       std::optional<double> secondIls) {
    FixedColumnLine line(kRunwayWidth);
    line.Put(kIdentColumn, airportIdent);
    const RunwayEnd& first = ends.first;
    const RunwayEnd& second = ends.second;
    // The first end's designator decides the form for both: a blank one gives 09/27, any other
    // gives a pair such as 16L/34R.
    line.Put(kRunwayNumbersColumn,
             first.designator == ' '
                 ? FormatCLocale("%02d/%02d", first.number, second.number)
                 : FormatCLocale("%02d%c/%02d%c", first.number, first.designator, second.number,
                                 second.designator));
    line.Put(kLengthColumn, FormatCLocale("%05d", TruncateToInt(runway.extra3)));
    line.Put(kWidthColumn, FormatCLocale("%05d", TruncateToInt(runway.extra1)));
    PutEnd(line, kFirstEnd, first, firstIls);
    PutEnd(line, kSecondEnd, second, secondIls);
    return line.Ended();
}

std::string LeftoverIlsHeader(int leftOver, int total) {
    return FormatCLocale("%d of %d ILSs were not accounted for:\n", leftOver, total);
}

std::string LeftoverIlsLine(const NavaidRecord& ils) {
    // These lines bypass FixedColumnLine, so control characters are blanked here.
    const std::string ident = WithoutControls(Text(ils.ident, sizeof ils.ident));
    const std::string name = WithoutControls(Text(ils.name, sizeof ils.name));
    // The blank flag in % 8.4f leaves a place for the sign, so 47.5 is printed with a blank in
    // front where -47.5 has its minus.
    return FormatCLocale(" Id: %s, ", ident.c_str()) +
           FormatCLocale(" Full name: %s, ", name.c_str()) +
           FormatCLocale(" Freq: %6.2f, ", ils.frequency) +
           FormatCLocale(" Lat: % 8.4f, ", ils.lat) + FormatCLocale(" Lon: % 8.4f, ", ils.lon) +
           FormatCLocale(" Approach: %d\n", TruncateToInt(ils.extra2));
}

} // namespace kiv
