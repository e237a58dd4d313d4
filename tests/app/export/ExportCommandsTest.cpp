// The export commands driven as a user drives them: the Flight Shop options
// and progress dialogs, the XML dump's save dialog and the FS200x extraction.

#include "app/export/ExportCommands.h"

#include "AppFixture.h"
#include "app/export/FlightShopProgressDialog.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "platform/Files.h"
#include "platform/TextLines.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kiv::test {
namespace {

// kiv.n: the state at column 43, the ARTCC at 93.
constexpr size_t kStateColumn = 43;
constexpr size_t kArtccColumn = 93;

// Returns a handler for modals.Then. It captures by value because it runs later, from inside the
// modal dialog that the export command opens. The title is checked first: with another dialog up,
// ASSERT_EQ leaves the handler before a null findChild result is used.
std::function<void(QWidget*)> FillOptions(QString artcc, QString state, bool headings) {
    return [=](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), "Export in Flight Shop format");
        modal->findChild<QLineEdit*>("artcc")->setText(artcc);
        modal->findChild<QLineEdit*>("state")->setText(state);
        modal->findChild<QCheckBox*>("columnHeadings")->setChecked(headings);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
}

class ExportCommandsTest : public AppFixture {
protected:
    // `count` NDBs a tenth of a degree apart northwards from 40N 122W, and
    // with `airport` an airport after them.
    void OpenNdbs(int count, bool airport = false) {
        // One run holds all the NDBs: N0 at 40.0, N1 at 40.1, N2 at 40.2 and so on. The record
        // count checked below proves that the whole file was loaded before a test relies on it.
        BglWriter writer;
        std::vector<ClassicNdb> run;
        for (int i = 0; i < count; ++i)
            run.push_back({40 + i * 0.1, -122, 0, 350, 0, "N" + std::to_string(i), "Beacon"});
        writer.ndbRuns = {run};
        if (airport) writer.markerRuns = {{{NavaidType::Airport, 30, -100, 10, "FIELD"}}};
        ASSERT_TRUE(Start({QString::fromStdString(Bgl("ndbs.bgl", writer))}));
        ASSERT_EQ(doc().recordCount, count + (airport ? 1 : 0));
        WaitForFirstDrawing(); // it fits the view, which the tests then set
    }
    // Reads an exported file back from the home folder, where the export commands write.
    std::vector<std::string> Lines(const char* file) { return SplitLines(home.Read(file)); }
};

TEST_F(ExportCommandsTest, FlightShopTakesTheOptionsAndTheFlatWorldWindow) {
    OpenNdbs(5);
    EXPECT_TRUE(Action(cmd::kExportFlightShop)->isEnabled());
    Viewport& view = app->mapState().viewport;
    view.flatWorld = true;
    // The window from 40.05 to 40.25 leaves out N0 at 40.0 and N3 at 40.3 and keeps N1 at 40.1 and
    // N2 at 40.2.
    view.viewNorth = 40.25;
    view.viewSouth = 40.05;
    view.viewEast = -121;
    view.viewWest = -123;
    // The handler has to be queued before the trigger, because trigger() does not return until the
    // options dialog has been closed.
    modals.Then(FillOptions("ZSE", "WA", false));
    Action(cmd::kExportFlightShop)->trigger();
    EXPECT_TRUE(modals.allHandled());
    const std::vector<std::string> lines = Lines("kiv.n");
    ASSERT_EQ(lines.size(), 2u); // N1 and N2 lie inside
    EXPECT_EQ(lines[0].substr(0, 6), "N1    ");
    EXPECT_EQ(lines[1].substr(0, 6), "N2    ");
    // Both defaults are padded with blanks: two letters of state are followed by two blanks, and
    // ZSE by nine.
    EXPECT_EQ(lines[0].substr(kStateColumn, 4), "WA  ");
    EXPECT_EQ(lines[0].substr(kArtccColumn, 12), "ZSE         ");
    EXPECT_EQ(frame().statusText(), "Ready");
    // Looks for the dialog as a child of the frame, so it must have been destroyed after the
    // export and not just hidden.
    EXPECT_EQ(frame().findChild<FlightShopProgressDialog*>(), nullptr);

    view.flatWorld = false; // the globe exports everything
    modals.Then(FillOptions("", "", true));
    Action(cmd::kExportFlightShop)->trigger();
    EXPECT_EQ(Lines("kiv.n").size(), 3u + 5u); // the headings, then every NDB
}

TEST_F(ExportCommandsTest, CancellingTheOptionsWritesNothing) {
    OpenNdbs(2);
    QString title;
    modals.Then([&](QWidget* modal) {
        title = modal->windowTitle();
        // The title is stored and compared after the command, which also shows that it was the
        // options dialog that was cancelled.
        qobject_cast<QDialog*>(modal)->reject();
    });
    Action(cmd::kExportFlightShop)->trigger();
    EXPECT_EQ(title, "Export in Flight Shop format");
    EXPECT_FALSE(FileExists(home.File("kiv.n")));
    EXPECT_EQ(frame().statusText(), "Ready");
}

