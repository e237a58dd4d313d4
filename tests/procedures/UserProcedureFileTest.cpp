/*
 * Checks how adding one procedure changes mydpstar.xml on disk in four situations: no file yet, a
 * readable file, an unreadable one, and a folder that cannot be written. The tests write the old
 * state into a temporary folder, add the same entry, then read the result back through the
 * database's own XML loader or as raw text. The notifier collects what the user would be told, so
 * a test that adds twice clears it in between.
 */
#include "procedures/UserProcedureFile.h"

#include "support/ProcedureFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Airport;
using test::Procedure;
using test::TempDir;

class UserProcedureFile : public ::testing::Test {
protected:
    // Loads the result with its own notifier, so that nothing said while reading back gets mixed
    // into the messages under test. A file that does not parse fails the test here.
    CDpStarDb Reread() {
        CDpStarDb db;
        RecordingNotifier quiet;
        EXPECT_EQ(db.LoadXml(home.File("mydpstar.xml"), quiet), XmlLoad::Parsed);
        return db;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : notifier.messages) texts.push_back(message.text);
        return texts;
    }
    const CDpStarAirport entry = Airport("KSEA", {Procedure("MINE", {{"SEA", 47.4, -122.3}})});

    TempDir home;
    RecordingNotifier notifier;
};

TEST_F(UserProcedureFile, StartsTheFileWithTheFirstProcedure) {
    ASSERT_TRUE(AddToUserProcedureFile(home.path(), entry, notifier));
    const CDpStarDb db = Reread();
    ASSERT_EQ(db.airports.size(), 1u);
    EXPECT_NE(db.airports[0].FindDp("MINE"), nullptr);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(UserProcedureFile, KeepsEveryOtherProcedureAndReplacesTheSameNamedOne) {
    CDpStarDb earlier;
    earlier.AddAirport(Airport("EGLL", {Procedure("BPK", {{"BPK", 51.7, -0.1}})}));
    // Lower-case "ksea" and "mine" must match the entry's "KSEA" and "MINE": names are compared
    // without regard to case. With an exact comparison there would be three airports below.
    earlier.AddAirport(
        Airport("ksea", {Procedure("mine", {{"OLD", 1, 1}}), Procedure("OTHER", {})}));
    ASSERT_TRUE(earlier.WriteXml(home.File("mydpstar.xml")));

    ASSERT_TRUE(AddToUserProcedureFile(home.path(), entry, notifier));
    const CDpStarDb db = Reread();
    ASSERT_EQ(db.airports.size(), 2u);
    EXPECT_NE(db.airports[0].FindDp("BPK"), nullptr);
    const CDpStarAirport& ksea = db.airports[1];
    ASSERT_EQ(ksea.dps.items.size(), 2u);
    // The replacement takes the old procedure's place at index 0 with its new spelling, and its
    // waypoint is SEA, not OLD. The two procedures are not merged.
    EXPECT_EQ(ksea.dps.items[0].name, "MINE");
    EXPECT_EQ(ksea.dps.items[0].waypoints.items.at(0).name, "SEA");
    EXPECT_EQ(ksea.dps.items[1].name, "OTHER");
}

TEST_F(UserProcedureFile, AnUnreadableFileIsKeptBesideTheNewOne) {
    const std::string broken = "<DPs-STARs><Airport icao=\"EGLL\">";
    home.Write("mydpstar.xml", broken);
    ASSERT_TRUE(AddToUserProcedureFile(home.path(), entry, notifier));
    EXPECT_EQ(home.Read("mydpstar.xml.bad"), broken);
    EXPECT_EQ(Reread().airports.size(), 1u);
    ASSERT_EQ(notifier.messages.size(), 2u);
    // rfind from position 0 can match only at the start, so this is a prefix test; the parser's
    // detail after the line break may vary.
    EXPECT_EQ(notifier.messages[0].text.rfind("Error parsing file mydpstar.xml\n", 0), 0u);
    EXPECT_EQ(notifier.messages[1].text,
              "mydpstar.xml could not be read. It has been kept as mydpstar.xml.bad, and a new "
              "mydpstar.xml has been written with the new procedure.");

    // Broken again: the earlier copy stays, the new one gets the next name.
    home.Write("mydpstar.xml", "second");
    notifier.messages.clear();
    ASSERT_TRUE(AddToUserProcedureFile(home.path(), entry, notifier));
    EXPECT_EQ(home.Read("mydpstar.xml.bad"), broken);
    EXPECT_EQ(home.Read("mydpstar.xml.bad2"), "second");
    // The comma after "bad2" ties the match to the end of the name.
    EXPECT_NE(Messages().back().find("kept as mydpstar.xml.bad2,"), std::string::npos);
}

TEST_F(UserProcedureFile, AnUnreadableFileThatCannotBeKeptIsNotReplaced) {
    home.Write("mydpstar.xml.bad", "");
    // Together with .bad this takes 999 names, .bad and .bad2 to .bad999, which leaves no name for
    // the copy. The call must then fail and leave the unreadable original as it was.
    for (int n = 2; n <= 999; ++n) home.Write("mydpstar.xml.bad" + std::to_string(n), "");
    home.Write("mydpstar.xml", "broken");
    EXPECT_FALSE(AddToUserProcedureFile(home.path(), entry, notifier));
    EXPECT_EQ(home.Read("mydpstar.xml"), "broken");
    EXPECT_EQ(Messages().back(), "mydpstar.xml could not be read, nor kept as mydpstar.xml.bad. It "
                                 "has not been changed, and the new procedure is not saved in it.");
}

TEST_F(UserProcedureFile, AFolderThatCannotTakeTheFileIsReported) {
    // The test never creates this subfolder, so there is nothing to read and the write fails. The
    // missing file itself draws no message; only the failed write does.
    EXPECT_FALSE(AddToUserProcedureFile(home.File("missing"), entry, notifier));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "mydpstar.xml could not be written. The new procedure is not saved in it."});
}

} // namespace
} // namespace kiv
