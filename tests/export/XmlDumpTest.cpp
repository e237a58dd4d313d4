/*
 * Exports a hand-built navaid document with ExportXmlDump and checks what lands on disk, what the
 * notifier was told and what the call returned. The fixture gives each test a fresh temporary
 * directory, notifier and document. BuildWorld fills the document record by record, rebuilds its
 * type indexes and supplies one airport name, all before the export runs. The bytes are then
 * compared with a golden file, or handed to expat through ParseXml to prove that the escaped texts
 * decode to the intended ones.
 */
#include "export/XmlDump.h"

#include "GoldenFile.h"
#include "platform/Files.h"
#include "platform/TextLines.h"
#include "support/TempDir.h"

#include <cstring>
#include <expat.h>
#include <gtest/gtest.h>
#include <map>

namespace kiv {
namespace {

using test::Golden;

// What a conforming parser makes of the document: the error, if any, and
// each element's name attribute as the parser decodes it.
struct Parsed {
    std::string error;
    std::vector<std::pair<std::string, std::string>> names; // element, decoded name
};

// Expat takes plain function pointers, so the callbacks capture nothing and reach the result
// through the user data pointer. The whole text goes in as one final piece, which makes a document
// that stops early an error too. Names gathered before an error stay in the result, so callers
// check the error first.
Parsed ParseXml(const std::string& bytes) {
    Parsed parsed;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &parsed);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* element, const XML_Char** attributes) {
            auto& names = static_cast<Parsed*>(data)->names;
            // Expat passes attributes as a null-terminated array of alternating names and values,
            // hence the step of two and the value at i + 1.
            for (int i = 0; attributes[i] != nullptr; i += 2)
                if (std::strcmp(attributes[i], "name") == 0)
                    names.emplace_back(element, attributes[i + 1]);
        },
        [](void*, const XML_Char*) {});
    // The error code and line belong to the parser, so they are copied into a string before the
    // parser is freed.
    if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_ERROR)
        parsed.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                       std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return parsed;
}

