/*
 * Checks the drawing of map line files end to end: settings come from Kiv.vis, segments from .cbd
 * files in a temporary directory, and the result is a list of coloured polylines. A CFancyMaps
 * reads its settings when it is built, so files have to be written first, while the line files are
 * read at each drawing. Expected points are computed independently and compared exactly. Further
 * tests cover damaged files, stopping early, saving the settings and the cache that decides
 * whether a drawn picture can be used again.
 */
#include "map/FancyMaps.h"

#include "StrokeChecks.h"
#include "ViewportFixture.h"
#include "map/MapLayerStyles.h"
#include "platform/ByteWriter.h"
#include "platform/TextLines.h"
#include "support/CbdWriter.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::CbdSegmentSpec;
using test::CbdStraightSegment;
using test::Points;
using test::ShownViewport;
using test::ViewSetting;
using test::WriteCbd;

// The fixture gives this colour to the category most tests draw, so its lines can be told from the
// black world outlines.
constexpr RgbColor kBlue{0, 0, 200};

// The view most tests draw: 7200 x 3600 pixels, 20 pixels per degree at zoom level 1.
FancyMapFrame Frame(int zoom = 1, bool flat = true) {
    return FancyMapFrameOf(ShownViewport(ViewSetting{flat, 7200, 3600, zoom}), false, false);
}

// Where the flat world puts a point given in arcseconds, worked out here
// from the projection's formulas.
ScreenPoint Expected(const FancyMapFrame& f, int64_t latArcsec, int64_t lonArcsec) {
    // At magnification 1 this is 3600 / pi pixels per radian, the 20 pixels per degree named
    // above. The casts below cut toward zero, and since the tests compare points exactly, another
    // way of rounding here would break them.
    const double k = f.magnification / 3.1415926536 * std::min(f.height, f.width / 2);
    const double lat = static_cast<double>(latArcsec) * 0.01745329252 / 3600;
    const double lon = static_cast<double>(lonArcsec) * 0.01745329252 / 3600;
    const double lat0 = f.centerLat * 0.01745329252, lon0 = f.centerLon * 0.01745329252;
    return {static_cast<int>(f.width / 2 + k * (lon - lon0)),
            static_cast<int>(f.height / 2 - k * (lat - lat0))};
}

// The points of a straight eastward segment after the strokes listed (0: its first point).
Points ExpectedAlong(const FancyMapFrame& f, const CbdSegmentSpec& s,
                     const std::vector<int>& strokes) {
    Points points;
    // Strokes are offsets from the point before, so point j is the start plus the first j strokes.
    // With steps of 360 arcseconds, point 257 lies 92520 arcseconds or 25.7 degrees east, 514
    // pixels from the center at zoom level 1.
    for (int j : strokes) {
        int64_t lat = s.lat, lon = s.lon;
        for (int i = 0; i < j; ++i) {
            lat += s.strokes[static_cast<size_t>(i)].dLat;
            lon += s.strokes[static_cast<size_t>(i)].dLon;
        }
        points.push_back(Expected(f, lat, lon));
    }
    return points;
}

// Lines are picked by exact colour and keep their drawing order. A category under test therefore
// needs a colour that nothing else in the drawing uses.
std::vector<Points> LinesIn(const MapStrokes& strokes, RgbColor color) {
    std::vector<Points> lines;
    for (const MapPolyline& line : strokes.polylines)
        if (line.style.color == color) lines.push_back(line.points);
    return lines;
}

// One entry per polyline, repeats included, so the result shows both the order of drawing and the
// number of lines.
std::vector<RgbColor> ColoursOf(const MapStrokes& strokes) {
    std::vector<RgbColor> colours;
    for (const MapPolyline& line : strokes.polylines) colours.push_back(line.style.color);
    return colours;
}

// Starts at longitude 0; latitude and step are in arcseconds, so the default latitude is one
// degree north. The rank, together with the family in the file's name, selects the category.
CbdSegmentSpec Eastward(int count, int step, int16_t rank = 1, int32_t lat = 3600) {
    CbdSegmentSpec segment = CbdStraightSegment(lat, 0, count, rank);
    for (auto& stroke : segment.strokes) stroke.dLon = step;
    return segment;
}

// The upper end is included when the steps land on it: Range(1, 599, 2) ends with 599.
std::vector<int> Range(int from, int to, int step = 1) {
    std::vector<int> out;
    for (int i = from; i <= to; i += step) out.push_back(i);
    return out;
}

