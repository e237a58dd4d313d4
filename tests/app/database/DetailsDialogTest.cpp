/*
 * Checks the dialog that shows one record's text: how the text appears, what its three buttons do
 * and when they are enabled. Each test pairs a dialog with a Calls object that collects the record
 * numbers sent or centered, then looks at the widgets by object name. The record number and type
 * go in through the constructor, and the type alone decides in these tests whether the record can
 * be sent or centered.
 */
#include "app/database/DetailsDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kiv {
namespace {

struct Calls {
    std::vector<int> sent, centered;
    // The order matters: the first function is the one for sending, the second for centering. Both
    // capture this object, so it has to stay in place and outlive the dialog; the tests declare it
    // first, and locals are destroyed in reverse order.
    DetailsDialog::Actions Actions() {
        return {[this](int record) { sent.push_back(record); },
                [this](int record) { centered.push_back(record); }};
    }
};

TEST(DetailsDialog, ShowsTheTextReadOnlyWithItsLines) {
    Calls calls;
    DetailsDialog dialog(7, NavaidType::Ndb, " NDB\r\n Id: SEA\r\n File: a.bgl", calls.Actions());
    EXPECT_EQ(dialog.windowTitle(), "Details");
    EXPECT_EQ(dialog.recordIndex(), 7);
    auto* text = dialog.findChild<QPlainTextEdit*>("detailsText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), " NDB\n Id: SEA\n File: a.bgl");
    // The CR LF pairs count as one line break each, so two of them give three blocks and no empty
    // ones between.
    EXPECT_EQ(text->document()->blockCount(), 3);
    for (const char* name : {"sendToPlan", "center", "close"})
        EXPECT_NE(dialog.findChild<QPushButton*>(name), nullptr) << name;
    EXPECT_EQ(dialog.findChild<QPushButton*>("sendToPlan")->text(), "Send to Plan");
    EXPECT_EQ(dialog.findChild<QPushButton*>("center")->text(), "Center");
    EXPECT_EQ(dialog.findChild<QPushButton*>("close")->text(), "Close");
}

TEST(DetailsDialog, SendToPlanAndCenterActOnTheRecordAndClose) {
    // Each button closes the dialog, so every round needs a new dialog and new, empty lists.
    for (const char* button : {"sendToPlan", "center", "close"}) {
        Calls calls;
        DetailsDialog dialog(3, NavaidType::Vor, "", calls.Actions());
        dialog.show();
        dialog.findChild<QPushButton*>(button)->click();
        EXPECT_FALSE(dialog.isVisible()) << button;
        // Only the button's own list may hold record 3. Close leaves both lists empty, and neither
        // of the other two may trigger the other's callback.
        EXPECT_EQ(calls.sent,
                  std::string(button) == "sendToPlan" ? std::vector<int>{3} : std::vector<int>{})
            << button;
        EXPECT_EQ(calls.centered,
                  std::string(button) == "center" ? std::vector<int>{3} : std::vector<int>{})
            << button;
    }
}

TEST(DetailsDialog, RecordsWithoutAPlaceCannotBeSentOrCentered) {
    struct Case {
        NavaidType type;
        bool enabled;
    };
    // Two types on each side of the rule. The record number is 0 throughout, so a disabled button
    // cannot come from the number.
    for (const auto [type, enabled] :
         {Case{NavaidType::DynamicObject, false}, Case{NavaidType::DynamicScenery, false},
          Case{NavaidType::Waypoint, true}, Case{NavaidType::GpsFix, true}}) {
        Calls calls;
        DetailsDialog dialog(0, type, "", calls.Actions());
        EXPECT_EQ(dialog.findChild<QPushButton*>("sendToPlan")->isEnabled(), enabled)
            << static_cast<int>(type);
        EXPECT_EQ(dialog.findChild<QPushButton*>("center")->isEnabled(), enabled)
            << static_cast<int>(type);
        EXPECT_TRUE(dialog.findChild<QPushButton*>("close")->isEnabled());
    }
}

} // namespace
} // namespace kiv
