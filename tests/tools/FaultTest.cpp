// Faults from outside while the program writes and reads: a disk that fills
// up half-way through a file (the compiled list, the exports, a plan saved
// over an earlier one), a program or plan folder that is missing or read
// only, a file that goes between listing and reading. Each ends with a
// clear message, a failure exit, and every file written before as it was.

#include "platform/Files.h"
#include "support/BglFixtures.h"
#include "support/BglWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kiv {
namespace {

using namespace test;

// Every file of a folder with its contents, to compare before and after.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : ListFiles(folder, ""))
        files[name] = ReadWholeFile(JoinPath(folder, name)).value_or("<unreadable>");
    return files;
}

class FaultTest : public ::testing::Test {
protected:
    std::vector<std::string> WithHome(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return arguments;
    }
    ProcessResult Kivtool(std::vector<std::string> arguments) const {
        return RunProcess(KIVTOOL_PATH, WithHome(std::move(arguments)));
    }
    // kivtool with files limited to `bytes` (rounded up to whole KiB): a write
    // beyond that fails as on a full disk, and the signal it would raise is
    // ignored so the program sees the failure.
    ProcessResult KivtoolOnAFullDisk(int kib, std::vector<std::string> arguments) const {
        std::vector<std::string> shell{
            "-c", "trap '' XFSZ; ulimit -f " + std::to_string(kib) + "; exec \"$0\" \"$@\"",
            KIVTOOL_PATH};
        for (std::string& argument : WithHome(std::move(arguments)))
            shell.push_back(std::move(argument));
        return RunProcess("/bin/bash", shell);
    }
    // kivtool with `folder` (by default the program directory) read only:
    // remounted so in a mount namespace of its own for root (whom permissions
    // do not stop), else by its permission bits.
    ProcessResult KivtoolReadOnly(std::vector<std::string> arguments) const {
        return KivtoolReadOnly(home.path(), std::move(arguments));
    }
    ProcessResult KivtoolReadOnly(const std::string& folder,
                                  std::vector<std::string> arguments) const {
        std::string command;
        for (const std::string& argument : WithHome(std::move(arguments)))
            command += " '" + argument + "'";
        if (geteuid() == 0)
            return RunProcess("/usr/bin/unshare",
                              {"--mount", "/bin/bash", "-c",
                               "mount --bind '" + folder + "' '" + folder +
                                   "' && mount -o remount,bind,ro '" + folder + "' && exec '" +
                                   std::string(KIVTOOL_PATH) + "'" + command});
        chmod(folder.c_str(), 0555);
        ProcessResult run =
            RunProcess("/bin/bash", {"-c", "exec '" + std::string(KIVTOOL_PATH) + "'" + command});
        chmod(folder.c_str(), 0755);
        return run;
    }
    // A scenery file of `count` beacons, big enough that its compiled list
    // and exports take many KiB.
    std::string Bgl(const std::string& name, int count, char letter) {
        BglWriter writer;
        std::vector<ClassicNdb> run;
        for (int i = 0; i < count; ++i)
            run.push_back({10 + i * 0.01, 20, 0, 300.0 + i % 100, 0,
                           std::string(1, letter) + std::to_string(i), "Beacon"});
        writer.ndbRuns = {run};
        EXPECT_TRUE(writer.Write(scenery.File(name)));
        return scenery.File(name);
    }
    void MakeList() {
        ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", Bgl("a.bgl", 300, 'A')}).exitCode, 0);
        home.SetAge("Mine.lst", 60);
        ASSERT_EQ(Kivtool({"list", "compile", "Mine.lst"}).exitCode, 0);
        ASSERT_TRUE(FileExists(home.File("Mine.lst.c")));
    }

    TempDir home;
    TempDir scenery;
};

