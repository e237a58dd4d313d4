#pragma once
// The fancy maps' settings as Kiv.vis (program directory) keeps them, a text
// file: line 1 "%d\t%d\t%d" with decimation, the flat-world flag of the last
// drawing and showAll; then 64 lines "%d\t%d\t%d\t%d", one per category
// index, with minimum magnification, red, green and blue.

#include "map/FancyMapConstants.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv {

struct CategoryStyle {
    int minMagnification = 0; // drawn only from this magnification up
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const CategoryStyle&, const CategoryStyle&) = default;
};

struct FancyMapSettings {
    // Category i from magnification i % 16, black: what a missing Kiv.vis gives.
    FancyMapSettings();

    std::array<CategoryStyle, kFancyCategoryCount> styles;
    int decimation = kDefaultDecimation;
    bool flatWorld = false; // of the last drawing; the next drawing replaces it
    bool showAll = false;   // every category and every point
    friend bool operator==(const FancyMapSettings&, const FancyMapSettings&) = default;
};

// The numbers are read as a run of integers, the way scanf reads the two
// patterns, so blanks and line ends may stand anywhere between them and
// anything after the last is ignored. Nothing when one is missing or a colour
// lies outside 0..255.
std::optional<FancyMapSettings> ParseFancyMapSettings(std::string_view text);
// The file's text, lines ending in "\n" (written to disk as CR LF).
std::string FormatFancyMapSettings(const FancyMapSettings& settings);

} // namespace kiv
