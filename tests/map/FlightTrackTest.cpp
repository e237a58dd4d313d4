/*
 * Checks how a flight recording is loaded into a FlightTrack and drawn as a polyline. Tests write
 * a recording to a temporary directory, import it, and then look at the track's points and load
 * count, at the strokes DrawFlightTrack returns, or at the messages left in the notifier. The
 * track under test is a local of its test, while directory, notifier and view come from the
 * fixture, which googletest builds anew for each test.
 */
#include "map/FlightTrack.h"

#include "StrokeChecks.h"
#include "ViewportFixture.h"
#include "map/MapLayerStyles.h"
#include "support/FltRecWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Lines;
using test::Points;

class FlightTrackTest : public ::testing::Test {
protected:
    // `count` records along latitude 10, a hundredth of a degree apart, from longitude 5.
    std::string Recording(int count, double lat = 10) const {
        // At the view's 320 pixels per degree neighbouring records lie 3.2 pixels apart, so no two
        // fall on the same pixel. A thousand of them end at longitude 14.99, still inside the
        // view.
        std::vector<test::FltRecPosition> records;
        for (int i = 0; i < count; ++i) records.push_back(test::FltRecAt(lat, 5 + 0.01 * i));
        // The name holds the count but not the latitude, so two recordings of equal length in one
        // test would share a file.
        const std::string name = "track" + std::to_string(count) + ".dat";
        dir.Write(name, test::WriteFltRec(records));
        return dir.File(name);
    }

    test::TempDir dir;
    RecordingNotifier notifier;
    // 320 pixels per degree around (10, 10).
    Viewport view = test::ShownViewport(test::ViewSetting{true, 7200, 3600, 5, 10, 10});
};

TEST_F(FlightTrackTest, EveryDensityThPointIsDrawn) {
    FlightTrack track;
    ASSERT_TRUE(track.Import(Recording(1000), notifier));
    struct Case {
        int density;
        std::vector<size_t> drawn;
    };
    std::vector<size_t> tens, all;
    for (size_t i = 0; i < 1000; i += 10) tens.push_back(i);
    for (size_t i = 0; i < 1000; ++i) all.push_back(i);
    // Densities of zero and below draw all points, as 1 does. With 1000 points, 600 picks indices
    // 0 and 600, as 1200 is past the end, and 999 just reaches the last point.
    for (const Case& c : {Case{10, tens}, Case{1, all}, Case{0, all}, Case{-5, all},
                          Case{600, {0, 600}}, Case{999, {0, 999}}}) {
        Points expected;
        for (size_t i : c.drawn) {
            // LatLonToWindow takes the longitude first, despite its name.
            const WindowPoint p =
                view.LatLonToWindow(track.trackPoints[i].lon, track.trackPoints[i].lat);
            expected.push_back({p.x, p.y});
        }
        const MapStrokes strokes = DrawFlightTrack(track, c.density, view, false);
        EXPECT_EQ(Lines(strokes), (std::vector<Points>{expected})) << "density " << c.density;
        for (const MapPolyline& line : strokes.polylines) EXPECT_EQ(line.style, kFlightTrackPen);
    }
    // Only the first point: no line.
    EXPECT_TRUE(DrawFlightTrack(track, 1000, view, false).polylines.empty());
    // The largest int as density must also stop after the first point.
    EXPECT_TRUE(DrawFlightTrack(track, 2147483647, view, false).polylines.empty());
}

TEST_F(FlightTrackTest, PrintingBlackDrawsTheTrackBlack) {
    FlightTrack track;
    ASSERT_TRUE(track.Import(Recording(30), notifier));
    // Thirty points at density 10 leave indices 0, 10 and 20, enough for one line.
    const MapStrokes strokes = DrawFlightTrack(track, 10, view, true);
    ASSERT_EQ(strokes.polylines.size(), 1u);
    EXPECT_EQ(strokes.polylines[0].style, kBlackPen);
}

TEST_F(FlightTrackTest, ImportReplacesTheTrackAndClearEmptiesIt) {
    FlightTrack track;
    EXPECT_TRUE(track.CanImport());
    EXPECT_FALSE(track.CanClear());
    EXPECT_FALSE(track.Clear());

    ASSERT_TRUE(track.Import(Recording(5), notifier));
    EXPECT_EQ(track.trackPoints.size(), 5u);
    EXPECT_EQ(track.loadedTracks, 1);
    EXPECT_FALSE(track.CanImport());

    // CanImport is false at this moment, yet Import works and replaces the points. The count stays
    // at 1 because the old track is gone, not added to.
    ASSERT_TRUE(track.Import(Recording(7, -20), notifier));
    EXPECT_EQ(track.trackPoints.size(), 7u);
    EXPECT_EQ(track.loadedTracks, 1);
    EXPECT_NEAR(track.trackPoints[0].lat, -20, 1e-9);

    EXPECT_TRUE(track.Clear());
    EXPECT_TRUE(track.trackPoints.empty());
    EXPECT_TRUE(track.CanImport());
    EXPECT_FALSE(track.Clear());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FlightTrackTest, AnEmptyRecordingIsALoadedTrackWithoutPoints) {
    dir.Write("empty.dat", "");
    FlightTrack track;
    ASSERT_TRUE(track.Import(dir.File("empty.dat"), notifier));
    EXPECT_TRUE(track.trackPoints.empty());
    // Being loaded is kept apart from having points: an empty track still blocks CanImport and has
    // to be cleared.
    EXPECT_FALSE(track.CanImport());
    EXPECT_TRUE(track.CanClear());
    EXPECT_TRUE(DrawFlightTrack(track, 10, view, false).polylines.empty());
}

TEST_F(FlightTrackTest, AFileThatCannotBeOpenedLeavesTheTrackAsItWas) {
    FlightTrack track;
    ASSERT_TRUE(track.Import(Recording(5), notifier));
    const std::string missing = dir.File("missing.dat");
    // The old points may be dropped only once the new file is open, or a mistyped name would cost
    // the user the loaded track.
    EXPECT_FALSE(track.Import(missing, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Cannot open " + missing + "\n");
    EXPECT_EQ(track.trackPoints.size(), 5u);
    EXPECT_EQ(track.loadedTracks, 1);
}

} // namespace
} // namespace kiv
