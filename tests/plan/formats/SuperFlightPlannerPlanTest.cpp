/*
 * Checks the SFP plan format both ways: a hand-made plan is exported to a binary file and examined
 * by byte offset, and files, either exported or assembled from single records, are imported. The
 * fixture's doc, plan, table, notifier and out folder are shared by both directions, so an import
 * can be compared with the very objects that were exported. Because of that, tests clear the
 * route, database or messages before an import whose effect on them is to be seen.
 */
#include "plan/formats/SuperFlightPlannerPlan.h"

#include "PlanBytes.h"
#include "plan/formats/HandPlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class SuperFlightPlannerPlanTest : public HandPlanFixture {
protected:
    bool Import(const std::string& bytes) {
        out.Write("in.pln", bytes);
        return ImportSuperFlightPlanner(doc, plan, table, out.File("in.pln"));
    }
    // The length counts these eight bytes as well as the records, so a file of three 197-byte
    // records states 8 + 3 * 197 = 599.
    static std::string Header(int32_t signature, int32_t length) {
        std::string bytes;
        Put(bytes, 0, signature);
        Put(bytes, 4, length);
        return bytes;
    }
};

TEST_F(SuperFlightPlannerPlanTest, WritesWaypointRowsWithTheLengthOfWhatIsWritten) {
    MakeSeattlePortland();
    ASSERT_TRUE(ExportSuperFlightPlanner(doc, table, out.File("plan.pln")));
    const std::string bytes = out.Read("plan.pln");
    using R = RecordOffsets;
    ASSERT_EQ(bytes.size(), 8u + 5 * R::size);
    EXPECT_EQ(At<int32_t>(bytes, 0), 135040);
    EXPECT_EQ(At<int32_t>(bytes, 4), static_cast<int32_t>(8 + 5 * R::size));
    const auto record = [&](size_t i) { return 8 + i * R::size; };
    const int32_t types[] = {4, 3, 9, 9, 4}; // the Waypoint goes as a GPS fix
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(At<int32_t>(bytes, record(i) + R::type), types[i]) << i;
    EXPECT_EQ(TextAt(bytes, record(3) + R::ident, 6), "PAINE");
    EXPECT_EQ(At<double>(bytes, record(4) + R::totalFuel), 11.74);
    EXPECT_EQ(At<double>(bytes, record(4) + R::altitude), 29.53);
    EXPECT_EQ(bytes.substr(record(4) + R::reserved, 12), std::string(12, '\0'));
}

TEST_F(SuperFlightPlannerPlanTest, ImportReadsBackWhatTheExportWrote) {
    MakeSeattlePortland();
    ASSERT_TRUE(ExportSuperFlightPlanner(doc, table, out.File("plan.pln")));
    // Copies, because the imports below change doc and plan: the route is replaced, and
    // ClearDatabase empties the records that the last loop compares with.
    const std::vector<NavaidRecord> before = doc.records;
    const std::vector<int32_t> route = plan.planRoute;

    // In the same database every waypoint but the Waypoint (now a GPS fix) is found.
    plan.planRoute.clear();
    ASSERT_TRUE(ImportSuperFlightPlanner(doc, plan, table, out.File("plan.pln")));
    ASSERT_EQ(plan.planRoute.size(), 5u);
    EXPECT_EQ(plan.planRoute[0], route[0]);
    EXPECT_EQ(plan.planRoute[1], route[1]);
    EXPECT_EQ(plan.planRoute[2], route[2]);
    EXPECT_EQ(plan.planRoute[4], route[4]);
    // Looked up through the new route, not the old index: the file says GPS fix where the database
    // holds a Waypoint, so nothing matches and a new record is made.
    const NavaidRecord& paine = doc.records[static_cast<size_t>(plan.planRoute[3])];
    EXPECT_EQ(paine.type, NavaidType::GpsFix);
    EXPECT_STREQ(paine.ident, "PAINE");
    EXPECT_EQ(doc.sourceFiles[static_cast<size_t>(paine.fileIndex)], "unknown");

    // In an empty one all are recreated.
    doc.ClearDatabase();
    ASSERT_TRUE(ImportSuperFlightPlanner(doc, plan, table, out.File("plan.pln")));
    ASSERT_EQ(doc.records.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.records[i].lat, before[static_cast<size_t>(route[i])].lat) << i;
        EXPECT_STREQ(doc.records[i].name, before[static_cast<size_t>(route[i])].name) << i;
    }
}

