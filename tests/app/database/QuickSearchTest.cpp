// The toolbar's quick search in the running program, on a BGL file opened
// from the command line: typing lists the matches, Enter or a click centers
// the map on one and flashes it, Ctrl+Enter and the list's "Add to Plan" add
// one to the flight plan.

#include "app/database/QuickSearch.h"

#include "AppFixture.h"
#include "app/database/DatabaseCommands.h"
#include "app/database/FileCommands.h"
#include "app/database/MapFlash.h"
#include "app/mapview/MapState.h"
#include "database/QuickSearchIndex.h"
#include "support/BglFixtures.h"

#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <cstring>

namespace kiv::test {
namespace {

class QuickSearchTest : public AppFixture {
protected:
    // Opens the file, waits for the first map drawing and makes the window active, because the
    // tests send shortcuts and check the focus. A failed ASSERT here keeps the test body from
    // running with the pointers still null.
    void SetUp() override {
        ASSERT_TRUE(Start({QString::fromStdString(Bgl("scenery/classic.bgl", ClassicFixture()))}));
        WaitForFirstDrawing();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        search = app->databaseCommands().quickSearch();
        ASSERT_NE(search, nullptr);
        field = search->field();
        list = search->matchList();
    }
    // Looks for type and ident together, as SEA is both a VOR and an NDB in this file. The result
    // is an index into the records, the same number the list lines carry.
    int Find(NavaidType type, const char* ident) {
        for (size_t i = 0; i < doc().records.size(); ++i)
            if (doc().records[i].type == type && std::strcmp(doc().records[i].ident, ident) == 0)
                return static_cast<int>(i);
        ADD_FAILURE() << "no record " << ident;
        return -1;
    }
    // Ctrl+F, then the text typed over whatever the field held.
    void Type(const char* text) {
        QTest::keyClick(&frame(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(field->hasFocus()) << "Ctrl+F puts the focus in the field";
        QTest::keyClicks(field, text);
    }
    std::vector<int> ListedRecords() const {
        // Each line keeps its record number in the first column under Qt::UserRole. A line without
        // one would read as 0, so the "No matches" line is checked by its text instead.
        std::vector<int> records;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            records.push_back(list->topLevelItem(row)->data(0, Qt::UserRole).toInt());
        return records;
    }
    QStringList Line(int row) const {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }
    // These return references, so a call after a key press sees the new state without fetching
    // anything again.
    const Viewport& viewport() { return app->mapState().viewport; }
    std::vector<int32_t>& route() { return app->mapState().plan.planRoute; }

    QuickSearch* search = nullptr;
    QLineEdit* field = nullptr;
    QTreeWidget* list = nullptr;
};

TEST_F(QuickSearchTest, SitsInTheToolbar) {
    // The search is the last widget in the toolbar, so an action added behind it would break this
    // check.
    EXPECT_EQ(frame().toolbar()->widgetForAction(frame().toolbar()->actions().back()), search);
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(list->isHidden()) << "nothing typed yet";
}

TEST_F(QuickSearchTest, TypingListsTheMatchesAndEnterCentersAndFlashes) {
    const int vor = Find(NavaidType::Vor, "SEA");
    const int ndb = Find(NavaidType::Ndb, "SEA");
    Type("sea");
    ASSERT_TRUE(list->isVisible());
    // A separate index gives the expected order, so the list must show the matches exactly as the
    // index ranks them, without sorting of its own.
    QuickSearchIndex reference;
    const std::vector<int> expected = reference.Find(doc(), "sea");
    // At least three are needed: the two exact idents compared below and one looser match after
    // them.
    ASSERT_GE(expected.size(), 3U);
    EXPECT_EQ(ListedRecords(), expected);
    EXPECT_EQ(std::vector<int>(expected.begin(), expected.begin() + 2),
              (std::vector<int>{vor, ndb}))
        << "the exact idents first, the VOR before the NDB";
    const QStringList first = Line(0);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first.mid(0, 3), (QStringList{"VOR", "SEA", "SEATTLE"}));
    EXPECT_TRUE(first[3].startsWith(QString::fromUtf8("N47°26'"))) << first[3].toStdString();
    EXPECT_TRUE(first[3].contains(QString::fromUtf8(" W122°18'"))) << first[3].toStdString();
    EXPECT_EQ(search->currentRecord(), vor) << "the best match is chosen";

    // The key goes to the field, which keeps the focus, yet it moves the choice in the list by one
    // line.
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(search->currentRecord(), ndb);
    QTest::keyClick(field, Qt::Key_Return);
    const NavaidRecord& beacon = doc().records[static_cast<size_t>(ndb)];
    // Compared exactly, because centering takes over the record's own coordinates without
    // rounding.
    EXPECT_EQ(viewport().centerLat, beacon.lat);
    EXPECT_EQ(viewport().centerLon, beacon.lon);
    EXPECT_TRUE(list->isHidden()) << "Enter closes the list";
    EXPECT_TRUE(field->hasFocus());

    // The flash: a ring over the map image around the window's center, nowhere else.
    const MapFlash& flash = app->databaseCommands().mapFlash();
    CKivView& view = app->view();
    ASSERT_TRUE(flash.running());
    // The view has this painting function only while the flash runs; it is checked to be empty
    // again afterwards.
    ASSERT_TRUE(static_cast<bool>(view.paintOnTop));
    const QRect area = flash.area();
    EXPECT_TRUE(area.contains(view.width() / 2, view.height() / 2)) << "around the centered beacon";
    EXPECT_LE(area.width(), 64);
    QTest::qWait(100); // the ring is on its way in
    // Both pictures are brought to the same format without alpha, so that a difference in pixels
    // means a difference on the screen.
    const QImage flashing = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Waiting this way keeps events going, which the flash needs in order to run out. The limit of
    // 3000 ms leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flash.running(); }, 3000)) << "about a second";
    EXPECT_FALSE(static_cast<bool>(view.paintOnTop));
    // The window without the flash (the map image with what the view draws
    // over it, such as the scale bar) differs from the flashing one only
    // inside the flash's area; there it is the map image again.
    const QImage after = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loop reads both pictures with the coordinates of one, so their sizes must agree.
    ASSERT_EQ(after.size(), flashing.size());
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (flashing.pixel(x, y) != after.pixel(x, y))
                ++(area.contains(x, y) ? changedInside : changedOutside);
    // More than a few changed pixels prove that the ring was really drawn; without this the zero
    // outside would also hold for a flash that never showed.
    EXPECT_GT(changedInside, 20);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(after.copy(area), view.backBuffer().convertToFormat(QImage::Format_RGB32).copy(area))
        << "gone again";
}

TEST_F(QuickSearchTest, CtrlEnterAndTheListsMenuAddToThePlan) {
    const int vor = Find(NavaidType::Vor, "SEA");
    const int ndb = Find(NavaidType::Ndb, "SEA");
    int redraws = 0;
    // Replaces the redraw callback by a counter. Each of the two additions must ask for one
    // redraw.
    app->mapState().redraw = [&] { ++redraws; };
    const double centerLat = viewport().centerLat;

    Type("SEA");
    // The best match is chosen as soon as the list shows, so this adds the VOR without any arrow
    // key.
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(route(), std::vector<int32_t>{vor});
    EXPECT_TRUE(list->isVisible()) << "the list stays for more";

    QAction* addToPlan = nullptr;
    // With the ActionsContextMenu policy Qt builds the context menu from the widget's own actions,
    // so triggering the action found here does what choosing it in the menu does.
    for (QAction* action : list->actions())
        if (action->text() == "Add to Plan") addToPlan = action;
    ASSERT_NE(addToPlan, nullptr);
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    QTest::keyClick(field, Qt::Key_Down);
    addToPlan->trigger();
    EXPECT_EQ(route(), (std::vector<int32_t>{vor, ndb}));
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(viewport().centerLat, centerLat) << "adding does not move the map";
}

TEST_F(QuickSearchTest, AClickCentersAndEscapeClosesTheList) {
    const int nolla = Find(NavaidType::Ndb, "NOLLA");
    Type("nol");
    ASSERT_EQ(ListedRecords(), std::vector<int>{nolla});
    // visualItemRect gives coordinates of the list's viewport, so the click has to go to that
    // widget and not to the list itself.
    const QRect line = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(viewport().centerLat, doc().records[static_cast<size_t>(nolla)].lat);
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(app->databaseCommands().mapFlash().running());

    // The field still holds "nol", so Down has matches to show again.
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_TRUE(list->isVisible()) << "Down opens the list again";
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(app->view().hasFocus()) << "a second Escape goes back to the map";

    // Nothing found: a line that says so, and Enter does nothing.
    const double centerLat = viewport().centerLat;
    // The focus is in the map at this point; typing starts with Ctrl+F, which brings it back to
    // the field.
    Type("zzzz");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "No matches");
    // The "No matches" line is a real row but stands for no record, so Enter has nothing to center
    // on.
    EXPECT_EQ(search->currentRecord(), -1);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(viewport().centerLat, centerLat);
    field->clear();
    EXPECT_TRUE(list->isHidden()) << "an empty field shows no list";
}

TEST_F(QuickSearchTest, AListOfAnOlderDatabaseIsMadeAfreshBeforeItIsUsed) {
    Type("sea");
    ASSERT_FALSE(ListedRecords().empty());
    // Another file replaces the database while the list shows: the record
    // numbers in the list mean nothing any more.
    ASSERT_TRUE(app->fileCommands().OpenFile(
        QString::fromStdString(Bgl("scenery/other.bgl", OneNdb(10, "SEAX")))));
    const double centerLat = viewport().centerLat;
    field->setFocus();
    // The first Enter finds that the list belongs to the earlier database and only rebuilds it;
    // the second one acts on the new line.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(viewport().centerLat, centerLat) << "nothing happens but a fresh list";
    // The field still says "sea" and SEAX begins with it, so the fresh list has exactly this one
    // line.
    EXPECT_EQ(ListedRecords(), std::vector<int>{Find(NavaidType::Ndb, "SEAX")});
    QTest::keyClick(field, Qt::Key_Return);
    // The latitude was written to a BGL file and read back, so it is compared with the plain
    // number 10 within a small tolerance.
    EXPECT_NEAR(viewport().centerLat, 10, 1e-4);
}

} // namespace
} // namespace kiv::test
