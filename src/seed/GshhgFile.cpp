/*
 * Reads one binned line file into lines of absolute arcsecond positions. ReadGshhgLines loads
 * whole variables through NetcdfFile, walks the bins in file order and follows indexes from bin to
 * segments and from segment to points. ReadSegments hides the difference between the shoreline
 * file, which packs several values into one integer, and the other two. Each index range is
 * checked before it is followed, and the first failure drops all lines gathered so far.
 */
#include "seed/GshhgFile.h"

#include "seed/NetcdfFile.h"

#include <cmath>

namespace kiv {

namespace {

constexpr int kWorldWidthMinutes = 360 * 60;
constexpr int kWorldHeightMinutes = 180 * 60;
constexpr int kArcsecondsPerMinute = 60;
constexpr double kFractionUnits = 65535.0;
constexpr int32_t kHalfTurnArcseconds = 180 * 3600;

// The shoreline segments pack their point count, level and bin sides into one integer.
constexpr int kShorePointShift = 9;
constexpr int kShoreLevelShift = 6;
constexpr int kShoreLevelMask = 7;

// Parallel lists with one entry per segment, so a segment number is an index into each of the
// four.
struct Segments {
    std::vector<int> firstPoint, pointCount, level, antarctic;
};

std::optional<Segments> ReadSegments(const NetcdfFile& file, GshhgLayer layer, std::string& error) {
    Segments s;
    auto first = file.Ints("Id_of_first_point_in_a_segment", error);
    if (!first) return std::nullopt;
    s.firstPoint = std::move(*first);
    if (layer == GshhgLayer::Shorelines) {
        auto info = file.Ints("Embedded_npts_levels_exit_entry_for_a_segment", error);
        auto ant = file.Ints("Embedded_ANT_flag", error);
        if (!info || !ant) return std::nullopt;
        for (int packed : *info) {
            // Only the point count and level are unpacked; the low six bits are ignored. For
            // example 5184 is 10 * 512 + 1 * 64, which gives 10 points and level 1. A negative
            // integer becomes the count -1, which ReadGshhgLines refuses when a bin refers to that
            // segment.
            s.pointCount.push_back(packed < 0 ? -1 : packed >> kShorePointShift);
            s.level.push_back((packed >> kShoreLevelShift) & kShoreLevelMask);
        }
        s.antarctic = std::move(*ant);
    } else {
        auto count = file.Ints("N_points_for_a_segment", error);
        auto level = file.Ints("Hierarchial_level_of_a_segment", error);
        if (!count || !level) return std::nullopt;
        s.pointCount = std::move(*count);
        s.level = std::move(*level);
        // Borders and rivers carry no Antarctic flag; zeros keep the fourth list as long as the
        // others.
        s.antarctic.assign(s.level.size(), 0);
    }
    // ReadGshhgLines checks segment numbers against firstPoint alone and then indexes all four
    // lists, so equal lengths must hold from here on.
    if (s.pointCount.size() != s.firstPoint.size() || s.level.size() != s.firstPoint.size() ||
        s.antarctic.size() != s.firstPoint.size()) {
        error = "the segment lists differ in length";
        return std::nullopt;
    }
    return s;
}

} // namespace

std::string GshhgFileName(GshhgLayer layer, char resolution) {
    const char* stem = layer == GshhgLayer::Shorelines ? "binned_GSHHS_"
                       : layer == GshhgLayer::Borders  ? "binned_border_"
                                                       : "binned_river_";
    return std::string(stem) + resolution + ".nc";
}

std::optional<std::vector<GshhgLine>> ReadGshhgLines(const std::string& path, GshhgLayer layer,
                                                     std::string& error) {
    std::optional<NetcdfFile> file = NetcdfFile::Open(path, error);
    if (!file) return std::nullopt;
    // For the checks made in this function; the messages from NetcdfFile already start with the
    // path.
    const auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return std::nullopt;
    };
    const std::optional<int> binMinutes = file->Int("Bin_size_in_minutes", error);
    const std::optional<int> columns = file->Int("N_bins_in_360_longitude_range", error);
    const std::optional<int> rows = file->Int("N_bins_in_180_degree_latitude_range", error);
    if (!binMinutes || !columns || !rows) return std::nullopt;
    // Bins of 300 minutes need 72 columns and 36 rows: 300 * 72 = 21600 and 300 * 36 = 10800. The
    // positive column count also keeps the division by it below valid.
    if (*binMinutes <= 0 || *columns <= 0 || *rows <= 0 ||
        static_cast<long>(*binMinutes) * *columns != kWorldWidthMinutes ||
        static_cast<long>(*binMinutes) * *rows != kWorldHeightMinutes)
        return fail("the bins do not cover the world");
    const auto firstSegment = file->Ints("Id_of_first_segment_in_a_bin", error);
    const auto segmentCount = file->Ints("N_segments_in_a_bin", error);
    if (!firstSegment || !segmentCount) return std::nullopt;
    const size_t bins = static_cast<size_t>(*columns) * static_cast<size_t>(*rows);
    if (firstSegment->size() != bins || segmentCount->size() != bins)
        return fail("the bin lists do not have one entry per bin");
    const std::optional<Segments> segments = ReadSegments(*file, layer, error);
    if (!segments) return std::nullopt;
    const auto dx = file->Ints("Relative_longitude_from_SW_corner_of_bin", error);
    const auto dy = file->Ints("Relative_latitude_from_SW_corner_of_bin", error);
    if (!dx || !dy) return std::nullopt;
    if (dx->size() != dy->size()) return fail("the point lists differ in length");