TEST_F(FaultTest, AFullDiskLeavesTheCompiledListAndTheExportsAsTheyWere) {
    MakeList();
    ASSERT_EQ(Kivtool({"export", "xml", "--list", "Mine.lst", home.File("out.dmp")}).exitCode, 0);
    ASSERT_EQ(Kivtool({"export", "flightshop", "--list", "Mine.lst"}).exitCode, 0);
    // The list changes, so that every write below would bring new contents.
    ASSERT_EQ(Kivtool({"list", "add", "Mine.lst", Bgl("b.bgl", 300, 'B')}).exitCode, 0);
    home.SetAge("Mine.lst", 30);
    const auto before = Snapshot(home.path());

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    for (const Case& c :
         {Case{"compile", {"list", "compile", "Mine.lst"}},
          Case{"xml dump", {"export", "xml", "--list", "Mine.lst", home.File("out.dmp")}},
          Case{"flight shop", {"export", "flightshop", "--list", "Mine.lst"}}}) {
        const ProcessResult run = KivtoolOnAFullDisk(4, c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.what << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find(home.path()), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(Snapshot(home.path()), before) << c.what;
    }
    // With room again the same commands succeed.
    EXPECT_EQ(Kivtool({"list", "compile", "Mine.lst"}).exitCode, 0);
}

TEST_F(FaultTest, AReadOnlyProgramDirectoryIsReportedAndLeftAlone) {
    MakeList();
    const auto before = Snapshot(home.path());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"list", "add", "Mine.lst", Bgl("b.bgl", 5, 'B')},
          std::vector<std::string>{"list", "compile", "Mine.lst"},
          std::vector<std::string>{"export", "flightshop", "--list", "Mine.lst"}}) {
        home.SetAge("Mine.lst", 120); // a compile would write again
        const ProcessResult run = KivtoolReadOnly(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments[1] << "\n" << run.out << run.err;
        // The message names the file it could not write.
        EXPECT_NE(run.err.find(home.path()), std::string::npos) << arguments[1] << ": " << run.err;
        EXPECT_EQ(Snapshot(home.path()), before) << arguments[1];
    }
}

TEST_F(FaultTest, AProgramDirectoryThatCannotBeMadeEndsWithAMessage) {
    home.Write("file", "not a folder");
    const ProcessResult run =
        RunProcess(KIVTOOL_PATH, {"--home", home.File("file") + "/kiv", "list", "load", "X.lst"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(home.File("file")), std::string::npos) << run.err;
}

// Saving a plan over an earlier one: "plan make" (the program's own file) and
// "plan convert" to the own and the simulator format, into a folder whose
// disk is full and into one that is read only.
class PlanFaultTest : public FaultTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfdFixture().Write(afd));
        // Plans long enough that none of their files fits in one KiB.
        ASSERT_EQ(Make(plans.File("p.pln"), "47.1"), 0);
        ASSERT_EQ(Kivtool({"plan", "convert", plans.File("p.pln"), plans.File("p.fs"), "--to", "fs",
                           "--bgl", afd})
                      .exitCode,
                  0);
        ASSERT_EQ(Kivtool({"plan", "convert", plans.File("p.pln"), plans.File("p.kiv"), "--to",
                           "kiv", "--bgl", afd})
                      .exitCode,
                  0);
        // Another plan, so that every save below would change the file.
        ASSERT_EQ(Make(plans.File("other.pln"), "46.9"), 0);
    }
    std::vector<std::string> MakeArguments(const std::string& path, const std::string& lat) const {
        std::vector<std::string> arguments{"plan", "make", path, "KSEA"};
        for (int i = 0; i < 20; ++i)
            arguments.push_back("gps@" + lat + ",-122." + std::to_string(10 + i));
        arguments.insert(arguments.end(), {"KSEA", "--bgl", afd});
        return arguments;
    }
    int Make(const std::string& path, const std::string& lat) const {
        return Kivtool(MakeArguments(path, lat)).exitCode;
    }
    struct Save {
        const char* what;
        std::vector<std::string> arguments;
        const char* file; // the earlier file the save would replace
    };
    std::vector<Save> Saves() const {
        const std::string other = plans.File("other.pln");
        return {{"make", MakeArguments(plans.File("p.pln"), "46.8"), "p.pln"},
                {"convert to kiv",
                 {"plan", "convert", other, plans.File("p.kiv"), "--to", "kiv", "--bgl", afd},
                 "p.kiv"},
                {"convert to fs",
                 {"plan", "convert", other, plans.File("p.fs"), "--to", "fs", "--bgl", afd},
                 "p.fs"}};
    }
    void ExpectRefused(const Save& save, const ProcessResult& run,
                       const std::map<std::string, std::string>& before) const {
        EXPECT_NE(run.exitCode, 0) << save.what << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find(plans.File(save.file)), std::string::npos)
            << save.what << ": " << run.err;
        // The earlier plan as it was, and no piece of the new one beside it.
        EXPECT_EQ(Snapshot(plans.path()), before) << save.what;
    }

    TempDir plans;
    const std::string afd = scenery.File("afd.bgl");
};

