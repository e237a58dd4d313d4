// The map window: drawing into its back buffer, giving up a drawing when the
// view changes, and the mouse and keys.

#include "app/mapview/KivView.h"

#include "AppFixture.h"
#include "app/mapview/MapState.h"
#include "app/shell/MainStatusBar.h"
#include "geo/Geodesy.h"
#include "map/ScaleBar.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace kiv::test {
namespace {

// Two VORs on the equator, one degree of longitude apart.
BglWriter TwoVors() {
    ClassicVorIls a;
    a.lat = 0;
    a.lon = 20;
    a.ident = "AAA";
    a.name = "Alpha";
    ClassicVorIls b = a;
    b.lon = 21;
    b.ident = "BBB";
    b.name = "Bravo";
    BglWriter writer;
    writer.vorIls = {{30, {{a, b}}}};
    return writer;
}

class CKivViewTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start({QString::fromStdString(Bgl("vors.bgl", TwoVors()))}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
        for (int tries = 0; tries < 200 && (view().firstDraw() || view().backBuffer().isNull());
             ++tries)
            QTest::qWait(10);
        ASSERT_FALSE(view().backBuffer().isNull()) << "the first drawing";
        for (size_t i = 0; i < doc().records.size(); ++i) {
            const NavaidRecord& r = doc().records[i];
            if (r.type != NavaidType::Vor) continue;
            (r.lon < 20.5 ? alpha : bravo) = static_cast<int>(i);
        }
        ASSERT_GE(alpha, 0);
        ASSERT_GE(bravo, 0);
    }

    CKivView& view() { return app->view(); }
    MapState& state() { return app->mapState(); }
    Viewport& viewport() { return state().viewport; }

