#pragma once
// The map's projection state and every operation that moves it. Two
// projections: the flat world, where a degree of latitude and of longitude
// take the same number of pixels, and the globe, an orthographic view from
// above the map center. The members carry the object model's names; the
// window that shows the map is told of every change through `hooks`.
//
// User-interface thread only. The conversions are const and change nothing,
// so a copy serves a drawing on another thread.

#include "database/NavaidRecord.h"
#include "map/SphereVector.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kiv {

struct WindowPoint {
    int x = 0;
    int y = 0;
    bool visible = false;
};

class Viewport {
public:
    // --- conversions ----------------------------------------------------------
    // Longitude first. x and y are always filled, also for a point that is not
    // visible (lines are drawn towards such points); far-away points are pulled
    // in toward the window center (kMaxWindowOffset).
    WindowPoint LatLonToWindow(double lon, double lat) const;
    // Nothing for a point off the globe in the globe view, or on a surface of
    // no size; in the flat world a point beyond the map's edge gives a latitude
    // beyond ±90 or a longitude beyond ±180.
    std::optional<GeoPoint> WindowToLatLon(int x, int y) const;
    // A ground distance in whole pixels at the current zoom.
    int MetresToPixels(double metres) const;
    // Makes the globe's rotation for the current center. Every change of the
    // view does it; the conversions also cope when the center was set directly.
    void ComputeRotation();

    // --- changes of the view (each ends by telling the window) --------------
    // Fits the box and the scales to a surface, keeping zoom level and center.
    // A surface of no width or no height (a minimised window) changes nothing.
    void FitViewport(int width, int height);
    // Moves the map center, spans unchanged. False (nothing changed) for a
    // position that is not a number.
    bool CenterAt(double lat, double lon);
    // Each halves (doubles) the spans. False when the level is at its limit:
    // kMaxZoomLevel for ZoomIn, 1 for ZoomOut.
    bool ZoomIn();
    bool ZoomOut();
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    // The closest view (at most zoom level 15) that shows every record.
    // Records whose position is not a number are left out.
    void ZoomToFit(std::span<const NavaidRecord> records);
    // The window's client area took a new size.
    void Resize(int width, int height);
    // Flat world or globe; zoom level and center stay.
    void SetFlatWorld(bool flat);

    // --- without telling the window ------------------------------------------
    // At the start of every draw: the size of the surface drawn on. A printed
    // page refits the view to itself, and the next screen draw back to the window.
    void TakeSurfaceSize(int width, int height, bool printing);
    // Zoom level 1, the whole world, center 0, 0, the scales for the surface.
    void ResetToWholeWorld();

    // The status bar's center text (and, in the flat world, the map's size).
    std::string UpdateStatusText() const;
    GeoPoint BoxCenter() const;

    struct Hooks {
        std::function<void()> invalidate;                   // repaint the whole window, erasing it
        std::function<void(const std::string&)> showStatus; // the status bar's first pane
    };
    Hooks hooks;

    // --- members, as the object model names them ------------------------------
    bool flatWorld = true;
    int zoomLevel = 1;
    int magnification = 1; // 2^(zoomLevel - 1)
    double centerLat = 0;
    double centerLon = 0;
    // The box: the positions at the edges of the flat world. It is moved by
    // zoom and centering in the globe view too, but not refitted on resize.
    double viewNorth = 90;
    double viewSouth = -90;
    double viewEast = 180;
    double viewWest = -180;
    double scaleX = 1;
    double scaleY = 1;
    int drawWidth = 0;
    int drawHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool redrawRequested = false;
    bool printedLast = false;
    bool lastViewRestored = false;

private:
    struct Rotation {
        SphereVector h{1, 0, 0}; // horizontal screen axis
        SphereVector v{0, 1, 0}; // vertical screen axis
        SphereVector d{0, 0, 1}; // toward the viewer: the cosine of the distance from the center
        double lat = 0;          // the center it was made for
        double lon = 0;
        bool valid = false;
    };
    static Rotation MakeRotation(double lat, double lon);
    const Rotation& CurrentRotation(Rotation& scratch) const;

    void ViewChanged(bool withStatus);
    void SetScales(int width, int height);
    void SetWholeWorldBox();
    void ShiftBox(double dLat, double dLon);
    void MoveBoxCenterTo(double lat, double lon);
    void ShrinkBox();
    void GrowBox();

    Rotation viewRotation;
};

// The position under a window point for the status bar, "% 10.6f, % 11.6f"
// (latitude, longitude); nothing off the globe or beyond the flat map's
// edges, where a point has no position.
std::optional<std::string> CursorPositionText(const Viewport& view, int x, int y);

} // namespace kiv
