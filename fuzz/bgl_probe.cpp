// A BGL file probed for whether it is worth listing, as the folder search
// does: the reading stops at the first record that decides it, looking at
// the AFD block or, with afdOnly 0, the classic sections.

#include "BglSeeds.h"
#include "DatabaseChecks.h"
#include "FuzzSupport.h"
#include "scenery/BglReader.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    return BglSeeds();
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    for (const int afdOnly : {1, 0}) {
        SilentNotifier notifier;
        CKivDoc doc(fuzz::AbsentFolder(), notifier);
        doc.probeMode = 1;
        doc.afdOnly = afdOnly;
        ReadBglBytes(doc, fuzz::Bytes(data, size), "/scenery/probe.bgl");
        fuzz::CheckDatabase(doc);
    }
    return 0;
}
