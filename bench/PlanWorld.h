#pragma once
// The made-up world the plan benchmarks fly over: VORs, NDBs, airports with
// runways and waypoints in the proportions of a world-wide scenery, and DPs
// and STARs for its airports (every made-up airport's code is "BENCH").

#include "SyntheticWorld.h"
#include "support/TempDir.h"

namespace kiv::bench {

struct PlanWorld {
    PlanWorld();
    test::TempDir home;
    SilentNotifier notifier;
    CKivDoc doc{home.path(), notifier};
};

PlanWorld& ThePlanWorld();

// The point `nm` nautical miles from (lat, lon) along the great circle that
// starts on `courseTrue`.
Position AlongGreatCircle(double lat, double lon, double courseTrue, double nm);

} // namespace kiv::bench
