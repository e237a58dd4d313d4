/*
 * Checks the reading of waypoint and route text files, their binary companions, and the load that
 * turns both into records of CKivDoc. For a text file the load uses the companion of the same name
 * plus \".c\" if that is newer; otherwise it parses the text and writes a new companion. Waypoint
 * files are handled before route files, by name within each kind. OnNewDocument starts the load
 * afresh, and waypointFilesLoaded keeps LoadWaypointRouteFiles from repeating a completed one. The
 * failure tests tell apart errors inside a file, which end that file, from files that cannot be
 * opened or written, which end more.
 */
#include "database/WaypointRouteFiles.h"

#include "database/KivDoc.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace kiv {

// Lets gtest print entries in failure messages. It is found by argument-dependent lookup, so it
// stands in kiv and not in the unnamed namespace.
void PrintTo(const FixEntry& e, std::ostream* out) {
    *out << e.name << " (" << e.lat << ", " << e.lon << ") to (" << e.endLat << ", " << e.endLon
         << ")";
}

namespace {

using test::TempDir;

// A waypoint has two coordinates, latitude and longitude; a route segment has four, start and then
// end.
struct CompanionEntry {
    std::string name;
    std::vector<float> coordinates;
};

// A compiled companion as its table gives it: length byte, name, floats.
std::string Companion(const std::vector<CompanionEntry>& entries) {
    std::string bytes;
    for (const CompanionEntry& entry : entries) {
        // One byte holds the length, so a name may have at most 255 characters. There is no
        // terminator.
        bytes.push_back(static_cast<char>(entry.name.size()));
        bytes += entry.name;
        for (const float value : entry.coordinates) {
            char raw[4];
            // The float's bytes are taken as they lie in memory, so the expected files follow the
            // machine's byte order.
            std::memcpy(raw, &value, 4);
            bytes.append(raw, 4);
        }
    }
    return bytes;
}

// Takes unsigned parts, as in 47 + 26 / 60 + 15 / 3600 = 47.4375. South and west are made by
// negating the whole result, since a minus on the degrees alone would leave the minutes and
// seconds positive.
double Dms(int degrees, int minutes, double seconds) {
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

TEST(ParseWaypointText, ReadsEveryForm) {
    struct Case {
        std::string text;
        FixEntry expected;
    };
    const std::string longWord(300, 'W');
    // A two-character word before the name is skipped, as K1 is before SEA. But in \"AB CD47.5
    // -12.5\" the second word runs into the number, and AB itself is the name. A name may also
    // touch its latitude, as in \"ABCDE47.5\", and is cut after 30 characters.
    for (const auto& [text, expected] : {
             Case{"KARLO N47.26.15.00 W122.18.30.00\n",
                  {"KARLO", Dms(47, 26, 15), -Dms(122, 18, 30)}},
             Case{"  ABC\t47.5\t-12.5\r\n", {"ABC", 47.5, -12.5}},
             Case{"K1 SEA 47.5 -122.3", {"SEA", 47.5, -122.3}},
             Case{"US KARLO S47.26.15.00 E122.18.30.00",
                  {"KARLO", -Dms(47, 26, 15), Dms(122, 18, 30)}},
             Case{"FIX s10.30.00 w005.15.00", {"FIX", 10.5, 5.25}},
             Case{"ABCDE47.5 -12.5", {"ABCDE", 47.5, -12.5}},
             Case{"AB CD47.5 -12.5", {"AB", 47.5, -12.5}},
             Case{"LONGNAME 1 2", {"LONGNAME", 1, 2}},
             Case{longWord + " 1 2", {std::string(30, 'W'), 1, 2}},
         }) {
        const FixFileText parsed = ParseWaypointText(text);
        EXPECT_FALSE(parsed.failed) << text;
        EXPECT_EQ(parsed.entries, std::vector<FixEntry>{expected}) << text;
    }
}

TEST(ParseWaypointText, SkipsCommentsAndStopsAtTheFirstBadEntry) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
        bool failed;
    };
    // Entries are not tied to lines: the first text has two on one line. X fails because no
    // coordinates follow it, and DEF after it is not read although it is well formed, since
    // parsing does not resume after an error.
    for (const auto& [text, names, failed] : {
             Case{"; header\nA 1 2 B 3 4\n;x\nC 5 6", {"A", "B", "C"}, false},
             Case{"", {}, false},
             Case{"\r\n \t\n", {}, false},
             Case{"X", {}, true},
             Case{"ABC 1 2\nX\n;c\nDEF 3 4\n", {"ABC"}, true},
         }) {
        const FixFileText parsed = ParseWaypointText(text);
        std::vector<std::string> read;
        for (const FixEntry& entry : parsed.entries) read.push_back(entry.name);
        EXPECT_EQ(read, names) << text;
        EXPECT_EQ(parsed.failed, failed) << text;
    }
}