TEST_F(SuperFlightPlannerPlanTest, AirwaysAreNeitherWrittenNorRead) {
    MakeSeattlePortland();
    table.legs[1].airway = "V23";
    ASSERT_TRUE(ExportSuperFlightPlanner(doc, table, out.File("plan.pln")));
    std::string bytes = out.Read("plan.pln");
    using R = RecordOffsets;
    EXPECT_EQ(bytes.substr(8 + R::size + R::reserved, 12), std::string(12, '\0'));

    // Another program's bytes there are no airway of ours.
    bytes.replace(8 + R::size + R::reserved, 4, "V23\0", 4);
    // The replacement above swaps four bytes for four, its explicit length counting the NUL, so
    // the later records keep their offsets. Clearing the route makes sure that the five entries
    // below come from the import.
    plan.ClearRoute();
    ASSERT_TRUE(Import(bytes));
    ASSERT_EQ(plan.planRoute.size(), 5u);
    for (size_t k = 0; k < plan.planRoute.size(); ++k) EXPECT_EQ(plan.LegAirway(k), "") << k;
}

TEST_F(SuperFlightPlannerPlanTest, KeepsOnlyTypesBelow11) {
    std::string bytes = Header(135040, 8 + 3 * 197);
    // The 13 in the middle must be dropped without ending the import: the record after it, with
    // the highest type still kept, becomes the second waypoint.
    bytes += RecordBytes(3, 1, 1, "V", "V") + RecordBytes(13, 2, 2, "W", "W") +
             RecordBytes(10, 3, 3, "", "ATIS");
    ASSERT_TRUE(Import(bytes));
    ASSERT_EQ(plan.planRoute.size(), 2u);
    EXPECT_EQ(doc.records[0].type, NavaidType::Vor);
    EXPECT_EQ(doc.records[1].type, NavaidType::Atis);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SuperFlightPlannerPlanTest, WrongSignatureChangesNothing) {
    MakeSeattlePortland();
    const std::vector<int32_t> route = plan.planRoute;
    table.alternate.ident = "KBFI";
    // The two-byte file is the beginning of a good signature, since 135040 is stored as 80 0F 02
    // 00; a cut-off header is refused just like a wrong one.
    for (const std::string& bytes : {Header(10020, 8), std::string("\x80\x0F"), std::string()}) {
        notifier.messages.clear();
        EXPECT_FALSE(Import(bytes));
        EXPECT_EQ(plan.planRoute, route);
        EXPECT_EQ(table.alternate.ident, "KBFI");
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text,
                  out.File("in.pln") + " does not appear to be a valid SFP plan");
    }
}

TEST_F(SuperFlightPlannerPlanTest, LengthsThatDoNotMatchTheFileAreHeldToIt) {
    struct Case {
        int32_t length;
        size_t route;
        size_t messages;
    };
    const std::string two = RecordBytes(3, 1, 1, "V", "V") + RecordBytes(1, 2, 2, "N", "N");
    // The file holds 8 + 394 + 2 bytes, the last two being a stray tail. A length of 205 ends
    // after one record, while 206 reaches one byte into the second, which is then read whole.
    // INT32_MAX is held to the file's size, with a message; zero or a negative length gives an
    // empty route, yet the import succeeds.
    for (const Case& c : {Case{8 + 2 * 197, 2, 0}, Case{8 + 197, 1, 0}, Case{8 + 197 + 1, 2, 0},
                          Case{INT32_MAX, 2, 1}, Case{-5, 0, 0}, Case{0, 0, 0}}) {
        doc.ClearDatabase();
        notifier.messages.clear();
        ASSERT_TRUE(Import(Header(135040, c.length) + two + "\x01\x02")) << c.length;
        EXPECT_EQ(plan.planRoute.size(), c.route) << c.length;
        EXPECT_EQ(notifier.messages.size(), c.messages) << c.length;
    }
}

TEST_F(SuperFlightPlannerPlanTest, NeedsTwoRows) {
    EXPECT_FALSE(ExportSuperFlightPlanner(doc, table, out.File("plan.pln")));
    // at(0) throws if no message came, which fails the test instead of reading past the end of the
    // vector.
    EXPECT_EQ(notifier.messages.at(0).text, "Need at least 2 items in plan to export");
    EXPECT_FALSE(FileExists(out.File("plan.pln")));
}

} // namespace
} // namespace kiv
