// Command routing: handlers, update handlers that enable and check, ranges
// of run-time items.

#include "app/shell/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// The action follows Bind and Unbind at once, with no call to UpdateAll between.
TEST(CommandTable, ACommandWithoutAHandlerIsShownDisabledAndDoesNothing) {
    CommandTable table;
    QAction* action = table.Declare(100, "&Later", "Comes later\nLater");
    EXPECT_FALSE(action->isEnabled());
    QSignalSpy ran(&table, &CommandTable::commandRan);
    action->trigger();
    EXPECT_EQ(ran.count(), 0);
    // A disabled QAction swallows trigger by itself, so Run is called too, to see that the table
    // also refuses.
    EXPECT_FALSE(table.Run(100));

    int runs = 0;
    table.Bind(100, [&] { ++runs; });
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(ran.count(), 1);
    // The spy holds one argument list per signal; this is the first argument of the only one, the
    // command's id.
    EXPECT_EQ(ran.front().front().toInt(), 100);

    table.Unbind(100);
    EXPECT_FALSE(action->isEnabled());
}

TEST(CommandTable, TheUpdateHandlerDecidesWhetherTheCommandRunsAndItsCheckMark) {
    CommandTable table;
    QAction* action = table.Declare(200, "&Toggle", "");
    bool allowed = false;
    bool on = false;
    table.Bind(
        200, [&] { on = !on; },
        [&](CommandUi& ui) {
            ui.enabled = allowed;
            ui.checked = on;
        });
    EXPECT_FALSE(action->isEnabled());
    // Setting checked in the update handler makes the action checkable, even while the value is
    // false.
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(table.Run(200)); // an accelerator of a disabled item does nothing
    EXPECT_FALSE(on);

    allowed = true;
    // The table cannot see that allowed has changed; the update handler has to be asked again.
    table.UpdateAll();
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_TRUE(on);
    EXPECT_TRUE(action->isChecked());
    // Qt flips a checkable action's mark on each click, so the table has to set it again from the
    // update handler after the run.
    action->trigger();
    EXPECT_FALSE(on);
    EXPECT_FALSE(action->isChecked()) << "the check mark follows the state, not the click";
}

TEST(CommandTable, TextsSplitIntoTextAndShortcutAndPromptsIntoStatusAndToolTip) {
    CommandTable table;
    const QAction* open = table.Declare(1, "&Open...\tCtrl+O", "Open a file\nOpen");
    EXPECT_EQ(open->text(), "&Open...");
    EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(open->statusTip(), "Open a file");
    EXPECT_EQ(open->toolTip(), "Open");
    // With no second line in the prompt, the tool tip is the text without its ampersand.
    const QAction* plain = table.Declare(2, "I&LS", "Show or hide");
    EXPECT_TRUE(plain->shortcut().isEmpty());
    EXPECT_EQ(plain->statusTip(), "Show or hide");
    EXPECT_EQ(plain->toolTip(), "ILS");
}

TEST(CommandTable, RangesServeItemsMadeAtRunTime) {
    CommandTable table;
    std::vector<int> ran;
    // First id and count: 1000 to 1002 are served. So 1003 is disabled for want of a handler, and
    // 1001 because its update handler says so.
    table.BindRange(
        1000, 3, [&](int id) { ran.push_back(id); },
        [](int id, CommandUi& ui) { ui.enabled = id != 1001; });
    QMenu menu;
    QAction* first = table.MakeDynamic(1000, "first", &menu);
    QAction* second = table.MakeDynamic(1001, "second", &menu);
    QAction* beyond = table.MakeDynamic(1003, "beyond", &menu);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_FALSE(beyond->isEnabled());
    first->trigger();
    second->trigger();
    EXPECT_EQ(ran, std::vector<int>{1000});

    // Bound again with the same first id, the range takes its new size.
    table.BindRange(1000, 4, [&](int id) { ran.push_back(-id); });
    menu.addAction(beyond);
    table.UpdateMenu(&menu);
    EXPECT_TRUE(beyond->isEnabled());
    beyond->trigger();
    // The new handler stores the id negated, which tells its runs from those of the one it
    // replaced.
    EXPECT_EQ(ran.back(), -1003);
}

// Bind replaces the stored handler while that handler is still running, so Run must keep the
// running one alive until it returns. The first run adds 1 and the second, through the new
// handler, 10.
TEST(CommandTable, AHandlerMayRebindItsOwnCommand) {
    CommandTable table;
    table.Declare(5, "x", "");
    int calls = 0;
    table.Bind(5, [&] {
        ++calls;
        table.Bind(5, [&] { calls += 10; });
    });
    EXPECT_TRUE(table.Run(5));
    EXPECT_TRUE(table.Run(5));
    EXPECT_EQ(calls, 11);
}

} // namespace
} // namespace kiv
