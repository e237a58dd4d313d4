// kivtool plan make | show | convert | autoroute | wind: flight plans built,
// read, written and computed by the plan window's own code, without a window.

#include "FiniteRange.h"
#include "ScenerySource.h"
#include "ToolContext.h"
#include "database/RecordByIdent.h"
#include "database/RecordTexts.h"
#include "geo/Geodesy.h"
#include "plan/AircraftSettings.h"
#include "plan/AutoRoute.h"
#include "plan/AutoRouteSettings.h"
#include "plan/FlightPlan.h"
#include "plan/GpsFix.h"
#include "plan/PlanCellText.h"
#include "plan/PlanDialogLimits.h"
#include "plan/PlanTable.h"
#include "plan/WindDialogRules.h"
#include "plan/airways/AirwayRoute.h"
#include "plan/formats/PlanFile.h"
#include "plan/formats/PlanFormats.h"
#include "plan/formats/TextPlan.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "platform/TextCase.h"
#include "platform/TextScanner.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kiv::tool {

namespace {

// What every plan subcommand takes: the database and the aircraft.
struct PlanOptions {
    // Left empty when no scenery option is given; OpenSession then skips LoadScenerySource and
    // works with the document as OpenDocument returned it.
    ScenerySource source;
    std::string aircraft; // empty: the plan window's current aircraft
};

// The document, the plan and its table as the plan window would have them
// open: AddToPlan and the imports refresh the table as they go.
struct PlanSession {
    // Held by pointer, so moving a session out of OpenSession leaves the document at the same
    // address. The plan and the table are direct members and do change address with such a move.
    std::unique_ptr<CKivDoc> doc;
    FlightPlan plan;
    PlanTable table;

    // The table is derived from the document and the plan, so a change made to the plan alone,
    // such as new winds, shows in the table only after this call.
    void Refresh() { table.RefreshPlanList(*doc, plan); }
};

// Parsing writes straight into `options`, so it must outlive this call and last until the command
// line has been parsed.
void AddPlanOptions(CLI::App& command, PlanOptions& options) {
    AddScenerySourceOptions(command, options.source, false);
    command.add_option("--aircraft", options.aircraft,
                       "aircraft profile NAME from kiv.ini (default: the plan window's)");
}

// Opens the document, loads the scenery source if one was named, and picks the aircraft profile. A
// failure comes back as nullopt without touching the exit code here, so each caller sets it to 1
// itself.
std::optional<PlanSession> OpenSession(ToolContext& context, const PlanOptions& options) {
    PlanSession session;
    session.doc = context.OpenDocument();
    if (!session.doc) return std::nullopt;
    // The order of the tests matters: an empty source is not a failure and must not reach the
    // loader, while a named source that does not load ends the session.
    if (!IsEmpty(options.source) && !LoadScenerySource(*session.doc, options.source))
        return std::nullopt;
    // The settings are looked up in the document's program directory, which is why the document
    // has to be open before the profile can be read.
    const ProfileFile settings(JoinPath(session.doc->programDirectory(), kSettingsFileName));
    session.table.profile = options.aircraft.empty() ? LoadProfileFromSettings(settings)
                                                     : ReadProfile(settings, options.aircraft,
                                                                   ProfileDefaults::PlanWindow);
    // The session is moved into the optional here, so a pointer to its table taken earlier would
    // point at the old object. Callers that need plan.planWindow set it after they hold the
    // result.
    return session;
}

// Reports and marks the run as failed but does not stop it; the caller has to return afterwards,
// or it would carry on with the bad input.
void Fail(ToolContext& context, const std::string& text) {
    context.notifier.Message(text, MessageIcon::Error);
    context.exitCode = 1;
}

// "LAT,LON" in degrees, north and east positive.
std::optional<std::pair<double, double>> ParsePosition(std::string_view text) {
    // The scanner steps through number, comma, number: "47.5,19.25" gives 47.5 and 19.25. "47.5"
    // fails at the missing comma and "47.5,19.25x" at the text left over.
    TextScanner scanner(text);
    const std::optional<double> lat = scanner.Double();
    if (!lat || !scanner.Literal(',')) return std::nullopt;
    const std::optional<double> lon = scanner.Double();
    // The limits themselves are accepted, so 90,180 is a position and 91,0 is not. The order is
    // latitude first, so 120,45 is refused rather than swapped.
    if (!lon || !scanner.OnlySpaceLeft() || std::fabs(*lat) > 90 || std::fabs(*lon) > 180)
        return std::nullopt;
    return std::make_pair(*lat, *lon);
}

// Of the records FindByIdentNear would take (that ident, within 10 km), the nearest.
int FindIdentNearest(const CKivDoc& doc, std::string_view ident, double lat, double lon) {
    // Stays kNoRecord when nothing matches, which RecordForItem turns into the error message.
    int best = kNoRecord;
    // Starts as the search limit and then shrinks to the best distance so far. With matches at
    // 8000 m and then 3000 m, the first is taken because 8000 < 10000, and the second replaces it
    // because 3000 < 8000.
    double bestMetres = 10000;
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const NavaidRecord& record = doc.records[i];
        // The ident and the 0.1 degree box are tested first, so the great-circle distance is
        // worked out just for records that pass both.
        if (!HasIdent(record, ident) || std::fabs(record.lat - lat) > 0.1 ||
            std::fabs(record.lon - lon) > 0.1)
            continue;
        const double metres = GreatCircleMetres(lat, lon, record.lat, record.lon);
        // The comparison is strict: a record at exactly 10000 m is not taken, and of two equally
        // distant records the one with the lower index stays.
        if (metres < bestMetres) {
            best = static_cast<int>(i);
            bestMetres = metres;
        }
    }
    return best;
}

