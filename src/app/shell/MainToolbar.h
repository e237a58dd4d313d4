#pragma once
// The main toolbar as data: its slots in order, each a button (command id and
// the icon it shows, a file of resources/icons) or a separator (id 0).

#include <vector>

namespace kiv {

struct ToolbarSlot {
    int id = 0;            // 0: a separator
    const char* icon = ""; // resource path of the button's picture
};

const std::vector<ToolbarSlot>& MainToolbar();

} // namespace kiv