TEST(ParseRouteText, ReadsBothFormsAndNothingElse) {
    EXPECT_EQ(ParseRouteText("V23 47 -122 47.5 -123\n").entries,
              (std::vector<FixEntry>{{"V23", 47, -122, 47.5, -123}}));
    EXPECT_EQ(ParseRouteText("J5 N47.00.00.00 W122.00.00.00 S10.30.00.00 E005.15.00.00").entries,
              (std::vector<FixEntry>{{"J5", 47, -122, -10.5, 5.25}}));
    // The first text shows that a semicolon starts no comment here, unlike in waypoint files; the
    // second lacks the end longitude.
    for (const char* bad : {"; route files have no comments\n", "V23 47 -122 47.5\n"}) {
        const FixFileText parsed = ParseRouteText(bad);
        EXPECT_TRUE(parsed.failed) << bad;
        EXPECT_TRUE(parsed.entries.empty()) << bad;
    }
    // V1 is kept, while V2 is lost because it comes after the bad line.
    const FixFileText parsed = ParseRouteText("V1 1 2 3 4\nbad\nV2 5 6 7 8\n");
    EXPECT_TRUE(parsed.failed);
    EXPECT_EQ(parsed.entries, (std::vector<FixEntry>{{"V1", 1, 2, 3, 4}}));
}

TEST(FixCompanion, HoldsLengthNameAndFloatsPerEntry) {
    // These coordinates are exact as floats, so the encoded bytes can be compared directly. The
    // second argument of the encoder is the number of coordinates written per entry.
    const std::vector<FixEntry> waypoints{{"ABC", 47.25, -12.5}, {"LONGNAME", 1, 2}};
    EXPECT_EQ(EncodeFixCompanion(waypoints, 2),
              Companion({{"ABC", {47.25f, -12.5f}}, {"LONGNAME", {1, 2}}}));
    const std::vector<FixEntry> routes{{"V23", 47, -122, 47.5, -123}};
    const std::string routeBytes = EncodeFixCompanion(routes, 4);
    EXPECT_EQ(routeBytes, Companion({{"V23", {47, -122, 47.5f, -123}}}));
    // Decoding must be given the same number of coordinates as encoding, because the bytes do not
    // record it. The values survive the trip through float unchanged, so the entries compare
    // equal.
    EXPECT_EQ(DecodeFixCompanion(ByteReader(std::as_bytes(std::span(routeBytes))), 4), routes);

    // Every way of ending inside an entry, and a name long enough for the length byte only.
    for (size_t cut = 1; cut < routeBytes.size(); ++cut)
        EXPECT_FALSE(
            DecodeFixCompanion(ByteReader(std::as_bytes(std::span(routeBytes).first(cut))), 4))
            << "cut at " << cut;
    // The limit of 30 characters belongs to the text parser; the decoder accepts whatever the
    // length byte can express.
    const std::string longName = Companion({{std::string(255, 'N'), {1, 2}}});
    const auto decoded = DecodeFixCompanion(ByteReader(std::as_bytes(std::span(longName))), 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->at(0).name.size(), 255u);
}

