/*
 * Checks the plain-text plan table, mostly on the string from TextPlanContents and, for the golden
 * and refusal cases, on what ExportTextPlan leaves on disk. The fixture's doc and table are filled
 * first, either with the Seattle-Portland plan or row by row, and the text is then compared as a
 * whole, by line width or by exact cells. Spaces at line ends count throughout, since each column
 * is padded.
 */
#include "plan/formats/TextPlan.h"

#include "plan/formats/HandPlanFixture.h"
#include "platform/TextLines.h"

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
    // Starts at the first separator, because the title and the blank line above it are not padded
    // to the table's width. Were there no separator, the loop would not run and the final check on
    // width would fail.
    size_t from = text.find("---"), width = std::string::npos;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        if (end == from) break; // the final empty line
        if (width == std::string::npos) width = end - from;
        EXPECT_EQ(end - from, width) << text.substr(from, end - from);
        from = end + 1;
    }
    // Each figure is a column with its trailing space, 63 in all; the first is the location
    // column. The last four equal the initial widths seen in the next test.
    EXPECT_EQ(width, 20u + 7 + 7 + 8 + 9 + 6 + 6);
}

TEST_F(TextPlanTest, PlanNotBetweenAirportsHasNoTitleAndShortCellsKeepTheInitialWidths) {
    const int a = Add(NavaidType::Vor, 10, 10, 0, 0, "AB", "AB");
    const int b = Add(NavaidType::Waypoint, 10, 11, 0, 0, "CD", "CD");
    AddRow({a, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 9000});
    AddRow({b, 10, 11, 90, 90, 59.1, 59.1, 25.3, 25.3, 5.9, 5.9, 9000});
    const std::string text = TextPlanContents(doc, table);
    // rfind with position 0 matches only at the very start, so this also proves that no title
    // comes before the separator.
    EXPECT_EQ(text.rfind("-------- -- ---- ------- -------- ----- ----- \n", 0), 0u) << text;
    // A waypoint's ID stays blank; the course from 10N 10E to 10N 11E is 89.9 degrees true.
    EXPECT_NE(text.find("\nAB       AB 0.00 89      59.1     25.3  5.9   \n"), std::string::npos)
        << text;
    // The 15 spaces are 7 to fill the 9-wide location column, then 3 and 5 for the two blank cells
    // after it.
    EXPECT_NE(text.find("\nCD" + std::string(15, ' ') + "90      59.1     25.3  5.9   \n"),
              std::string::npos)
        << text;
}

// With an airway on any leg the table gains a last column, "Airway", naming
// each leg's airway on its "from" line; the other columns stay as they are.
TEST_F(TextPlanTest, ALegOnAnAirwayAddsALastColumnNamingIt) {
    MakeSeattlePortland();
    const std::vector<std::string> plain = SplitLines(TextPlanContents(doc, table));
    ASSERT_EQ(plain, SplitLines(Golden("seattle-portland.txt")));

    struct Case {
        std::vector<const char*> airways; // of rows 1 .. 5
        size_t width;
    };
    // The width is the longest cell plus one space: "Airway" gives 6 + 1 = 7, and "UL12345" gives
    // 7 + 1 = 8.
    for (const auto& [airways, width] :
         {Case{{"", "V23", "V23", "", ""}, 7}, Case{{"UL12345", "", "", "", "J5"}, 8}}) {
        // A leg's airway is stored on the row it leads to, so row 0 has none; the setting of row 1
        // shows up on the first leg's "from" line, i = 6.
        for (size_t r = 1; r < table.legs.size(); ++r) table.legs[r].airway = airways[r - 1];
        const std::vector<std::string> lines = SplitLines(TextPlanContents(doc, table));
        ASSERT_EQ(lines.size(), plain.size());
        const auto cell = [&](const std::string& text) {
            return text + std::string(width - text.size(), ' ');
        };
        // Title, blank line, separator, two header lines, separator, then
        // per leg: from line, to line, separator; a final empty line.
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string tail;
            if (i < 2 || i + 1 == lines.size()) {
                tail = "";
            } else if (i == 3) {
                tail = cell("Airway");
            } else if (i == 4) {
                tail = cell("");
            } else if (i == 2 || i == 5 || (i - 6) % 3 == 2) {
                tail = std::string(width - 1, '-') + " ";
            } else if ((i - 6) % 3 == 0) {
                tail = cell(airways[(i - 6) / 3]);
            } else {
                tail = cell("");
            }
            EXPECT_EQ(lines[i], plain[i] + tail) << "line " << i;
        }
    }
}

TEST_F(TextPlanTest, NeedsTwoRows) {
    // One row, the largest count that is still refused.
    const int a = Add(NavaidType::Vor, 10, 10, 0, 0, "AB", "AB");
    AddRow({a, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 9000});
    EXPECT_FALSE(ExportTextPlan(doc, table, out.File("plan.txt")));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Need at least 2 items in plan to export");
    EXPECT_FALSE(FileExists(out.File("plan.txt")));
}

} // namespace
} // namespace kiv
