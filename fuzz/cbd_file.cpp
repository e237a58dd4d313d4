// A fancy-map line file (*.cbd) of the program directory, drawn by
// CFancyMaps::DrawFancyMaps in every view the layer serves, and walked with
// the CbdFile readers the drawing uses.

#include "FuzzSupport.h"
#include "StrokeChecks.h"
#include "map/CbdFile.h"
#include "map/CbdWriter.h"
#include "map/FancyMaps.h"
#include "platform/Files.h"
#include "platform/Notifier.h"

namespace kiv::fuzz {

std::vector<std::string> Seeds() {
    // Seattle's coast, a line across the date line, one of four-word moves
    // and one long enough to be thinned out.
    CbdSegmentSpec coast = CbdStraightSegment(47 * 3600, -122 * 3600, 40, 3);
    CbdSegmentSpec dateLine = CbdStraightSegment(10 * 3600, 179 * 3600 + 3000, 20, 1);
    for (CbdStrokeSpec& stroke : dateLine.strokes) stroke.dLon = 60;
    CbdSegmentSpec far{-33 * 3600, 151 * 3600, {}, 7, {}};
    for (int i = 0; i < 12; ++i) far.strokes.push_back({4000 * (i % 3 - 1), -90000, true});
    std::vector<ArcsecondPoint> line;
    for (int i = 0; i < 300; ++i) line.push_back({(i % 7) * 50, 3600 * 5 + i * 40});
    std::vector<CbdSegmentSpec> segments = {coast, dateLine, far};
    for (const CbdSegmentSpec& s : CbdSegmentsOfLine(line, 2)) segments.push_back(s);
    CbdSegmentSpec boxed = CbdStraightSegment(0, 0, 5, 1);
    boxed.box = CbdBoxSpec{-100, 100, -100, 100}; // a box that says nothing of the points
    return {WriteCbd(segments), WriteCbd({coast}), WriteCbd({boxed, far}),
            WriteCbd({coast}, nullptr, 0x12345678)};
}

} // namespace kiv::fuzz

namespace {

// The readers one by one, as the drawing takes them: what they give stays
// inside the bytes and inside the format's ranges.
void WalkWithTheReaders(const kiv::ByteReader& bytes) {
    using namespace kiv;
    const std::optional<CbdHeader> header = ReadCbdHeader(bytes);
    if (!header) {
        KIV_FUZZ_CHECK(bytes.size() < kCbdHeaderBytes);
        return;
    }
    const size_t entries = header->segmentCount > 0 ? static_cast<size_t>(header->segmentCount) : 0;
    for (size_t i = 0; i < entries; ++i) {
        const std::optional<CbdEntry> entry = ReadCbdEntry(bytes, CbdEntryOffset(*header, i));
        if (!entry) break;
        const std::optional<CbdSegmentStart> start =
            ReadCbdSegmentStart(bytes, entry->segmentOffset);
        if (!start) continue;
        size_t at = size_t{entry->segmentOffset} + kCbdSegmentHeaderBytes;
        for (int16_t s = 0; s < start->strokeCount; ++s) {
            const std::optional<CbdStroke> stroke = DecodeCbdStroke(bytes, at);
            if (!stroke) break;
            KIV_FUZZ_CHECK(stroke->bytes == 2 || stroke->bytes == 8);
            KIV_FUZZ_CHECK(at + stroke->bytes <= bytes.size());
            if (stroke->bytes == 2)
                KIV_FUZZ_CHECK(stroke->dLon >= -64 && stroke->dLon <= 63 && stroke->dLat >= -128 &&
                               stroke->dLat <= 127);
            at += stroke->bytes;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    WalkWithTheReaders(ByteReader(fuzz::Bytes(data, size)));

    const std::string& folder = fuzz::FreshFolder();
    fuzz::WriteFile(JoinPath(folder, "world_cil.cbd"), fuzz::Text(data, size));
    SilentNotifier notifier;
    CFancyMaps maps(folder, notifier);
    KIV_FUZZ_CHECK(maps.loaded);
    for (const bool showAll : {false, true}) {
        maps.settings.showAll = showAll;
        for (const Viewport& view : fuzz::CheckedViews()) {
            const FancyMapFrame frame = FancyMapFrameOf(view, false, false);
            const MapStrokes strokes = maps.DrawFancyMaps(frame);
            KIV_FUZZ_CHECK(strokes.complete); // nothing asked it to stop
            fuzz::CheckStrokes(strokes, frame.width, frame.height);
        }
    }
    // Asked to stop at once, it ends and keeps its promises all the same.
    const Viewport view = fuzz::CheckedViews().front();
    const FancyMapFrame frame = FancyMapFrameOf(view, true, true);
    fuzz::CheckStrokes(maps.DrawFancyMaps(frame, [] { return true; }), frame.width, frame.height);
    return 0;
}
