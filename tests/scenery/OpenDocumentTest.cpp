/*
 * Checks what opening a single scenery file does to a document that already holds another
 * database. FillWithAnotherDatabase makes the old state, OnOpenDocument runs on a file in a
 * temporary folder, and the tests look at the records, indexes, source files and view callbacks.
 * The callbacks write their names into calls, two of them with the record count of that moment,
 * which shows where in the sequence they ran.
 */
#include "scenery/OpenDocument.h"

#include "scenery/BglReader.h"
#include "support/BglFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class OpenDocumentTest : public ::testing::Test {
protected:
    // The count is taken when the callback runs, so the log tells whether a view was called before
    // or after the records were read.
    OpenDocumentTest() {
        doc.views.startAfresh = [this] { calls.push_back("startAfresh"); };
        doc.views.resetZoom = [this] {
            calls.push_back("resetZoom:" + std::to_string(doc.records.size()));
        };
        doc.views.zoomToFit = [this] {
            calls.push_back("zoomToFit:" + std::to_string(doc.records.size()));
        };
        doc.views.setTitle = [this](const std::string& title) {
            calls.push_back("setTitle:" + title);
        };
    }
    // A database as a scenery list leaves it: records of other files, indexes built.
    void FillWithAnotherDatabase() {
        // Fifty VORs with a variation of 12.5, a value the new files do not use, so that anything
        // left over can be recognised.
        for (int i = 0; i < 50; ++i)
            doc.AddRecord(NavaidType::Vor, i, i, 0, 113, "OLD", "", 12.5, 0, 0,
                          "list" + std::to_string(i % 3));
        doc.RebuildTypeIndexes();
        doc.compiledListCurrent = 1;
        doc.waypointFilesLoaded = 1;
    }

    TempDir dir;
    RecordingNotifier notifier;
    CKivDoc doc{dir.path(), notifier};
    std::vector<std::string> calls;
};

TEST_F(OpenDocumentTest, TheFileAloneBecomesTheDatabase) {
    FillWithAnotherDatabase();
    BglWriter writer = ClassicFixture();
    writer.afd = AfdFixture().afd;
    const std::string path = dir.File("Seattle.bgl");
    ASSERT_TRUE(writer.Write(path));
    int result = -1;
    ASSERT_TRUE(OnOpenDocument(doc, path, &result));
    EXPECT_EQ(result, kBglRead);
    EXPECT_EQ(doc.currentFile, path);
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", path}));
    EXPECT_EQ(doc.currentFileIndex, 1);
    ASSERT_EQ(doc.recordCount, 26); // the classic airport duplicates the AFD one
    for (const NavaidRecord& record : doc.records)
        EXPECT_EQ(record.fileIndex, 1) << "AFD and classic records alike";
    // The view is reset once the old records are gone and before the new ones arrive, and fitted
    // when all 26 are there. startAfresh is not part of opening a file.
    EXPECT_EQ(calls, (std::vector<std::string>{"resetZoom:0", "setTitle:" + path, "zoomToFit:26"}));
    EXPECT_EQ(doc.vorIndex.size(), 2u) << "the type indexes are rebuilt";
    EXPECT_NE(doc.FindNearest(47.4, -122.3, NavaidType::Runway), kNoRecord);
    // The records no longer come from a scenery list, so its compiled form must not be taken as
    // current.
    EXPECT_EQ(doc.compiledListCurrent, 0);
    EXPECT_EQ(doc.waypointFilesLoaded, 1) << "the waypoint and route files were read again";
    EXPECT_TRUE(notifier.messages.empty());
}

// The reader asks for the variation of every AFD VOR; without a grid that is
// the nearest VOR's, which must come from the new file's records, never from
// the index of the database being replaced.
TEST_F(OpenDocumentTest, TheVariationLookupsOfTheReadSeeNoStaleIndex) {
    FillWithAnotherDatabase();
    // A precondition: with a grid loaded the variation would not come from the nearest VOR, and
    // the test would prove nothing.
    ASSERT_EQ(doc.magVarLoaded, 0);
    const std::string path = dir.File("afd.bgl");
    ASSERT_TRUE(AfdFixture().Write(path));
    ASSERT_TRUE(OnOpenDocument(doc, path));
    ASSERT_EQ(doc.records[8].type, NavaidType::Vor);
    // Zero is the answer when no VOR is found. Had the old index still been in use, this record
    // would have received 12.5.
    EXPECT_EQ(doc.records[8].extra1, 0) << "not the 12.5 of the old VORs";
}

TEST_F(OpenDocumentTest, AFileThatCannotBeOpenedLeavesTheDatabaseAlone) {
    FillWithAnotherDatabase();
    int result = -1;
    // The open has to succeed before anything is cleared. A folder fails just like a missing file,
    // and the pointer for the result may be left out.
    EXPECT_FALSE(OnOpenDocument(doc, dir.File("missing.bgl"), &result));
    EXPECT_FALSE(OnOpenDocument(doc, dir.path()));
    EXPECT_EQ(result, kBglCannotOpen);
    EXPECT_EQ(doc.recordCount, 50);
    EXPECT_EQ(doc.vorIndex.size(), 50u);
    EXPECT_TRUE(doc.currentFile.empty());
    // Not even the zoom or the title may change when the file cannot be opened.
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, "Could not open " + dir.File("missing.bgl") + "\n");
}

TEST_F(OpenDocumentTest, AnEmptyFileOpensAsAnEmptyDatabase) {
    FillWithAnotherDatabase();
    dir.Write("empty.bgl", "");
    int result = -1;
    // Opening counts as done once the file could be read at all. The reader then objects to the
    // length, but the old database has already been replaced by an empty one.
    EXPECT_TRUE(OnOpenDocument(doc, dir.File("empty.bgl"), &result))
        << "the reader's result is not the open's";
    EXPECT_EQ(result, kBglBogusLength);
    EXPECT_EQ(doc.recordCount, 0);
    EXPECT_TRUE(doc.vorIndex.empty());
    // The entry Unknown and the file itself, which is listed although it gave no records.
    EXPECT_EQ(doc.sourceFiles.size(), 2u);
    EXPECT_EQ(calls.back(), "zoomToFit:0");
}

} // namespace
} // namespace kiv