    const long binArcseconds = static_cast<long>(*binMinutes) * kArcsecondsPerMinute;
    // Arcseconds per fraction step. A 300-minute bin has sides of 18000 arcseconds, so a step is
    // about 0.27, and the fraction 65535 lands exactly on the far edge, where the neighbouring bin
    // starts.
    const double unit = static_cast<double>(binArcseconds) / kFractionUnits;
    std::vector<GshhgLine> lines;
    for (size_t bin = 0; bin < bins; ++bin) {
        const long first = (*firstSegment)[bin], count = (*segmentCount)[bin];
        // An empty bin passes with count 0 and adds no lines, even when its first segment equals
        // the length of the list.
        if (first < 0 || count < 0 ||
            static_cast<size_t>(first) + static_cast<size_t>(count) > segments->firstPoint.size())
            return fail("bin " + std::to_string(bin) + " names segments the file does not have");
        const long row = static_cast<long>(bin) / *columns;
        const long column = static_cast<long>(bin) % *columns;
        // The south edge is measured down from the north pole at 324000 arcseconds. With sides of
        // 18000, row 0 has its south edge at 306000, which is 85 degrees north.
        const long south = kHalfTurnArcseconds / 2 - (row + 1) * binArcseconds;
        // Counted eastwards from Greenwich, then moved into the western half where needed. With
        // sides of 18000, column 36 starts at 648000 and becomes -648000, and column 71 becomes
        // -18000.
        long west = column * binArcseconds;
        // Every bin lies on one side of the date line, since the bins divide 180 degrees.
        if (west >= kHalfTurnArcseconds) west -= 2 * kHalfTurnArcseconds;
        for (size_t s = static_cast<size_t>(first); s < static_cast<size_t>(first + count); ++s) {
            const long firstPoint = segments->firstPoint[s];
            const long pointCount = segments->pointCount[s];
            if (firstPoint < 0 || pointCount < 0 ||
                static_cast<size_t>(firstPoint) + static_cast<size_t>(pointCount) > dx->size())
                return fail("segment " + std::to_string(s) +
                            " names points the file does not have");
            GshhgLine line;
            line.level = segments->level[s];
            line.antarcticIceFront = segments->antarctic[s] != 0;
            line.points.reserve(static_cast<size_t>(pointCount));
            for (long p = firstPoint; p < firstPoint + pointCount; ++p) {
                // The fractions are unsigned 16-bit values stored as signed shorts.
                const auto u = static_cast<uint16_t>((*dx)[static_cast<size_t>(p)]);
                const auto v = static_cast<uint16_t>((*dy)[static_cast<size_t>(p)]);
                // Latitude comes first in a point, so the vertical fraction v is used before u. A
                // stored -1 has become 65535 and adds the full side of the bin.
                line.points.push_back({static_cast<int32_t>(south + std::lround(v * unit)),
                                       static_cast<int32_t>(west + std::lround(u * unit))});
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace kiv
