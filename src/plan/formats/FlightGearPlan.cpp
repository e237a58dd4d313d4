/*
 * Writes a plan as a FlightGear property list and reads one back into the plan. On the way out,
 * CollectFlightGearRoute gives a FlightGearRoute, which FlightGearPlanText turns into XML. On the
 * way in, three Expat callbacks fill one ParseState with raw texts, TakeWaypoints checks them and
 * sorts out the ends, and ImportFlightGearPlan finds or creates a database record for each
 * waypoint before it replaces the route. A file that cannot be read is turned down before the
 * plan, the table or the database is touched. A file that is too long is cut and still imported.
 */
#include "plan/formats/FlightGearPlan.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"
#include "plan/formats/PlanFormatTexts.h"
#include "plan/formats/PlanOutput.h"
#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"
#include "platform/Notifier.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "platform/XmlText.h"

#include <cmath>
#include <cstring>
#include <expat.h>
#include <vector>

namespace kiv {

namespace {

constexpr const char* kNotFlightGearPlanText = "%s\ndoes not appear to be a FlightGear flight plan";
constexpr const char* kParseErrorText = "Error parsing file %s\n%s at line %lu";
constexpr const char* kBadWaypointText = "%s\nwaypoint %d (%s) has no valid position";
constexpr const char* kUnknownAirportText =
    "Airport %s of %s is not in the database and is left out of the plan";
constexpr const char* kUnknownSource = "unknown";
// A user waypoint of the database this near is the file's waypoint.
constexpr int kSameWaypointMetres = 1000;
// Element texts are idents, numbers and flags: anything longer is cut.
constexpr size_t kLongestText = 256;
// Expat is fed the document in blocks of this size.
constexpr size_t kParseBlock = 64 * 1024;
// The writer uses navaid and basic only. A runway is met only when reading, where it marks an end
// of the route.
constexpr const char* kTypeNavaid = "navaid";
constexpr const char* kTypeBasic = "basic";
constexpr const char* kTypeRunway = "runway";

std::string TypeName(FlightGearWaypointType type) {
    return type == FlightGearWaypointType::Navaid ? kTypeNavaid : kTypeBasic;
}

// The value goes in as it is, so text taken from the plan has to pass through EscapeXml first.
// Numbers need no escaping.
std::string Leaf(const char* indent, const char* name, const char* type, const std::string& value) {
    return FormatCLocale("%s<%s type=\"%s\">%s</%s>\n", indent, name, type, value.c_str(), name);
}

// Six decimals of a degree are about 0.1 metre of latitude.
std::string Degrees(double value) {
    return FormatCLocale("%.6f", value);
}

// One wp element of the route as read, before it is checked.
struct ReadWaypoint {
    std::string type, ident, icao;
    // Kept as text because only TakeWaypoints knows which waypoints need a position: an end may
    // come without one, while another waypoint may not.
    std::string lat, lon, altitude;
    bool departure = false; // the route's start: the departure runway or airport
    bool approach = false;  // its end: the destination runway or airport
};

// What the callbacks share through Expat's user data pointer. `path` and `text` follow the tags,
// `waypoint` collects the wp being read, and `waypoints` holds the finished ones.
struct ParseState {
    // Lets EndElement stop the parse from inside a callback.
    XML_Parser parser = nullptr;
    std::vector<std::string> path; // element names from the root down
    std::string text;              // of the innermost element
    // Set at the root element. It ends the feeding loop, and its message takes the place of a
    // syntax error's.
    bool notPropertyList = false;
    FlightGearRoute route;
    std::vector<ReadWaypoint> waypoints;
    ReadWaypoint waypoint;
    bool tooManyWaypoints = false; // reading stopped at the plan's limit
};

// Line breaks count as blanks, since an element's text may sit on an indented line of its own.
// Once the first search has found a character, the second cannot fail.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Depth and names must both match in full, so an element of the same name elsewhere in the tree is
// not taken for a field of the route.
bool Is(const std::vector<std::string>& path, std::initializer_list<const char*> names) {
    if (path.size() != names.size()) return false;
    size_t i = 0;
    for (const char* name : names)
        if (path[i++] != name) return false;
    return true;
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char**) {
    auto& state = *static_cast<ParseState*>(data);
    state.path.emplace_back(name);
    // Drops what the parent held before this tag, so the indentation between elements does not get
    // into a value.
    state.text.clear();
    if (state.path.size() == 1 && state.path.front() != "PropertyList")
        state.notPropertyList = true;
    // Each wp starts out blank. Otherwise one without an altitude would take over that of the wp
    // before it.
    if (Is(state.path, {"PropertyList", "route", "wp"})) state.waypoint = {};
}

void XMLCALL EndElement(void* data, const XML_Char*) {
    auto& state = *static_cast<ParseState*>(data);
    // `path` still ends with the closing element here and is popped only at the bottom, so the
    // comparisons name the element itself.
    const std::string text = Utf8ToWindows1252(state.text);
    const auto& p = state.path;
    FlightGearRoute& route = state.route;
    ReadWaypoint& wp = state.waypoint;
    if (Is(p, {"PropertyList", "departure", "airport"}))
        route.departure = text;
    else if (Is(p, {"PropertyList", "departure", "runway"}))
        route.departureRunway = text;
    else if (Is(p, {"PropertyList", "destination", "airport"}))
        route.destination = text;
    else if (Is(p, {"PropertyList", "destination", "runway"}))
        route.destinationRunway = text;
    else if (Is(p, {"PropertyList", "route", "wp"})) {
        // Checked as each is read: a file of millions of empty wps is never held whole.
        if (state.waypoints.size() >= kMaxRouteEntries) {
            // This wp is one more than the plan can hold and is dropped. Expat reports a stopped
            // parse as an error, so the flag tells ReadFlightGearPlan to keep what was read
            // instead of reporting bad syntax.
            state.tooManyWaypoints = true;
            XML_StopParser(state.parser, XML_FALSE);
        } else {
            state.waypoints.push_back(wp);
        }
    } else if (p.size() == 4 && Is({p[0], p[1], p[2]}, {"PropertyList", "route", "wp"})) {
        // A direct child of the wp. Names not listed here, such as the writer's own alt-restrict,
        // are ignored, and a repeated element overwrites the earlier value.
        const std::string& field = p[3];
        if (field == "type")
            wp.type = text;
        else if (field == "ident")
            wp.ident = text;
        else if (field == "icao")
            wp.icao = text;
        else if (field == "lat")
            wp.lat = text;
        else if (field == "lon")
            wp.lon = text;
        else if (field == "altitude-ft")
            wp.altitude = text;
        else if (field == "departure")
            wp.departure = Trimmed(text) == "true" || Trimmed(text) == "1";
        else if (field == "approach")
            wp.approach = Trimmed(text) == "true" || Trimmed(text) == "1";
    }
    // Back to the parent, with the text cleared so that a child's value does not become part of
    // its parent's.
    state.path.pop_back();
    state.text.clear();
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(data);
    // Expat may deliver one text in several pieces, so each is appended up to the limit: with 250
    // bytes held and 20 arriving, there is room for 6 and the other 14 are dropped. The inner min
    // keeps the unsigned subtraction from wrapping.
    const size_t room = kLongestText - std::min(kLongestText, state.text.size());
    state.text.append(text, std::min(room, static_cast<size_t>(length)));
}

// The limit itself is valid: for a latitude 90 passes and 90.5 does not.
std::optional<double> Coordinate(const std::string& text, double limit) {
    const std::optional<double> value = ScanFiniteNumber(Trimmed(text));
    if (!value || !std::isfinite(*value) || std::fabs(*value) > limit) return std::nullopt;
    return value;
}

// The read wps as the route's waypoints. The route manager writes the ends
// too: the departure's wp flagged "departure", the destination's
// "approach", a runway (with its airport's code) or the airport itself;
// they name the ends when the departure and destination elements do not.
// Every other wp must have a position.
bool TakeWaypoints(const ParseState& state, FlightGearRoute& route, const std::string& path,
                   Notifier& notifier) {
    // Counts the ends as well, so the number in the message is the wp's place in the file,
    // starting at 0.
    int number = 0;
    for (const ReadWaypoint& wp : state.waypoints) {
        const std::string type = Trimmed(wp.type);
        const std::string ident = Trimmed(wp.ident);
        if (wp.departure || wp.approach || type == kTypeRunway) {
            // The flags decide first. A runway without a flag is the departure's when it is the
            // first wp and the destination's anywhere later.
            const bool departure = wp.departure || (!wp.approach && number == 0);
            std::string& runway = departure ? route.departureRunway : route.destinationRunway;
            std::string& airport = departure ? route.departure : route.destination;
            const bool isRunway = type == kTypeRunway;
            // Only gaps are filled, so the departure and destination elements win over a wp, and
            // an earlier wp wins over a later one for the same end. A runway's ident names the
            // runway, so its airport has to come from the icao field.
            if (isRunway && runway.empty()) runway = ident;
            if (airport.empty()) airport = isRunway ? Trimmed(wp.icao) : ident;
            ++number;
            continue;
        }
        const auto lat = Coordinate(wp.lat, 90);
        const auto lon = Coordinate(wp.lon, 180);
        if (!lat || !lon) {
            notifier.Message(FormatCLocale(kBadWaypointText, path.c_str(), number, ident.c_str()));
            return false;
        }
        FlightGearWaypoint waypoint;
        waypoint.ident = ident;
        waypoint.type =
            type == kTypeNavaid ? FlightGearWaypointType::Navaid : FlightGearWaypointType::Basic;
        waypoint.latitude = *lat;
        waypoint.longitude = *lon;
        // A missing or unusable altitude does not cost the waypoint its place. The bound also
        // keeps the later conversion to whole metres within an int.
        const std::optional<double> altitude = ScanFiniteNumber(Trimmed(wp.altitude));
        if (altitude && std::isfinite(*altitude) && std::fabs(*altitude) < 1e6)
            waypoint.altitudeFeet = *altitude;
        route.waypoints.push_back(std::move(waypoint));
        ++number;
    }
    return true;
}

// The airport of that ICAO code (its ident), else kNoRecord.
int AirportByIcao(const CKivDoc& doc, const std::string& icao) {
    if (icao.empty()) return kNoRecord;
    // Goes through the records in order, and the first airport that matches is taken.
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const NavaidRecord& record = doc.records[i];
        if (record.type != NavaidType::Airport) continue;
        // The ident is a fixed-size field, so the length is capped at the field's size in case no
        // zero ends it.
        const std::string_view ident(record.ident, strnlen(record.ident, sizeof record.ident));
        if (EqualsIgnoringCase(TrimTrailingSpace(ident), icao)) return static_cast<int>(i);
    }
    return kNoRecord;
}

// The end's record: its runway when the database has it, else the airport;
// kNoRecord (after the message) when the airport is unknown.
int EndRecord(CKivDoc& doc, const std::string& icao, const std::string& runway,
              const std::string& path) {
    // An end without a code is passed over silently, while an unknown code gives a warning. Both
    // return kNoRecord, which the import skips, so the plan is still built without that end.
    if (icao.empty()) return kNoRecord;
    const int airport = AirportByIcao(doc, icao);
    if (airport == kNoRecord) {
        doc.notifier().Message(FormatCLocale(kUnknownAirportText, icao.c_str(), path.c_str()),
                               MessageIcon::Warning);
        return kNoRecord;
    }
    std::vector<int> runways;
    // A runway that is not found is no error: the airport stands in for it, without a message.
    if (!runway.empty() && doc.FindRunwaysForAirport(airport, runways, {}) > 0)
        for (int found : runways) {
            const char* ident = doc.RecordAt(found)->ident;
            const std::string_view name(ident, strnlen(ident, sizeof doc.records[0].ident));
            if (EqualsIgnoringCase(TrimTrailingSpace(name), runway)) return found;
        }
    return airport;
}

// Tries the ident near the position first, then a user waypoint close by under whatever name, and
// adds a new record only when both fail, so importing a plan does not double waypoints the
// database already has.
int WaypointRecord(CKivDoc& doc, const FlightGearWaypoint& waypoint) {
    const int preferred = static_cast<int>(
        waypoint.type == FlightGearWaypointType::Navaid ? NavaidType::Vor : NavaidType::Waypoint);
    if (!waypoint.ident.empty()) {
        const int found =
            doc.FindByIdentNear(waypoint.latitude, waypoint.longitude, waypoint.ident, preferred);
        if (found != kNoRecord) return found;
    }
    // A waypoint the database knows by name only was written under its name.
    const int near = doc.FindByTypeNear(NavaidType::Waypoint, waypoint.latitude, waypoint.longitude,
                                        kSameWaypointMetres, true);
    if (near != kNoRecord) return near;
    // The cast drops the fraction: 1000 feet are 304.8 metres and give 304. Without an altitude
    // the elevation is 0.
    const int metres = static_cast<int>(waypoint.altitudeFeet.value_or(0) * kMetresPerFoot);
    doc.AddRecord(NavaidType::Waypoint, waypoint.latitude, waypoint.longitude, metres, 0,
                  waypoint.ident, waypoint.ident, 0, 0, 0, kUnknownSource);
    // Takes the new record to be the last one. The type indexes are left to ImportFlightGearPlan,
    // which rebuilds them once for all additions.
    return static_cast<int>(doc.records.size()) - 1;
}

} // namespace

