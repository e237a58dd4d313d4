// A Flight Simulator 2000/2002/2004 plan file (.pln) imported as the route
// (ImportFsPlan, which reads it with ReadFsPlanFile first).

#include "FuzzSupport.h"
#include "PlanSeeds.h"
#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/FsPlanExport.h"
#include "plan/formats/FsPlanFile.h"
#include "plan/formats/FsPlanImport.h"
#include "platform/Files.h"
#include "platform/Notifier.h"

#include <cmath>

namespace kiv::fuzz {

// Gives each input to the plan reader alone and then to the whole import, and demands that the two
// agree on whether it is a plan. The reader's waypoints also measure how long the imported route
// must be. A refusal has to leave the route, the record count and the checked details unchanged,
// while a success has to give usable record indices and well-formed new records. Seeds exports its
// first plans from the same small database that the import later runs against.
std::vector<std::string> Seeds() {
    const std::string& folder = FreshFolder();
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    AddSeattleToPortland(doc);
    // Seattle to Portland by way of a VOR, an NDB and a fix.
    PlanTable table;
    // Legs are picked by record index, so they depend on the order in which AddSeattleToPortland
    // adds its records. The two ends get 100 and the three between them 9000.
    for (int32_t record = 0; record < 5; ++record)
        table.legs.push_back(LegAt(doc, record, record == 0 || record == 4 ? 100 : 9000));
    const std::string path = JoinPath(folder, "out.pln");
    std::vector<std::string> seeds;
    AlternateAirport alternate{"KBFI", "Boeing Field", 47.53, -122.3, 21};
    // Both passes write to the same path, so each export is read back before the next one replaces
    // it.
    for (const AlternateAirport& with : {AlternateAirport{}, alternate}) {
        if (ExportFsPlan(doc, table, with, path, notifier))
            seeds.push_back(ReadWholeFile(path).value_or(""));
    }
    KIV_FUZZ_CHECK(seeds.size() == 2);
    // The shorter layout of FS2000 and FS2002, and a position off the globe.
    seeds.push_back("[flightplan]\nwaypoint.0=KSEA, A, N47* 30.00', W122* 15.00', +000122.00,\n"
                    "waypoint.1=LO N N46* 45.00', W122* 45.00'\n"
                    "waypoint.2=, ADLER, , ADLER, Intersection, S46* 30.00', E12* 6.00'\n");
    seeds.push_back("[flightplan]\r\nwaypoint.0=X, V, N97* 0.00', W122* 15.00'\r\n");
    return seeds;
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const std::string path = JoinPath(folder, "plan.pln");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    SilentNotifier notifier;

    // What the reader gives is on the globe.
    const std::optional<FsPlanFile> file = ReadFsPlanFile(fuzz::Text(data, size), path, notifier);
    if (file)
        for (const FsPlanWaypoint& w : file->waypoints)
            KIV_FUZZ_CHECK(std::isfinite(w.latitude) && std::fabs(w.latitude) <= 90 &&
                           std::isfinite(w.longitude) && std::fabs(w.longitude) <= 180);

    CKivDoc doc(folder, notifier);
    fuzz::AddSeattleToPortland(doc);
    const size_t recordsBefore = doc.records.size();
    FlightPlan plan;
    plan.planRoute = {1, 2};
    FsPlanDetails details;
    details.cruiseAltitude = 4321;
    const bool imported = ImportFsPlan(doc, plan, path, details, notifier);
    // This also lets the code below use `file` once the import has succeeded.
    KIV_FUZZ_CHECK(imported == file.has_value());
    if (!imported) {
        // The route, the database and the details as they were.
        KIV_FUZZ_CHECK((plan.planRoute == std::vector<int32_t>{1, 2}));
        KIV_FUZZ_CHECK(doc.records.size() == recordsBefore);
        KIV_FUZZ_CHECK(details.cruiseAltitude == 4321 && details.alternate.ident.empty());
        return 0;
    }
    KIV_FUZZ_CHECK(plan.planRoute.size() <= kMaxRouteEntries);
    // A plan longer than the limit is cut, not refused. A shorter one gives one entry per
    // waypoint: three waypoints, three entries.
    KIV_FUZZ_CHECK(plan.planRoute.size() == std::min(file->waypoints.size(), kMaxRouteEntries));
    for (int32_t index : plan.planRoute)
        KIV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < doc.records.size());
    for (size_t i = recordsBefore; i < doc.records.size(); ++i) {
        const NavaidRecord& r = doc.records[i];
        // A NaN fails both comparisons, so it needs no test of its own.
        KIV_FUZZ_CHECK(std::fabs(r.lat) <= 90 && std::fabs(r.lon) <= 180);
        // Without a zero byte inside the array, reading the text as a C string would run past its
        // end.
        KIV_FUZZ_CHECK(std::memchr(r.ident, 0, sizeof r.ident) != nullptr);
        KIV_FUZZ_CHECK(std::memchr(r.name, 0, sizeof r.name) != nullptr);
    }
    return 0;
}