// An ITEM of "plan make": IDENT, IDENT@LAT,LON or gps@LAT,LON.
int RecordForItem(ToolContext& context, CKivDoc& doc, const std::string& item) {
    const size_t at = item.find('@');
    // Without a position the ident alone decides, so a bare "gps" is looked up like another ident
    // and makes no fix.
    if (at == std::string::npos) {
        const int record = FindRecordByIdent(doc, item);
        if (record == kNoRecord) Fail(context, "no navaid with the ident " + item);
        return record;
    }
    const std::string ident = item.substr(0, at);
    const auto position = ParsePosition(std::string_view(item).substr(at + 1));
    // An item such as "@47.5,19.25" has a good position but no ident, and would otherwise search
    // for an empty name.
    if (!position || ident.empty()) {
        Fail(context, "not IDENT@LAT,LON or gps@LAT,LON: " + item);
        return kNoRecord;
    }
    if (EqualsIgnoringCase(ident, "gps"))
        return CreateGpsFix(doc, position->first, position->second, "", "");
    const int record = FindIdentNearest(doc, ident, position->first, position->second);
    if (record == kNoRecord) Fail(context, "no navaid " + ident + " within 10 km of that position");
    return record;
}

// The format's importer must not be null; AddConvertCommand checks that before it opens the
// session.
bool ImportWith(PlanSession& session, const PlanFormat& format, const std::string& path) {
    return format.importer(*session.doc, session.plan, session.table, path);
}

// Reads the plan at `path` in the program's own format into the session.
bool OpenPlan(ToolContext& context, PlanSession& session, const std::string& path) {
    // The exit code is set here, without a message from this function, and the caller has to stop
    // on false.
    if (!OpenPlanFile(*session.doc, session.plan, session.table, path)) {
        context.exitCode = 1;
        return false;
    }
    return true;
}

// Saving takes its data from the table and not from the plan, so the table is refreshed first;
// otherwise legs just added or routed could be missing from the file. Callers may ignore the
// result, because a failure is already in the exit code.
bool SaveTo(ToolContext& context, PlanSession& session, const std::string& path) {
    session.Refresh();
    if (SavePlanFile(*session.doc, session.table, path)) return true;
    context.exitCode = 1;
    return false;
}

// The plan window's list: the header and a line per row, tab-separated.
void PrintPlanList(PlanSession& session) {
    // The tab goes before each column but the first, so a line has no trailing tab. The table is
    // printed as it stands, so the caller has to refresh it beforehand.
    std::string out;
    for (int c = 0; c < kPlanColumnCount; ++c)
        out += std::string(c ? "\t" : "") + PlanColumnHeader(static_cast<PlanColumn>(c));
    out += '\n';
    for (int row = 0; row < session.table.RowCount(); ++row) {
        for (int c = 0; c < kPlanColumnCount; ++c)
            out += std::string(c ? "\t" : "") +
                   GetCellText(*session.doc, session.table, row, static_cast<PlanColumn>(c));
        out += '\n';
    }
    std::fputs(out.c_str(), stdout);
}

// The options registered with CLI keep references to the fields of this object and are filled
// after the registering function has returned. Each callback captures the shared pointer, which
// keeps the object alive until then.
template <typename Arguments> std::shared_ptr<Arguments> MakeArguments() {
    return std::make_shared<Arguments>();
}

void AddMakeCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        PlanOptions options;
        std::string output;
        std::vector<std::string> items;
    };
    auto arguments = MakeArguments<Arguments>();
    CLI::App* command =
        parent.add_subcommand("make", "write a plan of the navaids and GPS fixes named, in order");
    AddPlanOptions(*command, arguments->options);
    command->add_option("OUT", arguments->output, "the plan file to write (OUT.pln)")->required();
    command
        ->add_option("ITEM", arguments->items,
                     "IDENT, IDENT@LAT,LON (that ident nearest the position) or gps@LAT,LON "
                     "(a new GPS fix)")
        ->required();
    // The file is written only after every item has been found and added, so one bad item leaves
    // no partial plan behind.
    command->callback([&context, arguments] {
        std::optional<PlanSession> session = OpenSession(context, arguments->options);
        if (!session) {
            context.exitCode = 1;
            return;
        }
        // AddToPlan refreshes the table through this pointer. It is set here because the session
        // has now reached its final place; the pointer would not survive another move of the
        // session.
        session->plan.planWindow = &session->table;
        for (const std::string& item : arguments->items) {
            const int record = RecordForItem(context, *session->doc, item);
            // RecordForItem has already reported the item and set the exit code.
            if (record == kNoRecord) return;
            if (!session->plan.AddToPlan(*session->doc, record)) {
                context.exitCode = 1;
                return;
            }
        }
        SaveTo(context, *session, arguments->output);
    });
}

void AddShowCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        PlanOptions options;
        std::string input;
    };
    auto arguments = MakeArguments<Arguments>();
    CLI::App* command =
        parent.add_subcommand("show", "print a plan's leg table as the text export writes it");
    AddPlanOptions(*command, arguments->options);
    command->add_option("PLAN", arguments->input, "the plan file (PLAN.pln)")->required();
    command->callback([&context, arguments] {
        std::optional<PlanSession> session = OpenSession(context, arguments->options);
        // The test for a session must come first, since OpenPlan is handed the dereferenced
        // optional.
        if (!session || !OpenPlan(context, *session, arguments->input)) {
            context.exitCode = 1;
            return;
        }
        std::fputs(TextPlanContents(*session->doc, session->table).c_str(), stdout);
    });
}

void AddConvertCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        PlanOptions options;
        // `from` has a default, so --from may be left out and the program's own format is read;
        // --to has none and is required.
        std::string input, output, to, from = "kiv";
    };
    auto arguments = MakeArguments<Arguments>();
    CLI::App* command = parent.add_subcommand(
        "convert", "read a plan in one format and write it in another, as the plan window does");
    AddPlanOptions(*command, arguments->options);
    command->add_option("IN", arguments->input, "the plan to read")->required();
    command->add_option("OUT", arguments->output, "the file to write")->required();
    command->add_option("--to", arguments->to, "format to write: " + PlanFormatNames(true))
        ->required();
    command->add_option("--from", arguments->from, "format to read: " + PlanFormatNames(false));
    command->callback([&context, arguments] {
        // Both names are checked before the session is opened, so a mistyped format is reported
        // without loading a database.
        const PlanFormat* from = FindPlanFormat(arguments->from);
        const PlanFormat* to = FindPlanFormat(arguments->to);
        // A format can be known and still lack an importer, so a name that FindPlanFormat accepts
        // may be good for --to and not for --from. The exporter test below is the same rule the
        // other way round.
        if (from == nullptr || from->importer == nullptr) {
            Fail(context, "cannot read plans of the format " + arguments->from +
                              " (formats: " + PlanFormatNames(false) + ")");
            return;
        }
        if (to == nullptr || to->exporter == nullptr) {
            Fail(context, "cannot write plans of the format " + arguments->to +
                              " (formats: " + PlanFormatNames(true) + ")");
            return;
        }
        std::optional<PlanSession> session = OpenSession(context, arguments->options);
        if (!session) {
            context.exitCode = 1;
            return;
        }
        // The old plan's import refreshes the open window; so do the others.
        session->plan.planWindow = &session->table;
        if (!ImportWith(*session, *from, arguments->input)) {
            context.exitCode = 1;
            return;
        }
        // The exporter is given the table and not the plan, so the table must match the imported
        // plan before it runs.
        session->Refresh();
        if (!to->exporter(*session->doc, session->table, arguments->output)) context.exitCode = 1;
    });
}

