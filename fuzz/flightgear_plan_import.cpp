// A FlightGear route-manager plan (.fgfp, a PropertyList in XML) imported as
// the route (ImportFlightGearPlan, which reads it with ReadFlightGearPlan).

#include "FuzzSupport.h"
#include "PlanSeeds.h"
#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/FlightGearPlan.h"
#include "platform/Files.h"
#include "platform/Notifier.h"

#include <cmath>
#include <cstring>

namespace kiv::fuzz {

std::vector<std::string> Seeds() {
    const std::string& folder = FreshFolder();
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    AddSeattleToPortland(doc);
    // Seattle to Portland by way of a VOR, an NDB and a fix, as the export writes it.
    PlanTable table;
    for (int32_t record = 0; record < 5; ++record)
        table.legs.push_back(LegAt(doc, record, record == 0 || record == 4 ? 100 : 9000));
    const std::string path = JoinPath(folder, "out.fgfp");
    std::vector<std::string> seeds;
    if (ExportFlightGearPlan(doc, table, path)) seeds.push_back(ReadWholeFile(path).value_or(""));
    KIV_FUZZ_CHECK(seeds.size() == 1);
    // As FlightGear saves a plan: the ends as flagged runway waypoints.
    seeds.push_back(
        "<?xml version=\"1.0\"?>\n<PropertyList>\n<version type=\"int\">2</version>\n"
        "<route>\n<wp n=\"0\"><type type=\"string\">runway</type><departure "
        "type=\"bool\">true</departure><ident type=\"string\">16L</ident><icao "
        "type=\"string\">KSEA</icao></wp>\n<wp n=\"1\"><type type=\"string\">navaid</type><ident "
        "type=\"string\">SEA</ident><lon type=\"double\">-122.4</lon><lat "
        "type=\"double\">47.25</lat><altitude-ft type=\"double\">9000</altitude-ft></wp>\n"
        "<wp n=\"2\"><type type=\"string\">basic</type><ident "
        "type=\"string\">WPT1</ident><lon>-122.6</lon><lat>46.2</lat></wp>\n"
        "<wp n=\"3\"><type type=\"string\">runway</type><approach "
        "type=\"bool\">true</approach><ident type=\"string\">28R</ident><icao "
        "type=\"string\">KPDX</icao></wp>\n</route>\n</PropertyList>\n");
    // An unknown airport, a position off the globe, and something that is no plan.
    seeds.push_back("<PropertyList><departure><airport>ZZZZ</airport></departure><route><wp>"
                    "<lat>95</lat><lon>10</lon></wp></route></PropertyList>");
    seeds.push_back("<html><body>no plan</body></html>");
    return seeds;
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const std::string path = JoinPath(folder, "plan.fgfp");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    SilentNotifier notifier;

    // What the reader gives is held to the plan's limit and on the globe.
    bool cut = false;
    const std::optional<FlightGearRoute> route =
        ReadFlightGearPlan(fuzz::Text(data, size), path, notifier, &cut);
    if (route) {
        KIV_FUZZ_CHECK(route->waypoints.size() <= kMaxRouteEntries);
        for (const FlightGearWaypoint& w : route->waypoints) {
            KIV_FUZZ_CHECK(std::isfinite(w.latitude) && std::fabs(w.latitude) <= 90 &&
                           std::isfinite(w.longitude) && std::fabs(w.longitude) <= 180);
            if (w.altitudeFeet) KIV_FUZZ_CHECK(std::isfinite(*w.altitudeFeet));
        }
    }

    CKivDoc doc(folder, notifier);
    fuzz::AddSeattleToPortland(doc);
    const size_t recordsBefore = doc.records.size();
    FlightPlan plan;
    plan.planRoute = {1, 2};
    PlanTable table;
    const bool imported = ImportFlightGearPlan(doc, plan, table, path);
    KIV_FUZZ_CHECK(imported == route.has_value());
    if (!imported) {
        // The route and the database as they were.
        KIV_FUZZ_CHECK((plan.planRoute == std::vector<int32_t>{1, 2}));
        KIV_FUZZ_CHECK(doc.records.size() == recordsBefore);
        return 0;
    }
    KIV_FUZZ_CHECK(plan.planRoute.size() <= kMaxRouteEntries);
    for (int32_t index : plan.planRoute)
        KIV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < doc.records.size());
    for (size_t i = recordsBefore; i < doc.records.size(); ++i) {
        const NavaidRecord& r = doc.records[i];
        KIV_FUZZ_CHECK(std::fabs(r.lat) <= 90 && std::fabs(r.lon) <= 180);
        KIV_FUZZ_CHECK(std::memchr(r.ident, 0, sizeof r.ident) != nullptr);
        KIV_FUZZ_CHECK(std::memchr(r.name, 0, sizeof r.name) != nullptr);
    }
    return 0;
}
