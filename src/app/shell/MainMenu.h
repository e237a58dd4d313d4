#pragma once
// The main menu as data: every popup with its items in order, each item's
// command id, its text (with the & mnemonic and, after a tab, the
// accelerator) and its prompt ("status-bar text\ntool tip", the tool tip
// part may be missing). CMainFrame builds the menu bar from it.

#include <vector>

namespace kiv {

struct MenuNode {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int id = 0;
    const char* text = "";
    const char* prompt = "";
    std::vector<MenuNode> items; // a popup's items
};

// The menu bar's popups, left to right.
const std::vector<MenuNode>& MainMenu();

// Commands that have a prompt but no menu item of their own.
const std::vector<MenuNode>& UnplacedCommands();

// Every command of MainMenu and UnplacedCommands, popups flattened, in order.
std::vector<const MenuNode*> AllMenuCommands();

} // namespace kiv