// What "plan autoroute --airways" takes besides the plan.
struct AirwayArguments {
    // Selects between the two kinds of routing. The fields below belong to the airway routing
    // only, and the options that fill them need --airways on the command line.
    bool airways = false;
    // An empty optional here or in the radius leaves the default of AirwayRouteOptions in force,
    // so no default has to be repeated in this file.
    std::optional<std::string> prefixes;
    std::optional<double> radiusNm;
    std::optional<int> fromRow;
    bool procedureEnds = false;
};

// "plan autoroute --airways": the way through the airways from one row to
// another, printed as a route text with its length against the direct one.
void RouteByAirwaysCommand(ToolContext& context, PlanSession& session,
                           const AirwayArguments& arguments, std::optional<int> toRow,
                           const std::string& output) {
    // Starts from the defaults and overwrites just what was given. All arguments are checked
    // before the routing starts, so a bad one changes neither the plan nor the output file.
    AirwayRouteOptions options;
    if (arguments.prefixes) {
        const auto prefixes = ParseAirwayPrefixes(*arguments.prefixes);
        if (!prefixes) {
            Fail(context, "--prefixes takes airway name prefixes separated by commas, or low, "
                          "high or all: " +
                              *arguments.prefixes);
            return;
        }
        options.prefixes = *prefixes;
    }
    if (arguments.radiusNm) {
        // The test for a finite number is needed because a NaN makes both comparisons false and
        // would pass them. Zero is refused, and 10000 is still accepted.
        if (!std::isfinite(*arguments.radiusNm) || *arguments.radiusNm <= 0 ||
            *arguments.radiusNm > 10000) {
            Fail(context, "--radius-nm takes a distance above 0 and up to 10000 nautical miles");
            return;
        }
        options.radiusNm = *arguments.radiusNm;
    }
    options.procedureEnds = arguments.procedureEnds;
    const int rows = session.table.RowCount();
    // Rows count from 0, so a plan of 5 rows takes 0 to 4 and refuses 5. A row that was not given
    // is skipped here and goes to the router as -1.
    for (const std::optional<int>& row : {arguments.fromRow, toRow})
        if (row && (*row < 0 || *row >= rows)) {
            Fail(context, "the plan has no row " + std::to_string(*row));
            return;
        }
    // Made anew for this call, so the graphs in it are not kept beyond the one route.
    AirwayGraphCache graphs;
    const AirwayRouteResult routed =
        RouteByAirways(*session.doc, session.plan, session.table, graphs, options,
                       arguments.fromRow.value_or(-1), toRow.value_or(-1));
    // Only Routed leaves the switch by break; the other outcomes return with exit code 1, so
    // neither the route text is printed nor the file written.
    switch (routed.outcome) {
    case AirwayRouteOutcome::NothingToRoute:
        Fail(context, "nothing to route: the plan needs two waypoints, the second row after the "
                      "first");
        return;
    case AirwayRouteOutcome::NotFound:
    case AirwayRouteOutcome::TooManyNavaids: context.exitCode = 1; return;
    case AirwayRouteOutcome::Routed: break;
    }
    // Printed before saving, so the route text still appears if the file cannot be written.
    std::printf("%s\n%.1f nm by airways, %.1f nm direct\n",
                AirwayRouteText(*session.doc, session.plan, routed.from, routed.to).c_str(),
                routed.routeNm, routed.directNm);
    SaveTo(context, session, output);
}

void AddAutorouteCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        PlanOptions options;
        std::string input, output;
        // Shared by both modes: without --airways it selects the leg that ends at this row, with
        // it the row where the way ends.
        std::optional<int> row;
        std::optional<double> idealNm;
        std::vector<std::string> use;
        bool noGpsFixes = false;
        AirwayArguments airway;
    };
    auto arguments = MakeArguments<Arguments>();
    CLI::App* command = parent.add_subcommand(
        "autoroute", "route a leg of a plan through navaids, as \"Auto route\" does, or the "
                     "plan between two rows through the airways (--airways)");
    AddPlanOptions(*command, arguments->options);
    command->add_option("IN", arguments->input, "the plan to read (IN.pln)")->required();
    command->add_option("OUT", arguments->output, "the plan to write (OUT.pln)")->required();
    command->add_option("--row", arguments->row,
                        "the selected row: the leg that ends there is routed (default: the last); "
                        "with --airways the row the way ends at");
    command
        ->add_option("--ideal-nm", arguments->idealNm,
                     "ideal distance between stations, nautical miles (default: kiv.ini's)")
        ->check(FiniteRange(1.0, 100000.0));
    command
        ->add_option("--use", arguments->use,
                     "what the route may take: vor,ndb,airport,waypoint (default: kiv.ini's)")
        ->delimiter(',')
        ->check(CLI::IsMember({"vor", "ndb", "airport", "waypoint"}));
    command->add_flag("--no-gps-fixes", arguments->noGpsFixes,
                      "insert no GPS fixes where no navaid fits");
    // A reference into the shared arguments, not a copy, because the options below bind to its
    // fields and the callback reads them later.
    AirwayArguments& airway = arguments->airway;
    CLI::Option* airways = command->add_flag(
        "--airways", airway.airways,
        "route by airways from --from-row to --row (default: the first row to the last)");
    command
        ->add_option("--prefixes", airway.prefixes,
                     "with --airways: the airways that may be taken, by name prefix, e.g. V,J, "
                     "or low (V,T), high (J,Q,U), all (default: all)")
        ->needs(airways);
    command
        ->add_option("--radius-nm", airway.radiusNm,
                     "with --airways: the way enters and leaves the airways within this many "
                     "nautical miles of its ends (default: 50)")
        ->needs(airways);
    command->add_option("--from-row", airway.fromRow, "with --airways: the row the way starts at")
        ->needs(airways);
    command
        ->add_flag("--procedure-ends", airway.procedureEnds,
                   "with --airways: a DP's last and a STAR's first waypoint must be where the way "
                   "enters and leaves the airways")
        ->needs(airways);
    command->callback([&context, arguments] {
        // These three options steer only the leg routing through navaids. They are refused with
        // --airways instead of being silently ignored, and that before any plan is opened.
        if (arguments->airway.airways &&
            (arguments->idealNm || !arguments->use.empty() || arguments->noGpsFixes)) {
            Fail(context, "--ideal-nm, --use and --no-gps-fixes do not go with --airways");
            return;
        }
        std::optional<PlanSession> session = OpenSession(context, arguments->options);
        if (!session || !OpenPlan(context, *session, arguments->input)) {
            context.exitCode = 1;
            return;
        }
        if (arguments->airway.airways) {
            RouteByAirwaysCommand(context, *session, arguments->airway, arguments->row,
                                  arguments->output);
            return;
        }
        CKivDoc& doc = *session->doc;
        // The settings file gives the starting values, and the command line then replaces the ones
        // it names, so this read has to come first.
        AutoRouteOptions options =
            ReadAutoRouteOptions(ProfileFile(JoinPath(doc.programDirectory(), kSettingsFileName)));
        if (arguments->idealNm) options.idealDist = IdealDistanceFromNm(*arguments->idealNm);
        // --use replaces the whole choice and does not add to it: "--use vor,ndb" turns airports
        // and waypoints off even if the settings file has them on. Without --use all four keep
        // their settings.
        if (!arguments->use.empty()) {
            const auto uses = [&](const char* kind) {
                return std::find(arguments->use.begin(), arguments->use.end(), kind) !=
                       arguments->use.end();
            };
            options.planVOR = uses("vor");
            options.planNDB = uses("ndb");
            options.planAirport = uses("airport");
            options.planWaypoints = uses("waypoint");
        }
        if (arguments->noGpsFixes) options.planContinue = false;
        if (arguments->row) {
            // Row 0 passes this range check although no leg ends there; AutoRoute's outcome then
            // leads to the message below.
            if (*arguments->row < 0 || *arguments->row >= session->table.RowCount()) {
                Fail(context, "the plan has no row " + std::to_string(*arguments->row));
                return;
            }
            // AutoRoute learns the leg from the table's selected row. Without --row the selection
            // stays as opening the plan left it.
            session->table.selectedRow = *arguments->row;
        }
        if (AutoRoute(doc, session->plan, session->table, options) != AutoRouteOutcome::Routed) {
            Fail(context, "nothing to route: the plan needs two waypoints and a row other than 0");
            return;
        }
        SaveTo(context, *session, arguments->output);
    });
}