// Both ends get their element and an airport even when the code is empty, while a runway or an
// altitude is written only when there is one. The ends stand before the route, so a reader that
// stops at the waypoint limit has already seen them.
std::string FlightGearPlanText(const FlightGearRoute& route) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PropertyList>\n";
    text += Leaf("  ", "version", "int", "2");
    for (auto [element, airport, runway] :
         {std::tuple{"departure", &route.departure, &route.departureRunway},
          std::tuple{"destination", &route.destination, &route.destinationRunway}}) {
        text += FormatCLocale("  <%s>\n", element);
        text += Leaf("    ", "airport", "string", EscapeXml(*airport));
        if (!runway->empty()) text += Leaf("    ", "runway", "string", EscapeXml(*runway));
        text += FormatCLocale("  </%s>\n", element);
    }
    text += "  <route>\n";
    for (size_t i = 0; i < route.waypoints.size(); ++i) {
        const FlightGearWaypoint& wp = route.waypoints[i];
        text += FormatCLocale("    <wp n=\"%zu\">\n", i);
        text += Leaf("      ", "type", "string", TypeName(wp.type));
        text += Leaf("      ", "ident", "string", EscapeXml(wp.ident));
        text += Leaf("      ", "lon", "double", Degrees(wp.longitude));
        text += Leaf("      ", "lat", "double", Degrees(wp.latitude));
        // The restriction belongs to the altitude, so the two are written together or not at all.
        if (wp.altitudeFeet) {
            text +=
                Leaf("      ", "altitude-ft", "double", FormatCLocale("%.0f", *wp.altitudeFeet));
            text += Leaf("      ", "alt-restrict", "string", "at");
        }
        text += "    </wp>\n";
    }
    text += "  </route>\n</PropertyList>\n";
    return text;
}

