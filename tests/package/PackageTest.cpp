// The Debian package (make deb): what it holds and declares, and its
// programs run from a folder it was unpacked into, finding the manual and
// the shipped data where they were installed and not in the source tree.

#include "support/BglWriter.h"
#include "support/GshhgWriter.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace kiv {
namespace {

using test::BglWriter;
using test::ClassicNdb;
using test::CommandRun;
using test::RunCommand;
using test::TempDir;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The package unpacked as dpkg would install it, under a folder of its own.
class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(KIV_PACKAGE_FILE)) << "make deb first";
        const CommandRun unpacked =
            RunCommand("dpkg -x " + Quoted(KIV_PACKAGE_FILE) + " " + Quoted(root.path()));
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    }
    // A command of the package's bin folder, run without the variables that
    // would point it elsewhere.
    CommandRun Installed(const std::string& program, const std::string& arguments) const {
        return RunCommand("env -u KIV_DATA_DIR -u KIV_HOME -u KIV_NO_SEED "
                          "QT_QPA_PLATFORM=offscreen " +
                          Quoted(root.File("usr/bin/" + program)) + " " + arguments);
    }

    TempDir root;
};

TEST(Package, HoldsTheProgramsTheManualTheDesktopFilesAndTheData) {
    const CommandRun listing = RunCommand("dpkg -c " + Quoted(KIV_PACKAGE_FILE));
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    for (const char* path : {
             "./usr/bin/kiv",
             "./usr/bin/kivtool",
             "./usr/bin/kiv-fsim",
             "./usr/share/doc/kiv/manual.html",
             "./usr/share/applications/kiv.desktop",
             "./usr/share/icons/hicolor/scalable/apps/kiv.svg",
             "./usr/share/kiv/data/WMM.COF",
             "./usr/share/kiv/data/README.md",
             "./usr/share/kiv/data/demo/README.md",
             "./usr/share/kiv/data/demo/Airports/apt.dat.gz",
             "./usr/share/kiv/data/demo/Navaids/nav.dat.gz",
             "./usr/share/kiv/data/demo/Navaids/fix.dat.gz",
             "./usr/share/kiv/data/demo/Navaids/awy.dat.gz",
         })
        EXPECT_NE(listing.out.find(std::string(path) + "\n"), std::string::npos) << path;
    // The three programs are executable by everyone.
    for (const char* program : {"kiv", "kivtool", "kiv-fsim"}) {
        const size_t at = listing.out.find("./usr/bin/" + std::string(program) + "\n");
        ASSERT_NE(at, std::string::npos) << program;
        const size_t line = listing.out.rfind('\n', at);
        EXPECT_EQ(listing.out.substr(line == std::string::npos ? 0 : line + 1, 10), "-rwxr-xr-x")
            << program;
    }
}

TEST(Package, DeclaresWhatItNeeds) {
    const CommandRun fields = RunCommand("dpkg-deb -f " + Quoted(KIV_PACKAGE_FILE) +
                                         " Package Version Architecture Depends");
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    EXPECT_NE(fields.out.find("Package: kiv\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Version: " KIV_PACKAGE_VERSION "\n"), std::string::npos)
        << fields.out;
    const size_t depends = fields.out.find("Depends: ");
    ASSERT_NE(depends, std::string::npos) << fields.out;
    const std::string list = fields.out.substr(depends);
    // The libraries the programs link, and the coastlines the first start reads.
    for (const char* package :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libqt6svg6",
          "libgeographiclib", "libnetcdf", "libexpat1", "gmt-gshhg-low", "fonts-liberation2"})
        EXPECT_NE(list.find(package), std::string::npos) << package << " in " << list;
}

TEST_F(PackageTest, TheInstalledProgramsStartAndSayHowToUseThem) {
    struct Case {
        const char* program;
        const char* mentions;
    };
    for (const auto& [program, mentions] :
         {Case{"kivtool", "init"}, Case{"kivtool", "import-navdata"}, Case{"kiv", "--print"},
          Case{"kiv", "--pdf"}, Case{"kiv-fsim", "--port"}}) {
        const CommandRun help = Installed(program, "--help");
        EXPECT_EQ(help.exitCode, 0) << program << ": " << help.err;
        EXPECT_NE(help.out.find(mentions), std::string::npos) << program << ": " << help.out;
    }
}

