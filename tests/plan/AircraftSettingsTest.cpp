/*
 * Tests how aircraft profiles are kept in kiv.ini. The [Plan] section holds the register, made of
 * craftnumber, the craft1, craft2 and following names, and lastCraft; each aircraft's figures
 * stand in a section under its own name. Seeding fills both on the first start, SaveProfile adds
 * to them, and the reading functions supply defaults for what is absent. Most tests start from a
 * file whose contents they pass to Ini.
 */
#include "plan/AircraftSettings.h"

#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

class AircraftSettings : public ::testing::Test {
protected:
    // Writes the file before opening it. A further call overwrites kiv.ini and replaces the
    // ProfileFile held in ini, so finish with the earlier settings first.
    ProfileFile& Ini(std::string_view contents = "") {
        home.Write("kiv.ini", contents);
        ini.emplace(home.File("kiv.ini"));
        return *ini;
    }

    TempDir home;
    // Declared after home, so it is destroyed before the folder it points into.
    std::optional<ProfileFile> ini;
};

TEST_F(AircraftSettings, TheFirstStartRegistersTheBuiltInAircraft) {
    ProfileFile& settings = Ini();
    ASSERT_TRUE(SeedAircraftTableOnFirstStart(settings));
    EXPECT_EQ(settings.GetString("Plan", "initialized", ""), "1");
    EXPECT_EQ(settings.GetString("Plan", "lastCraft", ""), "Cessna 182");
    // The count and the number of names read back agree, so the seeded register has no gaps. Index
    // 14 below is therefore craft15.
    EXPECT_EQ(settings.GetInt("Plan", "craftnumber", 0), 27);
    const std::vector<std::string> names = RegisteredAircraft(settings);
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names.front(), "Airbus 300");
    EXPECT_EQ(names[14], "Cessna 182");
    EXPECT_EQ(names.back(), "MD 11");

    // The name comes from lastCraft, which seeding has just set; the figures then come from that
    // section.
    const AircraftProfile cessna = LoadProfileFromSettings(settings);
    EXPECT_EQ(cessna.name, "Cessna 182");
    EXPECT_EQ(cessna.climbSpeed, 90);
    EXPECT_EQ(cessna.cruiseSpeed, 145);
    EXPECT_EQ(cessna.descentSpeed, 115);
    EXPECT_EQ(cessna.climbRate, 700);
    EXPECT_EQ(cessna.descentRate, 700);
    EXPECT_EQ(cessna.cruiseAltitude, 14000);
    EXPECT_EQ(cessna.climbFuel, 28);
    EXPECT_EQ(cessna.cruiseFuel, 17);
    EXPECT_EQ(cessna.descentFuel, 4);

    // Compares the raw text, which also fixes the order of the keys and the line endings.
    const std::string text = home.Read("kiv.ini");
    EXPECT_NE(text.find("[Cessna 182]\r\nclimbspeed=90\r\nclimbfuel=28\r\nclimbrate=700\r\n"
                        "cruisespeed=145\r\ncruisefuel=17\r\ncruisealtitude=14000\r\n"
                        "descentspeed=115\r\ndescentfuel=4\r\ndescentrate=700\r\n"),
              std::string::npos)
        << text;

    // Here false means there was nothing to do, not that writing failed; the unchanged text proves
    // that nothing was touched.
    EXPECT_FALSE(SeedAircraftTableOnFirstStart(settings)) << "only once";
    EXPECT_EQ(home.Read("kiv.ini"), text);
}

TEST_F(AircraftSettings, SeedingKeepsAnAircraftThatIsAlreadyThereOutOfTheRegister) {
    // initialized=0 still counts as a first start. The section [boeing 737] matches the built-in
    // Boeing 737 despite its case, so that one is left out of the register and 26 remain. The old
    // count of 5 is replaced, not added to, and the section's figures are overwritten: 1000
    // becomes 37000.
    ProfileFile& settings =
        Ini("[Plan]\r\ninitialized=0\r\ncraftnumber=5\r\n[boeing 737]\r\ncruisealtitude=1000\r\n");
    ASSERT_TRUE(SeedAircraftTableOnFirstStart(settings));
    EXPECT_EQ(settings.GetInt("Plan", "craftnumber", 0), 26);
    EXPECT_EQ(RegisteredAircraft(settings).size(), 26u);
    EXPECT_EQ(ReadProfile(settings, "Boeing 737", ProfileDefaults::PlanWindow).cruiseAltitude,
              37000);
}

