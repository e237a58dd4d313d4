// A scenery list (Kiv.lst and the other *.lst): the BGL paths it names.

#include "FuzzSupport.h"
#include "platform/Files.h"
#include "scenery/SceneryLists.h"

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    return {"/home/pilot/Scenery/a.bgl\r\nb.BGL\r\n\r\nC:\\FS\\Scenery\\c.bgl\r\n",
            "one.bgl\ntwo.bgl\n\xFFthree.bgl\n"};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string path = JoinPath(fuzz::FreshFolder(), kDefaultListName);
    fuzz::WriteFile(path, fuzz::Text(data, size));
    for (const std::string& entry : ReadSceneryListFile(path)) {
        // Entries are whole non-empty lines, their bytes as they are.
        KIV_FUZZ_CHECK(!entry.empty() && entry.find('\n') == std::string::npos);
    }
    return 0;
}
