/*
 * Clicks through a real database list dialog, whose widgets are found by object name, and checks
 * which record numbers reach the callbacks it was given. The fixture holds one listing and a set
 * of callbacks that only write down their arguments; a test builds a dialog from both, works its
 * buttons and compares what was written down. The callbacks capture the fixture, so a dialog must
 * not outlive it, which a local variable in the test body ensures.
 */
#include "app/database/DatabaseDialog.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kiv {
namespace {

class DatabaseDialogTest : public ::testing::Test {
protected:
    DatabaseDialogTest() {
        // The number after each text is the record, and it differs from the row on purpose: rows
        // 0, 1 and 2 stand for records 4, 0 and 9. Code that passed the row on instead of the
        // record would fail the tests. Byte C4 is the letter Ä in Windows-1252.
        listing.lines = {
            {"Inner marker", 4}, {"NDB     SEA\t(385.5)\tSEATTLE", 0}, {"Waypoint \xC4LPLI", 9}};
        listing.counts.markers = 1;
        listing.counts.ndbs = 1;
        listing.counts.waypoints = 1;
        actions.showDetails = [this](int record, QWidget* parent) {
            details.push_back(record);
            detailsParent = parent;
        };
        actions.sendToPlan = [this](int record) { sent.push_back(record); };
        actions.center = [this](int record) { centered.push_back(record); };
        actions.summarize = [this](const ListCounts& counts) { summaries.push_back(counts); };
    }
    QPushButton* Button(DatabaseDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(name);
        // ASSERT_NE needs a function returning void, so a missing button is reported here and the
        // null pointer still goes back to the caller.
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    RecordListing listing;
    DatabaseDialog::Actions actions;
    std::vector<int> details, sent, centered;
    QWidget* detailsParent = nullptr;
    std::vector<ListCounts> summaries;
};

TEST_F(DatabaseDialogTest, ShowsTheLinesInTheirOrderWithTheButtons) {
    DatabaseDialog dialog(listing, actions);
    EXPECT_EQ(dialog.windowTitle(), "Database");
    auto* list = dialog.findChild<QListWidget*>("databaseList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Inner marker");
    EXPECT_EQ(list->item(1)->text(), "NDB     SEA\t(385.5)\tSEATTLE");
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("Waypoint \u00C4LPLI"))
        << "the records' texts are Windows-1252";
    struct Case {
        const char* name;
        const char* text;
    };
    for (const auto [name, text] :
         {Case{"details", "Details"}, Case{"sendToPlan", "Send to Plan"}, Case{"center", "Center"},
          Case{"summarize", "Summarize"}, Case{"close", "Close"}})
        EXPECT_EQ(Button(dialog, name)->text().toStdString(), text);
    EXPECT_EQ(dialog.selectedRecord(), -1);
}

TEST_F(DatabaseDialogTest, WithoutASelectedLineTheRecordButtonsDoNothing) {
    DatabaseDialog dialog(listing, actions);
    dialog.show();
    // No row was made current, so the selected record is still -1 and must not reach a callback.
    for (const char* name : {"details", "sendToPlan", "center"}) Button(dialog, name)->click();
    EXPECT_TRUE(details.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(centered.empty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DatabaseDialogTest, TheRecordButtonsActOnTheSelectedLinesRecordAndKeepTheDialogOpen) {
    DatabaseDialog dialog(listing, actions);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("databaseList");
    list->setCurrentRow(1);
    EXPECT_EQ(dialog.selectedRecord(), 0);
    Button(dialog, "details")->click();
    Button(dialog, "sendToPlan")->click();
    Button(dialog, "center")->click();
    list->setCurrentRow(2);
    // The signal is emitted directly in place of a real double click. Row 2 holds record 9, so the
    // details calls add up to 0 from the button and 9 from here.
    emit list->itemDoubleClicked(list->item(2));
    EXPECT_EQ(details, (std::vector<int>{0, 9}));
    EXPECT_EQ(detailsParent, &dialog) << "the Details dialog opens over the list";
    EXPECT_EQ(sent, std::vector<int>{0});
    EXPECT_EQ(centered, std::vector<int>{0});
    EXPECT_TRUE(dialog.isVisible());

    Button(dialog, "summarize")->click();
    ASSERT_EQ(summaries.size(), 1u);
    // One marker, one NDB and one waypoint make 3.
    EXPECT_EQ(summaries[0].Total(), 3);
    EXPECT_EQ(summaries[0].markers, 1);
    Button(dialog, "close")->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace kiv
