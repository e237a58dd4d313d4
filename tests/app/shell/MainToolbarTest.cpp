// The toolbar: its buttons in their groups, each with a picture, a tool tip
// and a status prompt, and the state of the command it runs.

#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// The groups of buttons between separators, as command ids.
std::vector<std::vector<int>> Groups(const QToolBar& toolbar) {
    // One empty group is there from the start so that the first button has a place to go. A
    // separator at either end, or two in a row, would leave an empty group and fail the
    // comparison.
    std::vector<std::vector<int>> groups(1);
    for (const QAction* action : toolbar.actions()) {
        if (action->isSeparator())
            groups.emplace_back();
        else
            groups.back().push_back(CommandIdOf(action));
    }
    return groups;
}

TEST(MainToolbar, HasItsButtonsInGroupsInOrder) {
    CMainFrame frame;
    using namespace cmd;
    const std::vector<std::vector<int>> expected = {
        {kFileOpen},
        {kFilePrint},
        {kZoomIn, kZoomOut},
        {kShowVor, kShowIls, kShowNdb, kShowAirports, kShowMarkers, kShowAtis, kShowWaypoints,
         kShowRoutes},
        {kShowId, kShowFrequency, kPlanDataOnly},
        {kDatabase, kSearch, kFlightPlan},
        {kLink, kFlyToMapCenter},
    };
    EXPECT_EQ(Groups(*frame.toolbar()), expected);
    // The groups hold 1 + 1 + 2 + 8 + 3 + 3 + 2 = 20 buttons, and the six separators between the
    // seven groups make 26.
    EXPECT_EQ(frame.toolbar()->actions().size(), 26) << "buttons and separators";
}

TEST(MainToolbar, EveryButtonHasAPictureAToolTipAndAPrompt) {
    CMainFrame frame;
    const std::vector<std::string> tips = {
        "Open",      "Print",  "Zoom In",     "Zoom Out",  "VOR",
        "ILS",       "NDB",    "Airports",    "Markers",   "ATIS",
        "Waypoints", "Routes", "ID",          "Frequency", "Plan Data Only",
        "Database",  "Search", "Flight Plan", "Link",      "Fly To Map Center"};
    // The tips are gathered in toolbar order, so the final comparison checks the order and the
    // number of buttons along with the texts.
    std::vector<std::string> seen;
    for (QAction* action : frame.toolbar()->actions()) {
        if (action->isSeparator()) continue;
        seen.push_back(action->toolTip().toStdString());
        EXPECT_FALSE(action->statusTip().isEmpty()) << seen.back();
        EXPECT_FALSE(action->icon().pixmap(24, 24).isNull()) << seen.back();
        const auto* button = qobject_cast<QToolButton*>(frame.toolbar()->widgetForAction(action));
        ASSERT_NE(button, nullptr) << seen.back();
    }
    EXPECT_EQ(seen, tips);
}

TEST(MainToolbar, ButtonsFollowTheirCommandsState) {
    CMainFrame frame;
    QAction* vor = frame.commands().Action(cmd::kShowVor);
    // The button belongs to the same QAction that Action() returns, so a state set on the action
    // shows on the button.
    const auto* button = qobject_cast<QToolButton*>(frame.toolbar()->widgetForAction(vor));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "the map's options are not there yet";

    bool shown = true;
    // The second callback fills in the command's state from shown. Binding alone must enable and
    // check the button, and after the trigger the state has to be asked for again, which turns the
    // check mark off.
    frame.commands().Bind(
        cmd::kShowVor, [&] { shown = !shown; }, [&](CommandUi& ui) { ui.checked = shown; });
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isChecked());
    vor->trigger();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(button->isChecked());
}

TEST(MainToolbar, CanBeDockedOnEverySide) {
    CMainFrame frame;
    EXPECT_EQ(frame.toolBarArea(frame.toolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame.toolbar()->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(frame.toolbar()->isMovable());
}

} // namespace
} // namespace kiv
