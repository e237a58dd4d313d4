/*
 * Exports hand-built plans in the SquawkBox format and checks the result against golden files or
 * single lines. Records and table rows are set up first, then ExportSquawkBox writes the file, or
 * SquawkBoxContents returns the text without one. Refused plans must leave a message and no file.
 */
#include "plan/formats/SquawkBoxPlan.h"

#include "plan/formats/HandPlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

using SquawkBoxPlanTest = HandPlanFixture;

TEST_F(SquawkBoxPlanTest, IdentifiedAirportsGiveTheHeaderAndOnlyTheRowsBetween) {
    MakeSeattlePortland();
    ASSERT_TRUE(ExportSquawkBox(doc, table, out.File("plan.sbp")));
    EXPECT_EQ(out.Read("plan.sbp"), Golden("seattle-portland.sbp"));
}

TEST_F(SquawkBoxPlanTest, AirportsWithoutIcaoCodeAreWrittenByNameAndNorthIs360) {
    const int a = Add(NavaidType::Airport, 10, 10, 100, 0, "", "NOWHERE FIELD");
    const int v = Add(NavaidType::Vor, 11, 10, 0, 113.1, "ABC", "ABC");
    const int b = Add(NavaidType::Airport, 12, 10, 15, 0, "", "ELSEWHERE");
    AddRow({a, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 328.08});
    // Pairs hold the leg's value and then the running total: 60 and 60 here, 60 and 120 in the
    // next row.
    AddRow({v, 11, 10, 0.0, 0.0, 60, 60, 30, 30, 7, 7, 9000});
    AddRow({b, 12, 10, 355.4, 355.4, 60, 120, 30, 60, 7, 14, 50.2});
    ASSERT_TRUE(ExportSquawkBox(doc, table, out.File("plan.sbp")));
    EXPECT_EQ(out.Read("plan.sbp"), Golden("unnamed-airports.sbp"));
}

TEST_F(SquawkBoxPlanTest, ACourseThatRoundsToZeroIsWrittenAs360) {
    const int a = Add(NavaidType::Airport, 10, 10, 0, 0, "", "A");
    const int v = Add(NavaidType::Vor, 11, 10, 0, 0, "V", "V");
    const int b = Add(NavaidType::Airport, 12, 10, 0, 0, "", "B");
    AddRow({a, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 0.3 rounds to 0 and 359.7 to 360, yet both lines checked below end in 360, so north has a
    // single spelling.
    AddRow({v, 11, 10, 0.3, 0.3, 60, 60, 30, 30, 7, 7, 9000});
    AddRow({b, 12, 10, 359.7, 359.7, 60, 120, 30, 60, 7, 14, 0});
    const std::string text = SquawkBoxContents(doc, table);
    EXPECT_NE(text.find("\nA:A:10.000000:10.000000:140:0:9000:360\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nV:V:11.000000:10.000000:0:9000:0:360\n"), std::string::npos) << text;
}

TEST_F(SquawkBoxPlanTest, RefusesPlansThatDoNotRunBetweenAirports) {
    MakeSeattlePortland();
    // Without its last leg the plan ends at a waypoint that is no airport.
    table.legs.pop_back();
    EXPECT_FALSE(ExportSquawkBox(doc, table, out.File("plan.sbp")));
    // The one row left is an airport, so only the count can be the reason for this refusal.
    table.legs.resize(1);
    EXPECT_FALSE(ExportSquawkBox(doc, table, out.File("plan.sbp")));
    // Messages are not cleared between the two calls, so their order tells which refusal gave
    // which text.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text,
              "Export failed.\nThe first and last items in the plan must be airports");
    EXPECT_EQ(notifier.messages[1].text, "Need at least 2 items in plan to export");
    EXPECT_FALSE(FileExists(out.File("plan.sbp")));
}

} // namespace
} // namespace kiv
