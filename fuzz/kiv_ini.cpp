// kiv.ini, the settings file: read as the private-profile functions read it,
// then one key written, which must change that key's line and nothing else.

#include "FuzzSupport.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "platform/TextLines.h"

#include <algorithm>

namespace kiv::fuzz {

namespace {

// Reads a few settings from the input, then writes one and checks it through the same ProfileFile,
// through a new one, and line by line against the input. The early reads only exercise the parser,
// so their results are dropped, and this limit bounds how many sections they visit.
constexpr size_t kSectionsLookedAt = 8;

// `after` is `before` with one line replaced, one line inserted, or a
// section of one key added at the end.
bool OneKeyChanged(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    // Index of the first line that differs, or the length of `before` when all its lines match.
    const auto firstDifference = [&] {
        return static_cast<size_t>(
            std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
            before.begin());
    };
    if (after.size() == before.size()) {
        const size_t at = firstDifference();
        // Equal lists must be caught first, as stepping one past `at` would leave the range. For
        // a,b,c turned into a,x,c, `at` is 1 and only c is compared.
        return at == before.size() ||
               std::equal(before.begin() + static_cast<ptrdiff_t>(at) + 1, before.end(),
                          after.begin() + static_cast<ptrdiff_t>(at) + 1);
    }
    if (after.size() == before.size() + 1) {
        const size_t at = firstDifference();
        // The inserted line is skipped in `after` only: for a,b turned into a,n,b, `at` is 1 and b
        // meets b.
        return std::equal(before.begin() + static_cast<ptrdiff_t>(at), before.end(),
                          after.begin() + static_cast<ptrdiff_t>(at) + 1);
    }
    // The size test comes first because this form of std::equal reads as many lines from `after`
    // as `before` has.
    return after.size() == before.size() + 2 &&
           std::equal(before.begin(), before.end(), after.begin());
}

} // namespace

std::vector<std::string> Seeds() {
    return {"[View]\r\nlastSceneryList=Kiv.lst\r\nzoom = 3 \r\n\r\n[Plan]\r\nspeed=-120kt\r\n",
            "; settings\n[view]\nLASTSCENERYLIST = \"Old.lst\"\n[Link]\nhost='sim'\nport=+9000\n"};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string path = JoinPath(fuzz::FreshFolder(), kSettingsFileName);
    const std::string_view text = fuzz::Text(data, size);
    fuzz::WriteFile(path, text);
    ProfileFile profile(path);
    const std::vector<std::string> sections = profile.SectionNames();
    for (size_t i = 0; i < sections.size() && i < fuzz::kSectionsLookedAt; ++i) {
        profile.GetString(sections[i], "lastSceneryList", "");
        profile.GetInt(sections[i], "zoom", -1);
        profile.HasKey(sections[i], "");
    }
    KIV_FUZZ_CHECK(profile.WriteString("View", "lastSceneryList", "Fuzz.lst"));
    KIV_FUZZ_CHECK(profile.GetString("View", "lastSceneryList", "") == "Fuzz.lst");
    KIV_FUZZ_CHECK(ProfileFile(path).GetString("View", "lastSceneryList", "") == "Fuzz.lst");
    const std::optional<std::string> written = ReadWholeFile(path);
    KIV_FUZZ_CHECK(written && fuzz::OneKeyChanged(SplitLines(text), SplitLines(*written)));
    return 0;
}
