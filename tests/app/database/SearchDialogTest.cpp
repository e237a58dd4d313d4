/*
 * Checks the search dialog's title, the label tied to its text field and the field's limit of 256
 * characters, with the widgets found through the object name and the form layout.
 */
#include "app/database/SearchDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SearchDialog, AsksForAtMost256CharactersUnderItsLabel) {
    SearchDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Search");
    auto* text = dialog.findChild<QLineEdit*>("searchText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->maxLength(), 256);
    auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    auto* label = qobject_cast<QLabel*>(form->labelForField(text));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Search for:");
    // QLineEdit cuts text set by code at maxLength just as it cuts typing, so 300 characters come
    // back as 256.
    text->setText(QString(300, 'x'));
    EXPECT_EQ(dialog.searchText().size(), 256);
}

} // namespace
} // namespace kiv