// Gives each test its own directory with a Kiv.vis already in it, and a notifier that records
// messages in place of showing them. A test that changes the settings member must call
// WriteSettings before building a CFancyMaps, or the change is not seen.
class FancyMapsTest : public ::testing::Test {
protected:
    FancyMapsTest() {
        // Category 33 is rank 1 of the _cil files. The first number is the magnification it shows
        // from, so it appears at every zoom level used here.
        settings.styles[33] = {1, kBlue.red, kBlue.green, kBlue.blue};
        WriteSettings(settings);
    }
    void WriteSettings(const FancyMapSettings& s) const {
        dir.Write("Kiv.vis", ToCrLf(FormatFancyMapSettings(s)));
    }
    // Each message is closed with a bar, so a comparison checks number, order and wording at once,
    // and an empty string means nothing was reported.
    std::string Texts() const {
        std::string all;
        for (const auto& m : notifier.messages) all += m.text + "|";
        return all;
    }

    test::TempDir dir;
    RecordingNotifier notifier;
    FancyMapSettings settings;
};

TEST_F(FancyMapsTest, LoadedWhenALineFileIsThere) {
    EXPECT_FALSE(CFancyMaps(dir.path(), notifier).loaded);
    dir.Write("world.cbd", "");
    // An empty file is enough: building the object only finds line files, and damage is reported
    // when they are drawn.
    EXPECT_TRUE(CFancyMaps(dir.path(), notifier).loaded);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FancyMapsTest, ThePointStepFollowsDecimationOverMagnification) {
    struct Case {
        int decimation, zoom;
        bool showAll;
        int step; // arcseconds per stroke, about 2 pixels at that zoom
        std::vector<int> drawn;
    };
    // At zoom level 8 the step is 256 / 128 = 2: the start, strokes 1, 3, 5 up to 599, and the
    // last point 600, which the step alone would miss.
    std::vector<int> odd = Range(1, 599, 2);
    odd.insert(odd.begin(), 0);
    odd.push_back(600);
    // The step is decimation over magnification, counted from stroke 1, with the first and last
    // points kept in any case. 1000 at zoom level 2 gives 500, hence 0, 1, 501, 600. At level 9,
    // 256 / 256 is 1 and draws every point, as do a decimation of 0 and showAll.
    const std::vector<Case> cases{
        {256, 1, false, 360, {0, 1, 257, 513, 600}},
        {1000, 2, false, 180, {0, 1, 501, 600}},
        {256, 8, false, 3, odd},
        {256, 9, false, 2, Range(0, 600)},
        {0, 1, false, 360, Range(0, 600)},
        {2048, 1, true, 360, Range(0, 600)},
    };
    for (const Case& c : cases) {
        settings.decimation = c.decimation;
        settings.showAll = c.showAll;
        WriteSettings(settings);
        // Neighbouring points must fall on different pixels, or a point wrongly drawn or skipped
        // could go unnoticed.
        const CbdSegmentSpec segment = Eastward(600, c.step, 1, 36);
        dir.Write("test_cil.cbd", WriteCbd({segment}));
        CFancyMaps maps(dir.path(), notifier);
        const FancyMapFrame frame = Frame(c.zoom);
        const MapStrokes strokes = maps.DrawFancyMaps(frame);
        EXPECT_TRUE(strokes.complete);
        // The outer vector has a single element: thinning out the points must not break the line.
        EXPECT_EQ(LinesIn(strokes, kBlue),
                  (std::vector<Points>{ExpectedAlong(frame, segment, c.drawn)}))
            << "decimation " << c.decimation << " zoom " << c.zoom;
    }
    EXPECT_EQ(Texts(), "");
}

TEST_F(FancyMapsTest, ACategoryShowsFromItsMinimumMagnificationOrWithShowAll) {
    // Rank 5 of the coasts is category 37, by default from magnification 5.
    settings.styles[37] = {5, kBlue.red, kBlue.green, kBlue.blue};
    WriteSettings(settings);
    dir.Write("x_cil.cbd", WriteCbd({Eastward(10, 360, 5, 0)}));
    CFancyMaps maps(dir.path(), notifier);
    // Zoom level 3 stands for magnification 4, below the 5 asked for; level 4 is the first to
    // pass, with 8.
    EXPECT_TRUE(LinesIn(maps.DrawFancyMaps(Frame(3)), kBlue).empty()); // magnification 4
    EXPECT_EQ(LinesIn(maps.DrawFancyMaps(Frame(4)), kBlue).size(), 1u);
    // Changed in memory only: drawing reads the object's settings, not Kiv.vis again.
    maps.settings.showAll = true;
    EXPECT_EQ(LinesIn(maps.DrawFancyMaps(Frame(1)), kBlue).size(), 1u);
}

