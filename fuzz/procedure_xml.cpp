// A procedure XML file (dpstar.xml, mydpstar.xml, any other *.xml of the
// program directory). What reads is written out and read again.

#include "FuzzSupport.h"
#include "ProcedureStores.h"
#include "platform/Files.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    const std::string path = JoinPath(FreshFolder(), "seed.xml");
    if (!SeedStore().WriteXml(path)) Fail("seed not written", __FILE__, __LINE__);
    return {*ReadWholeFile(path),
            "<?xml version=\"1.0\"?>\n<DPs-STARs><Airport icao=\"KSEA\"><DP name=\"A\">"
            "<Waypoint name=\"SEA\" lat=\" 47.7\" lon=\"-122.5xyz\"/></DP><Unknown/>"
            "</Airport></DPs-STARs>\n"};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const std::string path = JoinPath(folder, "fuzz.xml");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    RecordingNotifier notifier;
    CDpStarDb db;
    const XmlLoad load = db.LoadXml(path, notifier);
    if (load != XmlLoad::Parsed) {
        // A file that does not parse is told about and contributes nothing.
        KIV_FUZZ_CHECK(load == XmlLoad::Failed && db.airports.empty() &&
                       notifier.messages.size() == 1);
        return 0;
    }
    KIV_FUZZ_CHECK(notifier.messages.empty());
    // Written and read back, the store keeps every name; the coordinates
    // keep six decimals, so they must hold from the second round on.
    const std::string again = JoinPath(folder, "again.xml");
    CDpStarDb first, second;
    KIV_FUZZ_CHECK(db.WriteXml(again) && first.LoadXml(again, notifier) == XmlLoad::Parsed);
    KIV_FUZZ_CHECK(first.WriteXml(again) && second.LoadXml(again, notifier) == XmlLoad::Parsed);
    KIV_FUZZ_CHECK(first.airports.size() == db.airports.size());
    KIV_FUZZ_CHECK(fuzz::SameStore(first, second));
    return 0;
}
