// The commands that move the map: zoom, Zoom To Fit, Center at... with its
// dialog, and Start with Last View with the last view kept in kiv.ini.

#include "AppFixture.h"
#include "app/mapview/KivView.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "platform/ProfileFile.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace kiv::test {
namespace {

// Drives the map's movement commands through the frame's command table and checks the resulting
// viewport. Dialogs are answered by handlers queued in modals before the command runs; they are
// used up in order, so one run of Center at... can meet several: the dialog, a message box, then
// the dialog again. The last test also closes and recreates the application to see the view travel
// through kiv.ini.
class MapViewCommandsTest : public AppFixture {
protected:
    Viewport& viewport() { return app->mapState().viewport; }
    bool Run(int id) { return frame().commands().Run(id); }
    bool Enabled(int id) { return frame().commands().Query(id).enabled; }
    // Sends key presses instead of calling setText, because the dialog reacts to typing by
    // choosing the matching radio button. A failed ASSERT leaves only this helper, not the calling
    // test.
    static void Type(QWidget* dialog, const char* field, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The field must exist: unlike Type, this does not check for null.
    static QString Field(QWidget* dialog, const char* field) {
        return dialog->findChild<QLineEdit*>(field)->text();
    }
    static void ClickOk(QWidget* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
};

TEST_F(MapViewCommandsTest, ZoomOutStopsAtTheWholeWorldAndZoomToFitNeedsARecord) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(doc().records.empty());
    EXPECT_FALSE(Enabled(cmd::kZoomOut));
    EXPECT_FALSE(Enabled(cmd::kZoomToFit));
    EXPECT_TRUE(Run(cmd::kZoomIn));
    EXPECT_EQ(viewport().zoomLevel, 2);
    EXPECT_TRUE(Enabled(cmd::kZoomOut));
    EXPECT_TRUE(Run(cmd::kZoomOut));
    EXPECT_EQ(viewport().zoomLevel, 1);
    // At level 1 the command is disabled again, and running it reports false.
    EXPECT_FALSE(Run(cmd::kZoomOut));

    // The second half needs an application that has not been started. The new one is built before
    // the assignment destroys the old one.
    app = std::make_unique<CKivApp>();
    BglWriter two;
    two.ndbRuns = {
        {ClassicNdb{40, 10, 0, 350, 0, "ONE", "One"}, ClassicNdb{41, 11, 0, 360, 0, "TWO", "Two"}}};
    ASSERT_TRUE(Start({QString::fromStdString(Bgl("two.bgl", two))}));
    const int fitted = viewport().zoomLevel;
    EXPECT_GT(fitted, 1) << "opening a file zooms to fit";
    // Zoom and center are both disturbed, so that Zoom To Fit has to restore both.
    Run(cmd::kZoomOut);
    viewport().CenterAt(-30, 100);
    EXPECT_TRUE(Run(cmd::kZoomToFit));
    EXPECT_EQ(viewport().zoomLevel, fitted);
    // The file keeps positions to a few centimetres.
    EXPECT_NEAR(viewport().centerLat, 40.5, 1e-4);
    // Halfway between the two NDBs: 10 and 11 give 10.5, as 40 and 41 give 40.5.
    EXPECT_NEAR(viewport().centerLon, 10.5, 1e-4);
}

TEST_F(MapViewCommandsTest, CenterAtOpensOnTheCenterAndTakesDecimalOrDmsDegrees) {
    ASSERT_TRUE(Start());
    // In degrees, minutes and seconds this is -33 30 45 and 151 15 0: 0.5125 of a degree is 30.75
    // minutes, and 0.75 of a minute is 45 seconds.
    viewport().CenterAt(-33.5125, 151.25);
    QStringList opened;
    modals.Then([&](QWidget* dialog) {
        // The texts are copied before anything is typed, and checked after the dialog has closed.
        opened = {Field(dialog, "latitude"),   Field(dialog, "longitude"),
                  Field(dialog, "latDegrees"), Field(dialog, "latMinutes"),
                  Field(dialog, "latSeconds"), Field(dialog, "lonDegrees"),
                  Field(dialog, "lonMinutes"), Field(dialog, "lonSeconds")};
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("useDecimal")->isChecked());
        // Typing into the DMS group chooses it.
        Type(dialog, "latDegrees", "0");
        Type(dialog, "latMinutes", "30");
        // The sign on the degrees holds for the whole value: -1 15 0 is -1.25, not -0.75.
        Type(dialog, "lonDegrees", "-1");
        Type(dialog, "lonMinutes", "15");
        Type(dialog, "lonSeconds", "0");
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("useDms")->isChecked());
        // The dialog opened with 45 seconds here, which would otherwise be added to the 0 30 just
        // typed.
        Type(dialog, "latSeconds", "0");
        ClickOk(dialog);
    });
    Run(cmd::kCenterAt);
    ASSERT_TRUE(modals.allHandled());
    ASSERT_EQ(opened.size(), 8);
    EXPECT_EQ(opened[0].toDouble(), -33.5125);
    EXPECT_EQ(opened[1], "151.25");
    EXPECT_EQ(opened.mid(2, 2), (QStringList{"-33", "30"}));
    EXPECT_NEAR(opened[4].toDouble(), 45, 1e-6);
    EXPECT_EQ(opened.mid(5, 2), (QStringList{"151", "15"}));
    EXPECT_EQ(viewport().BoxCenter().lat, 0.5);
    EXPECT_EQ(viewport().BoxCenter().lon, -1.25);