TEST_F(FancyMapsTest, EachFamilyDrawsWithItsOwnCategoriesInFileNameOrder) {
    const RgbColor red{255, 0, 0}, green{0, 160, 0}, teal{0, 128, 128};
    // Families start 16 categories apart, and the rank is added: rank 1 is category 1 for _bdy, 17
    // for _pby, 33 for _cil and 49 for _riv.
    settings.styles[1] = {0, 255, 0, 0};
    settings.styles[17] = {0, 0, 160, 0};
    settings.styles[49] = {0, 0, 128, 128};
    WriteSettings(settings);
    // Written in the order d, a, c, b, so that the order of creation cannot pass for the order of
    // names.
    dir.Write("d_riv.cbd", WriteCbd({Eastward(5, 360, 1, 3600)}));
    dir.Write("a_bdy.cbd", WriteCbd({Eastward(5, 360, 1, 7200)}));
    dir.Write("c_cil.cbd", WriteCbd({Eastward(5, 360, 1, 10800)}));
    dir.Write("b_pby.cbd", WriteCbd({Eastward(5, 360, 1, 14400)}));
    dir.Write("world.cbd", WriteCbd({Eastward(5, 360, 1, 0)})); // no family: passed over
    CFancyMaps maps(dir.path(), notifier);
    const MapStrokes strokes = maps.DrawFancyMaps(Frame());
    // Every file begins with the world's outline in black, the one without a family too.
    EXPECT_EQ(ColoursOf(strokes), (std::vector<RgbColor>{kBlack, red, kBlack, green, kBlack, kBlue,
                                                         kBlack, teal, kBlack}));
    EXPECT_EQ(Texts(), "");

    // With both flags set even the category lines turn black; with the second one off, the printed
    // page keeps the colours of the screen.
    const MapStrokes printed =
        maps.DrawFancyMaps(FancyMapFrameOf(ShownViewport(7200, 3600), true, true));
    EXPECT_EQ(ColoursOf(printed), std::vector<RgbColor>(9, kBlack));
    const MapStrokes coloured =
        maps.DrawFancyMaps(FancyMapFrameOf(ShownViewport(7200, 3600), true, false));
    EXPECT_EQ(ColoursOf(coloured), ColoursOf(strokes));
}

TEST_F(FancyMapsTest, SegmentsAreCulledByTheirDictionaryBox) {
    CbdSegmentSpec truthful = Eastward(10, 60, 1, 3600);
    CbdSegmentSpec lying = Eastward(10, 60, 1, 7200);
    // The strokes still run through the window at 2 degrees north. Only the box says otherwise, so
    // a missing line proves that the box decided.
    lying.box = test::CbdBoxSpec{-100000, -110000, 10, 0}; // claims to lie far south
    dir.Write("x_cil.cbd", WriteCbd({truthful, lying}));
    CFancyMaps maps(dir.path(), notifier);
    // Zoom level 4: the window reaches about 11 degrees from the center; the
    // point step is 256 / 8.
    const FancyMapFrame frame = Frame(4);
    // The step of 32 is longer than the segment's ten strokes, which leaves the start, stroke 1
    // and the end.
    EXPECT_EQ(LinesIn(maps.DrawFancyMaps(frame), kBlue),
              (std::vector<Points>{ExpectedAlong(frame, truthful, {0, 1, 10})}));
}

