/*
 * Checks the window that shows progress before the main window is there. SeedProgress wraps
 * another notifier: status texts stay in its own window, while messages and beeps go on to the
 * wrapped one. The window opens with the first status text and goes away at "Ready".
 */
#include "app/shell/SeedProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// A dialog that exists but is hidden counts as none.
QProgressDialog* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(SeedProgress, ShowsEachStepUntilReadyAndPassesMessagesOn) {
    RecordingNotifier program;
    {
        SeedProgress progress(program);
        EXPECT_EQ(ShownWindow(), nullptr);
        progress.Status("Computing the magnetic variation grid");
        QProgressDialog* window = ShownWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->labelText(), "Computing the magnetic variation grid");
        progress.Status("Reading the GSHHG coastlines");
        EXPECT_EQ(window->labelText(), "Reading the GSHHG coastlines");
        EXPECT_TRUE(progress.Pump());

        // The message takes the window down, and the next status text brings it back.
        progress.Message("Could not read the GSHHG maps", MessageIcon::Error);
        ASSERT_EQ(program.messages.size(), 1u);
        EXPECT_EQ(program.messages[0].text, "Could not read the GSHHG maps");
        EXPECT_EQ(program.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(ShownWindow(), nullptr) << "a message is not hidden behind the window";

        progress.Status("Writing the GSHHG maps");
        EXPECT_NE(ShownWindow(), nullptr);
        progress.Status("Ready");
        EXPECT_EQ(ShownWindow(), nullptr);
        progress.Beep();
        EXPECT_EQ(program.beeps, 1);
    }
    EXPECT_TRUE(program.statuses.empty()) << "the main window's status bar is not there yet";
}

} // namespace
} // namespace kiv
