/*
 * Runs the built kivtool's "bgl dump" on files made in a temporary folder and compares exit code,
 * output and error text exactly. One test pins the column layout of good records, the other the
 * results for files that can't be read.
 */
#include "support/BglWriter.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// Only the home path is quoted here. The arguments go into the command line as they are, so a
// caller quotes its own paths.
test::CommandRun Kivtool(const TempDir& home, const std::string& arguments) {
    return RunCommand(std::string(KIVTOOL_PATH) + " --home '" + home.path() + "' " + arguments);
}

TEST(KivtoolBglDump, PrintsEveryRecordOnOneTabSeparatedLine) {
    TempDir home;
    BglWriter writer;
    // The tab inside the name must come out as \x09, since a raw one would add a column to the
    // line.
    writer.ndbRuns = {{{47.5, -122.3, 100, 385.5, 25, "SEA", "SEA\tTTLE"}}};
    // The airport is set after the beacon but expected as record 0, ahead of it.
    writer.afd = {{1033, {{0x50001, "Seattle", {AfdAirport{10, 20, 132, "KSEA"}}}}}};
    const std::string path = home.File("seattle.bgl");
    ASSERT_TRUE(writer.Write(path));
    const CommandRun run = Kivtool(home, "bgl dump '" + path + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The values as the format's table gives them for the numbers written.
    EXPECT_EQ(run.out,
              "0\t4\t10.000004\t20.000000\t132\t0.0000\tKSEA\tSeattle\t0.0000\t0.0000\t0.0000\t" +
                  path +
                  "\n"
                  "1\t1\t47.500005\t-122.299998\t100\t385.5000\tSEA\tSEA\\x09TTLE\t0.0000\t0."
                  "0000\t51.2000\t" +
                  path + "\n");
}

TEST(KivtoolBglDump, ExitsWithTheReadersResult) {
    TempDir home;
    home.Write("empty.bgl", "");
    struct Case {
        std::string file;
        int exitCode;
        std::string err;
    };
    // A folder given as the file fails like a missing one, with 2, while an empty file opens and
    // ends with 5.
    for (const auto& [file, exitCode, err] :
         {Case{home.File("missing.bgl"), 2, "Could not open " + home.File("missing.bgl") + "\n\n"},
          Case{home.File("empty.bgl"), 5,
               "warning: " + home.File("empty.bgl") +
                   " seems to have a bogus length, skipping it\n\n"},
          Case{home.path(), 2, "Could not open " + home.path() + "\n\n"}}) {
        const CommandRun run = Kivtool(home, "bgl dump '" + file + "'");
        EXPECT_EQ(run.exitCode, exitCode) << file;
        EXPECT_EQ(run.err, err) << file;
        EXPECT_EQ(run.out, "") << file;
    }
    EXPECT_NE(Kivtool(home, "bgl").exitCode, 0) << "bgl needs its subcommand";
    EXPECT_NE(Kivtool(home, "bgl dump").exitCode, 0) << "dump needs its file";
}

} // namespace
} // namespace kiv
