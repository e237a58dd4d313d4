/*
 * These tests write leg tables through ExportFsPlan and check what lands on disk or in the
 * notifier. Successful exports are compared as whole texts with golden files, so one changed byte
 * in a line fails them. Refused or failed exports must return false and leave exactly one message.
 * The last test checks the file name proposed for an export, which is built from the ends that
 * CollectFsPlanEnds finds in the same table.
 */
#include "plan/formats/FsPlanExport.h"

#include "export/GoldenFile.h"
#include "plan/formats/FsPlanEnds.h"
#include "plan/formats/FsPlanFixture.h"
#include "plan/formats/FsPlanTexts.h"

#include <gtest/gtest.h>

namespace kiv::test {
namespace {

class FsPlanExportTest : public FsPlanFixture {
protected:
    // Expects the export to succeed and returns the file's text. On failure the notifier's
    // messages are printed, since they hold the reason. Without an argument the alternate is a
    // default one.
    std::string Export(const AlternateAirport& alternate = {}) {
        const std::string path = home.File("out.pln");
        EXPECT_TRUE(ExportFsPlan(doc, table, alternate, path, notifier)) << MessagesText();
        return home.Read("out.pln");
    }
};

TEST_F(FsPlanExportTest, WritesEveryLineOfAPlanWithAnAlternate) {
    SeattleToPortlandTable();
    AlternateAirport alternate;
    alternate.ident = "KBFI";
    alternate.name = "Boeing Field";
    alternate.latitude = 47.53;
    alternate.longitude = -122.3;
    alternate.altitude = 21; // feet; written as whole metres and back
    EXPECT_EQ(Export(alternate), Golden("fs/seattle-portland.pln"));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FsPlanExportTest, AnEndRunwayStandsForItsAirportAndNoRunwayLeavesThePositionEmpty) {
    AddRow(kttd, 36);
    AddPseudoRow(kTopOfClimbRow, 46, -122.3, 9000);
    // This end is a runway record with the ident 16R. KSEA lies about 0.02 degrees away and is the
    // airport that can stand for it.
    AddRow(rw16R, 400);
    EXPECT_EQ(Export(), Golden("fs/troutdale-runway.pln"));
}

TEST_F(FsPlanExportTest, AnAlternateWithoutANameIsLeftOut) {
    AddRow(kttd, 36);
    AddRow(ksea, 400);
    AlternateAirport alternate;
    alternate.ident = "KBFI";
    // The bare word covers the id key and the name key alike, so neither may be written.
    const std::string text = Export(alternate);
    EXPECT_EQ(text.find("alternate"), std::string::npos) << text;
}

TEST_F(FsPlanExportTest, RefusesPlansItCannotWriteAndLeavesTheFileAlone) {
    struct Case {
        std::vector<int> rows;
        std::string message;
    };
    // An airport far from every other, whose ICAO code is nowhere to be found.
    const int unnamed =
        AddFull(NavaidType::Airport, -40, 100, 0, 0, "", "Nowhere Field  ", 0, 0, 0);
    // AddFull only adds the record, so lookups by type need the indexes rebuilt before the cases
    // run.
    doc.RebuildTypeIndexes();
    for (const auto& [rows, message] : {
             Case{{}, kNeedTwoItemsText},
             Case{{ksea}, kNeedTwoItemsText},
             Case{{sea, kpdx}, kEndsNotAirportsText},
             Case{{ksea, sea}, kEndsNotAirportsText},
             Case{{ksea, unnamed}, "Export failed\n, No ICAO name found for Nowhere Field"},
         }) {
        // The cases share one table and one notifier, so both are emptied before each export.
        table.legs.clear();
        for (const int row : rows) AddRow(row, 9000);
        // A TOC row does not count as an item.
        AddPseudoRow(kTopOfClimbRow, 47, -122, 9000);
        // Old contents show whether a refused export had already opened and truncated the file.
        home.Write("out.pln", "old plan");
        notifier.messages.clear();
        EXPECT_FALSE(ExportFsPlan(doc, table, {}, home.File("out.pln"), notifier));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text, message);
        EXPECT_EQ(home.Read("out.pln"), "old plan");
    }
}

TEST_F(FsPlanExportTest, AFileThatCannotBeWrittenIsNamed) {
    AddRow(kttd, 36);
    AddRow(ksea, 400);
    const std::string path = home.File("no such folder/out.pln");
    EXPECT_FALSE(ExportFsPlan(doc, table, {}, path, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Could not write " + path + ": No such file or directory");
}

TEST_F(FsPlanExportTest, ProposesTheCodesOrThePlanFileNameButNeverThePlanFileItself) {
    AddRow(kttd, 36);
    AddRow(ksea, 400);
    const auto ends = CollectFsPlanEnds(doc, table, WithoutTrailingBlanks, notifier);
    ASSERT_TRUE(ends.has_value());
    struct Case {
        const char* planFile;
        const char* proposed;
    };
    // Backslashes separate folders too, a dot in a folder name starts no extension, and a name
    // that is nothing but ".pln" is kept whole.
    for (const auto& [planFile, proposed] :
         {Case{"", "KTTD-KSEA-fs9"}, Case{"/home/me/plans/trip.pln", "trip-fs9"},
          Case{"C:\\plans\\trip.pln", "trip-fs9"}, Case{"trip.pln", "trip-fs9"},
          Case{"/home/me/plans/KTTD-KSEA.pln", "KTTD-KSEA-fs9"},
          Case{"/home/me/my.plans/trip", "trip-fs9"}, Case{".pln", ".pln-fs9"}})
        EXPECT_EQ(ProposedFsPlanName(*ends, planFile), proposed) << planFile;
}

} // namespace
} // namespace kiv::test
