/*
 * Tests the import of Kiv 1.x plans: text files with a count, that many entries, and then the
 * lines of a scenery list. An entry is either an index into the records that list yields, or -1
 * followed by the latitude and longitude of a fix. Import writes such a text to a temporary file
 * and runs the importer on it, which fills the database, route and table of the fixture. The tests
 * then look at those three, at the notifier's messages and at the settings file, to see what a
 * good, partly good or unreadable plan leaves behind.
 */
#include "plan/formats/KivOnePlan.h"

#include "plan/PlanTexts.h"
#include "plan/formats/HandPlanFixture.h"
#include "platform/ProfileFile.h"
#include "scenery/SceneryLists.h"
#include "support/BglFixtures.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class KivOnePlanTest : public HandPlanFixture {
protected:
    void SetUp() override {
        bgl = out.File("fixture.bgl");
        ASSERT_TRUE(ClassicFixture().Write(bgl));
        plan.planWindow = &table;
    }
    bool Import(const std::string& text) {
        out.Write("old.pln", text);
        return ImportKivOnePlan(doc, plan, table, out.File("old.pln"));
    }
    std::string bgl;
};

TEST_F(KivOnePlanTest, LoadsTheEmbeddedListAndTakesIndicesAndFixes) {
    // The same list from a file: the indices the old plan refers to.
    home.Write("Same.lst", bgl + "\n");
    // Loading by name also stores the name in kiv.ini, which gives the test a remembered list that
    // the import could wrongly replace.
    LoadNamedList(doc, "Same.lst");
    // This has to be a copy, because the import below loads the embedded list into the same
    // doc.records.
    const std::vector<NavaidRecord> expected = doc.records;
    ASSERT_GT(expected.size(), 5u);
    const ProfileFile settings(home.File("kiv.ini"));
    ASSERT_EQ(settings.GetString("View", "lastSceneryList", ""), "Same.lst");

    table.alternate.ident = "KBFI";
    // Line breaks do not separate entries from each other: the text reads as index 3, index 0, a
    // fix at 47.25 / -121.5, and index 5. The fix therefore lands at route position 2.
    ASSERT_TRUE(Import("4\r\n3 0\r\n-1 47.25 -121.5 5\r\n" + bgl + "\r\n"));
    ASSERT_EQ(plan.planRoute.size(), 4u);
    EXPECT_EQ(plan.planRoute[0], 3);
    EXPECT_EQ(plan.planRoute[1], 0);
    EXPECT_EQ(plan.planRoute[3], 5);
    const NavaidRecord& fix = doc.records.at(static_cast<size_t>(plan.planRoute[2]));
    EXPECT_EQ(fix.type, NavaidType::GpsFix);
    EXPECT_EQ(fix.lat, 47.25);
    EXPECT_EQ(fix.lon, -121.5);
    EXPECT_NE(fix.ident[0], '\0');
    EXPECT_NE(fix.name[0], '\0');
    // The database is the list's, plus the new fix.
    ASSERT_EQ(doc.records.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_STREQ(doc.records[i].ident, expected[i].ident) << i;
    EXPECT_EQ(doc.sceneryListName, kOpenedPlanListName);
    EXPECT_TRUE(table.alternate.ident.empty());
    // No file of that name is left, and it is not the list the next start loads.
    EXPECT_FALSE(FileExists(home.File(kOpenedPlanListName)));
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "lastSceneryList", ""),
              "Same.lst");
    // The window shows the route.
    EXPECT_GE(table.RowCount(), 4);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(KivOnePlanTest, OnlyFixesGiveARouteOfNewFixes) {
    // Fixes alone still need records to point at, so both become new GPS fixes in the database and
    // the route holds their indices.
    ASSERT_TRUE(Import("2\n-1 10 20\n-1 11 21\n" + bgl + "\n"));
    ASSERT_EQ(plan.planRoute.size(), 2u);
    for (int32_t index : plan.planRoute)
        EXPECT_EQ(doc.records.at(static_cast<size_t>(index)).type, NavaidType::GpsFix);
}

TEST_F(KivOnePlanTest, UnreadableHeadersChangeNothing) {
    MakeSeattlePortland();
    const std::vector<NavaidRecord> records = doc.records;
    const std::vector<int32_t> route = plan.planRoute;
    plan.planWinds[0] = WindEntry{10, 200};
    const std::string longLine(2000, '7');
    // In turn: no text, no number, a negative count, two entries where three are promised, a fix
    // without its longitude, and a 2000-digit number as an entry, once with a list after it and
    // once at the end of the file.
    for (const std::string& text :
         {std::string(), std::string("x\n"), std::string("-2\n") + bgl, std::string("3\n1 2\n"),
          std::string("2\n1 -1 47.5\n"), std::string("1\n") + longLine + "\n" + bgl,
          std::string("2\n5 ") + longLine}) {
        notifier.messages.clear();
        EXPECT_FALSE(Import(text)) << text.substr(0, 40);
        EXPECT_EQ(plan.planRoute, route);
        EXPECT_EQ(doc.records.size(), records.size());
        EXPECT_EQ(plan.planWinds.size(), 1u);
        // Nothing was loaded, so nothing was remembered.
        EXPECT_FALSE(FileExists(home.File("kiv.ini")));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text,
                  out.File("old.pln") + " does not appear to be a valid Kiv 1.x plan");
    }
}

TEST_F(KivOnePlanTest, IndicesTheDatabaseLacksAreLeftOut) {
    // 99999 lies beyond the records and -7 is negative without being the -1 that starts a fix.
    // Both are dropped, while 0 and 1 keep their order, and the import still counts as a success.
    ASSERT_TRUE(Import("4\n0 99999 -7 1\n" + bgl + "\n"));
    EXPECT_EQ(plan.planRoute, (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text,
              "Only 2 of the 4 waypoints in " + out.File("old.pln") + " could be read");
}

TEST_F(KivOnePlanTest, LongListLinesAndManyEntriesAreTaken) {
    std::string text = "10000\n";
    // Twenty entries to a line, all of them index 0. Repeated indices are kept, so the route runs
    // into its limit although it names a single record.
    for (int i = 0; i < 10000; ++i) text += i % 20 == 19 ? "0\n" : "0 ";
    // A list line of 2000 characters names no file that exists: the list stops there.
    text += bgl + "\n" + std::string(2000, 'b') + "\n";
    ASSERT_TRUE(Import(text));
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    EXPECT_GT(doc.records.size(), 5u);
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages.back().text, kTooManyNavaidsText);
}

TEST_F(KivOnePlanTest, MissingFileSaysCouldNotOpen) {
    EXPECT_FALSE(ImportKivOnePlan(doc, plan, table, out.File("none.pln")));
    EXPECT_EQ(notifier.messages.at(0).text, "Could not open " + out.File("none.pln"));
}

} // namespace
} // namespace kiv
