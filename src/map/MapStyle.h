#pragma once
// The colours, sizes and rhythms of the map drawing.

#include "map/MapLayerStyles.h" // kBlack, kLightGrey, kRed

#include <QColor>

namespace kiv {

// The six 1-pixel pens of every drawing (red, green, blue, light grey, amber,
// beige), and the other colours the layers use.
inline constexpr RgbColor kGreen{0, 192, 0};
inline constexpr RgbColor kBlue{0, 0, 255};
inline constexpr RgbColor kAmber{255, 192, 0};
inline constexpr RgbColor kBeige{228, 215, 190};
inline constexpr RgbColor kRouteTextGrey{128, 128, 128};
inline constexpr RgbColor kWhite{255, 255, 255};

inline QColor ToQColor(RgbColor colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

inline constexpr int kPlanPenWidth = 2;

// symbolSize: the surface width divided by this, at most kMaxSymbolSize pixels.
inline constexpr int kLargeSymbolDivisor = 15;
inline constexpr int kSmallSymbolDivisor = 40;
inline constexpr int kMaxSymbolSize = 50;

// Printer pages have many more pixels: their label font is this many times higher.
inline constexpr int kPrintFontFactor = 3;

// The item loops ask whether to abandon the drawing at items 1, 1 + n, 1 + 2n, ...
inline constexpr int kAbandonCheckEvery = 100;
inline constexpr int kAbandonCheckEveryWaypoint = 500; // waypoints and airway routes

// Zoom levels: from this one the globe has no rim, and runways are drawn as wide as they are.
inline constexpr int kGlobeRimBelowLevel = 7;
inline constexpr int kWideRunwayLevel = 11;

// Metres on the ground.
inline constexpr double kAirportZoneRadius = 2000;
inline constexpr double kLocalizerLength = 2000;
inline constexpr double kAirportNameDistance = 2500;

} // namespace kiv