// kivtool init seeds a program directory from the installed data: the
// magnetic grid from /usr/share/kiv/data/WMM.COF, the demo from its demo/.
TEST_F(PackageTest, TheInstalledKivtoolInitSeedsAProgramDirectoryFromTheInstalledData) {
    const TempDir home, gshhg;
    for (char resolution : {'i', 'l'})
        ASSERT_TRUE(
            test::WriteGshhgLayers(gshhg.path(), resolution, 300, {1, 0, {{0, 0}, {10, 10}}}));
    const CommandRun init = Installed("kivtool", "--home " + Quoted(home.path()) +
                                                     " init --gshhg " + Quoted(gshhg.path()));
    ASSERT_EQ(init.exitCode, 0) << init.out << init.err;
    EXPECT_NE(init.out.find("Computing the magnetic variation grid"), std::string::npos)
        << init.out;
    EXPECT_EQ(std::filesystem::file_size(home.File("magvar.kiv")), 130320u);
    for (const char* name : {"gshhg-cil.cbd", "gshhg-coast.map", "Kiv.vis", "Demo.lst", "Demo.wpt",
                             "Demo.rt", "airports.dat"})
        EXPECT_TRUE(std::filesystem::exists(home.File(name))) << name;
    EXPECT_NE(home.Read("kiv.ini").find("startWithLastList=1"), std::string::npos)
        << "the demo is shown at every start";

    // The demo as the installed program reads it: a list of the BGL files made.
    const CommandRun load =
        Installed("kivtool", "--home " + Quoted(home.path()) + " list load Demo.lst");
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_NE(load.out.find(" files loaded, "), std::string::npos) << load.out;
}

TEST_F(PackageTest, TheInstalledProgramsLookForTheirDataWhereTheyAreInstalled) {
    // With the demo taken out of the unpacked package the installed kivtool
    // misses it, although the source tree (which it was built from) has it.
    std::filesystem::remove_all(root.File("usr/share/kiv/data/demo"));
    const TempDir home;
    const CommandRun init = Installed("kivtool", "--home " + Quoted(home.path()) +
                                                     " init --gshhg " + Quoted(home.File("none")));
    EXPECT_EQ(init.exitCode, 1);
    EXPECT_NE(init.err.find("The demo scenery is not in " + root.path() +
                            "/usr/bin/../share/kiv/data/demo"),
              std::string::npos)
        << init.err;
    EXPECT_TRUE(std::filesystem::exists(home.File("magvar.kiv"))) << "the installed WMM.COF";
    EXPECT_FALSE(std::filesystem::exists(home.File("Demo.lst")));
}

// The installed desktop program prints from the command line (into a PDF
// here) without a display of its own.
TEST_F(PackageTest, TheInstalledKivPrintsAFilesMap) {
    const TempDir home, scenery;
    BglWriter writer;
    writer.ndbRuns = {{ClassicNdb{50, 10, 0, 350, 0, "AAA", "Alpha"},
                       ClassicNdb{52, 14, 0, 360, 0, "BBB", "Bravo"}}};
    ASSERT_TRUE(writer.Write(scenery.File("two.bgl")));
    home.Write("kiv.ini", "[View]\r\nid=1\r\n");
    // A first start: it seeds the program directory from the installed data.
    const CommandRun print = Installed("kiv", "--home " + Quoted(home.path()) + " /p " +
                                                  Quoted(scenery.File("two.bgl")) + " --pdf " +
                                                  Quoted(home.File("map.pdf")));
    ASSERT_EQ(print.exitCode, 0) << print.err;
    const CommandRun text = RunCommand("pdftotext " + Quoted(home.File("map.pdf")) + " -");
    EXPECT_NE(text.out.find("AAA"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("BBB"), std::string::npos) << text.out;
    EXPECT_TRUE(std::filesystem::exists(home.File("magvar.kiv")));
    EXPECT_TRUE(std::filesystem::exists(home.File("Demo.lst")));
}

} // namespace
} // namespace kiv