std::optional<FlightGearRoute> ReadFlightGearPlan(std::string_view text, const std::string& path,
                                                  Notifier& notifier, bool* cut) {
    ParseState state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    state.parser = parser;
    // The callbacks work on this address, so `state` has to stay where it is until the last
    // XML_Parse has returned.
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(parser, Characters);
    bool parsed = true;
    size_t at = 0;
    // 150,000 bytes go in as blocks of 65,536, 65,536 and 18,928, the third marked as last so that
    // Expat reports a document that ends too early. The body runs once even for an empty text,
    // which therefore ends as a parse error and not as an empty plan.
    do {
        const size_t size = std::min(kParseBlock, text.size() - at);
        const bool last = at + size == text.size();
        parsed =
            XML_Parse(parser, text.data() + at, static_cast<int>(size), last) != XML_STATUS_ERROR;
        at += size;
        if (last) break;
    } while (parsed && !state.notPropertyList);
    // A wrong root and the stop at the waypoint limit are dealt with below. The error code and the
    // line number belong to the parser, so they are read before it is freed.
    if (!parsed && !state.notPropertyList && !state.tooManyWaypoints) {
        const std::string error = Utf8ToWindows1252(XML_ErrorString(XML_GetErrorCode(parser)));
        notifier.Message(
            FormatCLocale(kParseErrorText, path.c_str(), error.c_str(),
                          static_cast<unsigned long>(XML_GetCurrentLineNumber(parser))));
        XML_ParserFree(parser);
        return std::nullopt;
    }
    XML_ParserFree(parser);
    if (state.notPropertyList) {
        notifier.Message(FormatCLocale(kNotFlightGearPlanText, path.c_str()));
        return std::nullopt;
    }
    FlightGearRoute route = std::move(state.route);
    // Has to come before TakeWaypoints, which looks for empty fields to fill: an airport element
    // holding only blanks must count as missing.
    for (std::string* field :
         {&route.departure, &route.departureRunway, &route.destination, &route.destinationRunway})
        *field = Trimmed(*field);
    if (!TakeWaypoints(state, route, path, notifier)) return std::nullopt;
    if (cut != nullptr) *cut = state.tooManyWaypoints;
    return route;
}