// "KT/DEG" as the Wind dialog takes them: whole numbers, each 0..359.
std::optional<WindEntry> ParseWind(const std::string& text) {
    // "15/270" gives speed 15 and direction 270. The speed comes first, and text after the
    // direction makes the whole entry invalid.
    TextScanner scanner(text);
    const std::optional<int> speed = scanner.Int();
    if (!speed || !scanner.Literal('/')) return std::nullopt;
    const std::optional<int> direction = scanner.Int();
    if (!direction || !scanner.OnlySpaceLeft()) return std::nullopt;
    // The same upper limit serves both numbers and is itself allowed. A direction of 360 is
    // therefore refused; north is written as 0.
    if (*speed < 0 || *speed > kMaxWindValue || *direction < 0 || *direction > kMaxWindValue)
        return std::nullopt;
    return WindEntry{*speed, *direction};
}

void AddWindCommand(CLI::App& parent, ToolContext& context) {
    struct Arguments {
        PlanOptions options;
        std::string input, all, output;
        // Holds two texts when --row is given, the row number and then the wind, and is empty
        // otherwise.
        std::vector<std::string> row;
    };
    auto arguments = MakeArguments<Arguments>();
    CLI::App* command = parent.add_subcommand(
        "wind", "set the wind of one waypoint row or of all, and print the plan list");
    AddPlanOptions(*command, arguments->options);
    command->add_option("PLAN", arguments->input, "the plan file (PLAN.pln)")->required();
    CLI::Option* all =
        command->add_option("--all", arguments->all, "KT/DEG: the wind at every waypoint");
    CLI::Option* row =
        command->add_option("--row", arguments->row, "N KT/DEG: the wind at the waypoint of row N")
            ->expected(2);
    all->excludes(row);
    command->add_option("--out", arguments->output,
                        "also save the plan with its leg values to this file");
    command->callback([&context, arguments] {
        // The two are equal when both or neither were given. Since --all and --row exclude each
        // other in parsing, this mainly catches neither; an empty text for --all counts as not
        // given.
        if (arguments->all.empty() == arguments->row.empty()) {
            Fail(context, "give either --all KT/DEG or --row N KT/DEG");
            return;
        }
        const bool setAll = !arguments->all.empty();
        // Element 1 exists here: when --all is empty the check above has made sure that --row was
        // given, and expected(2) that it has two values.
        const std::optional<WindEntry> wind =
            ParseWind(setAll ? arguments->all : arguments->row[1]);
        if (!wind) {
            Fail(context, "a wind is KT/DEG, each a whole number from 0 to 359");
            return;
        }
        std::optional<PlanSession> session = OpenSession(context, arguments->options);
        if (!session || !OpenPlan(context, *session, arguments->input)) {
            context.exitCode = 1;
            return;
        }
        PlanTable& table = session->table;
        // Stays -1 for --all, where no single row is meant. For "--row 3 20/270" it becomes 3 once
        // the row has been checked.
        int selected = -1;
        if (!setAll) {
            TextScanner scanner(arguments->row[0]);
            const std::optional<int> n = scanner.Int();
            // The row can be checked only now, because the plan had to be opened first. The range
            // test must precede the access to the leg, and a leg with a negative kind is not a
            // waypoint and takes no wind.
            if (!n || !scanner.OnlySpaceLeft() || *n < 0 || *n >= table.RowCount() ||
                table.legs[static_cast<size_t>(*n)].kind < 0) {
                Fail(context, "row " + arguments->row[0] + " is not a waypoint row of the plan");
                return;
            }
            selected = *n;
        }
        // One entry per leg in table order, so that `selected` means the same row in this list as
        // in the table.
        std::vector<int32_t> kinds;
        for (const PlanLeg& leg : table.legs) kinds.push_back(leg.kind);
        // The winds are changed in the plan, not in the table, so the refresh below has to follow
        // before the list is printed or saved.
        ApplyWindDialog(kinds, selected, setAll, *wind, session->plan.planWinds);
        table.windWarningShown = false;
        session->Refresh();
        PrintPlanList(*session);
        // The table was refreshed above, so it is saved directly and not through SaveTo. The list
        // has been printed by then, whether or not the file can be written.
        if (!arguments->output.empty() && !SavePlanFile(*session->doc, table, arguments->output))
            context.exitCode = 1;
    });
}

} // namespace

// Requires one subcommand, so a bare "plan" is a usage error. The callbacks keep a reference to
// `context`, which must therefore live until parsing is over.
void AddPlanCommand(CLI::App& app, ToolContext& context) {
    CLI::App* command = app.add_subcommand("plan", "make, read, convert and compute flight plans");
    command->require_subcommand(1);
    AddMakeCommand(*command, context);
    AddShowCommand(*command, context);
    AddConvertCommand(*command, context);
    AddAutorouteCommand(*command, context);
    AddWindCommand(*command, context);
}

} // namespace kiv::tool
