/*
 * Compares the exported program with a golden file and its smaller parts, the coordinate text and
 * the proposed file name, with literals. The rows come from the table and the ids from the
 * document's records, so a test can change either one alone.
 */
#include "plan/formats/AcsGpsPlan.h"

#include "plan/formats/HandPlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

using AcsGpsPlanTest = HandPlanFixture;

TEST_F(AcsGpsPlanTest, WritesEveryRowTocIncluded) {
    MakeSeattlePortland();
    ASSERT_TRUE(ExportAcsGps(doc, table, out.File("plan.prg")));
    EXPECT_EQ(out.Read("plan.prg"), Golden("seattle-portland.prg"));
}

TEST_F(AcsGpsPlanTest, CoordinatesGiveHemisphereDegreesAndMinutes) {
    struct Case {
        double degrees;
        const char* expected;
    };
    // The last two cases check the carry: 12.99999 degrees is 12 degrees 59.9994 minutes, which
    // rounds to 60.00 and must become 13 degrees 0.00, not 12 degrees 60.00.
    for (const Case& c :
         {Case{0, "E 0*  0.00m\n"}, Case{-0.5, "W 0* 30.00m\n"}, Case{151.2, "E 151* 12.00m\n"},
          Case{-179.99999, "W 180*  0.00m\n"}, Case{12.99999, "E 13*  0.00m\n"}})
        EXPECT_EQ(AcsGpsCoordinate(c.degrees, 'E', 'W'), c.expected) << c.degrees;
}

TEST_F(AcsGpsPlanTest, ProposedNameJoinsTheEndIds) {
    EXPECT_EQ(ProposedAcsGpsName(doc, table), "");
    MakeSeattlePortland();
    EXPECT_EQ(ProposedAcsGpsName(doc, table), "KSEA-KPDX");
    table.legs.erase(table.legs.begin() + 4, table.legs.end()); // ends at the GPS fix "7"
    EXPECT_EQ(ProposedAcsGpsName(doc, table), "KSEA-7");
    // One end without an id is enough to give no name at all.
    doc.records[0].ident[0] = '\0'; // KSEA without a code
    EXPECT_EQ(ProposedAcsGpsName(doc, table), "");
}

TEST_F(AcsGpsPlanTest, AnEmptyPlanIsAnEmptyProgram) {
    ASSERT_TRUE(ExportAcsGps(doc, table, out.File("plan.prg")));
    EXPECT_EQ(out.Read("plan.prg"), "");
}

} // namespace
} // namespace kiv
