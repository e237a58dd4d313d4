// The plan window's small dialogs on their own: auto-route options, the
// aircraft profile with its Load Aircraft list, creating and selecting a DP
// or STAR, and the wind.

#include "ModalDriver.h"
#include "app/planwindow/AircraftDataDialog.h"
#include "app/planwindow/AutoRouteOptionsDialog.h"
#include "app/planwindow/CreateProcedureDlg.h"
#include "app/planwindow/LoadAircraftDialog.h"
#include "app/planwindow/SelectProcedureDlg.h"
#include "app/planwindow/WindDialog.h"
#include "plan/AircraftSettings.h"
#include "plan/PlanSettingsKeys.h"
#include "platform/ProfileFile.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// The least a title bar needs for the whole title: the title in the bold
// face window managers draw it in, and beside it an icon and three buttons
// about a title high and wide.
int LeastTitleWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and three buttons make four squares, each a title height wide: at a height of 20
    // pixels they add 80 to the title's width.
    return metrics.horizontalAdvance(window.windowTitle()) + 4 * metrics.height();
}

// Runs `check` once with the program's font and once with one twice as
// large, as a user's desktop settings may give it.
void WithNormalAndLargeFont(const std::function<void(const char* font)>& check) {
    const QFont normal = QApplication::font();
    check("normal font");
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 2);
    // Widgets take the application's font when they are made, so `check` has to create its dialogs
    // itself, not use ones made earlier.
    QApplication::setFont(large);
    check("large font");
    // The font is shared by the whole program; left doubled, it would change the later tests. An
    // ASSERT failing in `check` returns only from there, so this line is still reached.
    QApplication::setFont(normal);
}

TEST(AutoRouteOptionsDialog, ShowsWholeNauticalMilesAndStoresKilometres) {
    AutoRouteOptions options; // 149 km
    AutoRouteOptionsDialog dialog(options);
    auto* distance = dialog.findChild<QLineEdit*>("idealDistance");
    // 149 / 1.852 is about 80.45, shown as whole miles.
    EXPECT_EQ(distance->text(), "80");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("planVor")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("planContinue")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("planNdb")->isChecked());

    ModalDriver modals;
    QString message;
    // The refusal puts up a message box, so the handler that closes it must be waiting before
    // accept is called.
    modals.Then(PressOk(&message));
    distance->setText("0.5");
    dialog.accept();
    // Rejected is also the result of a dialog that has not been closed yet, so this shows only
    // that accept did not go through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "refused, the dialog stays";
    EXPECT_DOUBLE_EQ(dialog.options().idealDist, 149) << "nothing taken";
    EXPECT_TRUE(message.contains("between 1 and 10000")) << message.toStdString();

    distance->setText("80");
    dialog.findChild<QCheckBox*>("planNdb")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Entering 80 stores 148.16 km, not the 149 it began with: the kilometres are computed from
    // the shown miles.
    EXPECT_DOUBLE_EQ(dialog.options().idealDist, 80 * 1.852);
    EXPECT_TRUE(dialog.options().planNDB);
}

TEST(AircraftDataDialog, LoadTakesTheRegisteredProfileAndSaveWritesTheFields) {
    TempDir home;
    const std::string ini = home.File("kiv.ini");
    {
        ProfileFile settings(ini);
        ASSERT_TRUE(SeedAircraftTable(settings));
    }
    AircraftProfile current; // the plan window's defaults
    AircraftDataDialog dialog(current, ini);
    ModalDriver modals;
    QStringList names;
    // Queued before the click, because Load opens its list as a modal dialog.
    modals.Then([&](QWidget* modal) {
        auto* load = qobject_cast<LoadAircraftDialog*>(modal);
        ASSERT_NE(load, nullptr);
        auto* list = load->findChild<QListWidget*>("aircraftList");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        EXPECT_EQ(list->currentItem()->text(), "Cessna 182") << "the name in the Craft box";
        // The row is found by name, so the test does not depend on the order of the list.
        list->setCurrentRow(static_cast<int>(names.indexOf("Learjet 35A")));
        load->accept();
    });
    dialog.findChild<QPushButton*>("load")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(names.size(), 27);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("craft")->text(), "Learjet 35A");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("cruiseAltitude")->text(), "32000");
    // Read through a new ProfileFile, which shows that loading has already written the chosen name
    // to the file, before any save.
    EXPECT_EQ(ProfileFile(ini).GetString(kPlanSection, kLastCraftKey, ""), "Learjet 35A");

    // Only the name and the climb fuel change; the other fields keep the values loaded for the
    // Learjet, as the cruise altitude shows at the end.
    dialog.findChild<QLineEdit*>("craft")->setText("My Jet");
    dialog.findChild<QLineEdit*>("climbFuel")->setText("14.1");
    dialog.findChild<QPushButton*>("save")->click();
    const ProfileFile saved(ini);
    // The file gets a whole number, 14 for the typed 14.1, while the profile handed back below
    // keeps the fraction.
    EXPECT_EQ(saved.GetString("My Jet", kClimbFuelKey, ""), "14");
    // The new name adds an entry to the 27 seeded ones instead of replacing the one that was
    // loaded.
    EXPECT_EQ(saved.GetInt(kPlanSection, kCraftNumberKey, 0), 28);

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.profile().name, "My Jet");
    EXPECT_DOUBLE_EQ(dialog.profile().climbFuel, 14.1) << "the window takes the field as typed";
    EXPECT_EQ(dialog.profile().cruiseAltitude, 32000);
}

