/*
 * Checks the dialog that collects the Flight Shop export options, with its widgets found by object
 * name. One test looks at the texts, the field limits and the options of an untouched dialog. The
 * other types through simulated keys and reads the result from options().
 */
#include "app/export/FlightShopOptionsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// Gathers the label texts so that a test can look for one without knowing its place in the layout.
QStringList Labels(const QDialog& dialog) {
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    return labels;
}

TEST(FlightShopOptionsDialog, StartsEmptyWithItsTextsAndLimits) {
    FlightShopOptionsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Export in Flight Shop format");
    EXPECT_TRUE(Labels(dialog).contains("Default ARTCC (\"Center\"):"));
    EXPECT_TRUE(Labels(dialog).contains("Default State or Country:"));
    auto* artcc = dialog.findChild<QLineEdit*>("artcc");
    auto* state = dialog.findChild<QLineEdit*>("state");
    auto* headings = dialog.findChild<QCheckBox*>("columnHeadings");
    // All three pointers are checked here because the lines below use them.
    ASSERT_TRUE(artcc && state && headings);
    EXPECT_EQ(artcc->maxLength(), 12);
    EXPECT_EQ(state->maxLength(), 2);
    EXPECT_EQ(headings->text(), "Column Headings");
    const FlightShopOptions options = dialog.options();
    EXPECT_EQ(options.artcc, "");
    EXPECT_EQ(options.state, "");
    EXPECT_FALSE(options.columnHeadings);
    EXPECT_FALSE(options.window);
}

TEST(FlightShopOptionsDialog, WhatIsTypedFillsTheOptionsCutToTheFields) {
    FlightShopOptionsDialog dialog;
    // Key presses beyond maxLength are dropped, so of these 16 characters the first twelve stay,
    // "Seattle Cent", and WAX becomes WA.
    QTest::keyClicks(dialog.findChild<QLineEdit*>("artcc"), "Seattle Center X");
    QTest::keyClicks(dialog.findChild<QLineEdit*>("state"), "WAX");
    dialog.findChild<QCheckBox*>("columnHeadings")->click();
    const FlightShopOptions options = dialog.options();
    EXPECT_EQ(options.artcc, "Seattle Cent");
    EXPECT_EQ(options.state, "WA");
    EXPECT_TRUE(options.columnHeadings);
}

} // namespace
} // namespace kiv