    // Decimal, after a value out of range was refused.
    QString refused;
    // Three handlers serve the single command below: a latitude of 95, the message it brings up,
    // and the corrected values in the same dialog.
    modals.Then([&](QWidget* dialog) {
        Type(dialog, "latitude", "95");
        // Clicked from the dialog's own loop, so that the driver sees the message.
        QTimer::singleShot(0, dialog, [dialog] { ClickOk(dialog); });
    });
    modals.Then(PressOk(&refused));
    modals.Then([&](QWidget* dialog) {
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        Type(dialog, "latitude", "12.25");
        Type(dialog, "longitude", "-7.5");
        ClickOk(dialog);
    });
    Run(cmd::kCenterAt);
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(refused, "Please enter a number between -90 and 90.");
    EXPECT_EQ(viewport().BoxCenter().lat, 12.25);
    EXPECT_EQ(viewport().BoxCenter().lon, -7.5);

    // A double-click on a choice is OK; Cancel changes nothing.
    modals.Then([&](QWidget* dialog) {
        Type(dialog, "latitude", "1");
        // No OK button is pressed here; the double-click alone accepts the latitude of 1.
        QTest::mouseDClick(dialog->findChild<QRadioButton*>("useDecimal"), Qt::LeftButton);
    });
    Run(cmd::kCenterAt);
    EXPECT_EQ(viewport().BoxCenter().lat, 1);
    modals.Then([&](QWidget* dialog) {
        Type(dialog, "latitude", "2");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Run(cmd::kCenterAt);
    EXPECT_EQ(viewport().BoxCenter().lat, 1);
    EXPECT_TRUE(modals.unexpected.isEmpty());
}

TEST_F(MapViewCommandsTest, CenterAtShowsRoundedNumbersAndTakesAnIdentOrIcaoCode) {
    BglWriter bgl;
    bgl.ndbRuns = {
        {ClassicNdb{40, 10, 0, 350, 0, "ONE", "One"}, ClassicNdb{41, 11, 0, 360, 0, "TWO", "Two"}}};
    ASSERT_TRUE(Start({QString::fromStdString(Bgl("two.bgl", bgl))}));
    viewport().CenterAt(47.123456789, -122.987654321);
    // The expected texts are worked out from the center the viewport reports, not from the numbers
    // passed to CenterAt.
    const GeoPoint shown = viewport().BoxCenter();
    QStringList opened;
    QString refused;
    modals.Then([&](QWidget* dialog) {
        opened = {Field(dialog, "latitude"), Field(dialog, "longitude"),
                  Field(dialog, "latSeconds"), Field(dialog, "lonSeconds")};
        Type(dialog, "ident", "NONE");
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("useIdent")->isChecked());
        QTimer::singleShot(0, dialog, [dialog] { ClickOk(dialog); });
    });
    modals.Then(PressOk(&refused));
    modals.Then([&](QWidget* dialog) {
        EXPECT_TRUE(dialog->isVisible()) << "an unknown ident keeps the dialog open";
        // Lower case finds the navaid TWO.
        Type(dialog, "ident", "two");
        ClickOk(dialog);
    });
    Run(cmd::kCenterAt);
    ASSERT_TRUE(modals.allHandled());
    // Six decimals of a degree, two of a second, as a user would type them.
    const auto expected = [](double value, int decimals) {
        // Drops trailing zeros, and the point too if nothing follows it: 41.500000 becomes 41.5
        // and 41.000000 becomes 41. The point is always there because decimals is 6 or 2, so zeros
        // of the whole part are not touched.
        return QString::number(value, 'f', decimals).remove(QRegularExpression("\\.?0+$"));
    };
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], expected(shown.lat, 6));
    EXPECT_EQ(opened[1], expected(shown.lon, 6));
    // Two digits, the point and six decimals, as in 47.123457, make 9 characters.
    EXPECT_LE(opened[0].size(), 9) << opened[0].toStdString();
    // Takes the whole minutes off the seconds within the degree: 0.123456789 of a degree is about
    // 444.44 seconds, less 7 minutes or 420 seconds, which leaves about 24.44.
    const double latSeconds = (shown.lat - 47) * 3600 - std::trunc((shown.lat - 47) * 60) * 60;
    EXPECT_EQ(opened[2], expected(latSeconds, 2));
    EXPECT_EQ(refused, "No navaid or airport has the ident or ICAO code NONE.");
    EXPECT_NEAR(viewport().centerLat, 41, 1e-4);
    EXPECT_NEAR(viewport().centerLon, 11, 1e-4);
    EXPECT_TRUE(modals.unexpected.isEmpty());
}

