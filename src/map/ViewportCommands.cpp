/*
 * Moves, zooms and refits the view. The level, magnification, box, scales and centre describe one
 * view between them, so each command updates them together and then calls ViewChanged, which
 * rebuilds the rotation and asks for a repaint. FitViewport is the base of the rest: it rebuilds
 * the box from the surface's shape and the zoom level instead of adjusting the old one.
 * TakeSurfaceSize and ResetToWholeWorld skip ViewChanged and leave the repaint to their caller.
 */
#include "map/Viewport.h"
#include "map/ViewportConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv {

void Viewport::ViewChanged(bool withStatus) {
    // Either hook may be unset, and calling an empty std::function throws.
    if (withStatus && hooks.showStatus) hooks.showStatus(UpdateStatusText());
    // Made now rather than on first use, so that the conversions stay const.
    ComputeRotation();
    redrawRequested = true;
    if (hooks.invalidate) hooks.invalidate();
}

void Viewport::SetScales(int width, int height) {
    scaleX = scaleY = magnification;
    // Before the first draw the surface has no size yet; the scales then stay
    // uncorrected until FitViewport runs with a real one.
    if (width <= 0 || height <= 0) return;
    // The longer side is scaled down so that the globe stays round. For 800 by 400 at
    // magnification 4, scaleX is 2 and scaleY 4, and both radii come to 800 pixels.
    if (height < width)
        scaleX *= static_cast<double>(height) / width;
    else
        scaleY *= static_cast<double>(width) / height;
}

void Viewport::SetWholeWorldBox() {
    viewNorth = 90;
    viewSouth = -90;
    viewEast = 180;
    viewWest = -180;
}

// Nothing is clamped or wrapped: the whole-world box centred on latitude 80 reaches from -10 to
// 170.
void Viewport::ShiftBox(double dLat, double dLon) {
    viewNorth += dLat;
    viewSouth += dLat;
    viewEast += dLon;
    viewWest += dLon;
}

void Viewport::MoveBoxCenterTo(double lat, double lon) {
    const GeoPoint c = BoxCenter();
    ShiftBox(lat - c.lat, lon - c.lon);
}

// Taking a quarter off each side halves the span about the same centre: 90 to -90 becomes 45 to
// -45.
void Viewport::ShrinkBox() {
    const double latSpan = viewNorth - viewSouth;
    const double lonSpan = viewEast - viewWest;
    viewNorth -= latSpan / 4;
    viewSouth += latSpan / 4;
    viewEast -= lonSpan / 4;
    viewWest += lonSpan / 4;
}

// Undoes ShrinkBox: half of the smaller span on each side doubles it, so 45 to -45 becomes 90 to
// -90.
void Viewport::GrowBox() {
    const double latSpan = viewNorth - viewSouth;
    const double lonSpan = viewEast - viewWest;
    viewNorth += latSpan / 2;
    viewSouth -= latSpan / 2;
    viewEast += lonSpan / 2;
    viewWest -= lonSpan / 2;
}

void Viewport::FitViewport(int width, int height) {
    // A window of no width or no height has no aspect; fitting to it would
    // leave infinite or zero spans and scales behind.
    if (width <= 0 || height <= 0) return;
    SetScales(width, height);
    // The globe takes its shape from the scales alone, so the box stays as it is.
    if (!flatWorld) return;
    // Read before the box is overwritten, since this is the centre to be restored.
    const GeoPoint c = BoxCenter();
    const double aspect = static_cast<double>(width) / height;
    // The side that limits the fit gets the whole world and the other gets more, at equal pixels
    // per degree. 1000 by 400 gives longitudes ±225 and latitudes ±90; 800 by 600 gives ±180 and
    // ±135.
    if (aspect > 2) {
        viewNorth = 90;
        viewSouth = -90;
        viewWest = -90 * aspect;
        viewEast = 90 * aspect;
    } else {
        viewWest = -180;
        viewEast = 180;
        viewNorth = 180 / aspect;
        viewSouth = -180 / aspect;
    }
    centerLat = c.lat;
    centerLon = c.lon;
    // Level 1 is the fitted box itself, so level 3 shrinks it twice, to a quarter of the spans.
    for (int level = 1; level < zoomLevel; ++level) ShrinkBox();
    MoveBoxCenterTo(c.lat, c.lon);
}

bool Viewport::CenterAt(double lat, double lon) {
    if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
    // The centre is set before ViewChanged, which makes the rotation and the status text from it.
    centerLat = lat;
    centerLon = lon;
    MoveBoxCenterTo(lat, lon);
    ViewChanged(true);
    return true;
}

bool Viewport::CanZoomIn() const {
    return zoomLevel < kMaxZoomLevel;
}

