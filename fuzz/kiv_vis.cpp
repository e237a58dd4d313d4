// Kiv.vis, the fancy maps' settings: a text file of integers that any editor
// or another version of the program may have written.

#include "FuzzSupport.h"
#include "map/FancyMapSettings.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    FancyMapSettings settings;
    settings.decimation = 3;
    settings.showAll = true;
    settings.styles[5] = {7, 255, 0, 128};
    const std::string text = FormatFancyMapSettings(settings);
    return {text, text.substr(0, text.size() / 2), "1\t0\t0\n300\t1\t2\t3\n"};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const auto settings = ParseFancyMapSettings(fuzz::Text(data, size));
    if (!settings) return 0;
    // What was read is written back as it was read.
    const auto again = ParseFancyMapSettings(FormatFancyMapSettings(*settings));
    KIV_FUZZ_CHECK(again && *again == *settings);
    return 0;
}
