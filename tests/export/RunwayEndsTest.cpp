/*
 * Checks how a runway record becomes two ends, the lower number first, and which of them an ILS
 * serves. The helpers build records with just the fields these functions are tested on:
 * RunwayEndsOf derives the ends, and ServedEnd takes them together with the runway and an ILS
 * placed by distance and course.
 */
#include "export/RunwayEnds.h"

#include "geo/Geodesy.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kiv {
namespace {

NavaidRecord Runway(const char* ident, double heading, double lengthFeet = 10000) {
    NavaidRecord runway{};
    runway.type = NavaidType::Runway;
    runway.lat = 40;
    runway.lon = 20;
    std::strncpy(runway.ident, ident, kIdentLength);
    runway.extra2 = heading;
    runway.extra3 = lengthFeet;
    return runway;
}

TEST(RunwayEndsOf, LowerNumberFirstWithTheOppositeEndsDesignator) {
    struct Case {
        const char* ident;
        double heading;
        RunwayEnd first, second;
    };
    for (const auto& [ident, heading, first, second] : {
             // The opposite end of 27L is 27 - 18 = 9 with L turned into R and heading 268 - 180 =
             // 88; being lower, it comes first. C stays C. Headings lose their fraction, as 155.6
             // gives 155 and 335, and runway 36 at 0.4 reads 360, not 0.
             Case{"27L", 268, {9, 'R', 88}, {27, 'L', 268}},
             Case{"36", 0.4, {18, ' ', 180}, {36, ' ', 360}},
             Case{"9 ", 90.7, {9, ' ', 90}, {27, ' ', 270}},
             Case{"9L", 91, {9, 'L', 91}, {27, 'R', 271}},
             Case{"16R", 155.6, {16, 'R', 155}, {34, 'L', 335}},
             Case{"27C", 270, {9, 'C', 90}, {27, 'C', 270}},
             Case{"18", 180, {18, ' ', 180}, {36, ' ', 360}},
             Case{"19", 190, {1, ' ', 10}, {19, ' ', 190}},
             Case{"36L", 359.5, {18, 'R', 179}, {36, 'L', 359}},
             Case{"0", 0, {0, ' ', 0}, {18, ' ', 180}}, Case{"", 45, {0, ' ', 45}, {18, ' ', 225}},
             Case{"1LR", 10, {1, 'R', 10}, {19, 'L', 190}}, // a later letter wins
         }) {
        const RunwayEnds ends = RunwayEndsOf(Runway(ident, heading));
        EXPECT_EQ(ends.first.number, first.number) << ident;
        EXPECT_EQ(ends.first.designator, first.designator) << ident;
        EXPECT_EQ(ends.first.heading, first.heading) << ident;
        EXPECT_EQ(ends.second.number, second.number) << ident;
        EXPECT_EQ(ends.second.designator, second.designator) << ident;
        EXPECT_EQ(ends.second.heading, second.heading) << ident;
    }
}

// An ILS `nm` from the center of a 10000 ft runway, on the side it looks
// from along `approach`: its course to the center is `approach`.
NavaidRecord IlsOnApproach(const NavaidRecord& runway, double approach, double nm,
                           double localizer) {
    NavaidRecord ils{};
    ils.type = NavaidType::Ils;
    ils.lat = runway.lat;
    ils.lon = runway.lon;
    // Going backwards along the approach puts the ILS on the side the aircraft comes from: for
    // approach 90 it stands west of the center and looks east.
    OffsetPosition(nm, approach + 180, ils.lat, ils.lon);
    ils.extra2 = localizer;
    return ils;
}

TEST(ServedEnd, ByDistanceCourseAndLocalizer) {
    const NavaidRecord runway = Runway("9", 90);
    const RunwayEnds ends = RunwayEndsOf(runway);
    const double half = 10000 / 2.0 * 0.3046 / 1852; // 0.822 nm
    struct Case {
        double approach, nm, localizer;
        IlsEnd expected;
        const char* why;
    };
    // The course is held against the runway and the localizer against the course, separately: 92
    // with localizer 94 passes, while 97 fails although its localizer agrees exactly. Half a mile
    // beyond the runway's end is accepted, 0.7 nm is not.
    for (const auto& [approach, nm, localizer, expected, why] : {
             Case{90, half, 90, IlsEnd::First, "along the first end"},
             Case{270, half, 270, IlsEnd::Second, "along the second end"},
             Case{92, half + 0.5, 94, IlsEnd::First, "a little off, 0.5 nm farther"},
             Case{90, half + 0.7, 90, IlsEnd::None, "too far from the runway's end"},
             Case{90, 3.2, 90, IlsEnd::None, "beyond 3 nm"},
             Case{90, half, 96.5, IlsEnd::None, "localizer 6.5 degrees off its course"},
             Case{180, half, 180, IlsEnd::None, "90 degrees off the runway"},
             Case{97, half, 97, IlsEnd::None, "7 degrees off the runway"},
         }) {
        EXPECT_EQ(ServedEnd(runway, ends, IlsOnApproach(runway, approach, nm, localizer)), expected)
            << why;
    }
}

TEST(ServedEnd, ALocalizerOn359ServesACourseOf1) {
    // Runway 36: the ILS south of it looks north along a course of about 0.
    const NavaidRecord runway = Runway("36", 0.4);
    const RunwayEnds ends = RunwayEndsOf(runway);
    const double half = 10000 / 2.0 * 0.3046 / 1852;
    // 359 and 0.5 are 1.5 degrees apart around the circle but 358.5 by plain subtraction, so the
    // comparison must wrap at north. The answer is Second because 18, the lower number, is the
    // first end.
    for (double localizer : {359.0, 359.9, 0.5}) {
        const NavaidRecord ils = IlsOnApproach(runway, 0.5, half, localizer);
        EXPECT_EQ(ServedEnd(runway, ends, ils), IlsEnd::Second) << localizer;
    }
}

} // namespace
} // namespace kiv
