// kivtool render, run as a program on a hand-made fixture: the PNG is read
// back and looked at where the symbols must be.

#include "map/MapStyle.h"
#include "map/Viewport.h"
#include "scenery/OpenDocument.h"
#include "support/BglFixtures.h"
#include "support/CbdWriter.h"
#include "support/ChildProcess.h"
#include "support/FltRecWriter.h"
#include "support/OutlineMapWriter.h"
#include "support/TempDir.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// Each test writes its own fixture into two temporary directories, runs kivtool render as a
// separate process and probes single pixels of the PNG it wrote. The expected places do not come
// from the image: the same scenery is opened in this process as a document, and a Viewport set up
// like the command line turns the latitudes and longitudes of its records into window points. The
// probes therefore hold only while the size, center, zoom and projection given to the program
// match those given to the Viewport.
class RenderCommandTest : public ::testing::Test {
protected:
    // The fixture file goes to disk before the document opens it, and both the program and the
    // test read that one file. The waypoint and route files lie in the home directory, which
    // Kivtool passes with --home.
    void SetUp() override {
        ASSERT_TRUE(ClassicFixture().Write(bgl));
        home.Write("Seattle.wpt", "ALKIA 47.6 -122.45\r\n");
        home.Write("Seattle.rt", "V23 47.435 -122.31 47.92 -122.28\r\n");
        OnOpenDocument(doc, bgl);
    }

    // The list comes by value, so putting the common words in front leaves the caller's copy
    // alone; RefusesWhatItCannotDrawAndSaysWhy still reads its own arguments[0] afterwards.
    ProcessResult Kivtool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path(), "render"});
        return RunProcess(KIVTOOL_PATH, arguments);
    }

    // What the image of an 800 by 600 view at this zoom level and center shows where.
    static Viewport View(int zoom, double lat, double lon, bool flat = true) {
        Viewport view;
        view.flatWorld = flat;
        view.Resize(800, 600);
        view.TakeSurfaceSize(800, 600, false);
        view.CenterAt(lat, lon);
        // Counting starts at level 1, so zoom 9 takes eight steps and zoom 1 none.
        for (int level = 1; level < zoom; ++level) view.ZoomIn();
        return view;
    }

    // The reference points into doc.records and is good only while the document keeps them. A
    // missing type throws, which fails the test instead of probing a wrong place.
    const NavaidRecord& First(NavaidType type) const {
        for (const NavaidRecord& r : doc.records)
            if (r.type == type) return r;
        throw std::runtime_error("no such record in the fixture");
    }

    // The alpha byte is masked off here and in Rgb, so that only red, green and blue are compared.
    // The offsets dx and dy count pixels from the symbol's window point, y growing downwards.
    static QRgb At(const QImage& image, WindowPoint p, int dx = 0, int dy = 0) {
        return image.pixel(p.x + dx, p.y + dy) & 0xFFFFFF;
    }
    static QRgb Rgb(RgbColor c) { return qRgb(c.red, c.green, c.blue) & 0xFFFFFF; }

    TempDir home;
    TempDir scenery;
    // Members are initialised in the order they are declared: scenery has to stand before the two
    // paths made from it, and home and notifier before doc.
    std::string bgl = scenery.File("seattle.bgl");
    std::string png = scenery.File("map.png");
    SilentNotifier notifier;
    CKivDoc doc{home.path(), notifier};
};

