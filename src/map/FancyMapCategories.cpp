/*
 * Holds the fixed table that ties line categories to dialog buttons and hands it out as a
 * read-only view.
 */
#include "map/FancyMapCategories.h"

#include <array>

namespace kiv {

namespace {

// An index is a family base plus a rank: 17 is 16 + 1, and 49 is 48 + 1. The button ids run on
// without gaps while the indices skip some, so neither can be computed from the other. The array's
// size must follow the number of rows, because spare elements would be zero-filled with a null
// text.
constexpr std::array<FancyMapCategoryButton, 29> kButtons{{
    {1, 1078, "Demarcated or delimited boundary"},
    {2, 1079, "Indefinite or in Dispute"},
    {3, 1080, "Other line of separation of sovreignty on land"},
    {17, 1081, "Demarcated or delimited boundary"},
    {18, 1082, "Indefinite or in Dispute"},
    {19, 1083, "Other line of separation of sovreignty on land"},
    {33, 1084, "Coast, islands and lakes that appear on all maps"},
    {34, 1085, "Additional major islands and lakes"},
    {35, 1086, "Intermediate islands and lakes"},
    {36, 1087, "Minor islands and lakes"},
    {38, 1088, "Intermittent major lakes"},
    {39, 1089, "Intermittent minor lakes"},
    {40, 1090, "Reefs"},
    {41, 1091, "Salt pans -- major"},
    {42, 1092, "Salt pans -- minor"},
    {45, 1093, "Ice Shelves -- major"},
    {46, 1094, "Ice Shelves -- minor"},
    {47, 1095, "Glaciers"},
    {49, 1096, "Permanent major rivers"},
    {50, 1097, "Additional major rivers"},
    {51, 1098, "Additional rivers"},
    {52, 1099, "Minor rivers"},
    {53, 1100, "Double lined rivers"},
    {54, 1101, "Intermittent rivers -- major"},
    {55, 1102, "Intermittent rivers -- additional"},
    {56, 1103, "Intermittent rivers -- minor"},
    {58, 1104, "Major canals"},
    {59, 1105, "Canals of lesser importance"},
    {60, 1106, "Canals -- irrigation type"},
}};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const FancyMapCategoryButton> FancyMapCategoryButtons() {
    return kButtons;
}

} // namespace kiv
