// dpstar.xml.c, the binary cache of dpstar.xml. What loads is saved and
// loaded again.

#include "FuzzSupport.h"
#include "ProcedureStores.h"
#include "platform/Files.h"
#include "support/ProcedureFixtures.h"

namespace kiv::fuzz {
// Gives two starting inputs: a cache saved from the seed store, and a hand-written one that
// announces two airports whose names, KSEA and "ksea ", differ only in case and a trailing space,
// as do their procedures SUMMA1 and summa1 in case.
std::vector<std::string> Seeds() {
    const std::string path = JoinPath(FreshFolder(), "dpstar.xml.c");
    if (!SeedStore().SaveCache(path)) Fail("seed not written", __FILE__, __LINE__);
    test::CacheWriter twoAirports;
    twoAirports.Int(2).OneDpAirport("KSEA", "SUMMA1", "SEA").OneDpAirport("ksea ", "summa1", "X");
    return {*ReadWholeFile(path), twoAirports.bytes};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const std::string path = JoinPath(folder, "dpstar.xml.c");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    CDpStarDb db;
    if (!db.LoadCache(path)) {
        KIV_FUZZ_CHECK(db.airports.empty()); // a damaged cache adds nothing
        return 0;
    }
    const std::string again = JoinPath(folder, "again.xml.c");
    CDpStarDb reloaded;
    // The && makes the save finish before the reload opens the same file, and either one failing
    // fails the check.
    KIV_FUZZ_CHECK(db.SaveCache(again) && reloaded.LoadCache(again));
    KIV_FUZZ_CHECK(fuzz::SameStore(db, reloaded));
    return 0;
}
