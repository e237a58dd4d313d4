/*
 * Runs ExportFlightShop on a small made-up world in a temporary folder and reads back what it
 * leaves there: kiv.n for VORs and NDBs, kiv.a for airports, kiv.r for runways and kiv.e for ILSs
 * that no runway claimed. The export goes through navaids, runways and airports in that order and
 * asks the progress object at each item whether to stop. The scripted progress and the recording
 * notifier count these calls, so a test can stop the run at an exact item and tell apart a cancel,
 * a quit and a failed write.
 */
#include "export/FlightShopExport.h"

#include "GoldenFile.h"
#include "platform/Files.h"
#include "platform/TextLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kiv {
namespace {

using test::Golden;

// Counts the passes' progress and cancels at a chosen call of Cancelled.
class ScriptedProgress final : public FlightShopProgress {
public:
    void SetPercent(FlightShopPass pass, int percent) override { shown.push_back({pass, percent}); }
    // asked is raised before the comparison, so calls count from 1 and a cancelAt of 0 cannot
    // match. Just one call returns true; a later one would say false again.
    bool Cancelled() override { return ++asked == cancelAt; }

    struct Shown {
        FlightShopPass pass;
        int percent;
    };
    std::vector<Shown> shown;
    int asked = 0;
    int cancelAt = 0; // 0: never
};

// Around Seattle a VOR, an NDB, two airports (one without ident), runway 27L
// whose ILS serves its 27L end, and runway 36 whose ILS points at 359.9;
// around 10N 10E a VOR, an NDB, an airport, runway 9 and an ILS 90 degrees
// off it; at Sydney a VOR and a runway with no airport near it.
class FlightShopExportTest : public ::testing::Test {
protected:
    // For a runway extra2 is the heading and extra3 the length in feet; for an ILS extra2 is the
    // localizer's course.
    void Add(NavaidType type, double lat, double lon, int altitude, double frequency,
             std::string_view ident, std::string_view name, double extra1 = 0, double extra2 = 0,
             double extra3 = 0) {
        doc.AddRecord(type, lat, lon, altitude, frequency, ident, name, extra1, extra2, extra3,
                      "scenery.bgl");
    }
    // The order of the records matters: tests find them by position, such as records[3] for the
    // airport without ident, and expect output lines in the same order. The totals of 17 records,
    // 4 runways and 5 navaids are built into the expectations too.
    void BuildWorld() {
        Add(NavaidType::Vor, 47.4375, -122.3125, 110, 116.8, "SEA", "SEATTLE", -17.8);
        Add(NavaidType::Ndb, 47.625, -122.375, 30, 362, "AB", "ALPHA BEACON");
        Add(NavaidType::Airport, 47.4375, -122.3125, 131, 0, "KSEA", "SEATTLE TACOMA");
        Add(NavaidType::Airport, 47.53125, -122.3125, 6, 0, "", "BOEING FIELD");
        Add(NavaidType::Runway, 47.4375, -122.3125, 131, 2, "27L", "Runway", 150, 268, 10000);
        Add(NavaidType::Ils, 47.4375, -122.2925, 120, 110.3, "ISEA", "ISEA", -17.8, 268);
        Add(NavaidType::Runway, 47.53125, -122.3125, 6, 2, "36", "Runway", 100, 0.4, 3000);
        Add(NavaidType::Ils, 47.52325, -122.3125, 5, 109.9, "I36", "I36", -17.8, 359.9);
        Add(NavaidType::Vor, 10, 10, 300, 113.45, "BBB", "BRAVO", 3.2);
        Add(NavaidType::Ndb, 10.25, 10.125, 250, 415.5, "NB", "NOVEMBER");
        Add(NavaidType::Airport, 10.0625, 10.0625, 250, 0, "BRAV", "BRAVO INTL");
        Add(NavaidType::Runway, 10.0625, 10.0625, 250, 3, "9 ", "Runway", 75, 90.7, 5000);
        Add(NavaidType::Ils, 10.0693, 10.0625, 250, 109.5, "IBRV", "IBRV BRAVO", 3.2, 180);
        Add(NavaidType::Vor, -33.9375, 151.1875, 6, 112.1, "SY", "SYDNEY", -12.5);
        Add(NavaidType::Runway, -33.75, 151.25, 21, 3, "16R", "Runway", 148, 155.6, 7000);
        Add(NavaidType::Waypoint, 47, -122, 0, 0, "WPT1", "WPT1");
        Add(NavaidType::Atis, 47.4375, -122.3125, 0, 118.0, "ATIS ", "SEATTLE ATIS");
        doc.RebuildTypeIndexes();
    }
    std::string Read(const char* name) const { return home.Read(name); }
    std::vector<std::string> Lines(const char* name) const { return SplitLines(Read(name)); }

