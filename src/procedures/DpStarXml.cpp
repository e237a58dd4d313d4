// The XML procedure files, read through Expat and written by hand.

#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/FiniteNumber.h"
#include "platform/TextLines.h"
#include "platform/Windows1252.h"
#include "procedures/DpStarDb.h"

#include <algorithm>
#include <expat.h>
#include <optional>

namespace kiv {

namespace {

// Expat is fed the file in blocks of this size, the last one flagged.
constexpr size_t kParseBlock = 512;

enum class ProcedureKind { Dp, Star };

// What the element handlers share while one file is parsed.
constexpr const char* kTooManyWaypointsText = "Too many nav-aids in plan";

// One instance serves one file and reaches the handlers through Expat's user data. airport and
// procedure hold the elements still open; a procedure goes into its airport at its end tag, and an
// airport into parsed at its own.
struct ParseState {
    // Held here because the handlers get only this state, and StartElement has to be able to stop
    // the parser.
    XML_Parser parser = nullptr;
    bool tooManyWaypoints = false;
    int depth = 0;
    bool ignoring = false; // an unknown element was met: the rest of the file is passed over
    std::optional<CDpStarAirport> airport;
    std::optional<CDpStarProcedure> procedure;
    CDpStarDb parsed; // airports completed so far; added to the store only if the file parses
};

std::string Element(const XML_Char* name) {
    return Utf8ToWindows1252(name);
}

// Attributes are taken by position; a missing one reads as "".
std::string Attribute(const XML_Char** attributes, size_t position) {
    // Expat ends the name/value list with a null name, so each name up to the position is checked
    // before the value is read. Position 1 tests entries 0 and 2, then returns entry 3.
    for (size_t i = 0; i <= position; ++i)
        if (attributes[2 * i] == nullptr) return {};
    return Utf8ToWindows1252(attributes[2 * position + 1]);
}

// A missing or unreadable coordinate gives 0, so its waypoint is still kept.
double Coordinate(const XML_Char** attributes, size_t position) {
    return ScanFiniteNumber(Attribute(attributes, position)).value_or(0);
}

void Discard(ParseState& state) {
    state.airport.reset();
    state.procedure.reset();
}

// Fills the open airport and procedure from the start tags. Depth is tested before it is raised,
// so only the root is met at 0.
void XMLCALL StartElement(void* data, const XML_Char* rawName, const XML_Char** attributes) {
    auto& state = *static_cast<ParseState*>(data);
    const std::string name = Element(rawName);
    if (state.ignoring) {
        Discard(state);
    } else if (state.depth == 0) {
        // The root, whatever its name ("DPs-STARs" in our files): its children are read.
    } else if (name == "Airport") {
        state.airport.emplace().icao = Attribute(attributes, 0);
    } else if (name == "DP" || name == "STAR") {
        state.procedure.emplace().name = Attribute(attributes, 0);
    } else if (name == "Waypoint") {
        if (state.procedure && state.procedure->waypoints.items.size() >= kMaxProcedureWaypoints) {
            // Checked as each is read, so that a hostile file is never held whole.
            state.tooManyWaypoints = true;
            // Stopping makes XML_Parse report an error, which LoadXml treats as a failed file; the
            // flag set above selects the message.
            XML_StopParser(state.parser, XML_FALSE);
        } else if (state.procedure) {
            state.procedure->waypoints.items.push_back(
                {Attribute(attributes, 0), Coordinate(attributes, 1), Coordinate(attributes, 2)});
        }
    } else {
        // Nothing clears this again for the file. Airports already completed stay in parsed and
        // are still added if the rest is well-formed; the one being read is dropped.
        state.ignoring = true;
        Discard(state);
    }
    ++state.depth;
}

// Mirrors StartElement: depth is lowered first, so the root's end tag is seen at 0 again.
void XMLCALL EndElement(void* data, const XML_Char* rawName) {
    auto& state = *static_cast<ParseState*>(data);
    const std::string name = Element(rawName);
    --state.depth;
    if (state.ignoring) {
        Discard(state);
    } else if (state.depth == 0 || name == "Waypoint") {
        // nothing to complete
    } else if (name == "Airport") {
        // AddAirport merges an airport that occurs twice in the file into one entry.
        if (state.airport) state.parsed.AddAirport(*state.airport);
        state.airport.reset();
    } else if (name == "DP" || name == "STAR") {
        // A procedure that stands outside an airport is dropped here.
        if (state.airport && state.procedure) {
            if (name == "DP")
                state.airport->AddDp(*state.procedure);
            else
                state.airport->AddStar(*state.procedure);
        }
        state.procedure.reset();
    } else {
        state.ignoring = true;
        Discard(state);
    }
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParseFailureText(const std::string& file, const XML_LChar* error, XML_Size line) {
    const std::string lineText = std::to_string(line);
    if (error == nullptr)
        return "Error parsing file " + file + "\non line " + lineText + ", File ignored\n";
    return "Error parsing file " + file + "\n" + error + " at line " + lineText + "\n";
}

// An attribute value or element text: the XML special characters as
// entities, line ends and tabs as character references (a parser would turn
// them into blanks), other control characters (not allowed in XML) as '?'.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        // Where char is signed, bytes from 0x80 up are negative; without the c >= 0 test an
        // accented letter would become '?'.
        default: out.push_back(c >= 0 && c < 0x20 ? '?' : c);
        }
    }
    return Windows1252ToUtf8(out);
}

