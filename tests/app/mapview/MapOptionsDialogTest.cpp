// The fancy maps' two dialogs, Map Options (151) and Set Map Options (152)
// with its colour chooser, driven through their widgets.

#include "app/mapview/MapOptionsDialog.h"

#include "ModalDriver.h"
#include "map/FancyMapCategories.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// These tests drive the two dialogs as a user would, through child widgets found by object name.
// Each test queues its handlers in `modals` before calling `exec()`, which blocks; the handlers
// then answer, in the order queued, whichever modal window is up, be it a dialog, a message box or
// the colour chooser. A dialog that comes back to the front after a nested one closes takes a
// further handler. The outcome is read from the dialog's getters or from `maps->settings`, which
// the dialog and the test share.
class MapOptionsDialogTest : public ::testing::Test {
protected:
    MapOptionsDialogTest() {
        // The settings file has to exist before `maps` is given the directory, which is why `maps`
        // is an optional filled in here and not in the initialiser list.
        home.Write("Kiv.vis", FormatFancyMapSettings(FancyMapSettings{}));
        maps.emplace(home.path(), notifier);
    }
    static QLineEdit* Field(QWidget* dialog, const char* name) {
        return dialog->findChild<QLineEdit*>(name);
    }
    // Clicks after the handler has returned, so that a dialog or message box
    // the click brings up can be answered by the next handler.
    static void Click(QAbstractButton* button) {
        // The button is also the timer's context object, so the click is dropped if the button is
        // destroyed first.
        QTimer::singleShot(0, button, &QAbstractButton::click);
    }
    static void Ok(QWidget* dialog) {
        Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    }
    static void Close(QWidget* dialog) { // the close box
        QTimer::singleShot(0, qobject_cast<QDialog*>(dialog), &QDialog::reject);
    }

    // Declared before `maps`, as is the notifier, so that both are destroyed after it.
    TempDir home;
    RecordingNotifier notifier;
    std::optional<CFancyMaps> maps;
    ModalDriver modals;
};

TEST_F(MapOptionsDialogTest, ShowAllLocksTheDecimationAndTheCategories) {
    // Set before the dialog is built, since its field is expected to show 512 from the start.
    maps->settings.decimation = 512;
    MapOptionsDialog dialog(*maps);
    EXPECT_EQ(dialog.windowTitle(), "Map Options");
    EXPECT_EQ(Field(&dialog, "decimation")->text(), "512");
    const QList<QPushButton*> categories =
        dialog.findChildren<QPushButton*>(QRegularExpression("^category"));
    ASSERT_EQ(categories.size(), 29);
    for (const FancyMapCategoryButton& c : FancyMapCategoryButtons()) {
        auto* button = dialog.findChild<QPushButton*>(QString("category%1").arg(c.index));
        ASSERT_NE(button, nullptr) << c.index;
        EXPECT_EQ(button->text(), c.text);
        EXPECT_TRUE(button->isEnabled());
    }
    auto* showAll = dialog.findChild<QCheckBox*>("showAll");
    // `setChecked` emits its signal synchronously, so the enabled states can be checked at once
    // without an event loop.
    showAll->setChecked(true);
    EXPECT_FALSE(Field(&dialog, "decimation")->isEnabled());
    for (QPushButton* button : categories) EXPECT_FALSE(button->isEnabled());
    showAll->setChecked(false);
    EXPECT_TRUE(Field(&dialog, "decimation")->isEnabled());
    EXPECT_TRUE(categories.front()->isEnabled());
}

