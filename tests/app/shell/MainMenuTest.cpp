// The main menu as the user sees it: every item in its place with its text,
// mnemonic, accelerator and command id.

#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// One item of the menu. Popups give no row of their own and appear only in the paths: Open in the
// File popup becomes "&File > &Open...\tCtrl+O" with id 57601.
struct Row {
    std::string path; // popups and the item, joined by " > "; the accelerator after a tab
    int id;
    bool operator==(const Row&) const = default;
};

// Goes through the menu depth first in display order, so the rows come out as the user would read
// them. The prefix must already end in " > ". Separators are skipped, and a popup without items
// leaves no trace in the rows.
void Walk(const QMenu* menu, const std::string& prefix, std::vector<Row>& rows) {
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        std::string text = prefix + action->text().toStdString();
        // A popup's text goes into the prefix: "&File > " and "Add to scenery list" give "&File >
        // Add to scenery list > " for its items.
        if (action->menu() != nullptr) {
            Walk(action->menu(), text + " > ", rows);
            continue;
        }
        // PortableText spells keys the same on each platform and in each language, so the table
        // can hold a plain Ctrl+O. Items without an accelerator get no tab.
        if (!action->shortcut().isEmpty())
            text += "\t" + action->shortcut().toString(QKeySequence::PortableText).toStdString();
        rows.push_back({text, CommandIdOf(action)});
    }
}

std::vector<Row> MenuRows(const CMainFrame& frame) {
    std::vector<Row> rows;
    // Each entry of the menu bar has to be a popup, as its menu goes to Walk, which reads it at
    // once.
    for (const QAction* top : frame.menuBar()->actions())
        Walk(top->menu(), top->text().toStdString() + " > ", rows);
    return rows;
}

TEST(MainMenu, HoldsEveryItemWithItsTextAcceleratorAndId) {
    CMainFrame frame;
    // The texts are compared to the letter, with the mnemonic ampersands, the four dots of "Fancy
    // Map Options...." and the blank that ends "Set &Transition... ". The ids are plain numbers
    // and not the cmd constants, so a changed constant fails the test as well.
    const std::vector<Row> expected = {
        {"&File > &Open...\tCtrl+O", 57601},
        {"&File > Add to scenery list > &New", 32817},
        {"&File > Add to scenery list > K&iv.lst", 32818},
        {"&File > Search for BGL files > &New", 32819},
        {"&File > Search for BGL files > K&iv.lst", 32820},
        {"&File > Load scenery list > K&iv.lst", 32816},
        {"&File > Compiled scenery list > &Save", 32854},
        {"&File > Compiled scenery list > &Delete", 32855},
        {"&File > Compiled scenery list > &Export", 32874},
        {"&File > Compiled scenery list > &Import", 32873},
        {"&File > &Export to Flight Shop...", 32857},
        {"&File > E&xtract FS200x waypoints and routes", 32867},
        {"&File > &Print...\tCtrl+P", 57607},
        {"&File > Print Pre&view", 57609},
        {"&File > P&rint Setup...", 57606},
        {"&File > Recent File", 57616},
        {"&File > E&xit", 57665},
        {"&View > &Toolbar", 59392},
        {"&View > &Status Bar", 59393},
        {"&View > Zoom &In", 32771},
        {"&View > Zoom &Out", 32772},
        {"&View > Zoom &To Fit", 32812},
        {"&View > &Center at...", 32821},
        {"&View > Flat &World", 32794},
        {"&View > &Grid Lines", 32773},
        {"&View > Wheel &away zooms in", 32920},
        {"&Map > &VOR", 32780},
        {"&Map > I&LS", 32781},
        {"&Map > &NDB", 32782},
        {"&Map > &Airports", 32783},
        {"&Map > &Markers", 32800},
        {"&Map > A&TIS", 32823},
        {"&Map > Wa&ypoints", 32845},
        {"&Map > &Routes", 32846},
        {"&Map > I&D", 32787},
        {"&Map > &Frequency", 32786},
        {"&Map > Airport Zones", 32814},
        {"&Map > Simple Map Fil&es", 32813},
        {"&Map > Fan&cy Map Files", 32848},
        {"&Map > Fancy Map Options....", 32849},
        {"&Map > Large &Symbols", 32809},
        {"&Map > &Flight Track > &Import Flight Track...", 32804},
        {"&Map > &Flight Track > &Clear Flight Track", 32806},
        {"&Map > &Flight Track > &Set Flight Track Density...", 32808},
        {"&Plan > &Flight Plan...", 32796},
        {"&Plan > Plan &Options...", 32798},
        {"&Plan > Insert &GPS Fix", 32815},
        {"&Plan > &Plan Data Only", 32799},
        {"&Plan > Pla&n Information", 32801},
        {"&Plan > D&atabase...", 32792},
        {"&Plan > Searc&h...", 32791},
        {"F&lightSim > &Link", 32824},
        {"F&lightSim > &FlightSim Link Options...", 32826},
        {"F&lightSim > &Move To", 32825},
        {"F&lightSim > Fly &To Map Center", 32840},
        {"F&lightSim > Fly To &Plan Waypoint > &None", 32852},
        {"F&lightSim > Send Plan to &FlightGear", 32900},
        {"F&lightSim > Map Follows Aircraft > &None", 32869},
        {"F&lightSim > Map Follows Aircraft > &Local", 32870},
        {"&Settings > Save &Options", 32793},
        {"&Settings > Start &with last scenery list", 32861},
        {"&Settings > Start with &Last View", 32868},
        {"&Settings > Set &Transition... ", 32811},
        {"&Settings > &Set Title...", 32789},
        {"&Settings > Change &Font...", 32788},
        {"&Help > &View Documentation", 32842},
        {"&Help > &About Kiv...", 57664},
    };
    const std::vector<Row> rows = MenuRows(frame);
    // The loop uses one index for both lists, so their sizes must agree first. An item added to
    // the menu needs its row at the same place in the table.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].path, expected[i].path) << "item " << i;
        EXPECT_EQ(rows[i].id, expected[i].id) << rows[i].path;
    }
}