TEST(CCreateProcedureDlg, OkWaitsForAName) {
    // The prompt also decides the window title: the one with STAR gives the approach title, the
    // one with DP the departure title.
    CCreateProcedureDlg dialog("Save the current plan as a STAR named:");
    EXPECT_EQ(dialog.windowTitle(), "Create Standard Approach Route");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.findChild<QLineEdit*>("procedureName")->setText("RIVER1");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.name(), "RIVER1");
    // Emptying the field has to disable OK again, so the button follows every change and not just
    // the first.
    dialog.findChild<QLineEdit*>("procedureName")->clear();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(CCreateProcedureDlg("Save the current plan as a DP named:").windowTitle(),
              "Create Departure Procedure");
}

TEST(CCreateProcedureDlg, ShowsTheWholePromptAndTitle) {
    WithNormalAndLargeFont([](const char* font) {
        for (const QString& prompt : {QStringLiteral("Save the current plan as a STAR named:"),
                                      QStringLiteral("Save the current plan as a DP named:")}) {
            // Made anew for each prompt and font, so a size from an earlier round cannot carry
            // over.
            CCreateProcedureDlg dialog(prompt);
            dialog.show();
            // The widths below mean something only after the window has been shown and laid out.
            // On failure the ASSERT leaves the lambda, skipping the remaining prompts for this
            // font.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            auto* field = dialog.findChild<QLineEdit*>("prompt");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), prompt);
            // The field's own margins are two pixels on either side.
            EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(prompt) + 4)
                << font << ": " << prompt.toStdString();
            EXPECT_GE(dialog.width(), LeastTitleWidth(dialog))
                << font << ": " << dialog.windowTitle().toStdString();
            // Shrinking the window by hand stops where the texts would be cut.
            dialog.resize(50, dialog.height());
            // Lets pending events run, so that the resize and the new layout are in effect before
            // the widths are read. 50 pixels is far too narrow for these texts, so only a minimum
            // width can make the checks pass.
            QTest::qWait(0);
            EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(prompt) + 4) << font;
            EXPECT_GE(dialog.width(), LeastTitleWidth(dialog)) << font;
        }
    });
}

TEST(CSelectProcedureDlg, IsAsWideAsItsTitleWithShortNames) {
    WithNormalAndLargeFont([](const char* font) {
        for (const char* title : {"Select Standard Approach Route", "Select Departure Procedure"}) {
            ProcedureChoices choices;
            choices.title = title;
            // Kept short on purpose, so that the list needs little room and the title alone has to
            // account for the width.
            choices.items = {"  12 nm\tNone", "  14 nm\tA1"};
            CSelectProcedureDlg dialog(choices);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            EXPECT_EQ(dialog.windowTitle(), title);
            EXPECT_GE(dialog.width(), LeastTitleWidth(dialog)) << font << ": " << title;
            // As with the create dialog, the width asked for is too small for the title and must
            // not be granted.
            dialog.resize(50, dialog.height());
            QTest::qWait(0);
            EXPECT_GE(dialog.width(), LeastTitleWidth(dialog)) << font << ": " << title;
        }
    });
}

TEST(WindDialog, ItsFieldsSayTheirUnits) {
    // The starting values play no part here, since only tool tips are read.
    WindDialog dialog(WindDialogStart{false, {20, 270}});
    struct Case {
        const char* field;
        const char* label;
        std::vector<const char*> says;
    };
    for (const auto& [field, label, says] :
         {Case{"windSpeed", "Speed:", {"knots", "0 to 359"}},
          Case{"windDirection", "Direction:", {"degrees true", "blows from", "0 to 359"}}}) {
        const QString tip = dialog.findChild<QLineEdit*>(field)->toolTip();
        for (const char* text : says)
            EXPECT_TRUE(tip.contains(text)) << field << ": " << tip.toStdString();
        QString labelTip;
        // The label is found by its visible text. If none matches, labelTip stays empty and the
        // comparison fails, because the field's tip has to contain the words above.
        for (const QLabel* shown : dialog.findChildren<QLabel*>())
            if (shown->text() == label) labelTip = shown->toolTip();
        EXPECT_EQ(labelTip, tip) << label;
    }
}

} // namespace
} // namespace kiv::test
