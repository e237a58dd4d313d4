// magvar.kiv, the cached world grid of magnetic variation, read when the
// document is made.

#include "FuzzSupport.h"
#include "database/KivDoc.h"
#include "database/MagVarGrid.h"
#include "platform/Files.h"

#include <cmath>
#include <limits>

namespace kiv::fuzz {
// Puts the input where the document looks for its grid, then asks for the variation at ordinary,
// extreme and non-finite positions. Whether or not the grid was loaded, each answer must be a
// number within 180 either way.
std::vector<std::string> Seeds() {
    std::string grid(kMagVarFileBytes, '\0');
    for (size_t i = 0; i < kMagVarWords; ++i) {
        // The cast keeps the low 16 bits, and the word is stored low byte first: entry 10 is 370,
        // or 0x0172, written as 72 01.
        const auto word = static_cast<uint16_t>(i * 37);
        grid[2 * i] = static_cast<char>(word & 0xFF);
        grid[2 * i + 1] = static_cast<char>(word >> 8);
    }
    return {grid, grid.substr(0, 1000)};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    // Must come before the document is made, since its constructor is what reads the grid.
    fuzz::WriteFile(JoinPath(folder, kMagVarFileName), fuzz::Text(data, size));
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    // A short file is no table: the nearest-VOR rule serves instead.
    KIV_FUZZ_CHECK((doc.magVarLoaded == 1) == (size >= kMagVarFileBytes));
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double points[][2] = {{0, 0},         {90, 180},     {-90, -180}, {89.6, 179.6},
                                {-90.5, 359.5}, {1e300, 1},    {1, -1e300}, {nan, 0},
                                {0, inf},       {47.5, -122.3}};
    for (const auto& point : points) {
        const double variation = doc.MagneticVariation(point[0], point[1]);
        // A NaN answer fails this comparison too.
        KIV_FUZZ_CHECK(std::fabs(variation) <= 180);
    }
    return 0;
}
