/*
 * Formats the status bar's texts: the view's center with the flat map's size, and the position
 * under the cursor. The center comes from the box in the flat world and from the stored center on
 * the globe.
 */
#include "geo/CoordinateText.h"
#include "geo/GeoConstants.h"
#include "map/TruncateSafely.h"
#include "map/Viewport.h"
#include "map/ViewportConstants.h"
#include "platform/CLocaleText.h"

#include <cmath>

namespace kiv {

std::string Viewport::UpdateStatusText() const {
    const GeoPoint c = flatWorld ? BoxCenter() : GeoPoint{centerLat, centerLon};
    const Dms lat = TruncatedDms(c.lat);
    const Dms lon = TruncatedDms(c.lon);
    std::string text = FormatCLocale("center:% 8.6f, % 8.6f (%d %d' %d\"%c, %d %d' %d\"%c)", c.lat,
                                     c.lon, lat.degrees, lat.minutes, TruncateSafely(lat.seconds),
                                     c.lat >= 0 ? 'N' : 'S', lon.degrees, lon.minutes,
                                     TruncateSafely(lon.seconds), c.lon >= 0 ? 'E' : 'W');
    if (flatWorld) {
        text += FormatCLocale(
            ",  size: %d by %d nm",
            TruncateSafely((viewEast - viewWest) * kMetresPerDegree / kMetresPerNm),
            TruncateSafely((viewNorth - viewSouth) * kMetresPerDegree / kMetresPerNm));
    }
    return text;
}

std::optional<std::string> CursorPositionText(const Viewport& view, int x, int y) {
    const std::optional<GeoPoint> at = view.WindowToLatLon(x, y);
    // Exactly 90 and 180 still pass; the negated tests also reject values that are not numbers.
    if (!at || !(std::fabs(at->lat) <= 90) || !(std::fabs(at->lon) <= 180)) return std::nullopt;
    return FormatCLocale("% 10.6f, % 11.6f", at->lat, at->lon);
}

} // namespace kiv