TEST(MainMenu, ListPopupsAreFoundByTheirFirstItem) {
    CMainFrame frame;
    struct Case {
        int firstId;
        const char* title;
    };
    // A popup is known by the id of its first item. Two of these popups start with an item named
    // &None, and their different ids, kFlyToNone and kFollowNone, keep them apart.
    for (auto [firstId, title] :
         {Case{cmd::kFileOpen, "&File"}, Case{cmd::kAddToListNew, "Add to scenery list"},
          Case{cmd::kSearchListNew, "Search for BGL files"},
          Case{cmd::kLoadKivList, "Load scenery list"},
          Case{cmd::kFlyToNone, "Fly To &Plan Waypoint"},
          Case{cmd::kFollowNone, "Map Follows Aircraft"}}) {
        const QMenu* popup = frame.FindPopup(firstId);
        ASSERT_NE(popup, nullptr) << title;
        EXPECT_EQ(popup->title().toStdString(), title);
    }
    // Exit stands last in the File popup, so its id finds nothing.
    EXPECT_EQ(frame.FindPopup(cmd::kAppExit), nullptr);
}

TEST(MainMenu, ItemsCarryTheirPromptsForTheStatusBarAndTheirToolTips) {
    CMainFrame frame;
    struct Case {
        int id;
        const char* statusTip;
        const char* toolTip;
    };
    // A QAction without a tool tip answers with its own text, so the empty tool tip of
    // kAddCurrentFile also means that this command has no text.
    for (auto [id, statusTip, toolTip] :
         {Case{cmd::kLink, "Link map to aircraft position", "Link"},
          Case{cmd::kMoveTo, "Set aircraft position to map center", "Move To"},
          Case{cmd::kFlightPlan, "Show the flight plan", "Flight Plan"},
          Case{cmd::kCompiledExport, "Export a compiled scenery list to a text (XML) file",
               "Export"},
          Case{cmd::kFollowLocal, "Maps scrolls to follow aircraft flying on this computer",
               "Local"},
          Case{cmd::kAddCurrentFile, "Add the currently opened file to the scenery list", ""}}) {
        const QAction* action = frame.commands().Action(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->statusTip().toStdString(), statusTip) << id;
        EXPECT_EQ(action->toolTip().toStdString(), toolTip) << id;
    }
}

TEST(MainMenu, TheNewAcceleratorWorksWithoutAMenuItem) {
    CMainFrame frame;
    bool ran = false;
    frame.commands().Bind(cmd::kFileNew, [&] { ran = true; });
    QAction* action = frame.commands().Action(cmd::kFileNew);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+N"));
    // A shortcut works only through a widget that holds the action. With no menu item for it, the
    // frame itself must list the action, or Ctrl+N would do nothing.
    EXPECT_TRUE(frame.actions().contains(action));
    // The key press is not simulated: this runs the handler, and the two checks above cover the
    // key.
    action->trigger();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace kiv