// The document is constructed while the folder is still empty. Tests therefore write their files
// first and then call OnNewDocument to have them loaded.
class WaypointRouteFilesTest : public ::testing::Test {
protected:
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : notifier.messages) texts.push_back(message.text);
        return texts;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const NavaidRecord& record : doc.records) names.emplace_back(record.name);
        return names;
    }
    // Follows links, so a link to a missing target counts as not existing.
    bool Exists(const std::string& name) const { return std::filesystem::exists(home.File(name)); }

    // home and notifier come before doc because its constructor uses both, and members are
    // constructed in the order of declaration.
    TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
};

TEST_F(WaypointRouteFilesTest, NewDocumentAddsWaypointsThenRoutesAndCompilesThem) {
    home.Write("b.wpt", "LONGNAME 47.5 -122.5\n");
    home.Write("a.wpt", "ABC 1 2\r\nDEF 3 4\r\n");
    home.Write("e.wpt", "; nothing but a comment\n");
    home.Write("V.rt", "V23 47 -122 47.5 -123\n");
    // Unless OnNewDocument clears this mark, the load would take the files as already read and add
    // nothing.
    doc.waypointFilesLoaded = 1; // left over from an earlier database
    doc.OnNewDocument();

    EXPECT_TRUE(notifier.messages.empty());
    // V.rt comes last although its capital letter sorts before a.wpt, because routes follow the
    // waypoints. The b file was written first but is read second.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "DEF", "LONGNAME", "V23"}));
    // The ident keeps five characters, while the name keeps all eight.
    EXPECT_STREQ(doc.records[2].ident, "LONGN");
    EXPECT_EQ(doc.records[2].type, NavaidType::Waypoint);
    EXPECT_EQ(doc.records[2].lat, 47.5);
    EXPECT_EQ(doc.records[2].lon, -122.5);
    const NavaidRecord& route = doc.records[3];
    EXPECT_EQ(route.type, NavaidType::RouteSegment);
    EXPECT_EQ(route.lat, 47);
    EXPECT_EQ(route.lon, -122);
    // A route segment's end point is kept in extra2 and extra3, its start in lat and lon.
    EXPECT_EQ(route.extra2, 47.5);
    EXPECT_EQ(route.extra3, -123);
    // A file without records is not listed; the records refer to their file's entry.
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", "a.wpt", "b.wpt", "V.rt"}));
    EXPECT_EQ((std::vector<int>{doc.records[0].fileIndex, doc.records[1].fileIndex,
                                doc.records[2].fileIndex, doc.records[3].fileIndex}),
              (std::vector<int>{1, 1, 2, 3}));
    // The index the next source file would get. The comment-only e.wpt used none up.
    EXPECT_EQ(doc.currentFileIndex, 4);
    EXPECT_EQ(doc.waypointIndex, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(doc.routeIndex, (std::vector<int32_t>{3}));
    // The type indexes were rebuilt by the load, so the query works without a further call.
    EXPECT_EQ(doc.FindNearest(3, 4, NavaidType::Waypoint), 1);
    EXPECT_EQ(doc.waypointFilesLoaded, 1);

    EXPECT_EQ(home.Read("a.wpt.c"), Companion({{"ABC", {1, 2}}, {"DEF", {3, 4}}}));
    EXPECT_EQ(home.Read("V.rt.c"), Companion({{"V23", {47, -122, 47.5f, -123}}}));
    // A text without entries still gets a companion, an empty one, as it was read without error.
    EXPECT_TRUE(Exists("e.wpt.c"));

    // The mark is 1 now, so this file waits for the next new document.
    home.Write("c.wpt", "LATE 5 5\n");
    doc.LoadWaypointRouteFiles();
    EXPECT_EQ(doc.recordCount, 4) << "read once per database";
}

TEST_F(WaypointRouteFilesTest, ACompanionIsReadWhileItIsNewerThanItsText) {
    home.Write("World.wpt", "ABC 1 2\n");
    // The companion deliberately holds another name than the text, so the record shows which of
    // the two was read.
    home.Write("World.wpt.c", Companion({{"XYZ", {3.1f, 4.2f}}}));
    // Ageing the text makes the companion the newer one, without relying on the clock between two
    // writes.
    home.SetAge("World.wpt", 100);
    doc.OnNewDocument();
    EXPECT_EQ(Names(), std::vector<std::string>{"XYZ"});
    // 3.1f widened to double is not the double 3.1, so the expected value takes the same route
    // through float.
    EXPECT_EQ(doc.records[0].lat, static_cast<double>(3.1f));
    // Records are listed under the text file's name even when they came from the companion.
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", "World.wpt"}));

    // An edited text is newer: it is read and compiled again.
    home.Write("World.wpt", "NEW 5.5 6.5\n");
    // With ages of 200 and 100 the companion is the older file, so its XYZ entry is passed over.
    home.SetAge("World.wpt.c", 200);
    home.SetAge("World.wpt", 100);
    doc.OnNewDocument();
    EXPECT_EQ(Names(), std::vector<std::string>{"NEW"});
    EXPECT_EQ(home.Read("World.wpt.c"), Companion({{"NEW", {5.5f, 6.5f}}}));

    // Only *.wpt names are looked for: a companion alone is not read.
    std::filesystem::remove(home.File("World.wpt"));
    doc.OnNewDocument();
    EXPECT_EQ(doc.recordCount, 0);
    EXPECT_EQ(doc.sourceFiles, std::vector<std::string>{"Unknown"});
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(WaypointRouteFilesTest, AnUnreadableCompanionIsReportedAndReplacedFromTheText) {
    home.Write("a.wpt", "ABC 1 2\n");
    // After one good entry comes a length of 10 with only two characters behind it. The literal is
    // split because A and B are hex digits and would otherwise be read as part of the \\x escape.
    home.Write("a.wpt.c", Companion({{"XYZ", {3, 4}}}) + "\x0A"
                                                         "AB");
    home.SetAge("a.wpt", 100);
    home.Write("r.rt", "V1 1 2 3 4\n");
    // Length 2, the name V1, then two of the sixteen coordinate bytes. The size is given because
    // the literal contains zero bytes, at which a plain conversion would stop.
    home.Write("r.rt.c", std::string("\x02V1\0\0", 5));
    home.SetAge("r.rt", 100);
    doc.OnNewDocument();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Error reading waypoint file: a.wpt.c",
                                                    "Error reading route file: r.rt.c"}));
    // XYZ was complete in the bad companion, yet it is dropped, so the text's records are not
    // mixed with leftovers.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "V1"}))
        << "nothing of a bad companion is kept";
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", "a.wpt", "r.rt"}));
    EXPECT_EQ(home.Read("a.wpt.c"), Companion({{"ABC", {1, 2}}}));
    EXPECT_EQ(home.Read("r.rt.c"), Companion({{"V1", {1, 2, 3, 4}}}));
}