// Without a route no file is written; otherwise the result is that of the write.
bool ExportFlightGearPlan(CKivDoc& doc, const PlanTable& table, const std::string& path) {
    const auto route = CollectFlightGearRoute(doc, table, doc.notifier());
    if (!route) return false;
    return WritePlanText(doc.notifier(), path, FlightGearPlanText(*route));
}

bool ImportFlightGearPlan(CKivDoc& doc, FlightPlan& plan, PlanTable& table,
                          const std::string& path) {
    const std::optional<MappedFile> file = OpenPlanInput(doc.notifier(), path);
    if (!file) return false;
    const std::span<const std::byte> bytes = file->bytes();
    // Points into the mapped file, which has to stay open until ReadFlightGearPlan has returned.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool cut = false;
    const auto route = ReadFlightGearPlan(text, path, doc.notifier(), &cut);
    if (!route) return false;
    // Comes only after the file has been read successfully, so a failed import leaves the
    // alternate as it was.
    ForgetAlternateAirport(table);

    const size_t recordsBefore = doc.records.size();
    std::vector<int32_t> entries;
    // Passes over an end without a record and notes a cut when the list is full, so the limit also
    // holds for the destination, which is added last.
    const auto add = [&entries, &cut](int record) {
        if (record == kNoRecord) return;
        if (entries.size() < kMaxRouteEntries)
            entries.push_back(record);
        else
            cut = true;
    };
    add(EndRecord(doc, route->departure, route->departureRunway, path));
    for (const FlightGearWaypoint& waypoint : route->waypoints) {
        // Tested before WaypointRecord, which may add to the database: a waypoint that no longer
        // fits must not leave a record behind.
        if (entries.size() >= kMaxRouteEntries) {
            cut = true;
            break;
        }
        add(WaypointRecord(doc, waypoint));
    }
    add(EndRecord(doc, route->destination, route->destinationRunway, path));
    // The parser's limit and the one here share this one message. The entries that did fit are
    // imported all the same.
    if (cut) doc.notifier().Message(kTooManyNavaidsText);
    // Only WaypointRecord adds records here, so a changed count means new waypoints. The indexes
    // are rebuilt before the plan and its list are refreshed.
    if (doc.records.size() != recordsBefore) doc.RebuildTypeIndexes();

    plan.ReplaceRoute(std::move(entries));
    plan.InvalidateMap(true);
    table.RefreshPlanList(doc, plan);
    return true;
}

} // namespace kiv
