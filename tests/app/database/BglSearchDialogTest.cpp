/*
 * Checks the dialog that asks where and how to search for BGL files, without starting the program.
 * The first test passes options in, compares the widgets with them and reads them back through
 * options(). The second presses the folder button and answers the modal chooser through
 * ModalDriver, so its handler runs while the click is still waiting.
 */
#include "app/database/BglSearchDialog.h"

#include "ModalDriver.h"
#include "app/widgets/FolderDialog.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(BglSearchDialog, ShowsItsFieldsWithTheirTextsAndLimits) {
    BglSearchOptions options;
    // skipWithoutNavaids is left at its default, which the checks below expect to be true.
    options.recurse = false;
    options.afdOnly = true;
    BglSearchDialog dialog("/fs", options);
    EXPECT_EQ(dialog.windowTitle(), "Search for BGL files");
    auto* directory = dialog.findChild<QLineEdit*>("searchDirectory");
    EXPECT_EQ(directory->text(), "/fs");
    EXPECT_EQ(directory->maxLength(), 1000);
    struct Case {
        const char* name;
        const char* text;
        bool checked;
    };
    for (auto [name, text, checked] :
         {Case{"recurse", "Recurse subdiectories", false},
          Case{"skipWithoutNavaids", "Skip files without Nav-aids", true},
          Case{"afdOnly", "Search only AFD data files (needed for FS200x)", true}}) {
        const auto* box = dialog.findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text().toStdString(), text);
        EXPECT_EQ(box->isChecked(), checked) << name;
    }
    const BglSearchOptions read = dialog.options();
    EXPECT_EQ(read.directory, "/fs");
    EXPECT_FALSE(read.recurse);
    EXPECT_TRUE(read.skipWithoutNavaids);
    EXPECT_TRUE(read.afdOnly);
}

TEST(BglSearchDialog, ChooseOpensTheFolderChooserAtTheTypedFolderAndTakesItsAnswer) {
    test::TempDir root;
    std::filesystem::create_directories(root.File("scenery/world"));
    BglSearchDialog dialog(QString::fromStdString(root.File("scenery")), {});
    test::ModalDriver modals;
    QString title, start;
    // Has to be queued before the click, which does not return until the chooser has closed. The
    // captured title and start folder are checked after that.
    modals.Then([&](QWidget* modal) {
        auto* chooser = qobject_cast<CFolderDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        title = chooser->windowTitle();
        start = chooser->directory().absolutePath();
        chooser->setDirectory(QString::fromStdString(root.File("scenery/world")));
        chooser->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->click();
    });
    dialog.findChild<QPushButton*>("chooseFolder")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(title, "Scenery directory...");
    EXPECT_EQ(start.toStdString(), root.File("scenery"));
    // The typed folder was scenery; the chooser's answer, scenery/world, must have replaced it.
    EXPECT_EQ(dialog.directory().toStdString(), root.File("scenery/world"));
}

} // namespace
} // namespace kiv
