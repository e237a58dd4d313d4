#include "scenery/AirportName.h"

#include <gtest/gtest.h>

namespace kiv::bgl {
namespace {

TEST(AirportName, CutsBeforeTheFirstMarkerItContains) {
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const auto& [name, expected] : {
             Case{"Foo - Runway 27", "Foo"},
             Case{"Foo-Bar Field", "Foo"},
             Case{"Foo Rwy 9", "Foo"},
             Case{"A-B-C", "A-B"},             // the last "-"
             Case{"Foo - Runway 9-27", "Foo"}, // "- Runway" before any "-"
             Case{"Foo Rwy - 9", "Foo Rwy"},   // "-" before "Rwy"
             Case{"Foo rwy 9", "Foo rwy 9"},   // case-sensitive
             Case{"Foo Rwy 9 Rwy 27", "Foo"},  // the first "Rwy"
             Case{"Renton  ", "Renton"},
             Case{"", ""},
         })
        EXPECT_EQ(CleanAirportName(name), expected) << name;
}

TEST(AirportName, AMarkerThatOpensTheNameDoesNotCut) {
    for (const char* name : {"- Runway 9", "-Foo", "Rwy 9 Field", "at Lake"})
        EXPECT_EQ(CleanAirportName(name), name);
    EXPECT_EQ(CleanAirportName("-Foo "), "-Foo") << "trailing blanks still go";
}

// The program cut before the letters "at" anywhere, which left "Se" of
// "Seattle Tacoma Intl"; only the word "at" marks the start of a location.
TEST(AirportName, CutsBeforeTheWordAtButNeverInsideAWord) {
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const auto& [name, expected] : {
             Case{"Seattle Tacoma Intl", "Seattle Tacoma Intl"},
             Case{"Boat Harbour", "Boat Harbour"}, Case{"Flat Field", "Flat Field"},
             Case{"Kat", "Kat"}, Case{"Seaplane Base at Lake Union", "Seaplane Base"},
             Case{"Heliport at", "Heliport"}, Case{"Field\tat\tTown", "Field"},
             Case{"Base at the Bay at Noon", "Base"}, Case{"Atlantic City", "Atlantic City"},
             Case{"Field At Town", "Field At Town"}, // case-sensitive like the other markers
         })
        EXPECT_EQ(CleanAirportName(name), expected) << name;
}

} // namespace
} // namespace kiv::bgl
