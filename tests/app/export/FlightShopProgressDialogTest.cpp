/*
 * Checks the progress dialog of the Flight Shop export. A percentage set for a pass must appear on
 * that pass's bar and come back from percent(). Pressing Cancel must set the state that
 * Cancelled() reports and close the window.
 */
#include "app/export/FlightShopProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(FlightShopProgressDialog, OneModelessBarPerPass) {
    FlightShopProgressDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Export Progress");
    EXPECT_FALSE(dialog.isModal());
    QStringList labels;
    // The comparison below covers the order of the labels too, which follows the order of the
    // passes.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_EQ(labels, (QStringList{"NDB, VOR:", "Runways:", "Airports:"}));
    struct Case {
        FlightShopPass pass;
        const char* bar;
        int percent;
    };
    // The three percentages differ, so a pass wired to the wrong bar would show a wrong value.
    for (const Case& c :
         {Case{FlightShopPass::NdbVor, "ndbVor", 37}, Case{FlightShopPass::Runways, "runways", 64},
          Case{FlightShopPass::Airports, "airports", 100}}) {
        const auto* bar = dialog.findChild<QProgressBar*>(c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
        dialog.SetPercent(c.pass, c.percent);
        EXPECT_EQ(bar->value(), c.percent) << c.bar;
        EXPECT_EQ(dialog.percent(c.pass), c.percent);
    }
    EXPECT_EQ(dialog.findChild<QProgressBar*>("ndbVor")->value(), 37); // the others stay
}

TEST(FlightShopProgressDialog, CancelMarksTheExportCancelledAndCloses) {
    FlightShopProgressDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.Cancelled());
    auto* cancel = dialog.findChild<QPushButton*>("cancel");
    ASSERT_NE(cancel, nullptr);
    // The button text can hold an '&' that marks its shortcut key, so it is taken out before
    // comparing.
    EXPECT_EQ(cancel->text().remove('&'), "Cancel");
    cancel->click();
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace kiv
