// kivtool sim: the simulator through the same link the map uses.
//   state         the own aircraft, one "name value" line each
//   traffic       one line per AI slot that changed
//   move LAT LON  Move To: puts the aircraft there (pausing around the move)
//   message TEXT  shows TEXT in the simulator's message window
//   send-plan PLAN  loads the plan into FlightGear's route manager
// --simulator, --host and --port choose the simulator; their defaults come
// from kiv.ini.

#include "FiniteRange.h"
#include "RecordPrinter.h"
#include "ScenerySource.h"
#include "ToolContext.h"
#include "link/FlightSimLink.h"
#include "link/LinkTexts.h"
#include "link/MoveTo.h"
#include "link/SimEndpoint.h"
#include "link/flightgear/MakeSimTransport.h"
#include "link/flightgear/SendPlanToFlightGear.h"
#include "plan/AircraftSettings.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/FlightGearRoute.h"
#include "plan/formats/PlanFormats.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>
#include <memory>

namespace kiv::tool {

namespace {

// Failure texts for the notifier. kNoAnswer goes with a failed exchange; the next two go with a
// request the link refused before ProcessAndDecode was called.
constexpr const char* kNoAnswer = "FlightSim did not answer.";
constexpr const char* kNoTraffic = "FlightSim has no AI traffic.";
constexpr const char* kNoMessages = "FlightSim has no message window.";
constexpr const char* kFlightGearOnly =
    "send-plan loads FlightGear's route manager: use --simulator flightgear "
    "(or simulator=flightgear in kiv.ini)";

// The parser fills this before the chosen callback runs. Empty and 0 mean "not given", which
// ResolveEndpoint relies on to leave kiv.ini's values in place.
struct SimOptions {
    std::string simulator; // empty: from kiv.ini
    std::string host;
    int port = 0; // 0: from kiv.ini
};

// The endpoint of kiv.ini with the command line's choices over it; nothing
// (with the reason said and the exit code set) without a program directory.
std::optional<SimEndpoint> ResolveEndpoint(ToolContext& context, const SimOptions& options) {
    std::string error;
    const std::optional<std::string> directory = ResolveProgramDirectory(context.homeOption, error);
    if (!directory) {
        context.notifier.Message(error, MessageIcon::Error);
        context.exitCode = 1;
        return std::nullopt;
    }
    SimEndpoint endpoint = ReadSimEndpoint(ProfileFile(JoinPath(*directory, "kiv.ini")));
    // A simulator named on the command line also replaces the port, since simPort in kiv.ini may
    // belong to another simulator. With simulator=fsim and simPort=5000 in kiv.ini, --simulator
    // flightgear gives port 5401, while the host from kiv.ini stays. This happens even when the
    // option names the simulator that kiv.ini already has.
    if (!options.simulator.empty()) {
        endpoint.kind = *SimulatorByName(options.simulator); // checked by the option
        endpoint.port = DefaultPort(endpoint.kind);
    }
    if (!options.host.empty()) endpoint.host = options.host;
    // Has to follow the simulator block, which would otherwise overwrite the typed port. The
    // option's check admits 1 to 65535, so the cast loses nothing and a typed port cannot be
    // mistaken for "not given".
    if (options.port != 0) endpoint.port = static_cast<uint16_t>(options.port);
    return endpoint;
}

// A null result means that ResolveEndpoint has already told the user and set the exit code, so
// callers just return. The link comes back without a Connect call: WithLink makes that call
// itself, while Move hands the link on as it is.
std::unique_ptr<CFlightSimLink> MakeLink(ToolContext& context, const SimOptions& options) {
    const std::optional<SimEndpoint> endpoint = ResolveEndpoint(context, options);
    if (!endpoint) return nullptr;
    return std::make_unique<CFlightSimLink>(MakeSimTransport(*endpoint));
}

// Runs `body` on a connected link; says why and sets the exit code when it
// cannot connect or `body` fails.
void WithLink(ToolContext& context, const SimOptions& options,
              const std::function<bool(CFlightSimLink&)>& body) {
    const std::unique_ptr<CFlightSimLink> link = MakeLink(context, options);
    if (!link) return;
    if (!link->Connect()) {
        context.notifier.Message(kCantFindFlightSim, MessageIcon::None);
        context.exitCode = 1;
        return;
    }
    // A failing body has given its own message by now, so just the exit code is left to set.
    // Disconnect follows whether the body succeeded or not.
    if (!body(*link)) context.exitCode = 1;
    link->Disconnect();
}

// Returns false whatever the text, so that a body can report and fail in a single return
// expression.
bool Fail(ToolContext& context, const char* text) {
    context.notifier.Message(text, MessageIcon::None);
    return false;
}

bool PrintState(ToolContext& context, CFlightSimLink& link) {
    // The requests are chained with &&, so the first one refused stops the rest. ProcessAndDecode
    // then fetches the answers to all of them together, which is why own() is read after it and
    // not after each request.
    const bool queued = link.RequestLatitude() && link.RequestLongitude() &&
                        link.RequestAltitude() && link.RequestHeading() &&
                        link.RequestGroundSpeed() && link.RequestMagVar() && link.RequestPause();
    if (!queued || !link.ProcessAndDecode()) return Fail(context, kNoAnswer);
    const OwnAircraftValues& own = link.own();
    std::printf("latitude %.6f\nlongitude %.6f\naltitude %.0f\nheading %.1f\n"
                "groundspeed %.1f\nmagvar %.2f\npaused %d\n",
                own.latitude, own.longitude, own.altitude, own.heading, own.groundSpeed, own.magVar,
                own.paused ? 1 : 0);
    return true;
}

bool PrintTraffic(ToolContext& context, CFlightSimLink& link) {
    if (!link.RequestTraffic()) return Fail(context, kNoTraffic);
    if (!link.ProcessAndDecode()) return Fail(context, kNoAnswer);
    // Slot numbers are printed as they are, with gaps: if slots 0 and 2 changed and slot 1 did
    // not, the lines start with 0 and 2. When no slot qualifies, nothing is printed and the
    // command still succeeds.
    for (int slot = 0; slot < link.TrafficSlotCount(); ++slot) {
        // Slots off the globe are left out, as the map leaves them out; the
        // callsign is the bridge's text, so its control bytes are escaped.
        if (!link.TrafficSlotChanged(slot) || !OnTheGlobe(link.TrafficState(slot))) continue;
        const TrafficSlot& t = link.Traffic(slot);
        std::printf("%d %.6f %.6f %.0f %.0f %.0f %s\n", slot, t.latitude, t.longitude, t.altitude,
                    t.heading, t.knots, PrintableText(t.callsign).c_str());
    }
    return true;
}

bool SendMessage(ToolContext& context, CFlightSimLink& link, const std::string& text) {
    if (!link.ShowMessage(text, kMovedAircraftSeconds)) return Fail(context, kNoMessages);
    return link.ProcessAndDecode() || Fail(context, kNoAnswer);
}

// MoveAircraftTo gets the link before any Connect call here, and its result decides the ending:
// Moved leaves the exit code alone, Failed adds kNoAnswer and sets 1, and any other result sets 1
// without a further message from this function.
void Move(ToolContext& context, const SimOptions& options, double lat, double lon) {
    const std::unique_ptr<CFlightSimLink> link = MakeLink(context, options);
    if (!link) return;
    const MoveResult result = MoveAircraftTo(*link, lat, lon, context.notifier);
    if (result == MoveResult::Failed) context.notifier.Message(kNoAnswer, MessageIcon::None);
    if (result != MoveResult::Moved) context.exitCode = 1;
}

struct SendPlanArguments {
    std::string plan;
    std::string from = "kiv";
    ScenerySource source;
};

// Reads the plan as the plan window would and sends its table.
void SendPlan(ToolContext& context, const SimOptions& options, const SendPlanArguments& arguments) {
    const std::optional<SimEndpoint> endpoint = ResolveEndpoint(context, options);
    if (!endpoint) return;
    const auto fail = [&context](const std::string& text) {
        context.notifier.Message(text, MessageIcon::Error);
        context.exitCode = 1;
    };
    // Checked on the resolved endpoint, so flightgear set in kiv.ini counts as much as the option.
    // It comes before the database and the plan are opened, so a wrong simulator costs no loading.
    if (endpoint->kind != SimulatorKind::FlightGear) return fail(kFlightGearOnly);
    const PlanFormat* format = FindPlanFormat(arguments.from);
    if (format == nullptr || format->importer == nullptr)
        return fail("cannot read plans of the format " + arguments.from);
    const std::unique_ptr<CKivDoc> doc = context.OpenDocument();
    // OpenDocument and LoadScenerySource give their own messages, so this branch just sets the
    // exit code. Without a scenery option the load is skipped, and the plan is read against the
    // document as OpenDocument left it.
    if (!doc || (!IsEmpty(arguments.source) && !LoadScenerySource(*doc, arguments.source))) {
        context.exitCode = 1;
        return;
    }
    FlightPlan plan;
    PlanTable table(
        LoadProfileFromSettings(ProfileFile(JoinPath(doc->programDirectory(), kSettingsFileName))));
    if (!format->importer(*doc, plan, table, arguments.plan)) {
        context.exitCode = 1;
        return;
    }
    // CollectFlightGearRoute takes the table and not the plan, so the table must be brought up to
    // date with the imported plan first.
    table.RefreshPlanList(*doc, plan);
    const std::optional<FlightGearRoute> route =
        CollectFlightGearRoute(*doc, table, context.notifier);
    // Without a route the || stops before the send, so the empty optional is not dereferenced.
    if (!route || !SendPlanToFlightGear(*route, *endpoint, context.notifier)) context.exitCode = 1;
}

} // namespace

void AddSimCommand(CLI::App& app, ToolContext& context) {
    // The parser writes into these objects and runs the callbacks after this function has
    // returned. Each callback therefore holds a shared_ptr copy, where a reference to a local
    // would dangle. context can be captured by reference because main keeps it alive through the
    // parse.
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim =
        app.add_subcommand("sim", "talk to the simulator (or kiv-fsim) through the link");
    sim->add_option("--simulator", options->simulator,
                    "bridge (the FSUIPC bridge), fsim (kiv-fsim) or flightgear (fgfs "
                    "--telnet=PORT; default port 5401); default: kiv.ini [View] simulator, "
                    "else fsim")
        ->check(CLI::IsMember({"bridge", "fsim", "flightgear"}));
    sim->add_option("--host", options->host,
                    "simulator bridge host (default: kiv.ini [View] simHost, else 127.0.0.1)");
    // Default values are captured for the help text, which would show the 0 that means "not
    // given"; the empty default_str replaces it.
    sim->add_option("--port", options->port,
                    "simulator TCP port (default: kiv.ini [View] simPort, else the simulator's: "
                    "47748, or 5401 for FlightGear)")
        ->check(CLI::Range(1, 65535))
        ->default_str("");
    sim->require_subcommand(1);
    // Lets options that a subcommand does not know be matched by its parent, so both "sim --port
    // 5401 state" and "sim state --port 5401" work. CLI11 copies this setting into subcommands as
    // they are created, so it has to come before the add_subcommand calls below.
    sim->fallthrough();

    sim->add_subcommand("state", "print the own aircraft: latitude, longitude, altitude (ft), "
                                 "heading (true), groundspeed (kt), magvar, paused")
        ->callback([&context, options] {
            WithLink(context, *options,
                     [&context](CFlightSimLink& link) { return PrintState(context, link); });
        });

    sim->add_subcommand("traffic", "print each AI slot that changed: slot, latitude, longitude, "
                                   "altitude, heading, knots, callsign")
        ->callback([&context, options] {
            WithLink(context, *options,
                     [&context](CFlightSimLink& link) { return PrintTraffic(context, link); });
        });

    struct Position {
        double lat = 0;
        double lon = 0;
    };
    auto position = std::make_shared<Position>();
    CLI::App* move = sim->add_subcommand("move", "put the aircraft at LAT LON (Move To)");
    move->add_option("LAT", position->lat, "latitude, degrees north positive")
        ->required()
        ->check(FiniteRange(-90.0, 90.0));
    move->add_option("LON", position->lon, "longitude, degrees east positive")
        ->required()
        ->check(FiniteRange(-180.0, 180.0));
    move->callback(
        [&context, options, position] { Move(context, *options, position->lat, position->lon); });

    auto text = std::make_shared<std::string>();
    CLI::App* message =
        sim->add_subcommand("message", "show TEXT in the simulator (127 characters at most)");
    message->add_option("TEXT", *text, "the message")->required();
    auto sendPlan = std::make_shared<SendPlanArguments>();
    CLI::App* send = sim->add_subcommand(
        "send-plan", "load PLAN into FlightGear's route manager (and activate it there)");
    send->add_option("PLAN", sendPlan->plan, "the plan file")->required();
    send->add_option("--from", sendPlan->from,
                     "the plan's format: " + PlanFormatNames(false) + " (default: kiv)");
    AddScenerySourceOptions(*send, sendPlan->source, false);
    send->callback([&context, options, sendPlan] { SendPlan(context, *options, *sendPlan); });

    message->callback([&context, options, text] {
        WithLink(context, *options, [&context, text](CFlightSimLink& link) {
            return SendMessage(context, link, *text);
        });
    });
}

} // namespace kiv::tool