TEST_F(FancyMapsTest, RanksOutsideTheCategoriesAndEmptySegmentsDrawNothing) {
    CbdSegmentSpec empty = Eastward(3, 360, 1, 3600);
    test::CbdLayout layout;
    // A _cil file adds 32 to the rank: 20 becomes 52, past the family's own 16 categories but
    // still among the 64, while -40 becomes -8 and has no style.
    std::string bytes = WriteCbd({Eastward(3, 360, 20), Eastward(3, 360, -40), empty}, &layout);
    // The count follows three 32-bit values, so it begins at byte 12, low byte first.
    bytes[layout.segmentOffsets[2] + 12] = '\xFF'; // stroke count -1
    bytes[layout.segmentOffsets[2] + 13] = '\xFF';
    dir.Write("x_cil.cbd", bytes); // categories 52, -8 and 33
    settings.styles[52] = {0, 9, 9, 9};
    WriteSettings(settings);
    CFancyMaps maps(dir.path(), notifier);
    const MapStrokes strokes = maps.DrawFancyMaps(Frame());
    // One outline and one line, that of category 52. The negative category and the negative count
    // are passed over without a message.
    EXPECT_EQ(ColoursOf(strokes), (std::vector<RgbColor>{kBlack, RgbColor{9, 9, 9}}));
    EXPECT_EQ(Texts(), "");
}

TEST_F(FancyMapsTest, FilesThatCannotBeReadAreReportedAndPassedOver) {
    const CbdSegmentSpec good = Eastward(4, 360);
    dir.Write("z_cil.cbd", WriteCbd({good}));
    dir.Write("a_cil.cbd", WriteCbd({good}, nullptr, 12345));
    dir.Write("b_cil.cbd", "");
    std::string countless = WriteCbd({good});
    // Byte 11 is the highest of the four that begin at offset 8, so setting its top bit turns the
    // count negative. The report names offset 8, where the count starts.
    countless[11] = '\x80'; // a negative segment count
    dir.Write("c_cil.cbd", countless);
    // A link to nothing is listed in the directory but cannot be opened, which gives a failure
    // other than damage.
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("d_cil.cbd"));
    CFancyMaps maps(dir.path(), notifier);
    const MapStrokes strokes = maps.DrawFancyMaps(Frame());
    EXPECT_EQ(Texts(), "File has bad magic number 12345 != 544669698\n|File " +
                           dir.File("b_cil.cbd") + " is damaged at offset 0\n|File " +
                           dir.File("c_cil.cbd") + " is damaged at offset 8\n|Could not open " +
                           dir.File("d_cil.cbd") + "\n|");
    // The name sorts last, so this line shows that four failures in a row did not end the drawing.
    EXPECT_EQ(LinesIn(strokes, kBlue).size(), 1u); // z_cil.cbd
}

TEST_F(FancyMapsTest, DamageEndsTheFileWithWhatWasDrawnBeforeIt) {
    const CbdSegmentSpec first = Eastward(4, 360, 1, 36);
    const CbdSegmentSpec second = Eastward(4, 360, 1, 72);
    test::CbdLayout layout;
    std::string bytes = WriteCbd({first, second, first}, &layout);

    // The dictionary cut in its second entry.
    dir.Write("a_cil.cbd", bytes.substr(0, layout.entryOffsets[1] + 10));
    // The first segment's strokes moved to the end of the file, announcing
    // five strokes where three follow.
    std::string cut = bytes;
    const size_t moved = cut.size();
    ByteWriter tail;
    tail.i32(first.lon);
    tail.i32(first.lat);
    tail.i32(0);
    tail.raw(std::string("\x05\x00\x00\x00", 4));
    for (int i = 0; i < 3; ++i) tail.raw(std::string("\x00\x46", 2)); // 6 arcseconds east
    cut += tail.bytes();
    // Bytes 20 to 23 of a dictionary entry hold the segment's offset, low byte first. Pointing it
    // at the appended tail makes the file's end fall in the middle of the strokes.
    for (int i = 0; i < 4; ++i)
        cut[layout.entryOffsets[0] + 20 + i] = static_cast<char>((moved >> (8 * i)) & 0xFF);
    dir.Write("b_cil.cbd", cut);
    // The second segment's offset beyond the end.
    std::string far = bytes;
    // Only the highest byte of the offset changes, so the reported position is 0x7F000000 plus the
    // lower three bytes of the old one.
    far[layout.entryOffsets[1] + 23] = '\x7F';
    dir.Write("c_cil.cbd", far);

    CFancyMaps maps(dir.path(), notifier);
    // At zoom level 9 the default decimation gives a step of 1, so every stroke read before the
    // damage shows up as a point.
    const FancyMapFrame frame = Frame(9);
    const MapStrokes strokes = maps.DrawFancyMaps(frame);
    // Each report names where the failed read began: the second entry's start, not the cut 10
    // bytes into it; then the tail's 16 header bytes plus three strokes of 2 bytes, where the
    // fourth was due; then the impossible segment offset itself.
    EXPECT_EQ(Texts(),
              "File " + dir.File("a_cil.cbd") + " is damaged at offset " +
                  std::to_string(layout.entryOffsets[1]) + "\n|File " + dir.File("b_cil.cbd") +
                  " is damaged at offset " + std::to_string(moved + 16 + 6) + "\n|File " +
                  dir.File("c_cil.cbd") + " is damaged at offset " +
                  std::to_string(0x7F000000 + (layout.segmentOffsets[1] & 0xFFFFFF)) + "\n|");
    const Points firstDrawn = ExpectedAlong(frame, first, Range(0, 4));
    Points cutDrawn;
    for (int i = 0; i <= 3; ++i) cutDrawn.push_back(Expected(frame, first.lat, 6 * i));
    // One line per file. The segment cut short keeps its start and the three strokes that were
    // there.
    EXPECT_EQ(LinesIn(strokes, kBlue), (std::vector<Points>{firstDrawn, cutDrawn, firstDrawn}));
}

