// Airports: the grey zones around airports, ILSs and runways, the runways at
// their true length and heading, and the airport names.

#include "geo/GeoConstants.h"
#include "map/MapPainters.h"
#include "map/MapStyle.h"
#include "map/TruncateSafely.h"

#include <algorithm>
#include <cmath>

namespace kiv {

namespace {

bool HasZone(NavaidType type) {
    return type == NavaidType::Ils || type == NavaidType::Airport || type == NavaidType::Runway;
}

// Both edges count as inside, and the comparison is in plain degrees, so no projection is needed
// to turn a record down.
bool InBox(const Viewport& view, const NavaidRecord& record) {
    return view.viewWest <= record.lon && record.lon <= view.viewEast &&
           view.viewSouth <= record.lat && record.lat <= view.viewNorth;
}

// In the flat world a ground distance east-west takes more pixels away from
// the equator.
int EastWestPixels(const Viewport& view, int pixels, double lat) {
    // Dividing by the cosine of the latitude widens the distance: at 60 degrees the cosine is 0.5,
    // so 10 pixels become 20. Near a pole the quotient grows very large, which is why it goes
    // through TruncateSafely. On the globe the pixels stay as they are.
    return view.flatWorld ? TruncateSafely(pixels / std::cos(lat * kDegToRad)) : pixels;
}

} // namespace

bool PaintAirportZones(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    const Viewport& view = frame.view;
    painter.setBrush(ToQColor(kLightGrey));
    // Full symbols are filled grey discs without an outline; otherwise each zone is a small cross
    // drawn with the grey pen.
    painter.setPen(frame.fullSymbols ? QPen(Qt::NoPen) : frame.pens.lightGrey);
    LineBatch crosses(painter);
    const int radius = view.MetresToPixels(kAirportZoneRadius);
    const std::vector<NavaidRecord>& records = frame.doc.records;
    // Over every record, not one type's array: the box is tested before projecting.
    for (size_t i = 0; i < records.size(); ++i) {
        // False tells the caller that the pass was given up part way; true comes only after the
        // last record.
        if (frame.Abandon(i, kAbandonCheckEvery)) return false;
        const NavaidRecord& record = records[i];
        if (!HasZone(record.type) || !frame.Shown(static_cast<int32_t>(i)) || !InBox(view, record))
            continue;
        const WindowPoint at = view.LatLonToWindow(record.lon, record.lat);
        if (!at.visible) continue;
        if (frame.fullSymbols) {
            // Only the horizontal radius is stretched, so in the flat world a zone becomes a wider
            // ellipse towards the poles while its height stays the same.
            const int rx = EastWestPixels(view, radius, record.lat);
            DrawEllipse(painter, at.x - rx, at.y - radius, at.x + rx, at.y + radius);
        } else {
            crosses.SmallCross(at.x, at.y);
        }
    }
    // The crosses have to be flushed while the grey pen is still set, before the black one
    // replaces it below.
    crosses.Flush();
    painter.setBrush(Qt::white);
    painter.setPen(frame.pens.black);
    return true;
}

bool PaintRunways(const FrameContext& frame) {
    QPainter& painter = frame.painter;
    const Viewport& view = frame.view;
    const bool drawnWide = view.zoomLevel >= kWideRunwayLevel;
    painter.setPen(frame.pens.black);
    const bool completed = ForEachShown(
        frame, frame.doc.runwayIndex, kAbandonCheckEvery,
        [&](const NavaidRecord& runway, WindowPoint at) {
            // For a runway, extra2 is the heading in degrees, extra3 the length in feet and extra1
            // the width in feet.
            const double heading = runway.extra2 * kDegToRad;
            const int length = view.MetresToPixels(runway.extra3 * kMetresPerFoot);
            const int dx =
                EastWestPixels(view, TruncateSafely(std::sin(heading) * length), runway.lat);
            // The heading runs clockwise from north and window y grows downwards, hence the minus.
            // With a length of 40 pixels, heading 0 gives dx 0 and dy -40, and heading 90 gives dx
            // 40 and dy 0.
            const int dy = TruncateSafely(-std::cos(heading) * length);
            if (drawnWide) {
                // A runway narrower than a pixel still gets a pen of width 1.
                const int width = std::max(1, view.MetresToPixels(runway.extra1 * kMetresPerFoot));
                painter.setPen(QPen(Qt::black, width, Qt::SolidLine,
                                    width > 1 ? Qt::RoundCap : Qt::SquareCap));
            }
            // The record's position is the middle of the runway, so half the extent goes to each
            // side. The halves are truncated: a dx of 5 reaches 2 pixels either way.
            DrawLine(painter, at.x - dx / 2, at.y - dy / 2, at.x + dx / 2, at.y + dy / 2);
        });
    // The loop may have left a wide pen behind. The result is held in a variable so that the thin
    // pen comes back after an abandoned pass too.
    painter.setPen(frame.pens.black);
    return completed;
}

bool PaintAirportNames(const FrameContext& frame) {
    int distance = frame.view.MetresToPixels(kAirportNameDistance);
    // Names keep at least 10 pixels from the airport: 7 becomes 10, while 11 and more stay as
    // computed.
    if (distance < 11) distance = 10;
    return ForEachShown(frame, frame.doc.airportIndex, kAbandonCheckEvery,
                        [&](const NavaidRecord& airport, WindowPoint at) {
                            const std::string name = FieldText(airport.name);
                            const QSize size = frame.TextSize(name);
                            const int top = at.y + distance + 1;
                            // The rectangle passed in is only the wish, centred on nothing but
                            // starting at the airport's x and below it; the text is drawn where
                            // the returned rectangle lies.
                            const LabelRect placed = frame.labels.PlaceLabel(
                                at.x, at.y, {at.x, top, at.x + size.width(), top + size.height()},
                                LabelMode::Around);
                            frame.Text(placed.left, placed.top, name, Qt::black);
                        });
}

} // namespace kiv
