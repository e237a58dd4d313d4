// The view options' commands driven as a user drives them: the toggles and
// their check marks, what reaches kiv.ini when, the option dialogs with their
// range checks, the flight track and the start-up block.

#include "app/mapview/ViewOptionCommands.h"

#include "AppFixture.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "platform/ProfileFile.h"
#include "support/CbdWriter.h"
#include "support/FltRecWriter.h"
#include "support/SavedViewKeys.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kiv::test {
namespace {

// Triggers the view option commands through their menu actions and follows each change to the
// places it can reach: the option in MapState, the action's check mark, kiv.ini and the number of
// redraws asked for. Most tests begin with StartCounting, which lets the start-up block run before
// it puts a counter in place of the redraw hook. Dialogs are answered by handlers queued in modals
// before the command is triggered. Tests that need files in the home folder write them before the
// start.
class ViewOptionCommandsTest : public AppFixture {
protected:
    // Started, drawn once (the start-up block has run), and counting the redraws asked for.
    bool StartCounting() {
        // Reports the failure to the caller, whose ASSERT_TRUE then ends the test.
        if (!Start()) return false;
        WaitForFirstDrawing();
        // Set after the first drawing, so start-up is not counted. From here on the hook only
        // counts and draws nothing.
        state().redraw = [this] { ++redraws; };
        return true;
    }
    MapState& state() { return app->mapState(); }
    ViewOptions& options() { return state().options; }
    std::string IniValue(const char* key) {
        return ProfileFile(home.File("kiv.ini")).GetString("View", key, "<none>");
    }
    // Asks the command for its state directly. Action(id) shows what the menu item was last given,
    // which can lag behind until UpdateAll.
    CommandUi Ui(int id) { return frame().commands().Query(id); }
    void Run(int id) { Action(id)->trigger(); }

