// A plan file of the program's own (.pln) and a Super Flight Planner plan:
// the same bytes go to both readers, which must either refuse them and keep
// the route, or give a route of at most 498 valid record indices.

#include "FuzzSupport.h"
#include "PlanSeeds.h"
#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/PlanFile.h"
#include "plan/formats/SuperFlightPlannerPlan.h"
#include "plan/formats/WaypointRecord.h"
#include "platform/ByteWriter.h"
#include "platform/Files.h"

namespace kiv::fuzz {

namespace {

// A header and `count` records of `size` bytes holding a VOR each.
std::string PlanOf(int32_t signature, int32_t second, int count, size_t size) {
    ByteWriter out;
    out.i32(signature);
    out.i32(second);
    for (int i = 0; i < count; ++i) {
        const size_t start = out.size();
        out.i32(3);
        out.f64(47 + i);
        out.f64(-122);
        out.f64(9000);
        out.f64(116.8);
        out.fixedText("SEA", 6);
        out.fixedText("SEATTLE", 31);
        out.zeros(size - (out.size() - start));
    }
    return out.take();
}

} // namespace

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds = {PlanOf(kPlanFileSignature, 2, 2, kPlanFileEntrySize),
                                      PlanOf(kPlanFileSignature, 7, 1, kPlanFileEntrySize),
                                      PlanOf(kSfpSignature, 8 + 2 * 197, 2, 197),
                                      PlanOf(kSfpSignature, 1 << 30, 1, 197)};
    // And both as the writers make them, of a plan with an airport, a VOR and a fix.
    const std::string& folder = FreshFolder();
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    AddSeattleToPortland(doc);
    PlanTable table;
    for (const int32_t record : {0, 1, 3}) table.legs.push_back(LegAt(doc, record, 9000));
    seeds.push_back(SuperFlightPlannerBytes(doc, table));
    const std::string path = JoinPath(folder, "own.pln");
    KIV_FUZZ_CHECK(SavePlanFile(doc, table, path));
    const std::optional<std::string> own = ReadWholeFile(path);
    KIV_FUZZ_CHECK(own.has_value());
    seeds.push_back(*own);
    return seeds;
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const std::string path = JoinPath(folder, "plan.pln");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    doc.AddRecord(NavaidType::Vor, 47, -122, 0, 116.8, "SEA", "SEATTLE", 0, 0, 0, "");
    doc.RebuildTypeIndexes();
    using Reader = bool (*)(CKivDoc&, FlightPlan&, PlanTable&, const std::string&);
    for (Reader read : {Reader{OpenPlanFile}, Reader{ImportSuperFlightPlanner}}) {
        FlightPlan plan;
        plan.planRoute = {0, 0};
        PlanTable table;
        if (!read(doc, plan, table, path)) {
            KIV_FUZZ_CHECK((plan.planRoute == std::vector<int32_t>{0, 0}));
            continue;
        }
        KIV_FUZZ_CHECK(plan.planRoute.size() <= kMaxRouteEntries);
        for (int32_t index : plan.planRoute)
            KIV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < doc.records.size());
        // The legs' airways: one per entry, none into the first, each short
        // enough for the reserved bytes and free of control bytes.
        KIV_FUZZ_CHECK(plan.planAirways.size() == plan.planRoute.size());
        KIV_FUZZ_CHECK(plan.LegAirway(0).empty());
        for (const std::string& airway : plan.planAirways) {
            KIV_FUZZ_CHECK(airway.size() <= kStoredAirwayLength);
            for (const char c : airway)
                KIV_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        }
    }
    return 0;
}