TEST_F(MapOptionsDialogTest, TheDecimationIsRefusedOutsideItsRangeAndTheCloseBoxCountsAsOk) {
    MapOptionsDialog dialog(*maps);
    QString refused;
    // 2049 is one above the limit: OK brings up the message box that the second handler answers,
    // and the dialog stays open for the third, which enters the limit itself, 2048.
    modals.Then([&](QWidget* modal) {
        Field(modal, "decimation")->setText("2049");
        Ok(modal);
    });
    modals.Then(PressOk(&refused));
    modals.Then([&](QWidget* modal) {
        Field(modal, "decimation")->setText("2048");
        modal->findChild<QCheckBox*>("showAll")->setChecked(true);
        Close(modal);
    });
    // The third handler ends the dialog with `reject`, yet the result is `Accepted` and the values
    // are kept.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(modals.allHandled());
    EXPECT_EQ(refused, "Please enter an integer between 0 and 2048.");
    EXPECT_EQ(dialog.decimation(), 2048);
    EXPECT_TRUE(dialog.showAll());
}

TEST_F(MapOptionsDialogTest, ACategoryButtonSetsItsStyleThroughTheColourChooser) {
    // Zoom 7 and colour 10, 20, 30: four different numbers, so that fields mixed up with one
    // another would show.
    maps->settings.styles[34] = CategoryStyle{7, 10, 20, 30};
    MapOptionsDialog dialog(*maps);
    QString zoomShown, redShown, refused;
    QColor offered;
    modals.Then([](QWidget* modal) { Click(modal->findChild<QPushButton*>("category34")); });
    modals.Then([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Set Map Options");
        zoomShown = Field(modal, "zoom")->text();
        redShown = Field(modal, "red")->text();
        Field(modal, "zoom")->setText("1000001");
        Ok(modal);
    });
    modals.Then(PressOk(&refused));
    modals.Then([](QWidget* modal) {
        Field(modal, "zoom")->setText("1000000");
        Click(modal->findChild<QPushButton*>("select"));
    });
    modals.Then([&](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        // A fatal assertion in a handler leaves only that handler; the test itself runs on.
        ASSERT_NE(chooser, nullptr) << modal->metaObject()->className();
        offered = chooser->currentColor();
        chooser->setCurrentColor(QColor(200, 100, 50));
        chooser->accept();
    });
    modals.Then([&](QWidget* modal) {
        // Back in Set Map Options with the chosen colour in its fields.
        EXPECT_EQ(Field(modal, "red")->text(), "200");
        EXPECT_EQ(Field(modal, "green")->text(), "100");
        EXPECT_EQ(Field(modal, "blue")->text(), "50");
        Close(modal); // the close box stores too
    });
    // Set Map Options has closed by now, so this OK goes to Map Options and lets `exec()` return.
    modals.Then([](QWidget* modal) { Ok(modal); });
    dialog.exec();
    EXPECT_TRUE(modals.allHandled());
    EXPECT_EQ(zoomShown, "7");
    EXPECT_EQ(redShown, "10");
    EXPECT_EQ(refused, "Please enter an integer between 0 and 1000000.");
    EXPECT_EQ(offered, QColor(10, 20, 30));
    EXPECT_EQ(maps->settings.styles[34], (CategoryStyle{1000000, 200, 100, 50}));
    // The neighbouring category still has its default, so only index 34 was written.
    EXPECT_EQ(maps->settings.styles[33], FancyMapSettings{}.styles[33]);
}

TEST_F(MapOptionsDialogTest, AColourOutsideItsRangeIsRefused) {
    MapOptionsDialog dialog(*maps);
    QString refused;
    modals.Then([](QWidget* modal) { Click(modal->findChild<QPushButton*>("category1")); });
    modals.Then([](QWidget* modal) {
        // One above the top of the range; 255, entered after the refusal, is the highest value
        // accepted.
        Field(modal, "blue")->setText("256");
        Ok(modal);
    });
    modals.Then(PressOk(&refused));
    modals.Then([](QWidget* modal) {
        Field(modal, "blue")->setText("255");
        Ok(modal);
    });
    modals.Then([](QWidget* modal) { Ok(modal); });
    dialog.exec();
    EXPECT_TRUE(modals.allHandled());
    EXPECT_EQ(refused, "Please enter an integer between 0 and 255.");
    EXPECT_EQ(maps->settings.styles[1].blue, 255);
}

} // namespace
} // namespace kiv::test