TEST_F(WaypointRouteFilesTest, AReadErrorKeepsTheEntriesBeforeItAndRemovesTheCompanion) {
    home.Write("a.wpt", "ABC 1 2\nX\n;c\nDEF 3 4\n");
    home.Write("a.wpt.c", Companion({{"OLD", {1, 2}}}));
    // The companion is made older so that the text is parsed and its error is met.
    home.SetAge("a.wpt.c", 100);
    home.Write("b.wpt", "GHI 5 6\n");
    home.Write("r.rt", "V1 1 2 3 4\n; no comments in route files\nV2 5 6 7 8\n");
    home.Write("s.rt", "V3 1 1 2 2\n");
    doc.OnNewDocument();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Error reading waypoint file: a.wpt",
                                                    "Error reading route file: r.rt"}));
    // DEF and V2 follow the errors in their files and are lost, but b.wpt and s.rt are still read.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "GHI", "V1", "V3"}));
    EXPECT_EQ(doc.sourceFiles,
              (std::vector<std::string>{"Unknown", "a.wpt", "b.wpt", "r.rt", "s.rt"}));
    EXPECT_FALSE(Exists("a.wpt.c")) << "so that the next start reads the text again";
    EXPECT_FALSE(Exists("r.rt.c"));
    EXPECT_TRUE(Exists("b.wpt.c"));
    EXPECT_TRUE(Exists("s.rt.c"));
    // An error inside a file does not keep the load from counting as complete.
    EXPECT_EQ(doc.waypointFilesLoaded, 1);
}