TEST_F(RenderCommandTest, DrawsTheDatabaseAtAZoomLevelAroundACenter) {
    const ProcessResult run = Kivtool({"--bgl", bgl, "--size", "800x600", "--center", "47.5,-122.3",
                                       "--zoom", "9", "--set", "routes=1", "-o", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind with position 0 can match only at the very start, so this tests a prefix. The degrees
    // and minutes follow from the numbers: 0.5 degrees is 30 minutes and 0.3 degrees is 18.
    EXPECT_EQ(run.out.rfind("center: 47.500000, -122.300000 (47 30' 0\"N, 122 18' 0\"W)", 0), 0u)
        << run.out;
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(800, 600));
    const Viewport view = View(9, 47.5, -122.3);
    const NavaidRecord& vor = First(NavaidType::Vor);
    // LatLonToWindow takes the longitude first, the reverse of --center.
    const WindowPoint v = view.LatLonToWindow(vor.lon, vor.lat);
    EXPECT_EQ(At(image, v, 1, 0), Rgb(kBlue));
    EXPECT_EQ(At(image, v, 0, -50), Rgb(kBlue)); // the rose, symbolSize 50
    const WindowPoint ndb =
        view.LatLonToWindow(First(NavaidType::Ndb).lon, First(NavaidType::Ndb).lat);
    EXPECT_EQ(At(image, ndb, -8, 0), Rgb(kGreen));
    // The waypoint file of the program directory: an amber triangle.
    const WindowPoint alkia = view.LatLonToWindow(-122.45, 47.6);
    EXPECT_EQ(At(image, alkia, 0, -1), Rgb(kAmber));
    // The route file: a beige line from the VOR north to 47.92, -122.28.
    const WindowPoint route = view.LatLonToWindow(-122.2936, 47.7);
    // Five neighbouring pixels of one row are looked at, so rounding may shift the line by up to
    // two pixels, yet exactly one may be beige: the line is one pixel wide.
    int beige = 0;
    for (int dx = -2; dx <= 2; ++dx) beige += At(image, route, dx, 0) == (Rgb(kBeige));
    EXPECT_EQ(beige, 1);

    // Without VORs, with identifiers and frequencies.
    ASSERT_EQ(
        Kivtool({"--bgl", bgl, "--size", "800x600", "--center", "47.5,-122.3", "--zoom", "9",
                 "--set", "vor=0", "--set", "ndb=1", "--set", "ID=1", "--set", "freq=1", "-o", png})
            .exitCode,
        0);
    // The second run wrote to the same path; the first picture is already in memory. Size, center
    // and zoom are unchanged, so the points v and ndb still hold.
    const QImage labelled(QString::fromStdString(png));
    EXPECT_NE(At(labelled, v, 0, -50), Rgb(kBlue));
    EXPECT_NE(At(labelled, v, 1, 0), Rgb(kBlue));
    // The NDB's boxed label: "SEATTLE" over "385.50 SEA", its top-left at (x - 6, y + 3).
    EXPECT_EQ(At(labelled, ndb, -6, 3), Rgb(kGreen));
}

TEST_F(RenderCommandTest, AListDrawsAsItsFileAndFitShowsEveryRecord) {
    // The list names just the one scenery file, so both runs have the same records to draw and the
    // pictures must agree in every pixel.
    home.Write("Seattle.lst", bgl + "\r\n");
    ASSERT_EQ(Kivtool({"--bgl", bgl, "--fit", "-o", png}).exitCode, 0);
    const QImage fromFile(QString::fromStdString(png));
    ASSERT_EQ(Kivtool({"--list", "Seattle.lst", "--fit", "-o", png}).exitCode, 0);
    const QImage fromList(QString::fromStdString(png));
    EXPECT_EQ(fromFile, fromList);
    // Without --size the picture is 1600 by 1000, and the Viewport below has to use the same size.
    EXPECT_EQ(fromFile.size(), QSize(1600, 1000));

    // The fixture spans Seattle to Sydney: the whole world at level 1.
    Viewport view;
    view.Resize(1600, 1000);
    view.TakeSurfaceSize(1600, 1000, false);
    view.ZoomToFit(doc.records);
    const NavaidRecord& vor = First(NavaidType::Vor);
    EXPECT_EQ(At(fromFile, view.LatLonToWindow(vor.lon, vor.lat), -1, 0), Rgb(kBlue));
}

TEST_F(RenderCommandTest, TheGlobeAndTheTitle) {
    ASSERT_EQ(Kivtool({"--bgl", bgl, "--size", "800x600", "--globe", "--center", "40,-100",
                       "--title", "Seattle", "-o", png})
                  .exitCode,
              0);
    const QImage image(QString::fromStdString(png));
    // The globe is centred in the 800 by 600 picture at (400, 300), so a radius of 300 puts its
    // leftmost point at x = 100.
    EXPECT_EQ(image.pixel(100, 300) & 0xFFFFFF, 0u); // the rim, radius 300
    int dark = 0;
    for (int y = 1; y < 30; ++y)
        for (int x = 360; x < 440; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    // No --zoom was given, so level 1 is expected, and the view must not be flat.
    const Viewport view = View(1, 40, -100, false);
    const NavaidRecord& vor = First(NavaidType::Vor);
    EXPECT_EQ(At(image, view.LatLonToWindow(vor.lon, vor.lat), -1, 0), Rgb(kBlue));
}

// The outline and fancy maps of the program directory and a flight track.
TEST_F(RenderCommandTest, TheBackgroundMapsAndAFlightTrack) {
    home.Write("coast.map", WriteOutlineMap(OutlinePolylines(
                                {{{12, -8}, {12, -6}, {12, -4}, {12, -2}, {12, 0}, {12, 2}}})));
    // Positions are in seconds of arc, 3600 to the degree: the river starts at 8 north, 8 west.
    // With 1800 a stroke, the point probed at 5 west lies six strokes along.
    CbdSegmentSpec river = CbdStraightSegment(8 * 3600, -8 * 3600, 20, 1);
    for (auto& stroke : river.strokes) stroke.dLon = 1800; // half a degree east each
    home.Write("world_riv.cbd", WriteCbd({river}));
    scenery.Write("flight.dat", WriteFltRec({FltRecAt(4, -8), FltRecAt(4, 2)}));
    // The grid is off so that no grid line can colour a probed pixel. The three lines run along
    // latitudes 12, 8 and 4, and latitude 6 between two of them has to stay white.
    const ProcessResult run =
        Kivtool({"--size", "800x600", "--center", "8,-3", "--zoom", "4", "--set", "grid=0", "--set",
                 "flightTrackDensity=1", "--track", scenery.File("flight.dat"), "-o", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage image(QString::fromStdString(png));
    const Viewport view = View(4, 8, -3);
    EXPECT_EQ(At(image, view.LatLonToWindow(-5, 12)), Rgb(kLightGrey)); // the outline map
    EXPECT_EQ(At(image, view.LatLonToWindow(-5, 8)), 0u);               // the river, black
    EXPECT_EQ(At(image, view.LatLonToWindow(-5, 4)), Rgb(kRed));        // the track
    EXPECT_EQ(At(image, view.LatLonToWindow(-5, 6)), 0xFFFFFFu);

    const ProcessResult missing = Kivtool({"--track", scenery.File("none.dat"), "-o", png});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("Cannot open " + scenery.File("none.dat")), std::string::npos)
        << missing.err;
}

TEST_F(RenderCommandTest, RefusesWhatItCannotDrawAndSaysWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The message is looked for as a part of the error output. An empty one is found in any text,
    // so for zoom 31 only the exit code counts. Some values have the right form but a wrong range,
    // such as a width of 0 or a latitude of 91.
    for (const auto& [arguments, message] :
         {Case{{"--set", "nosuch=1", "-o", png},
               "not a view option or not a value it takes: nosuch=1"},
          Case{{"--set", "flightTrackDensity=0", "-o", png}, "not a view option"},
          Case{{"--set", "vor", "-o", png}, "not a view option"},
          Case{{"--size", "0x100", "-o", png}, "the size is WIDTHxHEIGHT"},
          Case{{"--size", "800", "-o", png}, "the size is WIDTHxHEIGHT"},
          Case{{"--center", "91,0", "-o", png}, "the centre is LAT,LON"},
          Case{{"--zoom", "31", "-o", png}, ""},
          Case{{"--fit", "--zoom", "3", "-o", png}, "excludes"},
          Case{{"--bgl", bgl, "--list", "Kiv.lst", "-o", png}, "at most 1"},
          Case{{"--bgl", scenery.File("missing.bgl"), "-o", png}, "missing.bgl"},
          Case{{"-o", scenery.File("no/such/folder/map.png")}, "cannot write"},
          Case{{"--zoom", "2"}, "--output is required"}}) {
        const ProcessResult run = Kivtool(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments[0];
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments[0] << ": " << run.err;
    }
    // Checked once after all cases, since a picture written by any of them would still be there.
    // The directory is new for each test, so none can come from another one.
    EXPECT_FALSE(std::filesystem::exists(png));
}

} // namespace
} // namespace kiv
