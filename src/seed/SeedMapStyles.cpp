#include "seed/SeedMapStyles.h"

#include "map/FancyMapConstants.h"

namespace kiv {

namespace {

// Magnification doubles with every zoom level: level n is 2^(n - 1).
constexpr int kAlways = 1;
constexpr int kLevel3 = 4;
constexpr int kLevel5 = 16;
constexpr int kLevel7 = 64;
// Beyond any zoom level: categories no imported line has.
constexpr int kNever = kMaxMinimumMagnification;

struct RankStyle {
    int base;
    int rank;
    CategoryStyle style;
};

constexpr RankStyle kStyles[] = {
    {kInternationalBoundaryBase, 1, {kAlways, 170, 60, 60}},   // national borders
    {kInternationalBoundaryBase, 4, {kLevel5, 200, 140, 140}}, // marine boundaries
    {kNationalBoundaryBase, 1, {kLevel3, 150, 150, 150}},      // states and provinces
    {kCoastBase, 1, {kAlways, 40, 90, 170}},                   // coastlines
    {kCoastBase, 2, {kLevel3, 70, 120, 200}},                  // lakes
    {kCoastBase, 3, {kLevel5, 40, 90, 170}},                   // islands in lakes
    {kCoastBase, 4, {kLevel7, 70, 120, 200}},                  // ponds on those islands
    {kCoastBase, 13, {kAlways, 110, 150, 190}},                // ice shelves
    {kRiverBase, 1, {kLevel3, 90, 140, 215}},                  // major rivers
    {kRiverBase, 2, {kLevel5, 110, 160, 225}},
    {kRiverBase, 3, {kLevel5, 130, 175, 230}},
    {kRiverBase, 4, {kLevel7, 130, 175, 230}},
    {kRiverBase, 5, {kLevel5, 90, 140, 215}}, // double-lined rivers
};

} // namespace

FancyMapSettings FirstStartMapStyles() {
    FancyMapSettings settings;
    for (CategoryStyle& style : settings.styles) style = {kNever, 0, 0, 0};
    for (const RankStyle& entry : kStyles)
        settings.styles[static_cast<size_t>(entry.base + entry.rank)] = entry.style;
    // The rest of the rivers' ranks (canals, intermittent streams) when zoomed in.
    for (int rank = 6; rank < kFancyFamilySize; ++rank)
        settings.styles[static_cast<size_t>(kRiverBase + rank)] = {kLevel7, 130, 175, 230};
    return settings;
}

} // namespace kiv