    // Lets the queued work run until a drawing has completed.
    bool WaitForDrawing() {
        QSignalSpy ended(&view(), &CKivView::drawingEnded);
        for (int tries = 0; tries < 200; ++tries) {
            for (const QList<QVariant>& drawing : ended)
                if (drawing.front().toBool()) return true;
            ended.wait(20);
        }
        return false;
    }
    // The queued commands and drawings of the last input.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    QPoint WindowOf(int record) {
        const NavaidRecord& r = doc().records[static_cast<size_t>(record)];
        const WindowPoint at = viewport().LatLonToWindow(r.lon, r.lat);
        EXPECT_TRUE(at.visible);
        return {at.x, at.y};
    }
    // Whether any pixel within two pixels of `at` has this colour.
    bool ColourNear(QPoint at, QRgb colour) {
        const QImage& image = view().backBuffer();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (image.rect().contains(p) && (image.pixel(p) & 0xffffff) == (colour & 0xffffff))
                    return true;
            }
        return false;
    }
    void Move(QPoint to, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, to, view().mapToGlobal(to), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }
    // The window as the user sees it: the map image with what the window
    // draws over it.
    QImage Seen() { return view().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void MoveWithoutButtons(QPoint to) {
        QMouseEvent move(QEvent::MouseMove, to, view().mapToGlobal(to), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }
    void Wheel(int delta) {
        const QPoint at(view().width() / 2, view().height() / 2);
        QWheelEvent event(at, view().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
        Settle();
    }

    int alpha = -1;
    int bravo = -1;
};

const QRgb kVorBlue = qRgb(0, 0, 255);

TEST_F(CKivViewTest, TheBackBufferShowsTheVorsWhereTheyProjectAndNothingWhenTheyAreHidden) {
    const QImage& image = view().backBuffer();
    ASSERT_EQ(image.size(), view().size());
    EXPECT_TRUE(ColourNear(WindowOf(alpha), kVorBlue));
    EXPECT_TRUE(ColourNear(WindowOf(bravo), kVorBlue));
    // Halfway between the two, far from both symbols' arms, the page is white.
    const QPoint middle = (WindowOf(alpha) + WindowOf(bravo)) / 2 + QPoint(0, 60);
    EXPECT_EQ(image.pixel(middle) & 0xffffff, 0xffffffu);

    state().options.vor = false;
    state().Redraw();
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_FALSE(ColourNear(WindowOf(alpha), kVorBlue));
    EXPECT_FALSE(ColourNear(WindowOf(bravo), kVorBlue));
    EXPECT_TRUE(frame().statusText().startsWith("center:")) << "a completed drawing says where";
}

TEST_F(CKivViewTest, ALeftClickOrDoubleClickCentersOnThePointClicked) {
    for (const bool doubleClick : {false, true}) {
        const QPoint at(view().width() / 4, view().height() / 3);
        const std::optional<GeoPoint> target = viewport().WindowToLatLon(at.x(), at.y());
        ASSERT_TRUE(target);
        if (doubleClick)
            QTest::mouseDClick(&view(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(&view(), Qt::LeftButton, {}, at);
        const GeoPoint center = viewport().BoxCenter();
        EXPECT_NEAR(center.lat, target->lat, 1e-9) << doubleClick;
        EXPECT_NEAR(center.lon, target->lon, 1e-9) << doubleClick;
        ASSERT_TRUE(WaitForDrawing());
    }
}

TEST_F(CKivViewTest, TheWheelAndThePlusAndMinusKeysZoomAndTheArrowsPan) {
    // "Wheel away zooms in" off: turned toward the user zooms in.
    state().options.wheelAwayZoomsIn = false;
    const int level = viewport().zoomLevel;
    Wheel(-120);
    EXPECT_EQ(viewport().zoomLevel, level + 1) << "turned toward the user";
    Wheel(120);
    EXPECT_EQ(viewport().zoomLevel, level);
    Wheel(-60);
    EXPECT_EQ(viewport().zoomLevel, level) << "half a notch";
    Wheel(-60);
    EXPECT_EQ(viewport().zoomLevel, level + 1);

    // On, as it starts: the other way round.
    state().options.wheelAwayZoomsIn = true;
    Wheel(120);
    EXPECT_EQ(viewport().zoomLevel, level + 2) << "turned away from the user";
    Wheel(-120);
    EXPECT_EQ(viewport().zoomLevel, level + 1);
    Wheel(60);
    EXPECT_EQ(viewport().zoomLevel, level + 1) << "half a notch";
    Wheel(60);
    EXPECT_EQ(viewport().zoomLevel, level + 2);

    view().setFocus();
    for (const auto& [key, change] :
         {std::pair{Qt::Key_Plus, 1}, std::pair{Qt::Key_Equal, 1}, std::pair{Qt::Key_Minus, -1},
          std::pair{Qt::Key_Underscore, -1}}) {
        const int before = viewport().zoomLevel;
        QTest::keyClick(&view(), key);
        Settle();
        EXPECT_EQ(viewport().zoomLevel, before + change) << key;
    }

    const int cx = view().width() / 2, cy = view().height() / 2;
    struct Pan {
        Qt::Key key;
        int x, y;
    };
    for (const Pan& pan : {Pan{Qt::Key_Left, cx - 20, cy}, Pan{Qt::Key_Up, cx, cy - 20},
                           Pan{Qt::Key_Right, cx + 20, cy}, Pan{Qt::Key_Down, cx, cy + 20}}) {
        const std::optional<GeoPoint> target = viewport().WindowToLatLon(pan.x, pan.y);
        ASSERT_TRUE(target);
        QTest::keyClick(&view(), pan.key);
        EXPECT_NEAR(viewport().BoxCenter().lat, target->lat, 1e-9) << pan.key;
        EXPECT_NEAR(viewport().BoxCenter().lon, target->lon, 1e-9) << pan.key;
    }
}

// "(lat, lon) to (lat, lon), d nm,  c degrees (m magnetic)"
struct Measured {
    double lat0, lon0, lat1, lon1, nm, course, magnetic;
};
std::optional<Measured> ParseMeasure(const QString& text) {
    static const QRegularExpression format(
        R"(^\( *(-?\d+\.\d{6}), +(-?\d+\.\d{6})\) to \( *(-?\d+\.\d{6}), +(-?\d+\.\d{6})\), +(\d+\.\d) nm,  (\d+\.\d) degrees \((\d+\.\d) magnetic\)$)");
    const QRegularExpressionMatch m = format.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return Measured{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble(),
                    m.captured(7).toDouble()};
}

TEST_F(CKivViewTest, ARightDragFromAVorMeasuresFromTheVorAndOffersAGpsFixOnEmptyMap) {
    std::vector<std::tuple<int, double, double>> offers;
    state().insertGpsFixFrom = [&](int record, double lat, double lon) {
        offers.emplace_back(record, lat, lon);
    };
    const QPoint a = WindowOf(alpha), b = WindowOf(bravo);
    // Pressed three pixels off the symbol: the band starts on the VOR itself.
    QTest::mousePress(&view(), Qt::RightButton, {}, a + QPoint(3, -2));
    EXPECT_EQ(view().measure().measureStart.x, a.x());
    EXPECT_EQ(view().measure().measureStart.y, a.y());
    QTest::mouseMove(&view(), b);
    QMouseEvent move(QEvent::MouseMove, b, view().mapToGlobal(b), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view(), &move);
    const QString shownWhileMeasuring = frame().statusText();
    const std::optional<Measured> measured = ParseMeasure(shownWhileMeasuring);
    ASSERT_TRUE(measured) << shownWhileMeasuring.toStdString();
    // One degree of longitude on the equator is 60 nm due east, to within
    // the pixels' rounding.
    EXPECT_NEAR(measured->lat0, 0, 0.01);
    EXPECT_NEAR(measured->lon0, 20, 0.01);
    EXPECT_NEAR(measured->lon1, 21, 0.01);
    EXPECT_NEAR(measured->nm, 60.0, 0.5);
    EXPECT_NEAR(measured->course, 90.0, 0.5);
    const double variation = doc().MagneticVariation(measured->lat0, measured->lon0);
    EXPECT_NEAR(measured->magnetic, std::fmod(measured->course + variation + 360, 360), 0.11);

    // Released on the other VOR: nothing is offered; the measurement stays
    // in the status bar until the mouse moves on, then the center text is back.
    QTest::mouseRelease(&view(), Qt::RightButton, {}, b);
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(frame().statusText(), shownWhileMeasuring);
    EXPECT_FALSE(view().measure().measuring);
    MoveWithoutButtons(b + QPoint(1, 0));
    EXPECT_EQ(frame().statusText(), shownWhileMeasuring) << "a click's wobble is no move";
    MoveWithoutButtons(b + QPoint(QApplication::startDragDistance(), 0));
    EXPECT_TRUE(frame().statusText().startsWith("center:"));

    // Released on empty map south of the VOR: a GPS fix from it, at that point.
    const QPoint empty = a + QPoint(0, 80);
    const std::optional<GeoPoint> released = viewport().WindowToLatLon(empty.x(), empty.y());
    QTest::mousePress(&view(), Qt::RightButton, {}, a);
    QTest::mouseRelease(&view(), Qt::RightButton, {}, empty);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(std::get<0>(offers[0]), alpha);
    EXPECT_DOUBLE_EQ(std::get<1>(offers[0]), released->lat);
    EXPECT_DOUBLE_EQ(std::get<2>(offers[0]), released->lon);

    // Without the GPS fix dialog the measurement from the VOR stays in the status bar.
    state().insertGpsFixFrom = nullptr;
    QTest::mousePress(&view(), Qt::RightButton, {}, a);
    QTest::mouseRelease(&view(), Qt::RightButton, {}, empty);
    const std::optional<Measured> shown = ParseMeasure(frame().statusText());
    ASSERT_TRUE(shown) << frame().statusText().toStdString();
    EXPECT_NEAR(shown->course, 180, 0.1);
    EXPECT_NEAR(shown->nm, GreatCircleMetres(0, 20, released->lat, released->lon) / 1852, 0.05);
}

// Each pixel the band crosses is the map's pixel inverted, also where two of
// its three-pixel steps meet.
TEST_F(CKivViewTest, TheMeasuringBandIsASolidLineThatInvertsTheMap) {
    const QPoint a = WindowOf(alpha);
    struct Case {
        const char* what;
        QPoint from, to;
    };
    for (const auto& [what, from, to] :
         {// Along the equator and along a meridian the great circle is straight.
          Case{"equator", QPoint(std::max(4, a.x() - 160), a.y()), a - QPoint(14, 0)},
          Case{"meridian", a + QPoint(30, -90), a + QPoint(30, 90)},
          Case{"slant", a + QPoint(20, 20), a + QPoint(150, 75)}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(view().rect().contains(from) && view().rect().contains(to));
        QTest::mousePress(&view(), Qt::RightButton, {}, from);
        Move(to, Qt::RightButton);
        const QImage seen = Seen();
        const QImage& map = view().backBuffer();
        QTest::mouseRelease(&view(), Qt::RightButton, {}, to);

        int inverted = 0;
        const QRect box = QRect(from, to).normalized().adjusted(-2, -2, 2, 2) & view().rect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb drawn = seen.pixel(x, y) & 0xffffff;
                const QRgb under = map.pixel(x, y) & 0xffffff;
                if (drawn == under) continue;
                EXPECT_EQ(drawn, ~under & 0xffffff) << x << ", " << y;
                ++inverted;
            }
        // A line without gaps takes a pixel in every column and every row it spans.
        const QPoint span = to - from;
        EXPECT_GE(inverted, std::max(std::abs(span.x()), std::abs(span.y())) + 1);
        // Along an axis, every step of it is there (within a pixel of the
        // axis: the steps' positions are truncated to whole pixels).
        auto changedNear = [&](QPoint at, QPoint across) {
            for (int d = -1; d <= 1; ++d)
                if (seen.pixel(at + across * d) != map.pixel(at + across * d)) return true;
            return false;
        };
        if (span.y() == 0) {
            for (int x = from.x(); x <= to.x(); ++x)
                EXPECT_TRUE(changedNear({x, from.y()}, {0, 1})) << "gap at " << x;
        }
        if (span.x() == 0) {
            for (int y = from.y(); y <= to.y(); ++y)
                EXPECT_TRUE(changedNear({from.x(), y}, {1, 0})) << "gap at " << y;
        }
    }
}

TEST_F(CKivViewTest, TheStatusBarShowsThePositionUnderThePointer) {
    MainStatusBar& bar = *frame().mainStatusBar();
    const QWidget* pane = bar.findChild<QWidget*>("cursorPane");
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isVisible()) << "the pointer is not on the map yet";
    const QPoint at(view().width() / 3, view().height() / 4);
    MoveWithoutButtons(at);
    const std::optional<std::string> expected = CursorPositionText(viewport(), at.x(), at.y());
    ASSERT_TRUE(expected);
    EXPECT_EQ(bar.cursorText().toStdString(), *expected);
    EXPECT_TRUE(pane->isVisible());

    // While measuring, the measurement's second position is the pointer's,
    // and the message pane has the position pane's room for it.
    const int before = bar.findChild<QWidget*>("messagePane")->width();
    QTest::mousePress(&view(), Qt::RightButton, {}, at);
    const QPoint to = at + QPoint(40, 30);
    Move(to, Qt::RightButton);
    const std::optional<Measured> measured = ParseMeasure(frame().statusText());
    ASSERT_TRUE(measured) << frame().statusText().toStdString();
    const std::optional<GeoPoint> under = viewport().WindowToLatLon(to.x(), to.y());
    EXPECT_NEAR(measured->lat1, under->lat, 1e-6);
    EXPECT_NEAR(measured->lon1, under->lon, 1e-6);
    EXPECT_FALSE(pane->isVisible());
    QApplication::processEvents(); // the bar's layout
    EXPECT_GT(bar.findChild<QWidget*>("messagePane")->width(), before);
    QTest::mouseRelease(&view(), Qt::RightButton, {}, to);
    EXPECT_FALSE(pane->isVisible()) << "the measurement stays in view";

    // Moved on: the center text and the position again.
    const QPoint on = to + QPoint(QApplication::startDragDistance(), 0);
    MoveWithoutButtons(on);
    EXPECT_TRUE(frame().statusText().startsWith("center:"));
    EXPECT_EQ(bar.cursorText().toStdString(), *CursorPositionText(viewport(), on.x(), on.y()));
    EXPECT_TRUE(pane->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view(), &leave);
    EXPECT_EQ(bar.cursorText(), "");
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(CKivViewTest, DraggingWithTheLeftButtonPansAndAClickThatWobblesStillCenters) {
    // A click that moves less than the drag distance centers on the point pressed.
    const QPoint clicked(view().width() / 3, view().height() / 3);
    const std::optional<GeoPoint> target = viewport().WindowToLatLon(clicked.x(), clicked.y());
    ASSERT_TRUE(target);
    const int wobble = QApplication::startDragDistance() / 2;
    QTest::mousePress(&view(), Qt::LeftButton, {}, clicked);
    Move(clicked + QPoint(wobble, -wobble / 2), Qt::LeftButton);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, clicked + QPoint(wobble, -wobble / 2));
    EXPECT_NEAR(viewport().BoxCenter().lat, target->lat, 1e-9);
    EXPECT_NEAR(viewport().BoxCenter().lon, target->lon, 1e-9);
    ASSERT_TRUE(WaitForDrawing());

    // A drag carries the map along: the position pressed lies under the
    // point let go, and meanwhile the window shows the map moved along.
    const QPoint press(view().width() / 2, view().height() / 2);
    const QPoint moved(90, -40);
    const std::optional<GeoPoint> grabbed = viewport().WindowToLatLon(press.x(), press.y());
    const GeoPoint before = viewport().BoxCenter();
    const QImage map = view().backBuffer();
    QTest::mousePress(&view(), Qt::LeftButton, {}, press);
    for (int step = 1; step <= 3; ++step) Move(press + moved * step / 3, Qt::LeftButton);
    EXPECT_EQ(viewport().BoxCenter().lat, before.lat) << "the view moves when the button goes up";
    const QImage dragged = Seen();
    const QPoint probe(view().width() / 4, view().height() / 2);
    int same = 0;
    for (int dx = 0; dx < 40; ++dx)
        same += dragged.pixel(probe + moved + QPoint(dx, 0)) == map.pixel(probe + QPoint(dx, 0));
    EXPECT_EQ(same, 40);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, press + moved);
    const std::optional<GeoPoint> under =
        viewport().WindowToLatLon(press.x() + moved.x(), press.y() + moved.y());
    ASSERT_TRUE(grabbed && under);
    const double degreesPerPixel = (viewport().viewEast - viewport().viewWest) / view().width();
    EXPECT_NEAR(under->lat, grabbed->lat, degreesPerPixel);
    EXPECT_NEAR(under->lon, grabbed->lon, degreesPerPixel);
    ASSERT_TRUE(WaitForDrawing());
    // Drawn afresh, the window shows the new image where it is.
    const QImage seen = Seen();
    const QImage& fresh = view().backBuffer();
    for (int dx = 0; dx < 40; ++dx)
        EXPECT_EQ(seen.pixel(probe + QPoint(dx, 0)), fresh.pixel(probe + QPoint(dx, 0))) << dx;
}

TEST_F(CKivViewTest, TheScaleBarIsARoundLengthDrawnOverTheMapImage) {
    for (int zoom = 0; zoom < 3; ++zoom) {
        if (zoom > 0) {
            viewport().ZoomIn();
            ASSERT_TRUE(WaitForDrawing());
        }
        const std::optional<ScaleBar> expected = ScaleBarOf(viewport());
        ASSERT_TRUE(expected);
        ASSERT_TRUE(view().scaleBar());
        EXPECT_EQ(view().scaleBar()->label, expected->label) << zoom;
        const QRect bar = view().ScaleBarArea();
        EXPECT_EQ(bar.width(), expected->pixels) << zoom;
        // In the bottom-left corner, about a fifth of the width.
        EXPECT_LT(bar.left(), view().width() / 10);
        EXPECT_GT(bar.top(), view().height() * 9 / 10);
        EXPECT_NEAR(bar.width(), view().width() / 5.0, view().width() / 5.0 * 0.6);

        const QImage seen = Seen();
        const QImage& map = view().backBuffer();
        int black = 0, inImage = 0;
        for (int y = bar.top(); y <= bar.bottom(); ++y)
            for (int x = bar.left(); x <= bar.right(); ++x) {
                black += (seen.pixel(x, y) & 0xffffff) == 0;
                inImage += (map.pixel(x, y) & 0xffffff) == 0;
            }
        EXPECT_EQ(black, bar.width() * bar.height()) << zoom;
        EXPECT_LT(inImage, bar.width()) << "drawn over the map image, not into it: " << zoom;
        // Its end: the pixel after it is the bar's light ground.
        EXPECT_NE(seen.pixel(bar.right() + 2, bar.bottom()) & 0xffffff, 0u);
    }
}

TEST_F(CKivViewTest, ARightDoubleClickOrNShowsTheDetailsOfTheNearestShownItem) {
    std::vector<int> shown;
    state().showDetails = [&](int record) { shown.push_back(record); };
    const QPoint b = WindowOf(bravo);
    // Far from both, but nearer Bravo: anything in view qualifies.
    QTest::mouseDClick(&view(), Qt::RightButton, {}, b + QPoint(40, 40));
    ASSERT_EQ(shown, std::vector<int>{bravo});

    // N looks at the center: put Alpha there first.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, WindowOf(alpha) + QPoint(1, 1));
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_N);
    EXPECT_EQ(shown, (std::vector<int>{bravo, alpha}));

    // Nothing shown, nothing opens.
    state().options.vor = false;
    QTest::mouseDClick(&view(), Qt::RightButton, {}, b);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(CKivViewTest, ARedrawAskedForDuringADrawingAbandonsItAndDrawsAfresh) {
    QSignalSpy ended(&view(), &CKivView::drawingEnded);
    bool drawingWhenAsked = false;
    // Runs in the first pump of the drawing below.
    QTimer::singleShot(0, &view(), [&] {
        drawingWhenAsked = view().drawingInProgress();
        viewport().ZoomIn();
    });
    view().DrawMap();
    ASSERT_GE(ended.size(), 1);
    EXPECT_TRUE(drawingWhenAsked);
    EXPECT_FALSE(ended.front().front().toBool()) << "the first drawing gave up";
    EXPECT_FALSE(view().drawingInProgress());
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_TRUE(ended.back().front().toBool());
}

TEST_F(CKivViewTest, ClosingTheWindowDuringADrawingClosesItOnceTheDrawingHasStopped) {
    bool openWhileDrawing = false;
    QTimer::singleShot(0, &view(), [&] {
        frame().close();
        openWhileDrawing = frame().isVisible() && view().drawingInProgress();
    });
    view().DrawMap();
    EXPECT_TRUE(openWhileDrawing);
    for (int i = 0; i < 50 && frame().isVisible(); ++i) QTest::qWait(10);
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(CKivViewTest, TheStartUpBlockRunsBeforeTheFirstDrawingAndAgainAfterANewDocument) {
    int runs = 0;
    bool refuse = false;
    state().startupBlock = [&] {
        ++runs;
        return !refuse;
    };
    state().Redraw();
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(runs, 0) << "the first drawing is done";

    refuse = true;
    doc().OnNewDocument();
    EXPECT_TRUE(view().firstDraw());
    Settle();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(view().firstDraw()) << "a refused drawing is no first drawing";

    refuse = false;
    state().Redraw();
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(view().firstDraw());
    EXPECT_EQ(viewport().zoomLevel, 1) << "a new document shows the whole world";
}

} // namespace
} // namespace kiv::test
