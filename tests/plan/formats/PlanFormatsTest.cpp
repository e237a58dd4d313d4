/*
 * Tests the table of plan formats that the import and export menus and their file dialogs are
 * built from. The first tests walk through PlanFormats() and compare menu texts, file filters and
 * folder settings, with FindPlanFormat picking single formats by their short names. The later ones
 * compute a small route into the plan table and call a format's propose function, which either
 * gives a file name or refuses the export with a message.
 */
#include "plan/formats/PlanFormats.h"

#include "../PlanFixture.h"
#include "plan/formats/PlanFormatSettings.h"
#include "plan/formats/PlanFormatTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiv {
namespace {

std::vector<std::string> MenuTexts(bool exports) {
    std::vector<std::string> texts;
    for (const PlanFormat& format : PlanFormats()) {
        const char* text = exports ? format.exportText : format.importText;
        // A format without a text for this direction is not in that menu, as with the Kiv 1.x
        // format, which can be imported but not exported.
        if (text == nullptr) continue;
        const bool hasCode = exports ? format.exporter != nullptr : format.importer != nullptr;
        EXPECT_TRUE(hasCode) << "a menu item without the code behind it: " << text;
        texts.push_back(text);
    }
    return texts;
}

// The ampersand marks a menu item's access key and belongs to the text compared, so moving it to
// another letter fails here too.
TEST(PlanFormats, TheWindowsMenusListTheFormatsInTheirOrder) {
    EXPECT_EQ(MenuTexts(false), (std::vector<std::string>{"Import from old Kiv 1.x format...",
                                                          "Import from Super &Flight Planner...",
                                                          "Import from Flight Simulator &200x...",
                                                          "Import from Flight&Gear..."}));
    EXPECT_EQ(MenuTexts(true),
              (std::vector<std::string>{
                  "&Export to Text...", "E&xport to SquawkBox...", "Export to &ACS-GPS...",
                  "Export to Super &Flight Planner...", "Export to Radar &Contact...",
                  "Export to Flight Simulator &200x...", "Export to Flight&Gear..."}));
}

TEST(PlanFormats, EveryFormatNamesItsFileDialog) {
    for (const PlanFormat& format : PlanFormats()) {
        const std::string filter = format.fileFilter;
        const std::string extension = format.extension;
        // A dot and three letters, with .fgfp as the one longer extension.
        ASSERT_TRUE(extension.size() == 4u || extension == ".fgfp") << format.name;
        // The filter has to show the pattern and then repeat it as the part that selects files:
        // for an extension .abc it contains (*.abc)|*.abc| somewhere.
        EXPECT_NE(filter.find("(*" + extension + ")|*" + extension + "|"), std::string::npos)
            << format.name;
        EXPECT_TRUE(filter.ends_with("|All Files (*.*)|*.*||")) << format.name;
        // A settings key is present exactly when the format remembers its folder; the simulator's
        // and the current folder have none.
        EXPECT_EQ(format.folder == PlanFolder::Remembered, format.folderKey != nullptr)
            << format.name;
    }
    EXPECT_STREQ(FindPlanFormat("kiv")->folderKey, kLastPlanDirectoryKey);
    EXPECT_STREQ(FindPlanFormat("prg")->folderKey, kLastAcsGpsDirectoryKey);
    EXPECT_EQ(FindPlanFormat("fs")->folder, PlanFolder::Simulator);
    EXPECT_EQ(FindPlanFormat("kiv1")->folder, PlanFolder::Current);
}

class PlanFormatProposals : public test::PlanFixture {};

TEST_F(PlanFormatProposals, ExportsThatNeedTwoRowsSayItBeforeAFileIsChosen) {
    // A route of one airport gives a table with a single row, one too few for the formats below.
    SetRoute({Add(NavaidType::Airport, 47, -122, 0, "SEA", "SEATTLE")});
    Recompute();
    for (const char* name : {"txt", "sbp", "sfp", "fs", "rc"}) {
        notifier.messages.clear();
        const PlanFormat* format = FindPlanFormat(name);
        // A format may have no propose function, so the pointer is checked before the call.
        ASSERT_NE(format->propose, nullptr) << name;
        EXPECT_FALSE(format->propose(doc, table)) << name;
        ASSERT_EQ(notifier.messages.size(), 1u) << name;
        EXPECT_EQ(notifier.messages[0].text, kNeedTwoItemsText) << name;
    }
    notifier.messages.clear();
    // An empty name is still a result and differs from a refusal: the export goes on, just without
    // a suggestion.
    EXPECT_EQ(FindPlanFormat("prg")->propose(doc, table), std::string()) << "any plan, no name";
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PlanFormatProposals, SquawkBoxWantsAirportsAtBothEnds) {
    // Two rows are enough to get past the check for two items, so the VOR at the end is what the
    // refusal is about.
    SetRoute({Add(NavaidType::Airport, 47, -122, 0, "SEA", "SEATTLE"),
              Add(NavaidType::Vor, 46, -122, 0, "BTG", "BATTLE GROUND")});
    Recompute();
    EXPECT_FALSE(FindPlanFormat("sbp")->propose(doc, table));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kEndsMustBeAirportsText);
}

} // namespace
} // namespace kiv
