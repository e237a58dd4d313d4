// The waypoint and airway sections of a BGL file, as the FS200x extraction
// reads every file under the simulator's folder.

#include "FuzzSupport.h"
#include "scenery/NavSections.h"
#include "support/BglWriter.h"

#include <cstdlib>

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    test::BglWriter writer;
    writer.navSections = {
        {.kind = 6, .waypoints = {{45, -122, "K1AAA"}, {36, 10.5, "ED KAR"}}},
        {.kind = 9, .otherBytes = 12},
        {.kind = 7, .airway = {"V 23", {"K1AAA", "ED KAR", "K1ZZZ"}}},
        {.kind = 8, .airway = {"ABCDEFGHIJKLMNOPQRSTUVW", {}}},
    };
    const std::string sections = writer.Build().bytes;
    return {sections, sections.substr(0, sections.size() / 2)};
}
} // namespace kiv::fuzz

namespace {

// A word of a route text or a key: no blanks or control bytes in it, and no
// longer than its field.
void CheckWord(const std::string& word, size_t limit) {
    if (word.size() > limit) std::abort();
    for (const char c : word)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const NavSectionContents contents = ReadNavSections(ByteReader(fuzz::Bytes(data, size)));
    if (contents.damagedAt && *contents.damagedAt >= size) std::abort();
    for (const auto& waypoint : contents.waypoints) CheckWord(waypoint.first, 7);
    for (const std::string& route : contents.routes) {
        size_t start = 0;
        for (size_t blank = route.find(' '); blank != std::string::npos;
             start = blank + 1, blank = route.find(' ', start)) {
            CheckWord(route.substr(start, blank - start), start == 0 ? 19 : 7);
        }
        CheckWord(route.substr(start), start == 0 ? 19 : 7);
    }
    return 0;
}