void WriteProcedures(std::string& out, const std::vector<CDpStarProcedure>& procedures,
                     std::string_view element) {
    for (const CDpStarProcedure& procedure : procedures) {
        out += "\t\t<" + std::string(element) + " name=\"" + Escaped(procedure.name) + "\">\n";
        // The attribute order matters: StartElement reads name, lat and lon by their positions 0,
        // 1 and 2.
        for (const CDpStarWaypoint& waypoint : procedure.waypoints.items)
            out += "\t\t\t<Waypoint name=\"" + Escaped(waypoint.name) + "\" lat=\"" +
                   FormatCLocale("%.6f", waypoint.lat) + "\" lon=\"" +
                   FormatCLocale("%.6f", waypoint.lon) + "\"/>\n";
        out += "\t\t</" + std::string(element) + ">\n";
    }
}

// Ends with the root's start tag, which WriteXml closes after the last airport.
constexpr const char* kXmlPrologue =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<!DOCTYPE DPs-STARs [\n"
    "<!ELEMENT DPs-STARs (Airport*)>\n"
    "<!ELEMENT Airport (DP*,STAR*)>\n"
    "<!ATTLIST Airport icao CDATA #REQUIRED>\n"
    "<!ELEMENT DP (Waypoint+)>\n"
    "<!ATTLIST DP name CDATA #REQUIRED>\n"
    "<!ELEMENT STAR (Waypoint+)>\n"
    "<!ATTLIST STAR name CDATA #REQUIRED>\n"
    "<!ELEMENT Waypoint EMPTY>\n"
    "<!ATTLIST Waypoint name CDATA #REQUIRED lat CDATA #REQUIRED lon CDATA #REQUIRED>\n"
    "]>\n"
    "<DPs-STARs>\n";

} // namespace

XmlLoad CDpStarDb::LoadXml(const std::string& path, Notifier& notifier) {
    const std::optional<std::string> contents = ReadWholeFile(path);
    if (!contents) return XmlLoad::NotOpened;

    ParseState state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) return XmlLoad::NotOpened;
    state.parser = parser;
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, StartElement, EndElement);

    bool failed = false;
    for (size_t at = 0;;) {
        // A block shorter than 512 bytes is the last. A file of 1000 bytes goes in as 512 and 488;
        // one of 1024 as 512, 512 and an empty final block that tells Expat the document is over.
        const size_t length = std::min(kParseBlock, contents->size() - at);
        const bool last = length < kParseBlock;
        if (XML_Parse(parser, contents->data() + at, static_cast<int>(length), last) ==
            XML_STATUS_ERROR) {
            failed = true;
            break;
        }
        at += length;
        if (last) break;
    }
    // The error code and the line number belong to the parser, so the message is made before the
    // parser is freed.
    if (failed)
        notifier.Message(ParseFailureText(FileNameOf(path),
                                          state.tooManyWaypoints
                                              ? kTooManyWaypointsText
                                              : XML_ErrorString(XML_GetErrorCode(parser)),
                                          XML_GetCurrentLineNumber(parser)));
    XML_ParserFree(parser);
    if (failed) return XmlLoad::Failed;

    // Reached only after the whole file has parsed, so a failed file leaves the store untouched.
    // Same-named procedures already in the store get the new waypoints.
    for (const CDpStarAirport& airport : state.parsed.airports) AddAirport(airport);
    return XmlLoad::Parsed;
}

bool CDpStarDb::WriteXml(const std::string& path) const {
    std::string out = kXmlPrologue;
    for (const CDpStarAirport& airport : airports) {
        out += "\t<Airport icao=\"" + Escaped(airport.icao) + "\">\n";
        // DPs go before STARs, as the document type in the prologue lays down.
        WriteProcedures(out, airport.dps.items, "DP");
        WriteProcedures(out, airport.stars.items, "STAR");
        out += "\t</Airport>\n";
    }
    out += "</DPs-STARs>\n";
    // Escaped has turned line feeds inside names into character references, so ToCrLf touches only
    // the line ends of the markup.
    return WriteFileAtomically(path, ToCrLf(out));
}

} // namespace kiv