// Three airports near Seattle: Sea-Tac with its ATIS and runway 16L, whose
// two ILS are written inside it; Boeing Field without ident (airports.dat
// names it) and nothing of its own; Renton with runway 15, whose only ILS
// in line was written under 16L. Then a runway and an ILS no airport
// claims, an ATIS far away, NDBs, a VOR, markers, a waypoint, and airway
// V23 in two pieces joined by a third, one more piece far away, and J5.
class XmlDumpTest : public ::testing::Test {
protected:
    // The last three numbers depend on the type: for a route segment, extra2 and extra3 are the
    // latitude and longitude of its other end. Returns the index of the record just added.
    int Add(NavaidType type, double lat, double lon, int altitude, double frequency,
            std::string_view ident, std::string_view name, double extra1, double extra2,
            double extra3, std::string_view file) {
        doc.AddRecord(type, lat, lon, altitude, frequency, ident, name, extra1, extra2, extra3,
                      file);
        return doc.recordCount - 1;
    }
    // The order of the records matters: Boeing Field must stay the sixth, because a test looks at
    // records[5], and the source files are expected in the order in which records first use them.
    void BuildWorld() {
        const char* a = "scenery/a&b.bgl";
        // A single Windows-1252 byte for the u with umlaut; the file must hold it as the two UTF-8
        // bytes C3 BC.
        const char* z = "Z\xFCrich.bgl";
        const char* r = "my routes.rt";
        Add(NavaidType::Airport, 47.5, -122.25, 131, 0, "KSEA", "Sea-Tac & Co", 0, 0, 0, a);
        Add(NavaidType::Atis, 47.5, -122.25, 0, 118.0, "ATIS ", "SEA-TAC ATIS", 0, 0, 0, a);
        Add(NavaidType::Runway, 47.5, -122.2625, 131, 2, "16L", "Runway", 150, 160, 10000, a);
        // This ILS and the next lie about 0.8 nm from the runway's position, one on bearing 340
        // and one on 160, so both are in line with it.
        Add(NavaidType::Ils, 47.5127, -122.2693, 120, 110.9, "ISEA", "ISEA", -17.8, 160, 0, a);
        Add(NavaidType::Ils, 47.4873, -122.2557, 120, 111.3, "ISET", "ISET", -17.8, 340, 40, a);
        Add(NavaidType::Airport, 47.53, -122.30, 6, 0, "", "Boeing Field", 0, 0, 0, a);
        Add(NavaidType::Airport, 47.47, -122.24, 9, 0, "KRNT", "  Renton  ", 0, 0, 0, a);
        // ISET lies 0.0127 degrees north and 0.0069 west of this runway, nearly the same offset
        // ISEA has from 16L. It would therefore match here as well, had it not been used already.
        Add(NavaidType::Runway, 47.4746, -122.2488, 9, 3, "15", "Runway", 200, 160, 16000, a);
        Add(NavaidType::Runway, 47.59, -122.25, 100, 4, "04", "Runway", 100, 40.5, 5000, z);
        Add(NavaidType::Ils, 47.41, -122.25, 50, 108.5, "IFAR", "IFAR", -17.8, 90, 40, z);
        Add(NavaidType::Atis, 10, 10, 0, 127.25, "ATIS ", "ATIS 10N", 0, 0, 2602240265.0, z);
        Add(NavaidType::Ndb, 41.98, -87.9, 200, 375, "OH", "O'HARE \"NDB\"", 0, 0, 0, z);
        Add(NavaidType::Ndb, 42.9, -87.9, 220, 1705.5, "MKE", "Milwaukee", 0, 0, 75, z);
        Add(NavaidType::Vor, 47.43, -122.31, 110, 116.8, "SEA", "Seattle", -17.8, 0, 100, z);
        Add(NavaidType::InnerMarker, 47.45, -122.3, 100, 0, "", "", 0, 0, 0, z);
        Add(NavaidType::MiddleMarker, 47.46, -122.3, 100, 0, "", "", 0, 0, 0, z);
        Add(NavaidType::OuterMarker, 47.55, -122.3, 100, 0, "", "", 0, 0, 0, z);
        Add(NavaidType::Waypoint, 48, -122, 0, 0, "<WPT>", "<WPT>", 0, 0, 0, r);
        Add(NavaidType::RouteSegment, 46, -122, 0, 0, "V23", "V23", 0, 46.5, -122, r);
        Add(NavaidType::RouteSegment, 40, -100, 0, 0, "J5", "J5", 0, 41, -101, r);
        Add(NavaidType::RouteSegment, 47, -122, 0, 0, "V23", "V23", 0, 47.5, -122, r);
        // Added after both neighbours, so joining cannot rely on record order. Its start is 0.0005
        // degrees of longitude, about 0.02 nm, from the end of the first piece, so the ends must
        // match within a tolerance and not exactly.
        Add(NavaidType::RouteSegment, 46.5, -122.0005, 0, 0, "V23", "V23", 0, 47, -122, r);
        Add(NavaidType::RouteSegment, 30, -90, 0, 0, "V23", "V23", 0, 30.5, -90, r);
        // "Unknown" is source file 0 even in an empty document, so these two records add no
        // further SourceFile element.
        Add(NavaidType::GpsFix, 1, 1, 0, 0, "1", "fix", 0, 0, 0, "Unknown");
        Add(NavaidType::DynamicObject, 0, 0, 0, 0, "DYNOBJ", "", 0, 0, 0, "Unknown");
        doc.RebuildTypeIndexes();
        AirportNameEntry boeing;
        std::strcpy(boeing.icao, "KBFI");
        // About 0.07 nm from the Boeing Field record, whose ident is empty, so position is what
        // links the two.
        boeing.lat = 47.5305f;
        boeing.lon = -122.3015f;
        doc.airportNames.push_back(boeing);
        doc.airportNamesLoaded = 1;
        doc.compiledListCurrent = 1;
    }

    // The order of the members counts: doc and path are initialised from home, and doc from
    // notifier. Destruction runs in reverse, so the document goes before the notifier and the
    // directory.
    test::TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    const std::string path = home.File("navaids.dmp");
};

TEST_F(XmlDumpTest, WritesEveryElementInItsPlace) {
    BuildWorld();
    ASSERT_EQ(ExportXmlDump(doc, path), ExportOutcome::Written);
    EXPECT_EQ(home.Read("navaids.dmp"), Golden("navaids.dmp"));
    // The totals count every record of a type, also those written inside an airport: the three
    // runways are 16L, 15 and 04, the three ILS are ISEA, ISET and IFAR.
    EXPECT_EQ(notifier.statuses,
              (std::vector<std::string>{"Writing source files", "Writing Airports 0/3",
                                        "Writing Runways 0/3", "Writing ILSs 0/3", "Writing ATIS",
                                        "Writing NDBs", "Writing VORs", "Writing Markers",
                                        "Writing Waypoints", "Writing Routes", "Ready"}));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_STREQ(doc.records[5].ident, "KBFI") << "looked up once, then kept";
}