TEST_F(FancyMapsTest, DrawingStopsWhenAsked) {
    dir.Write("a_cil.cbd", WriteCbd({Eastward(5000, 1, 1, 0), Eastward(10, 1, 1, 36)}));
    dir.Write("b_cil.cbd", WriteCbd({Eastward(10, 1, 1, 72)}));
    CFancyMaps maps(dir.path(), notifier);
    // Draws all points, so the size of the long line tells how far the drawing got.
    maps.settings.showAll = true;
    const FancyMapFrame frame = Frame(12);

    const MapStrokes whole = maps.DrawFancyMaps(frame, [] { return false; });
    EXPECT_TRUE(whole.complete);
    // Two segments from the first file and one from the second: being asked does not change a
    // drawing that is allowed to finish.
    EXPECT_EQ(LinesIn(whole, kBlue).size(), 3u);

    EXPECT_FALSE(maps.DrawFancyMaps(frame, [] { return true; }).complete);

    // Asked before the file, before the first segment, then within the long one.
    int asked = 0;
    // Answers yes on the third question only. A drawing that carried on would hear no from then on
    // and end complete, so the first yes has to be final.
    const MapStrokes part = maps.DrawFancyMaps(frame, [&] { return ++asked == 3; });
    EXPECT_FALSE(part.complete);
    const std::vector<Points> lines = LinesIn(part, kBlue);
    ASSERT_EQ(lines.size(), 1u);
    // The points drawn before the stop are kept: more than a hundred, yet fewer than the segment's
    // strokes.
    EXPECT_GT(lines[0].size(), 100u);
    EXPECT_LT(lines[0].size(), 5000u);
}

TEST_F(FancyMapsTest, AMissingKivVisIsReportedOnceAndWrittenWithTheDefaults) {
    // The fixture has already written the file, so it has to go before the object is built.
    std::filesystem::remove(dir.File("Kiv.vis"));
    // Drops the fixture's blue category too, since the comparison is with untouched defaults.
    settings = FancyMapSettings();
    {
        CFancyMaps maps(dir.path(), notifier);
        EXPECT_EQ(maps.settings, settings);
    }
    EXPECT_EQ(Texts(), "Kiv.vis file not found, using defaults|");
    const std::string written = dir.Read("Kiv.vis");
    EXPECT_EQ(written, ToCrLf(FormatFancyMapSettings(settings)));
    EXPECT_EQ(written.substr(0, 10), "256\t0\t0\r\n0");
    CFancyMaps again(dir.path(), notifier);
    // The first object left a file behind, so the second one finds it and the count stays at one
    // message.
    EXPECT_EQ(notifier.messages.size(), 1u);
}

TEST_F(FancyMapsTest, ADamagedKivVisIsReportedAndLeftAlone) {
    dir.Write("Kiv.vis", "512\t1\t0\n3\t4\n");
    CFancyMaps maps(dir.path(), notifier);
    // The first line is readable and says 512, but the short second line spoils the whole file:
    // nothing of it is taken over.
    EXPECT_EQ(maps.settings, FancyMapSettings());
    EXPECT_EQ(Texts(), "Kiv.vis file is damaged and was not read|");
    // Unlike a missing file, a damaged one is not replaced by the defaults, so what the user had
    // in it can still be rescued.
    EXPECT_EQ(dir.Read("Kiv.vis"), "512\t1\t0\n3\t4\n");
}

