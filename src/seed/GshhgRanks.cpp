/*
 * Translates a GSHHG level into a line family and a rank, with one function per layer because the
 * same level number means something different in each. A level without a counterpart gives
 * nothing, and ImportGshhg then drops the line.
 */
#include "seed/GshhgRanks.h"

namespace kiv {

namespace {

constexpr int kIceShelvesMajor = 13;
constexpr int kDoubleLinedRivers = 5;
constexpr int kMarineBoundary = 4;

std::optional<CbdPlace> ShorelinePlace(const GshhgLine& line) {
    // Tested before the level, so the flag decides: an ice-front line gets rank 1 whatever its
    // level.
    if (line.antarcticIceFront) return CbdPlace{CbdFamily::Coasts, 1};
    if (line.level >= 1 && line.level <= 4) return CbdPlace{CbdFamily::Coasts, line.level};
    if (line.level == 6) return CbdPlace{CbdFamily::Coasts, kIceShelvesMajor};
    return std::nullopt;
}

std::optional<CbdPlace> BorderPlace(int level) {
    switch (level) {
    case 1: return CbdPlace{CbdFamily::InternationalBoundaries, 1};
    case 2: return CbdPlace{CbdFamily::InternalBoundaries, 1};
    // Marine boundaries share the family of the national ones; only the rank tells them apart.
    case 3: return CbdPlace{CbdFamily::InternationalBoundaries, kMarineBoundary};
    default: return std::nullopt;
    }
}

std::optional<CbdPlace> RiverPlace(int level) {
    // WDB II leaves rank 9 unused between the intermittent rivers and the canals.
    if (level == 0) return CbdPlace{CbdFamily::Rivers, kDoubleLinedRivers};
    if (level >= 1 && level <= 4) return CbdPlace{CbdFamily::Rivers, level};
    // Shifted by one because rank 5 belongs to the double-lined rivers: 5..7 become 6..8.
    if (level >= 5 && level <= 7) return CbdPlace{CbdFamily::Rivers, level + 1};
    // Shifted by two to step over rank 9 as well: level 8 becomes 10.
    if (level >= 8 && level <= 10) return CbdPlace{CbdFamily::Rivers, level + 2};
    return std::nullopt;
}

} // namespace

std::optional<CbdPlace> CbdPlaceOf(GshhgLayer layer, const GshhgLine& line) {
    switch (layer) {
    case GshhgLayer::Shorelines: return ShorelinePlace(line);
    case GshhgLayer::Borders: return BorderPlace(line.level);
    case GshhgLayer::Rivers: return RiverPlace(line.level);
    }
    return std::nullopt;
}

} // namespace kiv