TEST_F(XmlDumpTest, AParserReadsTheTextsBackAsTheyWere) {
    BuildWorld();
    ASSERT_EQ(ExportXmlDump(doc, path), ExportOutcome::Written);
    const Parsed parsed = ParseXml(home.Read("navaids.dmp"));
    ASSERT_EQ(parsed.error, "");
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& [element, name] : parsed.names) names[element].push_back(name);
    // File 0 comes first, then the others by first use. The expected name is UTF-8, since expat
    // hands out UTF-8 whatever the document holds.
    EXPECT_EQ(names["SourceFile"], (std::vector<std::string>{"Unknown", "scenery/a&b.bgl",
                                                             "Z\xC3\xBCrich.bgl", "my routes.rt"}));
    EXPECT_EQ(names["Airport"],
              (std::vector<std::string>{"Sea-Tac & Co", "Boeing Field", "Renton"}));
    // Keys are the element names as written in the file. A key that never occurred yields an empty
    // list, so a mismatch shows up as a failed comparison.
    EXPECT_EQ(names["NBD"], (std::vector<std::string>{"O'HARE \"NDB\"", "Milwaukee"}));
    EXPECT_EQ(names["Waypoint"], std::vector<std::string>{"<WPT>"});
    // The three touching V23 pieces count as one route and the distant one as a second. J5 comes
    // first although a V23 piece was added before it.
    EXPECT_EQ(names["Route"], (std::vector<std::string>{"J5", "V23", "V23"}));
}

// The 255 non-zero bytes are cut into nine names, eight of 30 bytes and a last one of 15. Each
// serves as a name, as a source file and, by its first five bytes, as an ident, so control
// characters and markup reach several attributes.
TEST_F(XmlDumpTest, EveryByteOfAnyNameGivesAWellFormedDocument) {
    std::string every;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int c = 1; c < 256; ++c) every.push_back(static_cast<char>(c));
    for (size_t at = 0; at < every.size(); at += 30) {
        const std::string name = every.substr(at, 30);
        doc.AddRecord(NavaidType::Airport, 1, 1, 0, 0, name.substr(0, 5), name, 0, 0, 0, name);
        doc.AddRecord(NavaidType::Ndb, 1, 1, 0, 300, name.substr(0, 5), name, 0, 0, 0, "");
    }
    doc.RebuildTypeIndexes();
    ASSERT_EQ(ExportXmlDump(doc, path), ExportOutcome::Written);
    const std::string bytes = home.Read("navaids.dmp");
    EXPECT_EQ(ParseXml(bytes).error, "");
    EXPECT_NE(bytes.find("\xE2\x82\xAC"), std::string::npos) << "0x80 is the euro sign";
}

TEST_F(XmlDumpTest, AQuitLeavesTheFileAsItWas) {
    BuildWorld();
    home.Write("navaids.dmp", "old");
    // At the start, and during the first airport's runway search.
    for (int quitAt : {1, 2}) {
        // Both the pump count and the quit flag are reset, so that the second round counts from
        // zero and does not start with the first round's request still set.
        notifier.quitAtPump = quitAt;
        notifier.pumps = 0;
        doc.quitRequested = 0;
        EXPECT_EQ(ExportXmlDump(doc, path), ExportOutcome::Quit) << quitAt;
        EXPECT_EQ(home.Read("navaids.dmp"), "old");
    }
    EXPECT_EQ(doc.quitRequested, 1);
}

// The directory "missing" is never created, so the output file cannot be opened. The status must
// still return to "Ready".
TEST_F(XmlDumpTest, AFileThatCannotBeWrittenIsReported) {
    BuildWorld();
    const std::string nowhere = home.File("missing/navaids.dmp");
    EXPECT_EQ(ExportXmlDump(doc, nowhere), ExportOutcome::Failed);
    ASSERT_EQ(notifier.messages.size(), 1u);
    // Calling rfind from position 0 tests for a prefix, which leaves the rest of the message free
    // to vary.
    EXPECT_EQ(notifier.messages[0].text.rfind("Could not write " + nowhere, 0), 0u);
    EXPECT_EQ(notifier.statuses.back(), "Ready");
}

TEST_F(XmlDumpTest, AnEmptyDatabaseIsJustTheFrame) {
    ASSERT_EQ(ExportXmlDump(doc, path), ExportOutcome::Written);
    EXPECT_EQ(home.Read("navaids.dmp"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Navaids>\r\n"
              "\t<SourceFile fileIndex=\"0\" name=\"Unknown\"/>\r\n</Navaids>\r\n");
}

} // namespace
} // namespace kiv
