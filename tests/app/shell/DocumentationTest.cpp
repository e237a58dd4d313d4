// Help > View Documentation: the desktop's viewer, else the program's own
// window, else a message that says why there is no manual to read.

#include "app/shell/Documentation.h"

#include "ModalDriver.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::ModalDriver;
using test::TempDir;

// The program's own manual window, when one is open.
QTextBrowser* ManualWindow() {
    // A window with a parent is still among the top-level widgets. Hidden ones are passed over, so
    // a closed window that is not yet deleted does not count as open.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "manualViewer" && window->isVisible())
            return qobject_cast<QTextBrowser*>(window);
    return nullptr;
}

void CloseManualWindow() {
    if (QTextBrowser* window = ManualWindow()) window->close();
    // Deferred deletes normally wait for the event loop. Sending them now keeps a closed window
    // from lasting into the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ViewDocumentation, TheProgramsOwnWindowShowsTheManualOnlyWhenTheDesktopCannot) {
    struct Case {
        bool desktopTakesIt;
        bool ownWindow;
    };
    for (const auto [desktopTakesIt, ownWindow] : {Case{true, false}, Case{false, true}}) {
        ModalDriver modals;
        CMainFrame frame;
        frame.show();
        QStringList handedOver;
        frame.openDocument = [&, desktopTakesIt = desktopTakesIt](const QString& path) {
            handedOver << path;
            return desktopTakesIt;
        };
        frame.commands().Action(cmd::kViewDocumentation)->trigger();
        ASSERT_EQ(handedOver, QStringList{ManualPath()}) << desktopTakesIt;
        EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
        QTextBrowser* window = ManualWindow();
        ASSERT_EQ(window != nullptr, ownWindow) << desktopTakesIt;
        if (window == nullptr) continue;
        EXPECT_EQ(window->windowTitle(), "Kiv user manual");
        EXPECT_EQ(window->source(), QUrl::fromLocalFile(ManualPath()));
        EXPECT_TRUE(window->toPlainText().contains("Starting Kiv"));
        EXPECT_EQ(window->parentWidget(), &frame) << "it goes with the main window";

        // Asked again: the same window comes to the front, no second one.
        frame.commands().Action(cmd::kViewDocumentation)->trigger();
        // Counted here because ManualWindow stops at the first match and would not notice a second
        // window.
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            windows += top->objectName() == "manualViewer" && top->isVisible();
        EXPECT_EQ(windows, 1);
        CloseManualWindow();
    }
}

// Two ways to fail: a path whose file is missing, which the opener is still offered and declines,
// and an empty path, for which the opener is not asked at all.
TEST(ViewDocumentation, WhenNeitherCanShowItAMessageSaysWhy) {
    const TempDir dir;
    const QString unreadable = QString::fromStdString(dir.File("manual.html")); // not there
    struct Case {
        QString path;
        QString message;
    };
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const auto& [path, message] :
         {Case{unreadable, "Could not open the user manual " + unreadable + ": "},
          Case{"", "The user manual manual.html is neither in " + programDir + " nor in " +
                       QDir::cleanPath(programDir + "/../share/doc/kiv") + "."}}) {
        ModalDriver modals;
        CMainFrame frame;
        int asked = 0;
        ShowManual(
            path,
            [&asked](const QString&) {
                ++asked;
                return false;
            },
            &frame);
        ASSERT_EQ(modals.messages.size(), 1) << path.toStdString();
        // Only the start is compared, since the first message goes on after its colon with a
        // reason that the test leaves open.
        EXPECT_TRUE(modals.messages.front().startsWith(message))
            << modals.messages.front().toStdString();
        EXPECT_EQ(asked, path.isEmpty() ? 0 : 1) << "no manual, nothing to hand over";
        EXPECT_EQ(ManualWindow(), nullptr);
    }
}

// The desktop's opener is xdg-open where there is one. Here a stand-in on
// PATH answers as xdg-open does: 0 when a viewer took the file, 3 when it
// found no program for it.
TEST(ViewDocumentation, WhenXdgOpenFindsNoViewerTheProgramsOwnWindowOpens) {
    const TempDir bin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.path()) + ":" + path);
    struct Case {
        int exitCode;
        bool ownWindow;
    };
    for (const auto [exitCode, ownWindow] : {Case{0, false}, Case{3, true}}) {
        ModalDriver modals;
        // The script writes the path it was given into the file "asked", then ends with the exit
        // code of the case.
        bin.Write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + bin.File("asked") + "'\nexit " +
                                  std::to_string(exitCode) + "\n");
        // Without the execute permission the script could not be started as a program.
        std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
        // A file left by the first case would end the wait below before the second script had run.
        std::filesystem::remove(bin.File("asked"));
        const QString manual = ManualPath();
        // True for exit code 3 as well: the answer says that the opener was started, and its exit
        // code is dealt with later. That is why the window has to be waited for.
        ASSERT_TRUE(OpenWithDesktop(manual)) << exitCode;
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(bin.File("asked")); }))
            << exitCode;
        EXPECT_EQ(QString::fromStdString(bin.Read("asked")), manual);
        if (ownWindow) {
            EXPECT_TRUE(QTest::qWaitFor([] { return ManualWindow() != nullptr; }));
        } else {
            // A window that must not come gives nothing to wait for, so the event loop runs for a
            // fixed time before the check.
            QTest::qWait(300); // the opener's end is seen
            EXPECT_EQ(ManualWindow(), nullptr);
        }
        EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
        CloseManualWindow();
    }
    qputenv("PATH", path);
}

} // namespace
} // namespace kiv
