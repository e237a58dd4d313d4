/*
 * Checks a file dialog turned into a folder chooser. The dialog is given a string and writes the
 * current folder into it when the user presses Select; Cancel leaves the string as it was. The
 * tests reach the widgets inside by their object names, so they depend on Qt's own dialog and not
 * on a native one.
 */
#include "app/widgets/FolderDialog.h"

#include "support/TempDir.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// Select is the dialog's Open button under another label, so it is looked up by its standard role.
// Gives null when the button box or the button is absent.
QPushButton* SelectButton(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    return buttons ? qobject_cast<QPushButton*>(buttons->button(QDialogButtonBox::Open)) : nullptr;
}

TEST(CFolderDialog, SelectGivesTheFolderTheUserIsIn) {
    test::TempDir root;
    std::filesystem::create_directories(root.File("fs/scenery/sub"));
    const QString scenery = QString::fromStdString(root.File("fs/scenery"));
    QString result;
    CFolderDialog dialog(result, "Scenery directory...", QString::fromStdString(root.File("fs")));
    EXPECT_EQ(dialog.windowTitle(), "Scenery directory...");
    dialog.show();
    dialog.setDirectory(scenery); // the user walks into fs/scenery
    // ... and even with its subfolder picked in the list, Select means "here".
    dialog.selectFile(QString::fromStdString(root.File("fs/scenery/sub")));
    QPushButton* select = SelectButton(dialog);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->text(), "Select");
    // The button may be enabled only after the event loop has run, so the test polls before the
    // click.
    QTRY_VERIFY(select->isEnabled());
    select->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(result, scenery);
}

TEST(CFolderDialog, HasAPlainTitleAndNoFileNameOrTypeFields) {
    QString result = "untouched";
    CFolderDialog dialog(result);
    EXPECT_EQ(dialog.windowTitle(), "Choose folder");
    dialog.show();
    // The fields must exist but be hidden; a missing one fails too, so a changed object name is
    // noticed.
    for (const char* name : {"fileNameEdit", "fileNameLabel", "fileTypeCombo", "fileTypeLabel"}) {
        const QWidget* child = dialog.findChild<QWidget*>(name);
        ASSERT_NE(child, nullptr) << name;
        EXPECT_FALSE(child->isVisible()) << name;
    }
    // Select stands left of Cancel, on its line.
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    const QWidget* select = buttons->button(QDialogButtonBox::Open);
    const QWidget* cancel = buttons->button(QDialogButtonBox::Cancel);
    EXPECT_EQ(select->geometry().top(), cancel->geometry().top());
    EXPECT_LT(select->geometry().right(), cancel->geometry().left());
    dialog.reject();
    EXPECT_EQ(result, "untouched") << "Cancel gives nothing";
}

} // namespace
} // namespace kiv
