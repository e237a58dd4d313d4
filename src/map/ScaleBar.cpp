#include "map/ScaleBar.h"

#include "geo/GeoConstants.h"
#include "map/TruncateSafely.h"
#include "platform/CLocaleText.h"

#include <cmath>

namespace kiv {

namespace {

// The bar's length as a part of the window's width.
constexpr double kWidthShare = 0.2;
// Below this, east-west has no length worth a bar (the center sits on a pole).
constexpr double kMinCosine = 1e-6;
constexpr double kEarthRadiusNm = kEarthDiameterMetres / 2 / kMetresPerNm;

} // namespace

double PixelsPerNmAtCenter(const Viewport& view) {
    if (view.drawWidth <= 0 || view.drawHeight <= 0) return 0;
    double perNm = 0;
    if (view.flatWorld) {
        const double span = view.viewEast - view.viewWest;
        const double cosine = std::cos(view.BoxCenter().lat * kDegToRad);
        if (!(span > 0) || !(cosine > kMinCosine)) return 0;
        const double nmPerDegree = kMetresPerDegree / kMetresPerNm * cosine;
        perNm = view.drawWidth / span / nmPerDegree;
    } else {
        // The globe's radius across the window (as LatLonToWindow scales it)
        // over the Earth's: exact at the projection's center.
        perNm = view.drawWidth * view.scaleX / 2 / kEarthRadiusNm;
    }
    return std::isfinite(perNm) && perNm > 0 ? perNm : 0;
}

double RoundScaleLength(double nm) {
    const double power = std::pow(10.0, std::floor(std::log10(nm)));
    const double mantissa = nm / power; // 1 up to 10
    // The geometric means of neighbouring steps divide them.
    if (mantissa < std::sqrt(2.0)) return power;
    if (mantissa < std::sqrt(10.0)) return 2 * power;
    if (mantissa < std::sqrt(50.0)) return 5 * power;
    return 10 * power;
}

std::optional<ScaleBar> ScaleBarOf(const Viewport& view) {
    const double perNm = PixelsPerNmAtCenter(view);
    if (perNm <= 0) return std::nullopt;
    const double wanted = view.drawWidth * kWidthShare / perNm;
    if (!(wanted > 0) || !std::isfinite(wanted)) return std::nullopt;
    ScaleBar bar;
    bar.lengthNm = RoundScaleLength(wanted);
    bar.pixels = TruncateSafely(bar.lengthNm * perNm);
    // As many decimals as a length below one mile needs: 0.5, 0.02.
    const int decimals =
        bar.lengthNm >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(bar.lengthNm) - 1e-9));
    bar.label = FormatCLocale("%.*f nm", decimals, bar.lengthNm);
    return bar;
}

} // namespace kiv
