// A BGL scenery file read whole, as File > Open and a scenery list read it.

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
    SilentNotifier notifier;
    // The declination-file name lets a variation section be taken; the
    // program directory cannot be written, so its cache is not.
    CKivDoc doc(fuzz::AbsentFolder(), notifier);
    ReadBglBytes(doc, fuzz::Bytes(data, size), "/scenery/magdec.bgl");
    fuzz::CheckDatabase(doc);
    return 0;
}
