/*
 * Checks the notifier against a real main window. Messages become modal boxes owned by the frame,
 * status texts land in its message pane, and Pump() tells running work whether to go on. Both
 * tests hand over the frame with SetFrame before the first call.
 */
#include "app/shell/QtNotifier.h"

#include "ModalDriver.h"
#include "app/shell/MainFrame.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(QtNotifier, MessagesAreModalBoxesWithTheirIcon) {
    CMainFrame frame;
    QtNotifier notifier;
    notifier.SetFrame(&frame);
    test::ModalDriver modals;
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon;
        QWidget* parent;
    };
    std::vector<Seen> seen;
    const auto look = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen.push_back({box->windowTitle(), box->text(), box->icon(), box->parentWidget()});
        box->button(QMessageBox::Ok)->click();
    };
    // Each box uses up one handler, and both must wait in the queue before the first Message call,
    // which blocks until its box is closed.
    modals.Then(look);
    modals.Then(look);
    notifier.Message("Could not open /x.bgl\n", MessageIcon::None);
    notifier.Message("/y.bgl seems to have a bogus length, skipping it\n", MessageIcon::Warning);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Kiv");
    EXPECT_EQ(seen[0].text, "Could not open /x.bgl");
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].parent, &frame);
    EXPECT_EQ(seen[1].icon, QMessageBox::Warning);
}

TEST(QtNotifier, StatusTextsGoToTheMessagePaneAndPumpsStopOnceTheUserCloses) {
    CMainFrame frame;
    frame.show();
    QtNotifier notifier;
    notifier.SetFrame(&frame);
    notifier.Status("Searching /scenery");
    EXPECT_EQ(frame.statusText(), "Searching /scenery");
    // While this work exists close() only notes the request, so the frame stays open and Pump()
    // can report it.
    CMainFrame::LongWork work(frame);
    EXPECT_TRUE(notifier.Pump());
    frame.close();
    EXPECT_FALSE(notifier.Pump());
}

} // namespace
} // namespace kiv
