/*
 * Derives both ends of a runway from its one ident and heading, and decides from distance and
 * direction which end an ILS serves. RunwayEndsOf puts the lower-numbered end first; ServedEnd
 * measures against that end's heading and takes the second end as its opposite.
 */
#include "export/RunwayEnds.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "geo/Truncate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kiv {

namespace {

// The export measures the runway's half length in feet of 0.3046 m.
constexpr double kExportMetresPerFoot = 0.3046;

// Turned round: (h + 180) mod 360, with 360 instead of 0.
int Reciprocal(int heading) {
    const int turned = (heading + 180) % 360;
    return turned == 0 ? 360 : turned;
}

char OtherSide(char designator) {
    switch (designator) {
    case 'L': return 'R';
    case 'R': return 'L';
    case 'C': return 'C';
    default: return ' ';
    }
}

bool IsDesignator(char c) {
    return c == 'L' || c == 'R' || c == 'C';
}

} // namespace

RunwayEnds RunwayEndsOf(const NavaidRecord& runway) {
    const std::string ident(runway.ident, strnlen(runway.ident, sizeof runway.ident));
    int number = std::atoi(ident.c_str());
    char designator = ' ';
    for (const size_t at : {size_t{1}, size_t{2}})
        if (at < ident.size() && IsDesignator(ident[at])) designator = ident[at];
    int heading = TruncateToInt(runway.extra2);
    // "27L" with heading 270 becomes 9, R, 90 here, so the second end below comes out as 27, L,
    // 270.
    if (number > 18) {
        heading = Reciprocal(heading);
        number -= 18;
        designator = OtherSide(designator);
    }
    return {{number, designator, heading},
            {number + 18, OtherSide(designator), Reciprocal(heading)}};
}

IlsEnd ServedEnd(const NavaidRecord& runway, const RunwayEnds& ends, const NavaidRecord& ils) {
    const DistanceAndCourse toCenter =
        GreatCircleDistanceAndCourse(ils.lat, ils.lon, runway.lat, runway.lon);
    const double nm = toCenter.metres / kMetresPerNm;
    if (!(nm < 3)) return IlsEnd::None;
    const double halfLengthNm = runway.extra3 / 2 * kExportMetresPerFoot / kMetresPerNm;
    // For 10000 feet the half length is about 0.82 NM, so the ILS must lie between about 0.22 and
    // 1.42 NM from the center.
    if (!(std::fabs(nm - halfLengthNm) < 0.6)) return IlsEnd::None;
    // Measured as the angle between the two headings, so a localizer on 359
    // still points along a course of 1.
    if (!(HeadingDifference(ils.extra2, toCenter.course) <= 5)) return IlsEnd::None;
    // An ILS on 358 against a heading of 3 gives 715, then 355: five degrees off across north,
    // still the first end.
    double a = ils.extra2 - ends.first.heading + 360;
    if (a > 360) a -= 360;
    if (a <= 5 || a >= 355) return IlsEnd::First;
    if (a >= 175 && a <= 185) return IlsEnd::Second;
    return IlsEnd::None;
}

} // namespace kiv
