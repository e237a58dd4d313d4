#pragma once
// The numbers of the map projection and of the commands that move the view.

#include "geo/GeoConstants.h" // kMetresPerDegree, the ground length of one degree

namespace kiv {

// The ground length across the map's width at zoom level 1, and half of it,
// which spans the height when the window is at least twice as wide as high.
inline constexpr double kMapWidthMetres = 40007000.0;
inline constexpr double kMapHalfWidthMetres = 20003500.0;

// magnification, an int, doubles with every level and would overflow at level
// 32. Level 30 (magnification 2^29) leaves the pixel products built on it
// (magnification · 6400 against squared pixel distances, in 64 bits) room to
// spare, and already puts less than a metre of ground across the window.
inline constexpr int kMaxZoomLevel = 30;
// Zoom To Fit goes no closer than this.
inline constexpr int kZoomToFitMaxLevel = 15;
// Degrees: data spread less than this in both directions is shown as one point.
inline constexpr double kZoomToFitMinRange = 0.0001;

// Window coordinates of far-away points are pulled in to this distance from
// the window center, keeping their direction from it: an int holds them, and
// the squared distances between two of them fit 64 bits. Points this far out
// are never visible, and a line drawn from a visible point towards one keeps
// its direction to well under a pixel.
inline constexpr double kMaxWindowOffset = 268435456.0; // 2^28

// Half the sum of the unit vectors of two positions this short (positions
// within about a centimetre of being antipodal) has no usable direction.
inline constexpr double kAntipodalHalfSum = 1e-9;

} // namespace kiv
