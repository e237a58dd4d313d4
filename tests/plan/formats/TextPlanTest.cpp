/*
 * Checks the plain text table made from a plan: the whole file against a golden copy, then the
 * column widths, blank cells and missing title on small plans. TextPlanContents gives the text
 * directly, while ExportTextPlan writes it to a file and refuses plans that are too short.
 */
#include "plan/formats/TextPlan.h"

#include "plan/formats/HandPlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

using TextPlanTest = HandPlanFixture;

TEST_F(TextPlanTest, WritesTheGoldenTable) {
    MakeSeattlePortland();
    const std::string path = out.File("plan.txt");
    ASSERT_TRUE(ExportTextPlan(doc, table, path));
    EXPECT_EQ(out.Read("plan.txt"), Golden("seattle-portland.txt"));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(TextPlanTest, LinesOfOneTableAreAllAsWideAsItsWidestLocation) {
    MakeSeattlePortland();
    const std::string text = TextPlanContents(doc, table);
    // Starts at the first dashed rule, which skips the title above it. If there were no rule, the
    // loop would not run and width would fail the final check.
    size_t from = text.find("---"), width = std::string::npos;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        if (end == from) break; // the final empty line
        if (width == std::string::npos) width = end - from;
        EXPECT_EQ(end - from, width) << text.substr(from, end - from);
        from = end + 1;
    }
    // The column widths, each with its separating blank, 63 in all.
    EXPECT_EQ(width, 20u + 7 + 7 + 8 + 9 + 6 + 6);
}

TEST_F(TextPlanTest, PlanNotBetweenAirportsHasNoTitleAndShortCellsKeepTheInitialWidths) {
    const int a = Add(NavaidType::Vor, 10, 10, 0, 0, "AB", "AB");
    const int b = Add(NavaidType::Waypoint, 10, 11, 0, 0, "CD", "CD");
    AddRow({a, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 9000});
    AddRow({b, 10, 11, 90, 90, 59.1, 59.1, 25.3, 25.3, 5.9, 5.9, 9000});
    const std::string text = TextPlanContents(doc, table);
    // rfind from position 0 can match only at the very start, so nothing may stand before the
    // rule.
    EXPECT_EQ(text.rfind("-------- -- ---- ------- -------- ----- ----- \n", 0), 0u) << text;
    // A waypoint's ID stays blank; the course from 10N 10E to 10N 11E is 89.9 degrees true.
    EXPECT_NE(text.find("\nAB       AB 0.00 89      59.1     25.3  5.9   \n"), std::string::npos)
        << text;
    // Name, ID and frequency columns take 9 + 3 + 5 = 17 characters: CD and 15 blanks, so the
    // frequency is blank as well. In the line above, 89.9 is printed as 89, cut and not rounded.
    EXPECT_NE(text.find("\nCD" + std::string(15, ' ') + "90      59.1     25.3  5.9   \n"),
              std::string::npos)
        << text;
}

TEST_F(TextPlanTest, NeedsTwoRows) {
    const int a = Add(NavaidType::Vor, 10, 10, 0, 0, "AB", "AB");
    AddRow({a, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 9000});
    EXPECT_FALSE(ExportTextPlan(doc, table, out.File("plan.txt")));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Need at least 2 items in plan to export");
    EXPECT_FALSE(FileExists(out.File("plan.txt")));
}

} // namespace
} // namespace kiv
