/*
 * Walks the table of category buttons and checks that ids are consecutive and category indices
 * strictly rising, with each family's rank 0 left out.
 */
#include "map/FancyMapCategories.h"

#include "map/FancyMapConstants.h"

#include <gtest/gtest.h>
#include <string>

namespace kiv {
namespace {

TEST(FancyMapCategories, ButtonsRunThroughTheDialogsIdsInCategoryOrder) {
    const auto buttons = FancyMapCategoryButtons();
    ASSERT_EQ(buttons.size(), 29u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The 29 ids run from 1078 to 1106 without a gap, so a button's position follows from its
        // id.
        EXPECT_EQ(buttons[i].buttonId, 1078 + static_cast<int>(i));
        EXPECT_GT(buttons[i].index, 0);
        EXPECT_LT(buttons[i].index, kFancyCategoryCount);
        // A family's rank 0 has no button.
        EXPECT_NE(buttons[i].index % kFancyFamilySize, 0) << buttons[i].index;
        if (i > 0) {
            EXPECT_GT(buttons[i].index, buttons[i - 1].index);
        }
        EXPECT_FALSE(std::string(buttons[i].text).empty());
    }
    EXPECT_EQ(buttons.back().index, 60);
}

} // namespace
} // namespace kiv
