// Start-up: the command line, the program directory and the first document.

#include "AppFixture.h"
#include "app/database/FileCommands.h"
#include "app/mapview/KivView.h"
#include "app/mapview/ViewOptionCommands.h"
#include "app/shell/CommandIds.h"
#include "platform/ProfileFile.h"
#include "support/BglFixtures.h"
#include "support/RunCommand.h"

#include <QApplication>
#include <QDir>

namespace kiv::test {
namespace {

using CKivAppTest = AppFixture;

TEST_F(CKivAppTest, ABglPathOnTheCommandLineOpensThatFile) {
    const std::string path = Bgl("scenery/classic.bgl", ClassicFixture());
    ASSERT_TRUE(Start({QString::fromStdString(path)}));
    EXPECT_EQ(exitCode, 0);
    EXPECT_GT(doc().recordCount, 0);
    EXPECT_EQ(doc().currentFile, path);
    EXPECT_EQ(frame().windowTitle().toStdString(), path + " - Kiv");
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(app->fileCommands().recentFiles().entries(), std::vector<std::string>{path});
    EXPECT_NE(qobject_cast<CKivView*>(frame().mapView()), nullptr) << "the map is in the middle";
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
}

TEST_F(CKivAppTest, WithoutAFileStartsWithANewDocument) {
    home.Write("mine.wpt", "TESTA\t10.0\t20.0\r\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(frame().windowTitle(), "Untitled - Kiv");
    EXPECT_EQ(doc().waypointFilesLoaded, 1) << "the new-document step reads the waypoint files";
    EXPECT_EQ(doc().recordCount, 1);
    EXPECT_EQ(frame().statusText(), "Ready");
}

// The seeding is off for the other tests (AppTestMain); here it runs, with the
// GSHHG files where scripts/bootstrap installs them.
TEST_F(CKivAppTest, TheFirstStartSeedsTheProgramDirectoryBeforeTheDocumentReadsIt) {
    // The fancy maps' settings are there, so that every message would be the seeding's.
    std::string settings = "256\t0\t0\r\n";
    for (int i = 0; i < 64; ++i) settings += "0\t0\t0\t0\r\n";
    home.Write("Kiv.vis", settings);
    qunsetenv("KIV_NO_SEED");
    const bool started = Start();
    qputenv("KIV_NO_SEED", "1");
    ASSERT_TRUE(started);
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
    EXPECT_TRUE(std::filesystem::exists(home.File("magvar.kiv")));
    EXPECT_EQ(doc().magVarLoaded, 1) << "the document reads the grid made before it";
    // The demo scenery is installed and shown.
    EXPECT_TRUE(std::filesystem::exists(home.File("Demo.lst")));
    EXPECT_EQ(doc().sceneryListName, "Demo.lst");
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "routes", ""), "1")
        << "the demo's airways are shown";
    EXPECT_GT(doc().recordCount, 1000);
    EXPECT_NE(doc().FindByIdentNear(47.45, -122.31, "SEA", static_cast<int>(NavaidType::Vor)),
              kNoRecord);
    if (!std::filesystem::exists("/usr/share/gmt-gshhg/binned_GSHHS_l.nc"))
        GTEST_SKIP() << "gmt-gshhg-low is not installed";
    EXPECT_TRUE(std::filesystem::exists(home.File("gshhg-cil.cbd")));
    EXPECT_EQ(doc().outlineMapsLoaded, 1);
    EXPECT_GT(doc().outlinePoints.size(), 10000u) << "the coastlines' outline map";
}

// A new user who touches no menu sees the demo at the second start as at the
// first; once they turn "Start with last scenery list" off, a start begins
// with an empty database. Every start seeds, as the program does (the later
// ones find everything there).
TEST_F(CKivAppTest, TheDemoOfTheFirstStartComesBackAtTheNextStartUntilTheUserSaysOtherwise) {
    const auto startSeeding = [this] {
        app = std::make_unique<CKivApp>(); // the earlier start's windows go first
        qunsetenv("KIV_NO_SEED");
        const bool started = Start();
        qputenv("KIV_NO_SEED", "1");
        return started;
    };
    const auto startWithLastListChecked = [this] {
        frame().commands().UpdateAll();
        return Action(cmd::kStartWithLastList)->isChecked();
    };
    const auto demoShown = [this] {
        return doc().sceneryListName == "Demo.lst" && !doc().airportIndex.empty() &&
               doc().FindByIdentNear(47.45, -122.31, "SEA", static_cast<int>(NavaidType::Vor)) !=
                   kNoRecord;
    };

    ASSERT_TRUE(startSeeding());
    ASSERT_TRUE(demoShown()) << "the first start installs and loads the demo";
    WaitForFirstDrawing();
    EXPECT_TRUE(startWithLastListChecked());
    const ProfileFile first(home.File("kiv.ini"));
    EXPECT_EQ(first.GetString("View", "startWithLastList", ""), "1");
    EXPECT_EQ(first.GetString("View", "lastSceneryList", ""), "Demo.lst");

    ASSERT_TRUE(startSeeding());
    EXPECT_EQ(frame().windowTitle(), "Untitled - Kiv") << "the list comes with the first drawing";
    WaitForFirstDrawing();
    ASSERT_TRUE(QTest::qWaitFor(demoShown, 20000)) << doc().sceneryListName;
    EXPECT_EQ(frame().windowTitle(), "Scenery List: Demo.lst - Kiv");
    EXPECT_TRUE(startWithLastListChecked());
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();

    ASSERT_TRUE(frame().commands().Run(cmd::kStartWithLastList));
    EXPECT_FALSE(startWithLastListChecked());
    ASSERT_TRUE(startSeeding());
    WaitForFirstDrawing();
    QTest::qWait(200); // a list load would start as soon as the event loop runs
    EXPECT_FALSE(app->viewOptionCommands().listLoadPending());
    EXPECT_EQ(frame().windowTitle(), "Untitled - Kiv");
    EXPECT_TRUE(doc().airportIndex.empty());
    EXPECT_FALSE(startWithLastListChecked());
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("View", "startWithLastList", ""), "0");
}

