// The aircraft overlay over a map image: each change redraws only where a
// picture changed, and the result is always the picture the same aircraft
// would give drawn afresh; taking them all away gives back the map.

#include "app/overlay/AircraftOverlay.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiv {
namespace {

const QFont kFont("Arial", 8);

// A map with something on it everywhere, so that a pixel not put back shows.
QImage Map() {
    QImage map(400, 300, QImage::Format_RGB32);
    map.fill(Qt::white);
    QPainter painter(&map);
    painter.setPen(QColor(200, 120, 0));
    for (int x = 0; x < 400; x += 7) painter.drawLine(x, 0, 399 - x, 299);
    return map;
}

struct Plane {
    int x, y;
    double heading;
    std::string callsign;
    bool followed = false;
    double altitude = 4500;
};

AircraftPicture PictureOf(const Plane& plane) {
    AircraftEntry entry;
    entry.state.heading = plane.heading;
    entry.state.groundSpeed = 150;
    entry.state.altitude = plane.altitude;
    SetCallsign(entry.state, plane.callsign);
    entry.source = TrafficSource(1);
    return MakeAircraftPicture(entry, {plane.x, plane.y, false, 0}, plane.followed);
}

std::vector<AircraftPicture> PicturesOf(const std::vector<Plane>& planes) {
    std::vector<AircraftPicture> pictures;
    for (const Plane& plane : planes) pictures.push_back(PictureOf(plane));
    return pictures;
}

std::optional<std::string> NoLabel() {
    return std::nullopt;
}

// The window as a fresh overlay draws these aircraft on the map.
QImage Afresh(const QImage& map, const std::vector<Plane>& planes, const QFont& font = kFont) {
    AircraftOverlay overlay;
    overlay.TakeMap(map);
    overlay.Show(PicturesOf(planes), std::nullopt, font);
    return overlay.image();
}

int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++different;
    return different;
}

TEST(AircraftOverlay, EveryChangeGivesTheSamePixelsAsDrawingAfresh) {
    const QImage map = Map();
    // Crossing labels, one aircraft half out of the window, the followed one in black.
    const std::vector<std::vector<Plane>> steps = {
        {{100, 100, 90, "N1"}, {110, 104, 180, "N2"}, {390, 150, 0, "EDGE"}},
        {{102, 100, 90, "N1"}, {110, 104, 180, "N2"}, {390, 150, 0, "EDGE"}},
        {{102, 100, 90, "N1"}, {110, 104, 185, "N2", true}, {395, 152, 0, "EDGE"}},
        {{102, 100, 90, "N1", false, 4600}, {200, 200, 300, ""}},
        {{110, 104, 180, "N2"}, {102, 100, 90, "N1"}}, // the order of drawing changed
        {},
    };
    AircraftOverlay overlay;
    overlay.TakeMap(map);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        overlay.Show(PicturesOf(steps[i]), NoLabel(), kFont);
        EXPECT_EQ(DifferentPixels(overlay.image(), Afresh(map, steps[i])), 0);
    }
    // All gone: the map as it was.
    EXPECT_EQ(DifferentPixels(overlay.image(), map), 0);
}

TEST(AircraftOverlay, OnlyWhatChangedIsRedrawnAndReported) {
    const QImage map = Map();
    AircraftOverlay overlay;
    overlay.TakeMap(map);
    const Plane still{300, 60, 0, "STILL"};
    const QRegion first =
        overlay.Show(PicturesOf({{80, 200, 0, "MOVER"}, still}), NoLabel(), kFont);
    EXPECT_TRUE(first.contains(QPoint(80, 200)));
    EXPECT_TRUE(first.contains(QPoint(300, 60)));
    EXPECT_TRUE(
        overlay.Show(PicturesOf({{80, 200, 0, "MOVER"}, still}), NoLabel(), kFont).isEmpty());

    const QRegion moved =
        overlay.Show(PicturesOf({{84, 200, 0, "MOVER"}, still}), NoLabel(), kFont);
    EXPECT_TRUE(moved.contains(QPoint(80, 200)));
    EXPECT_TRUE(moved.contains(QPoint(84, 200)));
    EXPECT_FALSE(moved.intersects(QRect(250, 0, 150, 120))); // the still one is not touched
    const QImage expected = Afresh(map, {{84, 200, 0, "MOVER"}, still});
    EXPECT_EQ(DifferentPixels(overlay.image(), expected), 0);
}

TEST(AircraftOverlay, FlyToLabelSitsInTheBottomRightCornerAndGoesAgain) {
    const QImage map = Map();
    AircraftOverlay overlay;
    overlay.TakeMap(map);
    const std::string label = "FlyTo: 12.3 nm,  ETA: 0:06.2";
    const QRegion shown = overlay.Show({}, label, kFont);
    const QFontMetrics metrics(kFont);
    const int width = metrics.horizontalAdvance(QString::fromStdString(label));
    EXPECT_TRUE(shown.contains(QPoint(400 - 2 - width / 2, 300 - 2 - metrics.height() / 2)));
    EXPECT_GT(DifferentPixels(overlay.image(), map), 0);
    EXPECT_EQ(overlay.flyToLabel(), label);
    overlay.Show({}, NoLabel(), kFont);
    EXPECT_EQ(DifferentPixels(overlay.image(), map), 0);
}

TEST(AircraftOverlay, LabelsAreCenteredOnTheAircraftAndANewFontRedrawsThem) {
    QImage white(400, 300, QImage::Format_RGB32);
    white.fill(Qt::white);
    AircraftOverlay overlay;
    overlay.TakeMap(white);
    for (const int pointSize : {8, 14}) {
        SCOPED_TRACE(pointSize);
        const QFont font("Arial", pointSize);
        const QFontMetrics metrics(font);
        // Heading east: the vector does not point up, so the labels stand above.
        const AircraftPicture picture = PictureOf({200, 200, 90, "N12345"});
        overlay.Show({picture}, NoLabel(), font);
        const LabelTops tops = PlaceLabels(picture, metrics.height(), metrics.height());
        // The name label's band holds nothing but the name, light blue.
        QRect ink;
        for (int y = tops.name; y < tops.name + metrics.height(); ++y)
            for (int x = 0; x < 400; ++x)
                if (overlay.image().pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        const int width = metrics.horizontalAdvance("N12345");
        EXPECT_NEAR(ink.center().x(), 200, 2 + width / 10);
        EXPECT_NEAR(ink.width(), width, width / 5 + 2);
        EXPECT_EQ(DifferentPixels(overlay.image(), Afresh(white, {{200, 200, 90, "N12345"}}, font)),
                  0);
    }
}

} // namespace
} // namespace kiv