TEST_F(ExportCommandsTest, CancelInTheProgressDialogStopsTheExport) {
    // With 200 records there is plenty of export left when Cancel is pressed. The airport gives
    // the last pass something that it would write if it were still run.
    OpenNdbs(200, true);
    app->mapState().viewport.flatWorld = false;
    // A kiv.e with known content is put in place first, so that a cancelled export that rewrites
    // or empties the file is noticed.
    home.Write("kiv.e", "from the last export\r\n");
    modals.Then(FillOptions("ZSE", "WA", true));
    // The export lets events through once per record: Cancel is pressed as
    // soon as the progress dialog is up.
    int percentWhenCancelled = -1;
    // An interval of 0 fires whenever events are processed. That also happens while the options
    // dialog is open, hence the test for a missing progress dialog. The recorded percentage
    // doubles as a flag that keeps Cancel from being pressed twice.
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        auto* progress = frame().findChild<FlightShopProgressDialog*>();
        if (progress == nullptr || !progress->isVisible() || percentWhenCancelled >= 0) return;
        EXPECT_FALSE(progress->isModal());
        percentWhenCancelled = progress->percent(FlightShopPass::NdbVor);
        progress->findChild<QPushButton*>("cancel")->click();
    });
    presser.start(0);
    Action(cmd::kExportFlightShop)->trigger();
    presser.stop();
    ASSERT_GE(percentWhenCancelled, 0) << "the progress dialog never showed";
    EXPECT_LT(percentWhenCancelled, 100);
    // Takes off the three heading lines. With fewer than three lines in the file the unsigned
    // difference would wrap to a huge number and fail the next check.
    const size_t ndbLines = Lines("kiv.n").size() - 3;
    EXPECT_LT(ndbLines, 200u);
    EXPECT_EQ(Lines("kiv.a").size(), 3u); // only the headings: pass 3 never reached FIELD
    EXPECT_EQ(home.Read("kiv.e"), "from the last export\r\n");
    EXPECT_EQ(frame().statusText(), "Ready");
    EXPECT_EQ(frame().findChild<FlightShopProgressDialog*>(), nullptr);
}

TEST_F(ExportCommandsTest, TheXmlDumpIsWrittenWhereTheSaveDialogSays) {
    OpenNdbs(2);
    EXPECT_FALSE(Action(cmd::kCompiledExport)->isEnabled());
    // The command depends on a compiled list being current. UpdateAll is needed after the change
    // because it carries the new state over to the action.
    doc().compiledListCurrent = 1;
    frame().commands().UpdateAll();
    ASSERT_TRUE(Action(cmd::kCompiledExport)->isEnabled());
    QString start;
    QStringList filters;
    modals.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        start = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile("navaids"); // the extension comes from the dialog
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
    });
    Action(cmd::kCompiledExport)->trigger();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(start.toStdString(), home.path());
    EXPECT_EQ(filters, (QStringList{"Scenery list export files (*.dmp)", "All Files (*)"}));
    const std::string dump = home.Read("navaids.dmp");
    // rfind with position 0 can match at the start alone, so a result of 0 means that the dump
    // begins with this declaration.
    EXPECT_EQ(dump.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n", 0),
              0u);
    EXPECT_NE(dump.find("<NBD id=\"N1\""), std::string::npos);
    EXPECT_EQ(frame().statusText(), "Ready");

    modals.Then([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    Action(cmd::kCompiledExport)->trigger();
    EXPECT_TRUE(modals.allHandled());
    // After the rejected dialog the folder still holds just the dump from the first round.
    EXPECT_EQ(ListFiles(home.path(), ".dmp"), (std::vector<std::string>{"navaids.dmp"}));
}

TEST_F(ExportCommandsTest, ExtractReadsTheSimulatorFolderOfTheSettings) {
    BglWriter world;
    // Two waypoints and one airway joining them. K1AAA is later written to World.wpt as AAA with
    // two blanks before it, without the leading K1.
    world.navSections = {
        {.kind = 6, .waypoints = {{45, -122, "K1AAA"}, {45, -121.5, "K1BBB"}}},
        {.kind = 7, .airway = {"V1", {"K1AAA", "K1BBB"}}},
    };
    Bgl("fs9/Scenery/world.bgl", world);
    ASSERT_TRUE(Start());
    modals.messages.clear(); // what the start-up said
    ASSERT_TRUE(Action(cmd::kExtractFs200x)->isEnabled());
    Action(cmd::kExtractFs200x)->trigger();
    // No settings name a simulator folder yet, so the scenery under fs9 is not found and the
    // command ends with a message and without a file.
    ASSERT_EQ(modals.messages.size(), 1);
    EXPECT_EQ(modals.messages[0].toStdString(), "FS200x does not seem to be installed");
    EXPECT_FALSE(FileExists(home.File("World.wpt")));

    // Written while the program is already running: the second extraction must pick up the folder
    // without a restart.
    home.Write("kiv.ini", "[Plan]\r\nfs2004Folder=" + scenery.File("fs9") + "\r\n");
    int redraws = 0;
    app->mapState().redraw = [&] { ++redraws; };
    Action(cmd::kExtractFs200x)->trigger();
    // Still the one message of the first attempt: success is reported in the status bar and not in
    // a message box.
    EXPECT_EQ(modals.messages.size(), 1);
    EXPECT_EQ(frame().statusText(), "2 waypoints found, 1 routes found");
    EXPECT_EQ(home.Read("World.wpt"), "  AAA\t45.000000\t-122.000000\r\n"
                                      "  BBB\t45.000000\t-121.500000\r\n");
    EXPECT_EQ(doc().waypointIndex.size(), 2u);
    EXPECT_EQ(doc().routeIndex.size(), 1u);
    // The new waypoints and routes reach the map through a single redraw request.
    EXPECT_EQ(redraws, 1);
}

} // namespace
} // namespace kiv::test