    // Declared before the document, which is built from the folder's path and the notifier;
    // members are initialised in this order.
    test::TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    ScriptedProgress progress;
    FlightShopOptions options{"SEATTLE CTR", "WA", true, std::nullopt};
};

TEST_F(FlightShopExportTest, WritesTheFourFilesAsTheTablesLayThemOut) {
    BuildWorld();
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    EXPECT_EQ(Read("kiv.n"), Golden("flightshop.kiv.n"));
    EXPECT_EQ(Read("kiv.a"), Golden("flightshop.kiv.a"));
    EXPECT_EQ(Read("kiv.r"), Golden("flightshop.kiv.r"));
    EXPECT_EQ(Read("kiv.e"), Golden("flightshop.kiv.e"));
    EXPECT_EQ(notifier.statuses,
              (std::vector<std::string>{"Exporting (can take a long time)...", "Ready"}));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(doc.generatedIdentCounter, 2);
    EXPECT_EQ(doc.recordCount, 17) << "invented airports stay out of the database";
    EXPECT_STREQ(doc.records[3].ident, "");
}

TEST_F(FlightShopExportTest, ShowsEachPassOnItsOwnBarAndPumpsOncePerItem) {
    BuildWorld();
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    // 17 records, 4 runways, 4 airports (one invented).
    EXPECT_EQ(progress.asked, 17 + 4 + 4);
    // Once per item, and the nearest-VOR searches of MagneticVariation pump too.
    EXPECT_GE(notifier.pumps, 17 + 4 + 4);
    std::vector<int> runwayBar;
    FlightShopPass last = FlightShopPass::NdbVor;
    for (const auto& [pass, percent] : progress.shown) {
        EXPECT_GE(static_cast<int>(pass), static_cast<int>(last)) << "passes in order";
        last = pass;
        if (pass == FlightShopPass::Runways) runwayBar.push_back(percent);
    }
    // Each item's share is shown before it is handled, 0/4 to 3/4 of the runways, so the bar does
    // not get to 100.
    EXPECT_EQ(runwayBar, (std::vector<int>{0, 25, 50, 75}));
    EXPECT_EQ(progress.shown.front().percent, 0);
    EXPECT_EQ(progress.shown.back().pass, FlightShopPass::Airports);
}

TEST_F(FlightShopExportTest, TheFlatWorldWindowExportsOnlyWhatLiesInside) {
    BuildWorld();
    // The bounds are highest and lowest latitude, then highest and lowest longitude; this window
    // holds the group around 10N 10E.
    options = {"", "", false, MapWindow{11, 9, 11, 9}};
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    const std::vector<std::string> navaids = Lines("kiv.n");
    ASSERT_EQ(navaids.size(), 2u);
    EXPECT_EQ(navaids[0].substr(0, 6), "BBB   ");
    EXPECT_EQ(navaids[1].substr(0, 6), "NB    ");
    EXPECT_EQ(navaids[1].substr(43, 4), "    ") << "empty state";
    EXPECT_EQ(navaids[1].substr(93, 15), std::string(15, ' ')) << "empty ARTCC";
    ASSERT_EQ(Lines("kiv.a").size(), 1u);
    EXPECT_EQ(Lines("kiv.a")[0].substr(0, 6), "BRAV  ");
    EXPECT_EQ(
        Lines("kiv.r"),
        std::vector<std::string>{
            "BRAV  09/27      05000 00075 09  090                   27  270                  "});
    // The heading counts only the ILS inside the window. Its localizer of 180 is 90 degrees off
    // runway 9, so neither end takes it.
    EXPECT_EQ(Lines("kiv.e"),
              (std::vector<std::string>{"1 of 1 ILSs were not accounted for:",
                                        SplitLines(Golden("flightshop.kiv.e"))[1]}));
    EXPECT_EQ(doc.generatedIdentCounter, 0);

    // A window's edges belong to it.
    options.window = MapWindow{10.0625, 10.0625, 10.0625, 10.0625};
    // 10.0625 is 10 + 1/16, which a double holds exactly, so the airport and the runway lie on all
    // four edges at once, while the VOR, the NDB and the ILS fall outside.
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    EXPECT_EQ(Lines("kiv.a").size(), 1u);
    EXPECT_EQ(Lines("kiv.r").size(), 1u);
    EXPECT_TRUE(Read("kiv.n").empty());
}

TEST_F(FlightShopExportTest, WithEveryIlsAccountedForAnOldKivEIsRemoved) {
    BuildWorld();
    home.Write("kiv.e", "from the last export\r\n");
    // Only the Sydney VOR and runway lie in here. With no ILS at all nothing is left over, and an
    // old kiv.e that stayed would pass for this run's result.
    options = {"", "", false, MapWindow{-33, -34, 152, 151}};
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    EXPECT_FALSE(FileExists(home.File("kiv.e")));
    EXPECT_EQ(Lines("kiv.a").at(0).substr(0, 19), "ZZZ   Name Unknown ");
    EXPECT_EQ(Lines("kiv.r").at(0).substr(0, 6), "ZZZ   ");
}

TEST_F(FlightShopExportTest, ASecondExportGoesOnWithTheGeneratedIdents) {
    BuildWorld();
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    // Three heading lines and KSEA come first, so index 4 is the airport without ident. It took
    // ZZZ and the one invented for the Sydney runway ZZY. The second run goes on with ZZX and ZZW,
    // since the counter lives in the document and the idents are not stored in the records.
    EXPECT_EQ(Lines("kiv.a").at(4).substr(0, 4), "ZZZ ");
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    const std::vector<std::string> airports = Lines("kiv.a");
    EXPECT_EQ(airports.at(4).substr(0, 4), "ZZX ");
    EXPECT_EQ(airports.at(6).substr(0, 18), "ZZW   Name Unknown");
    EXPECT_EQ(Lines("kiv.r").at(6).substr(0, 4), "ZZW ");
    EXPECT_EQ(doc.generatedIdentCounter, 4);
}

TEST_F(FlightShopExportTest, ACancelKeepsWhatThePassesDidSoFar) {
    BuildWorld();
    home.Write("kiv.e", "from the last export\r\n");
    options.columnHeadings = false;
    // The navaid pass asks 17 times, the 18th call belongs to runway 27L and the 19th to runway
    // 36, which leaves one runway line.
    progress.cancelAt = 17 + 2; // asked before the second runway
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Cancelled);
    EXPECT_EQ(Lines("kiv.n").size(), 5u);
    ASSERT_EQ(Lines("kiv.r").size(), 1u);
    EXPECT_EQ(Lines("kiv.r")[0].substr(0, 13), "KSEA  09R/27L");
    EXPECT_TRUE(Read("kiv.a").empty()) << "the airport pass never ran";
    EXPECT_EQ(Read("kiv.e"), "from the last export\r\n");
    EXPECT_EQ(notifier.statuses.back(), "Ready");

