/*
 * Tests what happens around the aircraft data dialog: which names it offers, what loading one of
 * them changes, and how its fields are accepted. The first two tests read a kiv.ini written from
 * kRegister; the third needs no file.
 */
#include "plan/AircraftDataRules.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

// The count says 5 but craft4 is absent, so the list has to step over a gap. Only Cessna 182 has a
// section of its own, and that holds nothing but the cruise speed.
constexpr const char* kRegister = "[Plan]\r\nlastCraft=Other\r\ncraftnumber=5\r\n"
                                  "craft1=cessna 150\r\ncraft2=Boeing 747\r\ncraft3=ATR-72\r\n"
                                  "craft5=Cessna 182\r\n"
                                  "[Cessna 182]\r\ncruisespeed=145\r\n";

TEST(AircraftDataRules, TheLoadListIsSortedAndShowsTheCurrentName) {
    TempDir home;
    home.Write("kiv.ini", kRegister);
    const ProfileFile settings(home.File("kiv.ini"));
    const AircraftProfileList list = ListAircraftToLoad(settings, "Cessna 182");
    // Sorting ignores case; by plain character codes "cessna 150" would come after "Cessna 182".
    // The preselected value is the index in the sorted list, with -1 for none.
    EXPECT_EQ(list.names,
              (std::vector<std::string>{"ATR-72", "Boeing 747", "cessna 150", "Cessna 182"}));
    EXPECT_EQ(list.preselected, 3);
    EXPECT_EQ(ListAircraftToLoad(settings, "cessna 182").preselected, -1) << "an exact match only";
}

TEST(AircraftDataRules, LoadingMakesTheAircraftCurrentWithTheDialogsDefaults) {
    TempDir home;
    home.Write("kiv.ini", kRegister);
    ProfileFile settings(home.File("kiv.ini"));
    const AircraftProfile picked = LoadChosenAircraft(settings, "Cessna 182", "Boeing 747");
    EXPECT_EQ(settings.GetString("Plan", "lastCraft", ""), "Cessna 182");
    EXPECT_EQ(picked.name, "Cessna 182");
    EXPECT_EQ(picked.cruiseSpeed, 145);
    // The section has no climb rate, so the dialog's default of 1500 fills in.
    EXPECT_EQ(picked.climbRate, 1500);
    EXPECT_EQ(picked.descentRate, 1500);

    const AircraftProfile kept = LoadChosenAircraft(settings, std::nullopt, "Boeing 747");
    EXPECT_EQ(kept.name, "Boeing 747") << "nothing picked: the Craft box's name";
    // A second ProfileFile on the same path shows that the name reached the disk.
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("Plan", "lastCraft", ""), "Boeing 747");
}

TEST(AircraftDataRules, OkCutsTheNameToItsField) {
    AircraftProfile fields;
    fields.name = std::string(70, 'n');
    fields.cruiseAltitude = 12000;
    const AircraftProfile accepted = AcceptAircraftData(fields);
    EXPECT_EQ(accepted.name, std::string(49, 'n'));
    EXPECT_EQ(accepted.cruiseAltitude, 12000);
}

} // namespace
} // namespace kiv