TEST_F(WaypointRouteFilesTest, AFileThatCannotBeOpenedEndsItsKindOrForRoutesTheLoad) {
    // The link is listed like a file but its target is missing, so opening it fails. It sorts
    // before b.wpt, which shows what happens to the files behind it.
    std::filesystem::create_symlink(home.File("gone"), home.File("a.wpt"));
    home.Write("b.wpt", "ABC 1 2\n");
    home.Write("r.rt", "V1 1 2 3 4\n");
    doc.OnNewDocument();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error opening waypoint file: a.wpt"});
    EXPECT_EQ(Names(), std::vector<std::string>{"V1"})
        << "the waypoint files after it are not read";
    // Routes were still loaded after the waypoint failure, so the load counts as complete.
    EXPECT_EQ(doc.waypointFilesLoaded, 1);

    // Messages pile up across loads, so the first one is cleared before the second run.
    notifier.messages.clear();
    std::filesystem::create_symlink(home.File("gone"), home.File("q.rt"));
    // With the bad waypoint link gone, b.wpt is read this time. The new link q.rt sorts before
    // r.rt, so the route step stops before V1.
    std::filesystem::remove(home.File("a.wpt"));
    doc.OnNewDocument();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error opening route file: q.rt"});
    EXPECT_EQ(Names(), std::vector<std::string>{"ABC"});
    EXPECT_EQ(doc.waypointFilesLoaded, 0) << "the load did not complete";
}

TEST_F(WaypointRouteFilesTest, ACompanionThatCannotBeWrittenEndsItsKindOrForRoutesTheLoad) {
    // A folder in the companion's place cannot be replaced by a file.
    home.Write("a.wpt", "ABC 1 2\n");
    std::filesystem::create_directory(home.File("a.wpt.c"));
    // The folder must look older than the text, or it would be taken for a current companion.
    home.SetAge("a.wpt.c", 100);
    home.Write("b.wpt", "DEF 3 4\n");
    home.Write("q.rt", "V1 1 2 3 4\n");
    home.Write("r.rt", "V2 1 2 3 4\n");
    doc.OnNewDocument();
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Error opening output file for binary compiled waypoints: a.wpt"});
    // The records were added before the companion was written, so a failed write does not take
    // them back. DEF from b.wpt is missing, and both route files are read.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "V1", "V2"}))
        << "the file's own records stay; the waypoint files after it are not read";
    EXPECT_EQ(doc.sourceFiles, (std::vector<std::string>{"Unknown", "a.wpt", "q.rt", "r.rt"}));
    EXPECT_EQ(doc.waypointFilesLoaded, 1);

    notifier.messages.clear();
    std::filesystem::remove(home.File("a.wpt.c"));
    // The first load wrote q.rt.c as an ordinary file, which has to go before a folder can take
    // its name.
    std::filesystem::remove(home.File("q.rt.c"));
    std::filesystem::create_directory(home.File("q.rt.c"));
    home.SetAge("q.rt.c", 100);
    doc.OnNewDocument();
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Error opening output file for binary compiled route: q.rt"});
    // a.wpt can be compiled now, so b.wpt is reached. V1 stays although its companion failed, and
    // V2 is missing because that failure ended the load.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "DEF", "V1"}));
    EXPECT_EQ(doc.waypointFilesLoaded, 0);
}

} // namespace
} // namespace kiv