TEST_F(MapViewCommandsTest, TheLastViewIsKeptAndShownAgainWhenStartWithLastViewIsOn) {
    ASSERT_TRUE(Start());
    // The fallback is the opposite of what is expected, here and two lines below, so a command
    // without a check state fails the test.
    EXPECT_FALSE(frame().commands().Query(cmd::kStartWithLastView).checked.value_or(true));
    Run(cmd::kStartWithLastView);
    EXPECT_TRUE(frame().commands().Query(cmd::kStartWithLastView).checked.value_or(false));
    const std::string ini = home.File(kSettingsFileName);
    // The file is read while the application still runs; -1 would mean that the key is missing.
    EXPECT_EQ(ProfileFile(ini).GetInt("View", "startWithLastView", -1), 1) << "written at once";

    WaitForFirstDrawing();
    viewport().CenterAt(10.5, 20.25);
    // From level 1 three steps lead to 4, the zoom expected in the file.
    for (int i = 0; i < 3; ++i) Run(cmd::kZoomIn);
    // The view keys are read only after this, because closing is what stores the view.
    app.reset(); // the map window closes
    EXPECT_EQ(ProfileFile(ini).GetInt("View", "lastViewZoom", -1), 4);
    EXPECT_EQ(ProfileFile(ini).GetString("View", "lastViewLat", ""), "10.500000");
    EXPECT_EQ(ProfileFile(ini).GetString("View", "lastViewLon", ""), "20.250000");

    app = std::make_unique<CKivApp>();
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    EXPECT_EQ(viewport().zoomLevel, 4);
    // Both coordinates survive the six decimals of the file without loss, so the tolerance can be
    // this tight.
    EXPECT_NEAR(viewport().BoxCenter().lat, 10.5, 1e-9);
    EXPECT_NEAR(viewport().BoxCenter().lon, 20.25, 1e-9);

    // Switched off, the next start shows the whole world.
    Run(cmd::kStartWithLastView);
    EXPECT_EQ(ProfileFile(ini).GetInt("View", "startWithLastView", -1), 0);
    // The switch is already in the file at this point, so the new application starts with it off.
    app = std::make_unique<CKivApp>();
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    EXPECT_EQ(viewport().zoomLevel, 1);
}

} // namespace
} // namespace kiv::test
