/*
 * These tests save a hand-typed leg table with SavePlanFile and read the bytes at fixed offsets,
 * so that a mistake shared by the program's writer and reader cannot hide. In the other direction
 * they build whole or damaged files byte by byte and give them to OpenPlanFile. Opening matches
 * each entry to a loaded record or makes a new one, fills the route, winds and airways, and
 * computes the table afresh. A bad header must change nothing, while bad entries behind a good
 * header are left out and the rest is taken.
 */
#include "plan/formats/PlanFile.h"

#include "PlanBytes.h"
#include "plan/PlanTexts.h"
#include "plan/formats/HandPlanFixture.h"
#include "platform/Files.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// The 197 bytes of the waypoint record and the 256 bytes of its source file path.
constexpr size_t kEntry = 453;
// Two 32-bit numbers, the signature and the count of entries.
constexpr size_t kHeader = 8;

class PlanFileTest : public HandPlanFixture {
protected:
    // Saves the fixture's table as it stands and returns the file's raw bytes.
    std::string SaveAndRead() {
        const std::string path = out.File("plan.pln");
        EXPECT_TRUE(SavePlanFile(doc, table, path));
        return out.Read("plan.pln");
    }
    // A plan file of the given entries with the count `count`.
    std::string PlanBytes(int32_t count, const std::vector<std::string>& entries) {
        // The count is written as given and not taken from the entries, so a test can make the
        // header disagree with what follows.
        std::string bytes;
        Put(bytes, 0, kPlanFileSignature);
        Put(bytes, 4, count);
        for (const std::string& entry : entries) bytes += entry;
        return bytes;
    }
    // One file entry, with a name made from the ident and the path field padded with zeros. The
    // source has to stay below 256 characters, as a longer one would lengthen the entry and shift
    // all that follow it.
    std::string Entry(int32_t type, double lat, double lon, const std::string& ident,
                      const std::string& source, double altitudeFeet = 0) {
        std::string entry = RecordBytes(type, lat, lon, ident, ident + " NAME", altitudeFeet);
        std::string file(256, '\0');
        file.replace(0, source.size(), source);
        return entry + file;
    }
    // Opens into the fixture's own document, plan and table, so whatever they held before the call
    // is what the file must replace or leave alone.
    bool Open(const std::string& bytes) {
        out.Write("in.pln", bytes);
        return OpenPlanFile(doc, plan, table, out.File("in.pln"));
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : notifier.messages) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(PlanFileTest, SavesWaypointRowsAtTheirOffsetsAndLeavesTocOut) {
    MakeSeattlePortland();
    doc.sourceFiles.push_back("/scenery/seattle.bgl");
    // Records are added in row order, so record 0 is KSEA. Its path is found through this index
    // into sourceFiles.
    doc.records[0].fileIndex = static_cast<int16_t>(doc.sourceFiles.size() - 1);
    doc.records[0].extra1 = 16.5;
    // Row 1 is SEA, which is also entry 1 in the file because the TOC row comes after it.
    table.legs[1].windSpeed = 12;
    table.legs[1].windDirection = 95;
    table.legs[1].groundSpeed = 131.5;
    const std::string bytes = SaveAndRead();

    ASSERT_EQ(bytes.size(), kHeader + 5 * kEntry); // six rows, one of them the TOC
    EXPECT_EQ(At<int32_t>(bytes, 0), 10020);
    EXPECT_EQ(At<int32_t>(bytes, 4), 5);
    using R = RecordOffsets;
    // The entries start at bytes 8 and 461.
    const size_t first = kHeader, second = kHeader + kEntry;
    // The type numbers are written out here and below, 4 for the airport, 3 for the VOR and 9 for
    // the GPS fix. Renumbering the types in the program would make saved plans unreadable, and
    // fails here.
    EXPECT_EQ(At<int32_t>(bytes, first + R::type), 4);
    EXPECT_EQ(At<double>(bytes, first + R::lat), 47.449);
    EXPECT_EQ(At<double>(bytes, first + R::lon), -122.309);
    EXPECT_EQ(At<double>(bytes, first + R::altitude),
              433.07); // the row's feet, not the record's metres
    EXPECT_EQ(TextAt(bytes, first + R::ident, 6), "KSEA");
    EXPECT_EQ(TextAt(bytes, first + R::name, 31), "SEATTLE TACOMA INTL");
    EXPECT_EQ(At<double>(bytes, first + R::extra1), 16.5);
    EXPECT_EQ(TextAt(bytes, first + R::size, 256), "/scenery/seattle.bgl");

    EXPECT_EQ(At<int32_t>(bytes, second + R::type), 3);
    // Floating-point fields are compared exactly, since they are stored as raw doubles and not as
    // text.
    EXPECT_EQ(At<double>(bytes, second + R::frequency), 116.8);
    EXPECT_EQ(At<double>(bytes, second + R::windSpeed), 12);
    EXPECT_EQ(At<double>(bytes, second + R::windDirection), 95);
    EXPECT_EQ(At<double>(bytes, second + R::course), 198.2);
    EXPECT_EQ(At<double>(bytes, second + R::legDistance), 1.0);
    EXPECT_EQ(At<double>(bytes, second + R::heading), 197.6);
    EXPECT_EQ(At<double>(bytes, second + R::groundSpeed), 131.5);
    // No airway is set on this row, so its reserved bytes stay zero.
    EXPECT_EQ(bytes.substr(second + R::reserved, 12), std::string(12, '\0'));

    // Row 3 is the GPS fix: it comes from no file.
    const size_t fix = kHeader + 2 * kEntry;
    // Row 3 of the table is entry 2 of the file, at byte 914, as the TOC row before it was
    // skipped.
    EXPECT_EQ(At<int32_t>(bytes, fix + R::type), 9);
    EXPECT_EQ(At<double>(bytes, fix + R::totalDistance), 57.5);
    EXPECT_EQ(TextAt(bytes, fix + R::size, 256), "no file");
    // Every text field is zero-padded to its end.
    EXPECT_EQ(bytes.substr(fix + R::ident + 1, 5), std::string(5, '\0'));
}

TEST_F(PlanFileTest, EmptyPlanIsACountOfZeroAndOpensEmpty) {
    const std::string bytes = SaveAndRead();
    EXPECT_EQ(bytes, PlanBytes(0, {}));
    // A leftover route shows that opening an empty plan clears it, and that a count of zero is no
    // error.
    plan.planRoute = {1, 2};
    ASSERT_TRUE(Open(bytes));
    EXPECT_TRUE(plan.planRoute.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PlanFileTest, OpensIntoTheSameRecordsWhenTheyAreLoaded) {
    MakeSeattlePortland();
    // Set only after the rows were typed in, so the rows, and with them the file, still say calm.
    plan.planWinds[1] = WindEntry{20, 270};
    const std::string bytes = SaveAndRead();
    const std::vector<int32_t> saved = plan.planRoute;
    plan.planRoute.clear();
    table.planFileName.clear();
    // The alternate belongs to the plan that was open before and must not pass to the new one.
    table.alternate.ident = "KBFI";
    const size_t records = doc.records.size();

    ASSERT_TRUE(Open(bytes));
    EXPECT_EQ(plan.planRoute, saved);
    // All entries match loaded records, so none is made a second time.
    EXPECT_EQ(doc.records.size(), records);
    EXPECT_EQ(table.planFileName, out.File("in.pln"));
    EXPECT_TRUE(table.alternate.ident.empty());
    // The winds are the file's: the hand-made rows it was saved from are
    // calm, so the wind set afterwards goes; the table is computed afresh.
    EXPECT_EQ(plan.planWinds.count(1), 0u);
    ASSERT_FALSE(table.legs.empty());
    EXPECT_EQ(table.legs.front().kind, saved.front());
}

TEST_F(PlanFileTest, AWindyPlanReopensWithItsWindsAndTheSameLegs) {
    MakeSeattlePortland();
    plan.planRoute.clear();
    for (const PlanLeg& row : table.legs)
        if (row.kind >= 0) plan.planRoute.push_back(row.kind);
    const int32_t sea = plan.planRoute[1], fix = plan.planRoute[2], paine = plan.planRoute[3];
    plan.planWinds = {
        {sea, WindEntry{35, 250}}, {fix, WindEntry{60, 5}}, {paine, WindEntry{8, 359}}};
    // Computes the rows from the route and the winds, so the file holds real headings, speeds and
    // times instead of the typed ones.
    table.RefreshPlanList(doc, plan);
    // A copy is needed because opening the file computes table.legs anew.
    const std::vector<PlanLeg> computed = table.legs;
    const PlanWinds winds = plan.planWinds;
    const std::string bytes = SaveAndRead();

    // Reopened after the winds were forgotten, and over a stale wind.
    plan.planWinds = {{plan.planRoute[0], WindEntry{99, 99}}};
    plan.planRoute.clear();
    ASSERT_TRUE(Open(bytes));
    EXPECT_EQ(plan.planWinds, winds) << "a calm row's stale wind goes too";
    ASSERT_EQ(table.legs.size(), computed.size());
    for (size_t i = 0; i < computed.size(); ++i) {
        // Exact equality holds because route, winds and positions come back bit for bit and go
        // through the same computation again.
        const PlanLeg& was = computed[i];
        const PlanLeg& is = table.legs[i];
        EXPECT_EQ(is.kind, was.kind) << i;
        EXPECT_EQ(is.windSpeed, was.windSpeed) << i;
        EXPECT_EQ(is.windDirection, was.windDirection) << i;
        EXPECT_EQ(is.heading, was.heading) << i;
        EXPECT_EQ(is.groundSpeed, was.groundSpeed) << i;
        EXPECT_EQ(is.legTime, was.legTime) << i;
        EXPECT_EQ(is.totalFuel, was.totalFuel) << i;
        EXPECT_EQ(is.altitude, was.altitude) << i;
    }
}

TEST_F(PlanFileTest, KeepsEachLegsAirwayInTheReservedBytesAndOpensItBack) {
    MakeSeattlePortland();
    table.legs[1].airway = "V23";
    table.legs[2].airway = "J12345678901234"; // the TOC row is not saved
    table.legs[3].airway = "J12345678901234"; // 15 bytes: the first 11 are kept
    const std::string bytes = SaveAndRead();
    using R = RecordOffsets;
    // Counts entries in the file and not table rows, so the airway of row 3 is found in entry 2.
    const auto reserved = [&](size_t entry) {
        return bytes.substr(kHeader + entry * kEntry + R::reserved, 12);
    };
    EXPECT_EQ(reserved(0), std::string(12, '\0'));
    EXPECT_EQ(reserved(1), std::string("V23") + std::string(9, '\0'));
    // Twelve bytes hold eleven characters and the closing NUL.
    EXPECT_EQ(reserved(2), std::string("J1234567890") + '\0');
    EXPECT_EQ(reserved(3), std::string(12, '\0'));
    EXPECT_EQ(reserved(4), std::string(12, '\0'));

    const std::vector<int32_t> saved = plan.planRoute;
    plan.ClearRoute();
    ASSERT_TRUE(Open(bytes));
    EXPECT_EQ(plan.planRoute, saved);
    // There is one airway per route entry, belonging to the leg that ends there. An empty text is
    // a direct leg.
    EXPECT_EQ(plan.planAirways, (std::vector<std::string>{"", "V23", "J1234567890", "", ""}));
    std::vector<std::string> rows;
    for (const PlanLeg& row : table.legs) rows.push_back(row.airway);
    EXPECT_EQ(rows[1], "V23") << "the table shows them at once";
    EXPECT_EQ(rows.back(), "");
}

TEST_F(PlanFileTest, ReservedBytesThatHoldNoAirwayNameGiveADirectLeg) {
    struct Case {
        std::string reserved; // 12 bytes
        const char* airway;
    };
    // The name ends at the first NUL and what follows is ignored, so "V7" is read despite the
    // letters behind it. Twelve characters without a NUL are refused, as are the control bytes
    // 0x01 and 0x7f. A byte above 0x7f, such as 0xe9, is accepted.
    for (const auto& [reserved, airway] :
         {Case{std::string(12, '\0'), ""}, Case{std::string("V7\0zz\0\0\0\0\0\0\0", 12), "V7"},
          Case{"ABCDEFGHIJK" + std::string(1, '\0'), "ABCDEFGHIJK"}, Case{"ABCDEFGHIJKL", ""},
          Case{std::string("V2\x01") + std::string(9, '\0'), ""},
          Case{std::string("\x7f") + std::string(11, '\0'), ""},
          Case{std::string("UL\xe9") + std::string(9, '\0'), "UL\xe9"}}) {
        std::string first = Entry(3, 10, 10, "A", ""), second = Entry(1, 11, 11, "B", "");
        // The first entry gets a well-formed airway on purpose, to show that it is dropped because
        // of its place and not its contents.
        first.replace(RecordOffsets::reserved, 12, "J1" + std::string(10, '\0'));
        second.replace(RecordOffsets::reserved, 12, reserved);
        plan.ClearRoute();
        ASSERT_TRUE(Open(PlanBytes(2, {first, second})));
        ASSERT_EQ(plan.planRoute.size(), 2u);
        EXPECT_EQ(plan.planAirways, (std::vector<std::string>{"", airway}))
            << "the first waypoint ends no leg";
    }
}

TEST_F(PlanFileTest, TheAirwayOfALegFromAWaypointLeftOutIsDropped) {
    // Type 99 is no known navaid, so X is left out. V1 led from X to B and no longer fits a leg
    // that now starts at A, while the leg from B to C is whole and keeps V2.
    std::string a = Entry(3, 10, 10, "A", ""), broken = Entry(99, 10, 10, "X", ""),
                b = Entry(1, 11, 11, "B", ""), c = Entry(1, 12, 12, "C", "");
    // The length is given because the text contains a NUL, which would otherwise end it.
    b.replace(RecordOffsets::reserved, 3, "V1\0", 3);
    c.replace(RecordOffsets::reserved, 3, "V2\0", 3);
    ASSERT_TRUE(Open(PlanBytes(4, {a, broken, b, c})));
    ASSERT_EQ(plan.planRoute.size(), 3u);
    EXPECT_EQ(plan.planAirways, (std::vector<std::string>{"", "", "V2"}));
}

TEST_F(PlanFileTest, WindsNoRowCanHaveLeaveTheNavaidsWindAsItWas) {
    MakeSeattlePortland();
    const std::string good = Entry(3, 47.435, -122.31, "SEA", "");
    struct Case {
        double speed, towards;
    };
    // The first four cases are just outside the range of speed or direction. NaN and infinity
    // follow because NaN compares false with every bound, so a check that only looks for values
    // too small or too large would let it pass.
    for (const auto& [speed, towards] : {Case{401, 90}, Case{-1, 90}, Case{20, 361}, Case{20, -0.5},
                                         Case{NAN, 90}, Case{20, INFINITY}}) {
        std::string entry = good;
        Put(entry, RecordOffsets::windSpeed, speed);
        Put(entry, RecordOffsets::windDirection, towards);
        // Entry SEA matches record 1, whose wind is set again for each case. A calm but valid row
        // would remove it, an impossible one must not.
        plan.planWinds = {{1, WindEntry{20, 270}}};
        ASSERT_TRUE(Open(PlanBytes(1, {entry})));
        ASSERT_EQ(plan.planRoute, (std::vector<int32_t>{1}));
        EXPECT_EQ(plan.planWinds, (PlanWinds{{1, WindEntry{20, 270}}})) << speed << " " << towards;
    }
}

TEST_F(PlanFileTest, RecreatesMissingWaypointsInAnEmptyDatabase) {
    MakeSeattlePortland();
    doc.sourceFiles.push_back("/scenery/seattle.bgl");
    doc.records[1].fileIndex = static_cast<int16_t>(doc.sourceFiles.size() - 1);
    const std::string bytes = SaveAndRead();
    // Copied before the database is cleared, to compare with the records made from the file.
    const std::vector<NavaidRecord> before = doc.records;
    doc.ClearDatabase();
    plan.planRoute.clear();

    ASSERT_TRUE(Open(bytes));
    // The database was empty, so new records are numbered in the order of the entries, and the TOC
    // row uses up no number.
    ASSERT_EQ(plan.planRoute, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    ASSERT_EQ(doc.records.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.records[i].type, before[i].type) << i;
        EXPECT_EQ(doc.records[i].lat, before[i].lat) << i;
        EXPECT_EQ(doc.records[i].lon, before[i].lon) << i;
        EXPECT_STREQ(doc.records[i].ident, before[i].ident) << i;
        EXPECT_STREQ(doc.records[i].name, before[i].name) << i;
        EXPECT_EQ(doc.records[i].frequency, before[i].frequency) << i;
    }
    // Elevations come from the rows' feet: an en-route waypoint gets the cruise altitude.
    EXPECT_EQ(doc.records[0].altitude, 131);  // 433.07 ft
    // Feet are turned into metres and truncated: 433.07 ft is 131.9997 m and gives 131, 9000 ft is
    // 2743.2 m and gives 2743.
    EXPECT_EQ(doc.records[3].altitude, 2743); // 9000 ft
    const auto sourceOf = [&](size_t i) {
        return doc.sourceFiles[static_cast<size_t>(doc.records[i].fileIndex)];
    };
    EXPECT_EQ(sourceOf(1), "/scenery/seattle.bgl");
    EXPECT_EQ(sourceOf(2), "no file");
    // Recreated records are indexed: the airports are found as airports again.
    EXPECT_EQ(doc.FindNearest(45.589, -122.597, NavaidType::Airport), 4);
}

TEST_F(PlanFileTest, FindsOnlyRecordsOfTheSameTypeWithin50Metres) {
    // Added first, so the VOR is record 0 and the NDB below is record 1.
    const int vor = Add(NavaidType::Vor, 47.0, -122.0, 0, 116.8, "SEA", "SEATTLE");
    Add(NavaidType::Ndb, 47.0003, -122.0, 0, 385, "SE", "NDB");
    // 0.0004 degree of latitude is about 44 m; 0.0006 about 67 m.
    ASSERT_TRUE(Open(PlanBytes(3, {Entry(3, 47.0004, -122.0, "SEA", "a.bgl"),
                                   Entry(3, 47.0006, -122.0, "SEA", "a.bgl"),
                                   Entry(1, 47.0003, -122.0, "SE", "a.bgl")})));
    // The NDB is nearer to this entry, about 11 m against 44 m, but its type differs and so it is
    // passed over.
    EXPECT_EQ(plan.planRoute.at(0), vor);
    EXPECT_EQ(plan.planRoute.at(1), 2); // too far: recreated
    // Here the VOR is within reach too, 33 m away, and again the type decides.
    EXPECT_EQ(plan.planRoute.at(2), 1);
    EXPECT_EQ(doc.records.size(), 3u);
}

TEST_F(PlanFileTest, WrongSignatureChangesNothing) {
    MakeSeattlePortland();
    const std::vector<int32_t> route = plan.planRoute;
    table.planFileName = "/plans/old.pln";
    // All but the signature is valid, so the refusal can have no other cause.
    std::string bytes = PlanBytes(1, {Entry(3, 1, 1, "X", "")});
    Put(bytes, 0, int32_t{10019});
    EXPECT_FALSE(Open(bytes));
    EXPECT_EQ(plan.planRoute, route);
    EXPECT_EQ(table.planFileName, "/plans/old.pln");
    ASSERT_EQ(notifier.messages.size(), 1u);
    // Opening reports the full path, as the user may not know which of several files was meant.
    EXPECT_EQ(notifier.messages[0].text,
              out.File("in.pln") + " does not appear to be a valid Kiv plan\nMaybe you need to "
                                   "import the plan from another version");
}

TEST_F(PlanFileTest, DamagedHeadersChangeNothing) {
    MakeSeattlePortland();
    const std::vector<int32_t> route = plan.planRoute;
    // A signature with less than the four bytes of a count behind it.
    std::string shortCount;
    Put(shortCount, 0, kPlanFileSignature);
    shortCount += "\x01\x00";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The bytes 0x24 0x27 are the low half of 10020, which is 0x2724. The most negative count is
    // tried because negating it overflows an int32_t.
    for (const Case& c : {Case{"empty file", ""}, Case{"half a signature", "\x24\x27"},
                          Case{"count cut off", shortCount},
                          Case{"negative count", PlanBytes(-3, {Entry(3, 1, 1, "X", "")})},
                          Case{"most negative count", PlanBytes(INT32_MIN, {})}}) {
        notifier.messages.clear();
        EXPECT_FALSE(Open(c.bytes)) << c.what;
        EXPECT_EQ(plan.planRoute, route) << c.what;
        EXPECT_EQ(notifier.messages.size(), 1u) << c.what;
    }
}

TEST_F(PlanFileTest, CountBeyondTheFileTakesTheEntriesThereAndSaysSo) {
    // The header promises a million entries, so memory or loops sized by the count alone would go
    // far beyond the file.
    std::string bytes =
        PlanBytes(1000000, {Entry(3, 10, 10, "A", "a.bgl"), Entry(1, 11, 11, "B", "b.bgl")});
    // Half of a third entry.
    bytes += Entry(3, 12, 12, "C", "c.bgl").substr(0, 200);
    // A file cut short is still opened. The last piece has 200 bytes, enough for the 197-byte
    // record but not for its path, and counts as no entry.
    ASSERT_TRUE(Open(bytes));
    EXPECT_EQ(plan.planRoute.size(), 2u);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text,
              "Only 2 of the 1000000 waypoints in " + out.File("in.pln") + " could be read");
}

TEST_F(PlanFileTest, EntriesThatAreNoNavaidAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // After one good entry come type 0, type 99, a latitude that is NaN and a longitude of 500
    // degrees. A NaN that got into the database would spoil every distance computed from it.
    ASSERT_TRUE(Open(PlanBytes(5, {Entry(3, 10, 10, "A", ""), Entry(0, 10, 10, "B", ""),
                                   Entry(99, 10, 10, "C", ""), Entry(3, nan, 10, "D", ""),
                                   Entry(3, 10, 500, "E", "")})));
    ASSERT_EQ(plan.planRoute.size(), 1u);
    EXPECT_STREQ(doc.records[static_cast<size_t>(plan.planRoute[0])].ident, "A");
    EXPECT_EQ(doc.records.size(), 1u);
    // One message covers all four entries left out.
    EXPECT_EQ(notifier.messages.size(), 1u);
}

TEST_F(PlanFileTest, TenThousandEntriesFillTheRouteToItsLimit) {
    std::vector<std::string> entries;
    // The entries lie 0.01 degree apart, about 1.1 km, far beyond the 50 m within which an entry
    // matches a record. Each one taken therefore makes a record of its own, and the two counts
    // below must agree.
    for (int i = 0; i < 10000; ++i)
        entries.push_back(Entry(9, -60 + i * 0.01, 20, "F", "no file", 1e300));
    ASSERT_TRUE(Open(PlanBytes(10000, entries)));
    EXPECT_EQ(plan.planRoute.size(), kMaxRouteEntries);
    EXPECT_EQ(doc.records.size(), kMaxRouteEntries);
    // An absurd altitude becomes no elevation rather than an undefined one.
    EXPECT_EQ(doc.records[0].altitude, 0);
    // Only the message about the limit may appear, and only once, although thousands of entries
    // were left over.
    EXPECT_EQ(Messages(), (std::vector<std::string>{kTooManyNavaidsText}));
}

TEST_F(PlanFileTest, LongTextsAreCutToTheirFields) {
    // The name and the path below are both longer than their fields of 31 and 256 bytes.
    const int vor = Add(NavaidType::Vor, 1, 1, 0, 0, "ABCDE", std::string(40, 'N'));
    doc.sourceFiles.push_back(std::string(300, 'p'));
    doc.records[static_cast<size_t>(vor)].fileIndex =
        static_cast<int16_t>(doc.sourceFiles.size() - 1);
    AddRow({vor, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string bytes = SaveAndRead();
    ASSERT_EQ(bytes.size(), kHeader + kEntry);
    // The last byte of a field is kept for the NUL, which leaves 30 and 255 characters. A field
    // filled to its end would be read as 31 or 256 characters and fail.
    EXPECT_EQ(TextAt(bytes, kHeader + RecordOffsets::name, 31), std::string(30, 'N'));
    EXPECT_EQ(TextAt(bytes, kHeader + RecordOffsets::size, 256), std::string(255, 'p'));
}

TEST_F(PlanFileTest, ProposedNameJoinsTheIcaoCodesOfAnAirportToAirportPlan) {
    // The table is still empty, so there are no ends to take a name from.
    EXPECT_EQ(ProposedPlanFileName(doc, table), "");
    MakeSeattlePortland();
    EXPECT_EQ(ProposedPlanFileName(doc, table), "KSEA-KPDX");
    // A plan that already has a file keeps its full path as the proposal, ahead of the codes.
    table.planFileName = "/plans/mine.pln";
    EXPECT_EQ(ProposedPlanFileName(doc, table), "/plans/mine.pln");
    table.planFileName.clear();
    table.legs.pop_back(); // now ends at a waypoint
    EXPECT_EQ(ProposedPlanFileName(doc, table), "");
}

TEST_F(PlanFileTest, AnUnwritableFileSaysWhatFailed) {
    MakeSeattlePortland();
    // The folder does not exist, so neither writing nor opening can succeed on any system the test
    // runs on.
    const std::string path = out.File("no-such-folder/plan.pln");
    EXPECT_FALSE(SavePlanFile(doc, table, path));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Could not write " + path + ": No such file or directory");
    EXPECT_FALSE(OpenPlanFile(doc, plan, table, path));
    // The message of the failed save is still in the list, so the newest one is looked at.
    EXPECT_EQ(notifier.messages.back().text, "Could not open " + path);
}

} // namespace
} // namespace kiv