TEST_F(FancyMapsTest, MapOptionsStoreWriteKivVisWithTheLastProjectionAndFreeThePicture) {
    CFancyMaps maps(dir.path(), notifier);
    const FancyMapFrame globe = Frame(1, false);
    // Drawing the globe makes it the last projection, which the later save writes along with the
    // options.
    maps.DrawFancyMaps(globe);
    ASSERT_TRUE(maps.cache.KeepAfterDrawing(globe, true));
    // A new style makes the kept picture outdated, so it is freed; the next drawing has to start
    // afresh. It is kept again below to test the options in the same way.
    maps.SetCategoryStyle(40, {7, 1, 2, 3});
    EXPECT_FALSE(maps.cache.holdsPicture());
    maps.SetCategoryStyle(64, {7, 1, 2, 3}); // no such category: nothing
    ASSERT_TRUE(maps.cache.KeepAfterDrawing(globe, true));

    EXPECT_TRUE(maps.ApplyMapOptions(5000, true));
    EXPECT_FALSE(maps.cache.holdsPicture());
    // 5000 is brought down to the upper limit of 2048.
    EXPECT_EQ(maps.settings.decimation, 2048);
    const std::vector<std::string> lines = SplitLines(dir.Read("Kiv.vis"));
    // One line for the general settings and one for each of the 64 categories, so category 40
    // stands at index 41.
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines[0], "2048\t0\t1");
    EXPECT_EQ(lines[41], "7\t1\t2\t3");
    EXPECT_NE(dir.Read("Kiv.vis").find("\r\n"), std::string::npos);
    // Reading the file back must give equal settings, which ties the writer and the reader
    // together.
    EXPECT_EQ(CFancyMaps(dir.path(), notifier).settings, maps.settings);
}

TEST_F(FancyMapsTest, AKivVisThatCannotBeReadOrWrittenIsReported) {
    std::filesystem::remove(dir.File("Kiv.vis"));
    // A directory of that name exists but can be neither read nor overwritten as a file, so both
    // failures arise without changing permissions.
    std::filesystem::create_directory(dir.File("Kiv.vis"));
    CFancyMaps maps(dir.path(), notifier);
    EXPECT_EQ(Texts(), "Could not read Kiv.vis, using defaults|");
    EXPECT_FALSE(maps.ApplyMapOptions(100, false));
    ASSERT_EQ(notifier.messages.size(), 2u);
    // Compares the beginning only, as the reason after the colon depends on the system.
    EXPECT_EQ(notifier.messages[1].text.rfind("Could not write Kiv.vis: ", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Kiv.vis")));
}

TEST(FancyMapCache, APictureServesOnlyTheViewItShows) {
    FancyMapCache cache;
    const FancyMapFrame frame = Frame(3);
    EXPECT_FALSE(cache.Matches(frame));
    EXPECT_TRUE(cache.KeepAfterDrawing(frame, true));
    EXPECT_TRUE(cache.Matches(frame));

    // Each change below starts from a fresh copy, so a single field is responsible for the
    // mismatch.
    FancyMapFrame other = frame;
    // Even a billionth of a degree counts: the center is compared exactly, without tolerance.
    other.centerLat += 1e-9;
    EXPECT_FALSE(cache.Matches(other));
    other = frame;
    other.magnification *= 2;
    EXPECT_FALSE(cache.Matches(other));
    other = frame;
    other.flatWorld = false;
    EXPECT_FALSE(cache.Matches(other));
    other = frame;
    other.width -= 1;
    EXPECT_FALSE(cache.Matches(other));
    other = frame;
    other.printing = true;
    EXPECT_FALSE(cache.Matches(other)); // a printed page is always drawn
    EXPECT_FALSE(cache.KeepAfterDrawing(other, true));
    EXPECT_FALSE(cache.holdsPicture()); // and frees what was kept

    EXPECT_TRUE(cache.KeepAfterDrawing(frame, true));
    // A partial picture is refused, and the good one kept a moment ago is lost with it.
    EXPECT_FALSE(cache.KeepAfterDrawing(frame, false)); // a drawing that stopped early
    EXPECT_FALSE(cache.Matches(frame));
    // Kept once more so that Free has a picture to drop.
    EXPECT_TRUE(cache.KeepAfterDrawing(frame, true));
    cache.Free();
    EXPECT_FALSE(cache.Matches(frame));
}

} // namespace
} // namespace kiv
