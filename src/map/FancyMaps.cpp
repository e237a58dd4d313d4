/*
 * Turns the line files of the program directory into strokes and keeps the settings that style
 * them. A drawing object made for each call carries one pen and one plotter through the files, so
 * their strokes collect in a single result taken at the end. Within a file, control goes from the
 * header to each directory entry and on to its segment, whose deltas are summed in arcseconds. A
 * stop request ends the whole drawing, while a damaged file ends only its own part. The dialog
 * setters free the cached picture so that the next drawing shows the change.
 */
#include "map/FancyMaps.h"

#include "geo/GeoConstants.h"
#include "map/CbdFile.h"
#include "map/FancyMapPlotter.h"
#include "map/MapLayerStyles.h"
#include "map/PolylineBuilder.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>

namespace kiv {

namespace {

// How many strokes of one segment are decoded between two questions whether to stop.
constexpr int kStrokesPerStopCheck = 1024;

// The line files count in arcseconds and the plotter in radians: 324000 is 90 degrees, or about
// 1.5708.
double Radians(int64_t arcseconds) {
    return static_cast<double>(arcseconds) * kDegToRad / kArcsecondsPerDegree;
}

// One drawing: the settings and the surface it draws with, and the pen it draws on.
class FancyMapDrawing {
public:
    FancyMapDrawing(const FancyMapSettings& settings, const FancyMapFrame& frame,
                    const std::function<bool()>& stop, Notifier& notifier)
        : settings_(settings), frame_(frame), stop_(stop), notifier_(notifier),
          pen_(frame.width, frame.height, kBlackPen), plotter_(frame, pen_),
          step_(settings.decimation / std::max(frame.magnification, 1)) {}

    // An empty function must not be called, so without a stop callback the drawing runs to its
    // end.
    bool StopRequested() const { return stop_ && stop_(); }

    // DrawCbdFile: false when the drawing was asked to stop.
    bool DrawFile(const std::string& directory, const std::string& name) {
        // The pen is shared by the files and still has the colour of the last segment drawn, so
        // black is set again for the outline.
        pen_.SetStyle(kBlackPen);
        plotter_.DrawWorldOutline();
        const std::optional<int> base = CbdFamilyBase(name);
        // A name of no known family is passed over without a message, and true lets the next file
        // follow.
        if (!base) return true;
        const std::string path = JoinPath(directory, name);
        MappedFile file;
        if (!file.Open(path)) {
            notifier_.Message(file.failure() == MappedFile::Failure::Map
                                  ? std::string("Could not map file")
                                  : FormatCLocale("Could not open %s\n", path.c_str()));
            return true;
        }
        const ByteReader bytes = file.reader();
        const std::optional<int32_t> magic = ReadCbdMagic(bytes);
        if (magic && *magic != kCbdMagic) {
            notifier_.Message(FormatCLocale("File has bad magic number %d != %d\n", *magic,
                                            static_cast<int>(kCbdMagic)));
            return true;
        }
        const std::optional<CbdHeader> header = ReadCbdHeader(bytes);
        // A negative count has to be caught here, since the loop's conversion to size_t would make
        // it enormous.
        if (!header || header->segmentCount < 0) {
            // The offset names the field at fault: 0 for the magic number, 4 for the rest of the
            // header, 8 for a negative segment count.
            Damaged(path, !magic ? 0 : !header ? 4 : 8);
            return true;
        }
        for (size_t i = 0; i < static_cast<size_t>(header->segmentCount); ++i) {
            if (StopRequested()) return false;
            const size_t at = CbdEntryOffset(*header, i);
            const std::optional<CbdEntry> entry = ReadCbdEntry(bytes, at);
            if (!entry) {
                Damaged(path, at);
                return true;
            }
            size_t damagedAt = 0;
            switch (DrawSegment(bytes, *base, *entry, damagedAt)) {
            case Outcome::Drawn: break;
            case Outcome::Stopped: return false;
            // Strokes already plotted from this file stay in the pen, and the drawing goes on with
            // the next file.
            case Outcome::Damaged: Damaged(path, damagedAt); return true;
            }
        }
        return true;
    }

    // Called once, as the last step; the flag later decides whether the painter may keep the
    // picture.
    MapStrokes Finish(bool complete) {
        MapStrokes strokes = pen_.Take();
        strokes.complete = complete;
        return strokes;
    }

private:
    enum class Outcome { Drawn, Stopped, Damaged };

