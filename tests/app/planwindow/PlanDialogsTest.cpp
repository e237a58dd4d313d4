// The plan window's small dialogs on their own: auto-route options, the
// aircraft profile with its Load Aircraft list, creating a DP or STAR, and
// the wind.

#include "ModalDriver.h"
#include "app/planwindow/AircraftDataDialog.h"
#include "app/planwindow/AutoRouteOptionsDialog.h"
#include "app/planwindow/CreateProcedureDlg.h"
#include "app/planwindow/LoadAircraftDialog.h"
#include "app/planwindow/WindDialog.h"
#include "plan/AircraftSettings.h"
#include "plan/PlanSettingsKeys.h"
#include "platform/ProfileFile.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(AutoRouteOptionsDialog, ShowsWholeNauticalMilesAndStoresKilometres) {
    AutoRouteOptions options; // 149 km
    AutoRouteOptionsDialog dialog(options);
    auto* distance = dialog.findChild<QLineEdit*>("idealDistance");
    EXPECT_EQ(distance->text(), "80");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("planVor")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("planContinue")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("planNdb")->isChecked());

    ModalDriver modals;
    QString message;
    modals.Then(PressOk(&message));
    distance->setText("0.5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "refused, the dialog stays";
    EXPECT_DOUBLE_EQ(dialog.options().idealDist, 149) << "nothing taken";
    EXPECT_TRUE(message.contains("between 1 and 10000")) << message.toStdString();

    distance->setText("80");
    dialog.findChild<QCheckBox*>("planNdb")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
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
    modals.Then([&](QWidget* modal) {
        auto* load = qobject_cast<LoadAircraftDialog*>(modal);
        ASSERT_NE(load, nullptr);
        auto* list = load->findChild<QListWidget*>("aircraftList");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        EXPECT_EQ(list->currentItem()->text(), "Cessna 182") << "the name in the Craft box";
        list->setCurrentRow(static_cast<int>(names.indexOf("Learjet 35A")));
        load->accept();
    });
    dialog.findChild<QPushButton*>("load")->click();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(names.size(), 27);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("craft")->text(), "Learjet 35A");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("cruiseAltitude")->text(), "32000");
    EXPECT_EQ(ProfileFile(ini).GetString(kPlanSection, kLastCraftKey, ""), "Learjet 35A");

    dialog.findChild<QLineEdit*>("craft")->setText("My Jet");
    dialog.findChild<QLineEdit*>("climbFuel")->setText("14.1");
    dialog.findChild<QPushButton*>("save")->click();
    const ProfileFile saved(ini);
    EXPECT_EQ(saved.GetString("My Jet", kClimbFuelKey, ""), "14");
    EXPECT_EQ(saved.GetInt(kPlanSection, kCraftNumberKey, 0), 28);

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.profile().name, "My Jet");
    EXPECT_DOUBLE_EQ(dialog.profile().climbFuel, 14.1) << "the window takes the field as typed";
    EXPECT_EQ(dialog.profile().cruiseAltitude, 32000);
}

TEST(CCreateProcedureDlg, OkWaitsForAName) {
    CCreateProcedureDlg dialog("Save the current plan as a STAR named:");
    EXPECT_EQ(dialog.windowTitle(), "Create Standard Approach Route");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.findChild<QLineEdit*>("procedureName")->setText("RIVER1");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.name(), "RIVER1");
    dialog.findChild<QLineEdit*>("procedureName")->clear();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(CCreateProcedureDlg("Save the current plan as a DP named:").windowTitle(),
              "Create Departure Procedure");
}

TEST(WindDialog, ItsFieldsSayTheirUnits) {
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
        for (const QLabel* shown : dialog.findChildren<QLabel*>())
            if (shown->text() == label) labelTip = shown->toolTip();
        EXPECT_EQ(labelTip, tip) << label;
    }
}

} // namespace
} // namespace kiv::test
