/*
 * Runs kivtool's magvar-grid and magvar subcommands against a temporary home folder, checking that
 * a good run writes magvar.kiv for the lookup to read and that a refused one leaves the existing
 * file as it was.
 */
#include "KivtoolCommand.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Kivtool;

TEST(KivtoolMagvarGrid, WritesTheGridThatMagvarThenLooksUp) {
    const test::TempDir home;
    const test::CommandRun run =
        Kivtool("--home " + home.path() + " magvar-grid --date 2026-06-01");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(home.Read("magvar.kiv").size(), 130320u);
    // Seattle's grid point (47 N, 122 W) has about 15 degrees east: west positive, negative.
    const test::CommandRun seattle = Kivtool("--home " + home.path() + " magvar 47.4 -122.3");
    ASSERT_EQ(seattle.exitCode, 0) << seattle.err;
    // atof gives 0 for text that is not a number, which the first bound rejects.
    const double value = std::atof(seattle.out.c_str());
    EXPECT_LT(value, -14.0) << seattle.out;
    EXPECT_GT(value, -16.5) << seattle.out;
}

TEST(KivtoolMagvarGrid, RefusesABadDateOrModelAndLeavesTheGridAlone) {
    const test::TempDir home;
    home.Write("magvar.kiv", "old");
    home.Write("bad.cof", "nothing of a model\n");
    // The first two need std::string spelled out, since the element type of a braced list is
    // deduced and must be the same for each entry.
    for (const std::string& arguments :
         {std::string("magvar-grid --date 2026-02-30"), std::string("magvar-grid --date today"),
          "magvar-grid --coefficients " + home.File("bad.cof"),
          "magvar-grid --coefficients " + home.File("missing.cof")}) {
        const test::CommandRun run = Kivtool("--home " + home.path() + " " + arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_NE(run.err, "") << arguments;
        EXPECT_EQ(home.Read("magvar.kiv"), "old") << arguments;
    }
}

} // namespace
} // namespace kiv
