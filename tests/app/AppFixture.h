#pragma once
// A started desktop program in a program directory of its own, with helpers
// to reach its menus the way a user does.

#include "ModalDriver.h"
#include "app/CKivApp.h"
#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "database/KivDoc.h"
#include "map/FancyMapSettings.h"
#include "support/BglWriter.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kiv::test {

class AppFixture : public ::testing::Test {
protected:
    // A program directory that has been used before: the fancy maps'
    // settings are there, so their first-start message does not come up.
    AppFixture() { home.Write("Kiv.vis", FormatFancyMapSettings(FancyMapSettings{})); }

    // InitInstance with --home and `extra` arguments.
    bool Start(const QStringList& extra = {}) {
        QStringList arguments{"kiv", "--home", QString::fromStdString(home.path())};
        arguments += extra;
        return app->InitInstance(arguments, exitCode);
    }
    CMainFrame& frame() { return app->frame(); }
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