TEST_F(CKivAppTest, AFileThatCannotBeOpenedEndsTheProgram) {
    const std::string missing = scenery.File("missing.bgl");
    EXPECT_FALSE(Start({QString::fromStdString(missing)}));
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(modals.messages.size(), 1);
    EXPECT_EQ(modals.messages.front().toStdString(), "Could not open " + missing);
    EXPECT_TRUE(app->fileCommands().recentFiles().entries().empty());
}

// The framework's print switch, in each of its spellings: the file's map is
// printed without the print dialog (here into a PDF file, as --pdf says) and
// the program ends without having shown a window.
TEST_F(CKivAppTest, ThePrintSwitchPrintsTheMapOfTheFileAndEnds) {
    BglWriter writer;
    writer.ndbRuns = {{ClassicNdb{50, 10, 0, 350, 0, "AAA", "Alpha"},
                       ClassicNdb{52, 14, 0, 360, 0, "BBB", "Bravo"}}};
    const std::string bgl = Bgl("two.bgl", writer);
    home.Write("kiv.ini", "[View]\r\nid=1\r\n"); // the identifiers are written on the map
    int run = 0;
    for (const char* printSwitch : {"--print", "-p", "/p", "/P"}) {
        const std::string pdf = home.File("map" + std::to_string(++run) + ".pdf");
        app = std::make_unique<CKivApp>();
        EXPECT_FALSE(
            Start({printSwitch, QString::fromStdString(bgl), "--pdf", QString::fromStdString(pdf)}))
            << printSwitch;
        EXPECT_EQ(exitCode, 0) << printSwitch;
        EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible())
                << printSwitch << " showed " << window->metaObject()->className();
        const CommandRun info = RunCommand("pdfinfo '" + pdf + "'");
        EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << printSwitch;
        const CommandRun text = RunCommand("pdftotext '" + pdf + "' -");
        EXPECT_NE(text.out.find("AAA"), std::string::npos) << printSwitch << ": " << text.out;
        EXPECT_NE(text.out.find("BBB"), std::string::npos) << printSwitch << ": " << text.out;
    }
    // Opened as File > Open opens a file.
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("Recent File List", "File1", ""), bgl);
}

// "-P" as the value of --pdf names a file, not the print switch.
TEST_F(CKivAppTest, APdfNamedLikeTheSwitchIsStillTheFilePrintedInto) {
    const std::string bgl = Bgl("a.bgl", OneNdb(50, "AAA"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(home.path())));
    EXPECT_FALSE(Start({"--print", QString::fromStdString(bgl), "--pdf", "-P"}));
    QDir::setCurrent(before);
    EXPECT_EQ(exitCode, 0);
    const CommandRun info = RunCommand("pdfinfo '" + home.File("-P") + "'");
    EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out << info.err;
}

TEST_F(CKivAppTest, PrintingAFileThatCannotBeOpenedPrintsNothingAndEndsTheProgram) {
    const std::string missing = scenery.File("missing.bgl");
    const std::string pdf = home.File("map.pdf");
    EXPECT_FALSE(
        Start({"/p", QString::fromStdString(missing), "--pdf", QString::fromStdString(pdf)}));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(modals.messages, QStringList{QString::fromStdString("Could not open " + missing)});
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(CKivAppTest, CommandLinesItCannotUseEndTheProgram) {
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    for (const auto& [arguments, expectedExit] :
         {Case{{"kiv", "--help"}, 0}, Case{{"kiv", "--bogus"}, 2},
          Case{{"kiv", "a.bgl", "b.bgl"}, 2}, Case{{"kiv", "--print"}, 2}, Case{{"kiv", "/p"}, 2},
          Case{{"kiv", "--pdf", "out.pdf", "a.bgl"}, 2},
          Case{{"kiv", "/p", "a.bgl", "b.bgl"}, 2}}) {
        CKivApp started;
        int code = -1;
        EXPECT_FALSE(started.InitInstance(arguments, code)) << arguments.join(' ').toStdString();
        EXPECT_EQ(code, expectedExit) << arguments.join(' ').toStdString();
    }
}

TEST_F(CKivAppTest, KeepsTheRecentFilesOfEarlierRuns) {
    const std::string path = Bgl("a.bgl", OneNdb(50, "AAA"));
    ASSERT_TRUE(Start({QString::fromStdString(path)}));
    app = std::make_unique<CKivApp>();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->fileCommands().recentFiles().entries(), std::vector<std::string>{path});
    EXPECT_EQ(ProfileFile(home.File("kiv.ini")).GetString("Recent File List", "File1", ""), path);
}

} // namespace
} // namespace kiv::test