TEST_F(AircraftSettings, MissingKeysTakeTheDefaultsOfWhoeverReads) {
    // A number followed by other text is read up to that text, so "6.5 gph" gives 6.5, while
    // "lots" has no number to start with.
    ProfileFile& settings = Ini("[Plan]\r\nlastCraft=Piper Cub\r\n"
                                "[Piper Cub]\r\ncruisespeed=80\r\nclimbfuel=6.5 gph\r\n"
                                "cruisefuel=lots\r\n");
    const AircraftProfile window = LoadProfileFromSettings(settings);
    EXPECT_EQ(window.name, "Piper Cub");
    EXPECT_EQ(window.cruiseSpeed, 80);
    EXPECT_EQ(window.climbFuel, 6.5);
    EXPECT_EQ(window.cruiseFuel, 14.1) << "a value that is no number reads as the default";
    EXPECT_EQ(window.descentFuel, 14.1);
    EXPECT_EQ(window.cruiseAltitude, 9000);
    EXPECT_EQ(window.climbSpeed, 76);
    EXPECT_EQ(window.descentSpeed, 140);
    EXPECT_EQ(window.climbRate, 900);
    EXPECT_EQ(window.descentRate, 1000);

    // The same section read for the dialog: the rates it lacks become 1500 instead of 900 and
    // 1000, but the stored cruise speed wins in both cases.
    const AircraftProfile dialog =
        ReadProfile(settings, "Piper Cub", ProfileDefaults::AircraftDialog);
    EXPECT_EQ(dialog.climbRate, 1500);
    EXPECT_EQ(dialog.descentRate, 1500);
    EXPECT_EQ(dialog.cruiseSpeed, 80);

    EXPECT_EQ(LoadProfileFromSettings(Ini()), AircraftProfile{}) << "no kiv.ini at all";
}

TEST_F(AircraftSettings, SavingANewAircraftRegistersItOnce) {
    ProfileFile& settings = Ini("[Plan]\r\ncraftnumber=2\r\ncraft1=A\r\ncraft2=B\r\n");
    AircraftProfile profile;
    profile.name = "Piper Cub";
    // Fuel is stored as a whole number with the fraction cut off: 14.1 becomes 14 and 9.99 becomes
    // 9, not 10. A profile read back after saving therefore differs from the one saved.
    profile.climbFuel = 14.1;
    profile.cruiseFuel = 9.99;
    profile.descentFuel = 1e30;
    ASSERT_TRUE(SaveProfile(settings, profile));
    EXPECT_EQ(settings.GetInt("Plan", "craftnumber", 0), 3);
    EXPECT_EQ(settings.GetString("Plan", "craft3", ""), "Piper Cub");
    EXPECT_EQ(settings.GetString("Piper Cub", "climbfuel", ""), "14");
    EXPECT_EQ(settings.GetString("Piper Cub", "cruisefuel", ""), "9");
    EXPECT_EQ(settings.GetString("Piper Cub", "descentfuel", ""), "0") << "no int holds it";
    EXPECT_EQ(ReadProfile(settings, "Piper Cub", ProfileDefaults::AircraftDialog).climbFuel, 14);

    // Saving under a registered name updates the figures and leaves the count at 3.
    profile.cruiseSpeed = 95;
    ASSERT_TRUE(SaveProfile(settings, profile));
    EXPECT_EQ(settings.GetInt("Plan", "craftnumber", 0), 3);
    EXPECT_EQ(RegisteredAircraft(settings), (std::vector<std::string>{"A", "B", "Piper Cub"}));
    EXPECT_EQ(settings.GetInt("Piper Cub", "cruisespeed", 0), 95);
}

TEST_F(AircraftSettings, TheRegisterSkipsGapsAndSurvivesADamagedCount) {
    const std::string longName(60, 'x');
    // craft2 is missing and the count is the largest int. Names are cut to 49 characters on
    // reading.
    ProfileFile& settings =
        Ini("[Plan]\r\ncraftnumber=2147483647\r\ncraft1=A\r\ncraft3=" + longName + "\r\n");
    // Trying some two billion craft numbers one by one would exceed this limit, so the reader must
    // not trust the count as a loop bound.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RegisteredAircraft(settings), (std::vector<std::string>{"A", std::string(49, 'x')}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Adding one to the count would overflow, so it stays as it is, and saving still succeeds.
    ASSERT_TRUE(SaveProfile(settings, "New", 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(settings.GetInt("Plan", "craftnumber", 0), 2147483647) << "no overflow";
}

TEST_F(AircraftSettings, AFileThatCannotBeWrittenIsReported) {
    // The folder "missing" is never created, so nothing can be written at this path.
    ProfileFile settings(home.File("missing/kiv.ini"));
    EXPECT_FALSE(SaveProfile(settings, "X", 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_FALSE(SeedAircraftTable(settings));
}

} // namespace
} // namespace kiv
