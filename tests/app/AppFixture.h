#pragma once
// A started desktop program in a program directory of its own, with helpers
// to reach its menus the way a user does.

#include "ModalDriver.h"
#include "app/mapview/KivView.h"
#include "app/shell/CommandTable.h"
#include "app/shell/KivApp.h"
#include "app/shell/MainFrame.h"
#include "database/KivDoc.h"
#include "map/FancyMapConstants.h"
#include "map/FancyMapSettings.h"
#include "support/BglWriter.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kiv::test {

class AppFixture : public ::testing::Test {
protected:
    // A program directory that has been used before: the fancy maps' settings
    // are there, so the start-up has nothing to say about them.
    AppFixture() { home.Write(kFancySettingsFileName, FormatFancyMapSettings(FancyMapSettings())); }

    // InitInstance with --home and `extra` arguments.
    // The program directory holds the fancy maps' settings, as after the
    // first start, so that their first-start message does not come up.
    bool Start(const QStringList& extra = {}) {
        if (!std::filesystem::exists(home.File(kFancySettingsFileName)))
            home.Write(kFancySettingsFileName, FormatFancyMapSettings(FancyMapSettings()));
        QStringList arguments{"kiv", "--home", QString::fromStdString(home.path())};
        arguments += extra;
        return app->InitInstance(arguments, exitCode);
    }
    CMainFrame& frame() { return app->frame(); }
    // Lets the event loop run until the map window's first drawing, and with
    // it the start-up block, is done.
    void WaitForFirstDrawing() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !app->view().firstDraw(); }, 5000))
            << "no first drawing";
    }
    CKivDoc& doc() { return app->document(); }
    QAction* Action(int id) { return frame().commands().Action(id); }

    // Opens and closes the popup whose first command is `firstId`, as a
    // user's click does, so that its items are brought up to date.
    QMenu* ShowPopup(int firstId) {
        QMenu* menu = frame().FindPopup(firstId);
        EXPECT_NE(menu, nullptr) << "no popup starting with " << firstId;
        if (menu == nullptr) return nullptr;
        menu->popup(QPoint(10, 10));
        menu->hide();
        return menu;
    }
    // The item of a shown popup with this text.
    static QAction* Item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    static QStringList Texts(QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->isVisible()) texts << (action->isSeparator() ? "-" : action->text());
        return texts;
    }

    std::string Bgl(const std::string& name, const BglWriter& writer) {
        std::filesystem::create_directories(
            std::filesystem::path(scenery.File(name)).parent_path());
        EXPECT_TRUE(writer.Write(scenery.File(name)));
        return scenery.File(name);
    }

    TempDir home;    // the program directory
    TempDir scenery; // the simulator's files
    ModalDriver modals;
    std::unique_ptr<CKivApp> app = std::make_unique<CKivApp>();
    int exitCode = -1;
};

// A BGL file with one classic NDB.
inline BglWriter OneNdb(double lat, const std::string& ident) {
    BglWriter writer;
    writer.ndbRuns = {{ClassicNdb{lat, 10, 0, 350, 0, ident, "Beacon"}}};
    return writer;
}

} // namespace kiv::test