    Outcome DrawSegment(const ByteReader& bytes, int base, const CbdEntry& entry,
                        size_t& damagedAt) {
        const int index = base + entry.rank;
        // A rank beyond the 64 categories has no style to draw with.
        if (index < 0 || index >= kFancyCategoryCount) return Outcome::Drawn;
        const CategoryStyle& style = settings_.styles[static_cast<size_t>(index)];
        // This test and the box test need only the directory entry, so a hidden segment's strokes
        // are never decoded. A minimum of 5 hides the segment at magnification 4 unless showAll is
        // set.
        if (style.minMagnification > frame_.magnification && !settings_.showAll)
            return Outcome::Drawn;
        // Applies with showAll too. The values must stand in the order of FancyBox's fields.
        if (plotter_.Culls({Radians(entry.maxLat), Radians(entry.minLat), Radians(entry.maxLon),
                            Radians(entry.minLon)}))
            return Outcome::Drawn;
        const std::optional<CbdSegmentStart> start =
            ReadCbdSegmentStart(bytes, entry.segmentOffset);
        if (!start) {
            damagedAt = entry.segmentOffset;
            return Outcome::Damaged;
        }
        const bool black = frame_.printing && frame_.forceBlackPrinting;
        pen_.SetStyle(black ? kBlackPen
                            : LineStyle{{style.red, style.green, style.blue}, 1, LineDash::Solid});
        // The running position is kept in 64 bits so that the summed deltas have room beyond the
        // range of an int.
        int64_t lon = start->lon, lat = start->lat;
        // Without this a line would join the end of the previous segment to the start of this one.
        plotter_.LiftPen();
        plotter_.Point(Radians(lat), Radians(lon));
        size_t at = size_t{entry.segmentOffset} + kCbdSegmentHeaderBytes;
        const int count = start->strokeCount;
        // The start point is already plotted, so strokes count from 1. With a step of 25, a
        // segment of 60 strokes plots 1, 26, 51 and 60; the last is always included so that the
        // line reaches its true end.
        for (int j = 1; j <= count; ++j) {
            const std::optional<CbdStroke> stroke = DecodeCbdStroke(bytes, at);
            if (!stroke) {
                damagedAt = at;
                return Outcome::Damaged;
            }
            // Strokes vary in length, so even one that is not plotted must be decoded to find the
            // next.
            at += stroke->bytes;
            lon += stroke->dLon;
            lat += stroke->dLat;
            // Points left out still move the running position.
            if (step_ < 2 || j % step_ == 1 || j == count || settings_.showAll)
                plotter_.Point(Radians(lat), Radians(lon));
            if (j % kStrokesPerStopCheck == 0 && StopRequested()) return Outcome::Stopped;
        }
        return Outcome::Drawn;
    }

    void Damaged(const std::string& path, size_t offset) {
        notifier_.Message(
            FormatCLocale("File %s is damaged at offset %zu\n", path.c_str(), offset));
    }

    // The settings, frame and stop function are held by reference and must outlive the drawing.
    const FancyMapSettings& settings_;
    const FancyMapFrame& frame_;
    const std::function<bool()>& stop_;
    Notifier& notifier_;
    // Declared before the plotter, which is constructed with a reference to it.
    PolylineBuilder pen_;
    FancyMapPlotter plotter_;
    // Decimation divided by magnification, in whole numbers: 256 at magnification 10 gives 25. A
    // result of 0 or 1 plots every point, which also keeps 0 out of the remainder.
    int step_;
};

} // namespace

CFancyMaps::CFancyMaps(std::string programDirectory, Notifier& notifier)
    : programDirectory_(std::move(programDirectory)), notifier_(notifier) {
    loaded = !ListFiles(programDirectory_, kFancyMapExtension).empty();
    ReadKivVis();
}

MapStrokes CFancyMaps::DrawFancyMaps(const FancyMapFrame& frame,
                                     const std::function<bool()>& stop) {
    // Changed in memory only; it reaches the disk with the next write of Kiv.vis.
    settings.flatWorld = frame.flatWorld;
    FancyMapDrawing drawing(settings, frame, stop, notifier_);
    for (const std::string& name : ListFiles(programDirectory_, kFancyMapExtension)) {
        // Asking before each file as well keeps a stopped drawing from adding another outline.
        if (drawing.StopRequested() || !drawing.DrawFile(programDirectory_, name))
            return drawing.Finish(false);
    }
    return drawing.Finish(true);
}

std::string CFancyMaps::KivVisPath() const {
    return JoinPath(programDirectory_, kFancySettingsFileName);
}

bool CFancyMaps::ReadKivVis() {
    const std::string path = KivVisPath();
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            // There but unreadable: the user's file is not replaced.
            notifier_.Message("Could not read Kiv.vis, using defaults");
            // Only the styles go back to the defaults; decimation and showAll keep their values.
            settings.styles = FancyMapSettings().styles;
            return false;
        }
        notifier_.Message("Kiv.vis file not found, using defaults");
        settings.styles = FancyMapSettings().styles;
        WriteKivVis();
        return false;
    }
    const std::optional<FancyMapSettings> read = ParseFancyMapSettings(*text);
    if (!read) {
        notifier_.Message("Kiv.vis file is damaged and was not read");
        return false;
    }
    // Reached only after a full parse, so a damaged file cannot leave the settings half replaced.
    settings = *read;
    return true;
}

bool CFancyMaps::WriteKivVis() {
    std::string error;
    if (WriteFileAtomically(KivVisPath(), ToCrLf(FormatFancyMapSettings(settings)), nullptr,
                            &error))
        return true;
    // The settings in memory stay in force although they were not saved.
    notifier_.WriteFailed("Kiv.vis", error, MessageIcon::None);
    return false;
}

bool CFancyMaps::ApplyMapOptions(int decimation, bool showAll) {
    // Values outside the range are pulled to its ends: 5000 becomes 2048 and -1 becomes 0.
    settings.decimation = std::clamp(decimation, kMinDecimation, kMaxDecimation);
    settings.showAll = showAll;
    // The cache key holds only the view, so it would still match a picture drawn with the old
    // options.
    cache.Free();
    return WriteKivVis();
}

// Does not write Kiv.vis; the new style is saved by the next call that does.
void CFancyMaps::SetCategoryStyle(int index, const CategoryStyle& style) {
    if (index < 0 || index >= kFancyCategoryCount) return;
    settings.styles[static_cast<size_t>(index)] = style;
    cache.Free();
}

} // namespace kiv
