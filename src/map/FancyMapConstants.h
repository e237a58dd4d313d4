#pragma once
// The numbers of the fancy maps: their categories, their settings and the
// scale of their own projection.

namespace kiv {

// Four families of 16 line categories each; a segment's category is its
// family's base plus its rank.
inline constexpr int kFancyCategoryCount = 64;
inline constexpr int kInternationalBoundaryBase = 0; // files named "...bdy.cbd"
inline constexpr int kNationalBoundaryBase = 16;     // "...pby.cbd"
inline constexpr int kCoastBase = 32;                // "...cil.cbd": coasts, islands, lakes
inline constexpr int kRiverBase = 48;                // "...riv.cbd": rivers, canals
inline constexpr int kFancyFamilySize = 16;

inline constexpr const char* kFancyMapExtension = ".cbd";
inline constexpr const char* kFancySettingsFileName = "Kiv.vis";

// Thinning factor: with decimation d at magnification m, every (d / m)-th point.
inline constexpr int kDefaultDecimation = 256;
inline constexpr int kMinDecimation = 0;
inline constexpr int kMaxDecimation = 2048;
// The Set Map Options dialog's ranges.
inline constexpr int kMinMinimumMagnification = 0;
inline constexpr int kMaxMinimumMagnification = 1000000;
inline constexpr int kMaxColourValue = 255;

// The projection's own π and π/2, as its formulas write them.
inline constexpr double kFancyPi = 3.1415926536;
inline constexpr double kFancyHalfPi = 1.5707963268;
inline constexpr double kArcsecondsPerDegree = 3600.0;
// The globe's rim: a point every 0.1 degree, the first one again at the end.
inline constexpr int kGlobeRimPoints = 3601;
inline constexpr double kGlobeRimStepDegrees = 0.1;

} // namespace kiv
