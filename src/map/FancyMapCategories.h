#pragma once
// The line categories the Map Options dialog (151) offers, each a button that
// opens the Set Map Options dialog (152) for its category index. The other
// indices have no button and keep what Kiv.vis gives them.

#include <span>

namespace kiv {

struct FancyMapCategoryButton {
    int index;        // category index, 0..63
    int buttonId;     // control id in dialog 151
    const char* text; // the button's text
};

// The 29 buttons: international boundaries, national boundaries, coasts,
// islands and lakes, rivers and canals, in that order.
std::span<const FancyMapCategoryButton> FancyMapCategoryButtons();

} // namespace kiv
