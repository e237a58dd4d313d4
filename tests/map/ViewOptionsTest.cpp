/*
 * Checks how view options get their values: built-in defaults, the [View] section of kiv.ini
 * through Load, and single key and value texts through Set. SaveOne goes the other way and writes
 * one option back to the file. Load is lenient and falls back to defaults, while Set refuses bad
 * text, and some options that Set accepts are never written by SaveOne.
 */
#include "map/ViewOptions.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(ViewOptions, DefaultsWithoutKivIni) {
    test::TempDir home;
    ViewOptions options;
    // The file was never written, so each option must fall back to its default.
    options.Load(ProfileFile(home.File("kiv.ini")));
    EXPECT_TRUE(options.flatWorld && options.grid && options.vor && options.ndb &&
                options.airports && options.atis && options.waypoints && options.showAirportZones &&
                options.showMaps && options.showFancyMaps && options.largeSymbols &&
                options.forceBlackPrinting && options.planInformation && options.wheelAwayZoomsIn);
    EXPECT_FALSE(options.ils || options.markers || options.routes || options.id || options.freq ||
                 options.planDataOnly);
    EXPECT_EQ(options.flightTrackDensity, 10);
    EXPECT_EQ(options.transitionLevel, 6);
    EXPECT_EQ(options.mapFont.family, "Arial");
    EXPECT_EQ(options.mapFont.height, -11);
}

TEST(ViewOptions, LoadReadsTheViewSectionAsIntegers) {
    test::TempDir home;
    // The ndb=0 stands under [Plan], so it must not reach the option of that name.
    home.Write("kiv.ini", "[Plan]\r\nndb=0\r\n[View]\r\nVOR=0\r\nils=1\r\nid=7\r\ngrid=abc\r\n"
                          "flightTrackDensity=30 seconds\r\nfreq=-1\r\nlargeSymbols=0\r\n"
                          "transitionLevel=2\r\nwheelawayzoomsin=0\r\n");
    ViewOptions options;
    options.Load(ProfileFile(home.File("kiv.ini")));
    EXPECT_FALSE(options.vor); // keys in any case
    EXPECT_TRUE(options.ils);
    // Nonzero integers switch an option on, so 7 and, below, -1 both count as true.
    EXPECT_TRUE(options.id);
    EXPECT_TRUE(options.grid); // no leading integer: the default
    // Only the leading integer of "30 seconds" is read.
    EXPECT_EQ(options.flightTrackDensity, 30);
    EXPECT_TRUE(options.freq);
    EXPECT_FALSE(options.largeSymbols);
    EXPECT_FALSE(options.wheelAwayZoomsIn);
    EXPECT_EQ(options.transitionLevel, 6); // not a kiv.ini key
    EXPECT_TRUE(options.ndb);
}

TEST(ViewOptions, SetTakesKeysInAnyCaseAndRefusesWhatTheirDialogsRefuse) {
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
    };
    ViewOptions options;
    // The cases run in order on one object. Unlike Load, Set wants the whole text to be a number,
    // so "1x" is refused.
    for (const auto& [key, value, accepted] :
         {Case{"vor", "0", true}, Case{"ShowAirportZones", "0", true}, Case{"id", "1", true},
          Case{"freq", "2", true}, Case{"flightTrackDensity", "600", true},
          Case{"flightTrackDensity", "601", false}, Case{"flightTrackDensity", "0", false},
          Case{"transitionLevel", "100", true}, Case{"transitionLevel", "0", false},
          Case{"planDataOnly", "1", true}, Case{"planInformation", "0", true},
          Case{"ils", "yes", false}, Case{"ils", "", false}, Case{"ils", "1x", false},
          Case{"nosuchkey", "1", false}, Case{"lastSceneryList", "1", false}})
        EXPECT_EQ(options.Set(key, value), accepted) << key << "=" << value;
    EXPECT_FALSE(options.vor);
    EXPECT_FALSE(options.showAirportZones);
    EXPECT_TRUE(options.id && options.freq && options.planDataOnly);
    EXPECT_FALSE(options.planInformation);
    EXPECT_FALSE(options.ils);
    // The refused 601 and 0 came after 600 and left it in place.
    EXPECT_EQ(options.flightTrackDensity, 600);
    EXPECT_EQ(options.transitionLevel, 100);
}

TEST(ViewOptions, SaveOneWritesOnlyKeptKeys) {
    test::TempDir home;
    ProfileFile ini(home.File("kiv.ini"));
    ViewOptions options;
    options.grid = false;
    options.largeSymbols = false;
    options.flightTrackDensity = 42;
    // "GRID" finds the option, but the file gets the key's own spelling, grid.
    for (const char* key : {"GRID", "largeSymbols", "flightTrackDensity"})
        EXPECT_TRUE(options.SaveOne(ini, key)) << key;
    for (const char* key : {"transitionLevel", "planDataOnly", "nosuchkey"})
        EXPECT_FALSE(options.SaveOne(ini, key)) << key;
    // Keys appear in the order they were saved, and the refused ones leave no trace.
    EXPECT_EQ(home.Read("kiv.ini"),
              "[View]\r\ngrid=0\r\nlargeSymbols=0\r\nflightTrackDensity=42\r\n");
}

} // namespace
} // namespace kiv