    int redraws = 0;
};

// A click after the handler has returned, so that a message box it brings
// up can be answered by the next handler.
void ClickLater(QAbstractButton* button) {
    // The button is also the timer's context: if it is destroyed first, the click is dropped.
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

// A one-field dialog: checks its title, types `text` and presses OK.
std::function<void(QWidget*)> TypeAndOk(QString title, QString text, QString* label = nullptr,
                                        QString* shown = nullptr) {
    // Captures by value, but label and shown are pointers: the strings behind them must still
    // exist when the dialog opens. A failed ASSERT leaves only this handler, and the dialog is
    // then not answered by it.
    return [=](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), title);
        auto* field = modal->findChild<QLineEdit*>("field");
        ASSERT_NE(field, nullptr);
        if (label != nullptr) *label = modal->findChild<QLabel*>("text")->text();
        // Read before setText replaces the value the dialog opened with.
        if (shown != nullptr) *shown = field->text();
        field->setText(text);
        ClickLater(modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    };
}

std::function<void(QWidget*)> Cancel() {
    // Clicks at once, since no message box is expected to follow a Cancel.
    return [](QWidget* modal) {
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    };
}

TEST_F(ViewOptionCommandsTest, EveryToggleFlipsItsOptionAndItsCheckMark) {
    struct Case {
        int id;
        // A pointer to member lets the loop read the option from the current state before and
        // after each trigger.
        bool ViewOptions::*option;
    };
    ASSERT_TRUE(StartCounting());
    for (const auto& [id, option] :
         {Case{cmd::kGridLines, &ViewOptions::grid}, Case{cmd::kShowVor, &ViewOptions::vor},
          Case{cmd::kShowIls, &ViewOptions::ils}, Case{cmd::kShowNdb, &ViewOptions::ndb},
          Case{cmd::kShowAirports, &ViewOptions::airports},
          Case{cmd::kShowMarkers, &ViewOptions::markers}, Case{cmd::kShowAtis, &ViewOptions::atis},
          Case{cmd::kShowWaypoints, &ViewOptions::waypoints},
          Case{cmd::kShowRoutes, &ViewOptions::routes}, Case{cmd::kShowId, &ViewOptions::id},
          Case{cmd::kShowFrequency, &ViewOptions::freq},
          Case{cmd::kAirportZones, &ViewOptions::showAirportZones},
          Case{cmd::kSimpleMaps, &ViewOptions::showMaps},
          Case{cmd::kLargeSymbols, &ViewOptions::largeSymbols},
          Case{cmd::kPlanInformation, &ViewOptions::planInformation},
          Case{cmd::kWheelAwayZoomsIn, &ViewOptions::wheelAwayZoomsIn},
          Case{cmd::kFlatWorld, &ViewOptions::flatWorld},
          Case{cmd::kPlanDataOnly, &ViewOptions::planDataOnly}}) {
        // The starting value is read rather than assumed, because some options start on and others
        // off. Two triggers bring each one back, so no case affects the next.
        const bool before = options().*option;
        EXPECT_EQ(Action(id)->isChecked(), before) << id;
        Run(id);
        EXPECT_EQ(options().*option, !before) << id;
        EXPECT_EQ(Action(id)->isChecked(), !before) << id;
        Run(id);
        EXPECT_EQ(options().*option, before) << id;
        EXPECT_EQ(Action(id)->isChecked(), before) << id;
    }
    // The options changed elsewhere show at the next update.
    options().vor = false;
    // The option was set directly, without a command, so the action learns of it only through this
    // update.
    frame().commands().UpdateAll();
    EXPECT_FALSE(Action(cmd::kShowVor)->isChecked());
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
}

TEST_F(ViewOptionCommandsTest, SomeKeysAreWrittenAtOnceTheOthersBySaveOptions) {
    ASSERT_TRUE(StartCounting());
    EXPECT_EQ(IniValue("grid"), "1") << "the start-up block saved every key";
    // Two of these four toggles, the grid and the large symbols, reach the file at once. The VOR
    // and ILS switches change only in memory: the file still says 1 and 0 until Save Options turns
    // them into 0 and 1.
    Run(cmd::kGridLines);
    Run(cmd::kLargeSymbols);
    Run(cmd::kShowVor);
    Run(cmd::kShowIls);
    EXPECT_EQ(IniValue("grid"), "0");
    EXPECT_EQ(IniValue("largeSymbols"), "0");
    EXPECT_EQ(IniValue("vor"), "1");
    EXPECT_EQ(IniValue("ils"), "0");
    // One redraw for each of the four toggles, whether or not its key was written.
    EXPECT_EQ(redraws, 4);
    // The wheel's direction is kept at once and changes nothing on the map.
    EXPECT_EQ(IniValue("wheelAwayZoomsIn"), "1");
    Run(cmd::kWheelAwayZoomsIn);
    EXPECT_EQ(IniValue("wheelAwayZoomsIn"), "0");
    EXPECT_EQ(redraws, 4);

    Run(cmd::kSaveOptions);
    EXPECT_EQ(IniValue("vor"), "0");
    EXPECT_EQ(IniValue("ils"), "1");

    // A new document runs the start-up block again: an unsaved change is gone.
    Run(cmd::kShowNdb);
    EXPECT_FALSE(options().ndb);
    // The block reads the options back from the file. NDB was never saved as off and returns to
    // on, while VOR stays off because Save Options had stored it.
    ASSERT_TRUE(state().startupBlock());
    EXPECT_TRUE(options().ndb);
    EXPECT_FALSE(options().vor);
    EXPECT_TRUE(Action(cmd::kShowNdb)->isChecked());
}

TEST_F(ViewOptionCommandsTest, SaveOptionsWritesEveryKeyWithTheOtherPartsSettings) {
    ASSERT_TRUE(StartCounting());
    // Start-up has already written the file. Without removing it, the keys found below could be
    // left over from then.
    std::filesystem::remove(home.File("kiv.ini"));
    app->viewOptionCommands().settings().autoRoute.idealDist = 100;
    LinkSettings link;
    link.callsign = "KIV7";
    link.linkUpdateTime = 2.5;
    // The hook refers to the local link, which must be alive when Save Options asks for the
    // settings.
    app->viewOptionCommands().currentLinkSettings = [&] { return link; };
    options().flightTrackDensity = 30;
    Run(cmd::kSaveOptions);

    const ProfileFile ini(home.File("kiv.ini"));
    // Checks presence only; the values that were changed above are compared one by one below.
    for (const SavedViewKey& saved : kSavedViewKeys)
        EXPECT_TRUE(ini.HasKey("View", saved.key)) << saved.key;
    // Floating-point settings are written with six decimals, whole numbers such as the density
    // without any.
    EXPECT_EQ(IniValue("idealDist"), "100.000000");
    EXPECT_EQ(IniValue("callsign"), "KIV7");
    EXPECT_EQ(IniValue("linkUpdateTime"), "2.500000");
    EXPECT_EQ(IniValue("flightTrackDensity"), "30");
    EXPECT_EQ(redraws, 0) << "saving changes nothing on the map";
}

TEST_F(ViewOptionCommandsTest, TheDensityDialogRefusesZeroAnd601AndTakes600) {
    ASSERT_TRUE(StartCounting());
    QString label, shown, refusedLow, refusedHigh;
    bool focusBack = false;
    // Five handlers answer one command: 0 is refused with a message, 601 is refused with a
    // message, and 600 is taken. Their order has to match the order in which the windows appear.
    modals.Then(TypeAndOk("Set Flight Track Density", "0", &label, &shown));
    modals.Then(PressOk(&refusedLow));
    modals.Then([&](QWidget* modal) {
        auto* field = modal->findChild<QLineEdit*>("field");
        // After the message the field has the focus again with its whole text selected, so the
        // next typing replaces the refused value.
        focusBack = modal->focusWidget() == field && field->selectedText() == "0";
        // TypeAndOk returns a handler, which is called here directly on the same dialog.
        TypeAndOk("Set Flight Track Density", "601")(modal);
    });
    modals.Then(PressOk(&refusedHigh));
    modals.Then(TypeAndOk("Set Flight Track Density", "600"));
    Run(cmd::kFlightTrackDensity);
    EXPECT_TRUE(modals.allHandled());
    EXPECT_EQ(label, "Seconds between adjacent points in flight track display:");
    EXPECT_EQ(shown, "10");
    EXPECT_EQ(refusedLow, "Please enter an integer between 1 and 600.");
    EXPECT_EQ(refusedHigh, refusedLow);
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(options().flightTrackDensity, 600);
    EXPECT_EQ(IniValue("flightTrackDensity"), "600") << "written at once";
    EXPECT_EQ(redraws, 0) << "no flight track to redraw";

    // With a track loaded the map is redrawn; Cancel changes nothing.
    state().flightTrack.loadedTracks = 1;
    // The counter still stands at 0, so the 1 below comes from this change alone.
    modals.Then(TypeAndOk("Set Flight Track Density", "20"));
    Run(cmd::kFlightTrackDensity);
    EXPECT_EQ(redraws, 1);
    modals.Then(Cancel());
    Run(cmd::kFlightTrackDensity);
    // The value from before the Cancel is kept.
    EXPECT_EQ(options().flightTrackDensity, 20);
    EXPECT_TRUE(modals.unexpected.isEmpty());
}

TEST_F(ViewOptionCommandsTest, SetTransitionTakesOneToHundred) {
    ASSERT_TRUE(StartCounting());
    QString label, shown, refused;
    // Text that is no number gets its own message, without the range that a number outside the
    // limits gets in the density dialog.
    modals.Then(TypeAndOk("Set Transition", "abc", &label, &shown));
    modals.Then(PressOk(&refused));
    modals.Then(TypeAndOk("Set Transition", "100"));
    Run(cmd::kSetTransition);
    EXPECT_EQ(label, "Switch to larger symbols when\n magnification is greater than :");
    // The value in force before the dialog, not yet touched by the refused entry.
    EXPECT_EQ(shown, "6");
    EXPECT_EQ(refused, "Please enter an integer.");
    EXPECT_EQ(options().transitionLevel, 100);
    EXPECT_EQ(redraws, 1);
    // Unlike the density, this level is not written by the dialog, and start-up did not write it
    // either, so the key is missing altogether.
    EXPECT_EQ(IniValue("transitionLevel"), "<none>");
}

TEST_F(ViewOptionCommandsTest, SetTitleStoresAtMostAHundredCharacters) {
    ASSERT_TRUE(StartCounting());
    QString label;
    modals.Then(TypeAndOk("Set Title", "Route to Zürich", &label));
    Run(cmd::kSetTitle);
    EXPECT_EQ(label, "New title for page:");
    // The title is held with one byte per character: the u-umlaut is the single byte FC, not the
    // two bytes of UTF-8. The escape ends before the r, which is no hex digit.
    EXPECT_EQ(options().pageTitle, "Route to Z\xFCrich");
    EXPECT_EQ(redraws, 1);

    QString shown;
    modals.Then(TypeAndOk("Set Title", QString(150, 'x'), nullptr, &shown));
    Run(cmd::kSetTitle);
    // The stored bytes are turned back into the same text when the dialog opens again.
    EXPECT_EQ(shown, "Route to Zürich");
    // The 150 characters are cut to 100 without a message; a refusal would have needed a further
    // handler.
    EXPECT_EQ(options().pageTitle, std::string(100, 'x'));
    modals.Then(Cancel());
    Run(cmd::kSetTitle);
    EXPECT_EQ(options().pageTitle, std::string(100, 'x'));
}

TEST_F(ViewOptionCommandsTest, ChangeFontStartsFromTheMapFont) {
    ASSERT_TRUE(StartCounting());
    QFont initial;
    modals.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        // Taken before the new font is set. At 96 dpi, for example, 8.25 points are the 11 pixels
        // expected below.
        initial = dialog->currentFont();
        QFont chosen("Liberation Serif");
        chosen.setPixelSize(20);
        chosen.setBold(true);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    Run(cmd::kChangeFont);
    ASSERT_TRUE(modals.allHandled());
    // The dialog speaks of points: 11 pixels at the screen's resolution.
    EXPECT_NEAR(initial.pointSizeF() * frame().logicalDpiY() / 72.0, 11, 1)
        << initial.toString().toStdString();
    // The height is negative when it gives the character size in pixels, as in a Windows LOGFONT:
    // 20 pixels become -20. Bold is stored as weight 700.
    EXPECT_EQ(options().mapFont.height, -20);
    EXPECT_EQ(options().mapFont.weight, 700);
    // Only asked to be non-empty, so the test does not depend on the chosen family being
    // installed.
    EXPECT_FALSE(options().mapFont.family.empty());
    EXPECT_EQ(redraws, 1);
}

TEST_F(ViewOptionCommandsTest, FlatWorldRefitsAndPlanDataOnlyRedrawsOnlyWithAPlan) {
    ASSERT_TRUE(StartCounting());
    // A fixed square surface makes the extents below predictable whatever size the window has.
    state().viewport.TakeSurfaceSize(600, 600, false);
    // The flat world is on at the start, so the first trigger switches it off and the second on
    // again. The viewport's own flag has to follow the option both times.
    Run(cmd::kFlatWorld);
    EXPECT_FALSE(state().viewport.flatWorld);
    EXPECT_EQ(redraws, 1);
    Run(cmd::kFlatWorld);
    EXPECT_TRUE(state().viewport.flatWorld);
    // 600 x 600: the world's width, and as much height.
    EXPECT_DOUBLE_EQ(state().viewport.viewEast - state().viewport.viewWest, 360);
    EXPECT_DOUBLE_EQ(state().viewport.viewNorth - state().viewport.viewSouth, 360);

    redraws = 0;
    Run(cmd::kPlanDataOnly);
    EXPECT_EQ(redraws, 0);
    // One entry is enough: the redraw depends on the route not being empty. The same command
    // caused none while it was.
    state().plan.planRoute = {0};
    Run(cmd::kPlanDataOnly);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ViewOptionCommandsTest, OutlineAndFancyMapItemsNeedTheirData) {
    ASSERT_TRUE(StartCounting());
    // No *.map files: the outline maps count as loaded, with nothing to draw.
    EXPECT_TRUE(Ui(cmd::kSimpleMaps).enabled);
    EXPECT_TRUE(Action(cmd::kSimpleMaps)->isChecked());
    // Set behind the commands' back, so the menu item changes only with the UpdateAll that
    // follows.
    doc().outlineMapsLoaded = 0;
    frame().commands().UpdateAll();
    EXPECT_FALSE(Action(cmd::kSimpleMaps)->isEnabled());
    EXPECT_FALSE(Action(cmd::kSimpleMaps)->isChecked()) << "no check mark without the data";
    // The check mark stands for the option and the data together. The option itself stays on,
    // although the item shows no mark.
    EXPECT_TRUE(options().showMaps);

    for (int id : {cmd::kFancyMaps, cmd::kFancyMapOptions}) {
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
        EXPECT_FALSE(Action(id)->isChecked()) << id;
    }
    // Only the flag is set, with no map file behind it; that is enough for the two menu items.
    state().fancyMaps.loaded = true;
    frame().commands().UpdateAll();
    EXPECT_TRUE(Action(cmd::kFancyMaps)->isEnabled());
    EXPECT_TRUE(Action(cmd::kFancyMaps)->isChecked());
    EXPECT_TRUE(Action(cmd::kFancyMapOptions)->isEnabled());
    Run(cmd::kFancyMaps);
    EXPECT_FALSE(options().showFancyMaps);
    EXPECT_FALSE(Action(cmd::kFancyMaps)->isChecked());
}

TEST_F(ViewOptionCommandsTest, FancyMapOptionsWritesKivVis) {
    // Must be there before the start, since the next check expects the maps to be loaded by then.
    home.Write("worldcil.cbd", WriteCbd({CbdStraightSegment(0, 0, 3)}));
    ASSERT_TRUE(StartCounting());
    ASSERT_TRUE(state().fancyMaps.loaded);
    modals.Then([](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), "Map Options");
        modal->findChild<QLineEdit*>("decimation")->setText("100");
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Run(cmd::kFancyMapOptions);
    ASSERT_TRUE(modals.allHandled());
    // The file is then compared only at its beginning: rfind with position 0 returns 0 just when
    // the text starts with the given line, so whatever follows is left open.
    EXPECT_EQ(state().fancyMaps.settings.decimation, 100);
    // The second number is the flat-world flag of the last drawing.
    EXPECT_EQ(home.Read("Kiv.vis").rfind("100\t1\t0\r\n", 0), 0u) << home.Read("Kiv.vis");
    EXPECT_EQ(redraws, 1);
}

TEST_F(ViewOptionCommandsTest, AFlightTrackIsImportedOnlyWithoutOneAndClearedOnlyWithOne) {
    const std::string track = scenery.File("flight.dat");
    // Two points are written so that the second can be compared after the import, which shows that
    // the file was read past its first record.
    scenery.Write("flight.dat", WriteFltRec({FltRecAt(50, 8), FltRecAt(50.1, 8.1)}));
    ASSERT_TRUE(StartCounting());
    EXPECT_TRUE(Ui(cmd::kImportFlightTrack).enabled);
    EXPECT_FALSE(Ui(cmd::kClearFlightTrack).enabled);
    EXPECT_FALSE(Action(cmd::kClearFlightTrack)->isEnabled());

    QStringList filters;
    modals.Then(ChooseFile(QString::fromStdString(scenery.path()), QString::fromStdString(track),
                           &filters));
    Run(cmd::kImportFlightTrack);
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(filters, (QStringList{"FltRec Files (*.dat)", "All Files (*)"}));
    // ASSERT, because the next line reads the second point and must not run without it.
    ASSERT_EQ(state().flightTrack.trackPoints.size(), 2u);
    EXPECT_NEAR(state().flightTrack.trackPoints[1].lat, 50.1, 1e-4);
    EXPECT_EQ(redraws, 1);
    // The two commands exclude each other, and their menu items follow without an UpdateAll from
    // the test.
    EXPECT_FALSE(Action(cmd::kImportFlightTrack)->isEnabled());
    EXPECT_TRUE(Action(cmd::kClearFlightTrack)->isEnabled());

    Run(cmd::kClearFlightTrack);
    EXPECT_TRUE(state().flightTrack.trackPoints.empty());
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(Action(cmd::kImportFlightTrack)->isEnabled());
    EXPECT_FALSE(Action(cmd::kClearFlightTrack)->isEnabled());

    // Cancel imports nothing.
    modals.Then([](QWidget* modal) { qobject_cast<QFileDialog*>(modal)->reject(); });
    Run(cmd::kImportFlightTrack);
    // The load count and the redraw count both stay as the clearing left them.
    EXPECT_EQ(state().flightTrack.loadedTracks, 0);
    EXPECT_EQ(redraws, 2);
}

TEST_F(ViewOptionCommandsTest, StartWithLastListIsWrittenAtOnce) {
    // The name is in the file before the start, so a list is known although the option itself is
    // off.
    home.Write("kiv.ini", "[View]\r\nlastSceneryList=Europe.lst\r\n");
    ASSERT_TRUE(StartCounting());
    EXPECT_FALSE(Action(cmd::kStartWithLastList)->isChecked());
    Run(cmd::kStartWithLastList);
    EXPECT_TRUE(Action(cmd::kStartWithLastList)->isChecked());
    EXPECT_EQ(IniValue("startWithLastList"), "1");
    EXPECT_EQ(IniValue("lastSceneryList"), "Europe.lst");
    // A list loaded since: its name is the one kept.
    ProfileFile(home.File("kiv.ini")).WriteString("View", "lastSceneryList", "Asia.lst");
    // Switching writes the option but leaves the name alone. A name remembered from the start
    // would put Europe.lst back over Asia.lst.
    Run(cmd::kStartWithLastList);
    EXPECT_EQ(IniValue("startWithLastList"), "0");
    EXPECT_EQ(IniValue("lastSceneryList"), "Asia.lst");
}

TEST_F(ViewOptionCommandsTest, TheStartUpBlockLoadsTheLastListOnce) {
    const std::string bgl = Bgl("a.bgl", OneNdb(50, "AAA"));
    // The list lies in the home folder, where the bare name in kiv.ini is looked up, and holds the
    // full path of the scenery file.
    home.Write("Europe.lst", bgl + "\r\n");
    home.Write("kiv.ini", "[View]\r\nstartWithLastList=1\r\nlastSceneryList=Europe.lst\r\n");
    // No WaitForFirstDrawing here: drawing would run the start-up block before the test can call
    // it and see its first result.
    ASSERT_TRUE(Start()); // the map window has not drawn yet
    // Whoever runs the block first gets the list loaded as soon as the event loop runs.
    EXPECT_FALSE(state().startupBlock());
    // These two waits keep the event loop running, which the load needs: the block only arranged
    // for it and returned false.
    QTRY_COMPARE(doc().sceneryListName, std::string("Europe.lst"));
    QTRY_VERIFY(!app->viewOptionCommands().listLoadPending());
    EXPECT_EQ(doc().recordCount, 1);
    EXPECT_TRUE(state().startupBlock()) << "the loaded list is not loaded again";
    // Gives a load that might have been queued again the time to show itself before the check.
    QTest::qWait(20);
    EXPECT_FALSE(app->viewOptionCommands().listLoadPending());
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("Plan", "initialized", ""), "1");
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
}

} // namespace
} // namespace kiv::test
