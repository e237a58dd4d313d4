// A route file (*.rt) of the program directory, compiled into its companion
// on the first load and read from that on the next.

#include "FixFileLoad.h"
#include "FuzzSupport.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    return FixTextSeeds(FixKind::Routes);
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::fuzz::LoadFixText(kiv::fuzz::FixKind::Routes, kiv::fuzz::Text(data, size));
    return 0;
}