    // Cancelled before the first record: empty files, or just the headings.
    options.columnHeadings = true;
    // The count is already past 1 after the first run, so without this reset the new cancelAt
    // would never match.
    progress.asked = 0;
    progress.cancelAt = 1;
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Cancelled);
    EXPECT_EQ(Lines("kiv.n").size(), 3u);
    EXPECT_EQ(Lines("kiv.a").size(), 3u);
    EXPECT_EQ(Lines("kiv.r").size(), 3u);
}

TEST_F(FlightShopExportTest, QuittingLeavesEveryFileAsItWas) {
    BuildWorld();
    home.Write("kiv.n", "old n\r\n");
    notifier.quitAtPump = 20; // in the runway pass
    // A quit, unlike a cancel, writes none of the files and leaves the status at the export's own
    // message.
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Quit);
    EXPECT_EQ(Read("kiv.n"), "old n\r\n");
    EXPECT_FALSE(FileExists(home.File("kiv.a")));
    EXPECT_FALSE(FileExists(home.File("kiv.r")));
    EXPECT_FALSE(FileExists(home.File("kiv.e")));
    EXPECT_EQ(notifier.statuses.back(), "Exporting (can take a long time)...");
}

TEST_F(FlightShopExportTest, AFileThatCannotBeWrittenIsReported) {
    BuildWorld();
    // Opening a folder for writing fails even for root, which a read-only file would not
    // guarantee.
    ASSERT_EQ(::mkdir(home.File("kiv.a").c_str(), 0700), 0); // a folder where kiv.a goes
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Failed);
    ASSERT_EQ(notifier.messages.size(), 1u);
    // rfind from position 0 tests for a prefix and leaves the rest of the message open.
    EXPECT_EQ(notifier.messages[0].text.rfind("Could not write " + home.File("kiv.a"), 0), 0u)
        << notifier.messages[0].text;
    EXPECT_EQ(Read("kiv.n"), Golden("flightshop.kiv.n")) << "the other files are written";
    EXPECT_EQ(Read("kiv.e"), Golden("flightshop.kiv.e"));
}

TEST_F(FlightShopExportTest, AnEmptyDatabaseGivesEmptyFiles) {
    // Without headings there is nothing to write, yet three files still appear; kiv.e does not, as
    // no ILS is left over.
    options.columnHeadings = false;
    ASSERT_EQ(ExportFlightShop(doc, options, progress), ExportOutcome::Written);
    for (const char* name : {"kiv.n", "kiv.a", "kiv.r"}) {
        EXPECT_TRUE(FileExists(home.File(name))) << name;
        EXPECT_TRUE(Read(name).empty()) << name;
    }
    EXPECT_FALSE(FileExists(home.File("kiv.e")));
}

} // namespace
} // namespace kiv