TEST_F(PlanFaultTest, AFullDiskLeavesTheEarlierPlanFilesIntact) {
    const auto before = Snapshot(plans.path());
    for (const char* name : {"p.pln", "p.kiv", "p.fs"})
        ASSERT_GT(before.at(name).size(), 1024u) << name;
    for (const Save& save : Saves())
        ExpectRefused(save, KivtoolOnAFullDisk(1, save.arguments), before);
    // With room again the same saves succeed and change the files.
    for (const Save& save : Saves()) {
        EXPECT_EQ(Kivtool(save.arguments).exitCode, 0) << save.what;
        EXPECT_NE(ReadWholeFile(plans.File(save.file)), before.at(save.file)) << save.what;
    }
}

TEST_F(PlanFaultTest, AFullDiskIsNamedWithTheSystemsReason) {
    for (const Save& save : Saves()) {
        const ProcessResult run = KivtoolOnAFullDisk(1, save.arguments);
        EXPECT_NE(run.exitCode, 0) << save.what;
        // The write limit fails a write with EFBIG, as a full disk does with ENOSPC.
        EXPECT_NE(
            run.err.find("Could not write " + plans.File(save.file) + ": " + std::strerror(EFBIG)),
            std::string::npos)
            << save.what << ": " << run.err;
        EXPECT_EQ(run.err.find("Could not open"), std::string::npos)
            << save.what << ": " << run.err;
    }
}

TEST_F(PlanFaultTest, AReadOnlyPlanFolderLeavesTheEarlierPlanFilesIntact) {
    const auto before = Snapshot(plans.path());
    for (const Save& save : Saves())
        ExpectRefused(save, KivtoolReadOnly(plans.path(), save.arguments), before);
}

TEST_F(FaultTest, ASettingsFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
    MakeList();
    std::remove(home.File("kiv.ini").c_str());
    ASSERT_TRUE(std::filesystem::create_directory(home.File("kiv.ini")));
    const ProcessResult run = Kivtool({"list", "load", "Mine.lst"});
    EXPECT_NE(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("Could not write " + home.File("kiv.ini") + ": is a directory"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(IsDirectory(home.File("kiv.ini")));
}

TEST_F(FaultTest, ASettingsFileOnAFullDiskIsNamedAndFailsTheRun) {
    MakeList();
    home.Write("kiv.ini", "[View]\r\n" + std::string(8000, ';') + "\r\n");
    const std::string before = home.Read("kiv.ini");
    const ProcessResult run = KivtoolOnAFullDisk(4, {"list", "load", "Mine.lst"});
    EXPECT_NE(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("Could not write " + home.File("kiv.ini") + ": " + std::strerror(EFBIG)),
              std::string::npos)
        << run.err;
    EXPECT_EQ(home.Read("kiv.ini"), before);
}

TEST_F(FaultTest, WhatAKilledWriteLeftIsClearedAtTheNextStart) {
    MakeList();
    // A compile killed half-way an hour ago, and a write that may still be at work.
    home.Write("Mine.lst.c.kivtmp-a1B2c3", std::string(100000, 'c'));
    home.SetAge("Mine.lst.c.kivtmp-a1B2c3", 3600);
    home.Write("kiv.ini.kivtmp-QwErTy", "fresh");
    ASSERT_EQ(Kivtool({"list", "load", "Mine.lst"}).exitCode, 0);
    EXPECT_FALSE(FileExists(home.File("Mine.lst.c.kivtmp-a1B2c3")));
    EXPECT_TRUE(FileExists(home.File("kiv.ini.kivtmp-QwErTy")));
    EXPECT_TRUE(FileExists(home.File("Mine.lst.c")));
}

// Loading stops at the first file that cannot be read, keeping what came before.
TEST_F(FaultTest, AFileDeletedAfterTheSearchIsReportedAndTheFilesBeforeItLoad) {
    Bgl("a.bgl", 3, 'A');
    Bgl("b.bgl", 4, 'B');
    ASSERT_EQ(Kivtool({"list", "search", "Found.lst", scenery.path()}).exitCode, 0);
    std::remove(scenery.File("b.bgl").c_str());
    const ProcessResult run = Kivtool({"list", "load", "Found.lst"});
    EXPECT_EQ(run.out, "1 files loaded, 3 items in database\n");
    EXPECT_NE(run.err.find("Could not open " + scenery.File("b.bgl")), std::string::npos)
        << run.err;
}

} // namespace
} // namespace kiv