bool Viewport::CanZoomOut() const {
    return zoomLevel >= 2;
}

bool Viewport::ZoomIn() {
    if (!CanZoomIn()) return false;
    // The scales are doubled directly because their aspect correction is a factor that zooming
    // leaves alone.
    ShrinkBox();
    scaleX *= 2;
    scaleY *= 2;
    ++zoomLevel;
    magnification *= 2;
    ViewChanged(true);
    return true;
}

bool Viewport::ZoomOut() {
    if (!CanZoomOut()) return false;
    GrowBox();
    scaleX /= 2;
    scaleY /= 2;
    --zoomLevel;
    magnification /= 2;
    ViewChanged(true);
    return true;
}

void Viewport::ZoomToFit(std::span<const NavaidRecord> records) {
    // The level must be 1 before FitViewport, which shrinks the box by it. The box is then centred
    // on 0, 0, so shifting it by the middle of the data centres it there.
    zoomLevel = 1;
    magnification = 1;
    SetWholeWorldBox();
    FitViewport(clientWidth, clientHeight);

    bool any = false;
    double minLat = 0, maxLat = 0, minLon = 0, maxLon = 0;
    for (const NavaidRecord& r : records) {
        if (!std::isfinite(r.lat) || !std::isfinite(r.lon)) continue;
        // The first usable record starts the range; starting from zeros would pull 0, 0 into it.
        if (!any) {
            minLat = maxLat = r.lat;
            minLon = maxLon = r.lon;
            any = true;
            continue;
        }
        minLat = std::min(minLat, r.lat);
        maxLat = std::max(maxLat, r.lat);
        minLon = std::min(minLon, r.lon);
        maxLon = std::max(maxLon, r.lon);
    }
    if (!any) {
        ViewChanged(false);
        return;
    }

    const double dataLat = (minLat + maxLat) / 2;
    const double dataLon = (minLon + maxLon) / 2;
    ShiftBox(dataLat, dataLon);
    // A single point would fit at any level and run to the closest one, so it stays at level 1.
    if (maxLat - minLat < kZoomToFitMinRange && maxLon - minLon < kZoomToFitMinRange) {
        zoomLevel = magnification = 1;
    } else {
        // Zooms until a record falls outside or the level passes 15, then takes the last step
        // back. Data 40 degrees wide and high in a 2:1 window fits spans of 45 by 90 at level 3
        // but not 22.5 by 45 at level 4, so level 3 stays.
        for (;;) {
            ShrinkBox();
            ++zoomLevel;
            magnification *= 2;
            const bool showsAll = viewWest <= minLon && viewEast >= maxLon && viewSouth <= minLat &&
                                  viewNorth >= maxLat;
            if (zoomLevel > kZoomToFitMaxLevel || !showsAll) break;
        }
        GrowBox();
        --zoomLevel;
        magnification /= 2;
    }
    centerLat = dataLat;
    centerLon = dataLon;
    // The loop changed magnification but not the scales, so they are made again.
    SetScales(drawWidth, drawHeight);
    // At level 1 the box shift is dropped for the whole world. In the flat world FitViewport also
    // takes the centre back to 0, 0, while the globe keeps the data's middle.
    if (zoomLevel == 1) {
        SetWholeWorldBox();
        FitViewport(clientWidth, clientHeight);
    }
    ViewChanged(false);
}

void Viewport::Resize(int width, int height) {
    // Stored even for a minimised window, for which FitViewport then does nothing.
    clientWidth = width;
    clientHeight = height;
    FitViewport(width, height);
    ViewChanged(false);
}

void Viewport::SetFlatWorld(bool flat) {
    flatWorld = flat;
    FitViewport(drawWidth, drawHeight);
    ViewChanged(false);
}

void Viewport::TakeSurfaceSize(int width, int height, bool printing) {
    drawWidth = width;
    drawHeight = height;
    // clientWidth and clientHeight keep the window's size while a page is drawn. printedLast makes
    // the next screen draw refit once; other screen draws leave the box alone.
    if (printing) {
        FitViewport(width, height);
        printedLast = true;
        return;
    }
    clientWidth = width;
    clientHeight = height;
    if (printedLast) {
        FitViewport(width, height);
        printedLast = false;
    }
}

void Viewport::ResetToWholeWorld() {
    zoomLevel = 1;
    magnification = 1;
    SetWholeWorldBox();
    centerLat = 0;
    centerLon = 0;
    // Comes after magnification is set, as the scales start from it. The stored rotation may still
    // be for the old centre, which CurrentRotation notices.
    SetScales(drawWidth, drawHeight);
}

} // namespace kiv
