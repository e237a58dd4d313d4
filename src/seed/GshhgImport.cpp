/*
 * Turns GSHHG shorelines, borders and rivers into four line files and one outline map. The layers
 * are read in turn: CbdPlaceOf gives a line its family and rank, CbdSegmentsOfLine cuts it up, and
 * the segments gather per family while coastlines are set aside in degrees. Writing starts only
 * after the last layer is read, so a reading failure touches no file. The files then go out one by
 * one, and a failed write leaves those before it already replaced.
 */
#include "seed/GshhgImport.h"

#include "database/OutlineMapWriter.h"
#include "map/CbdWriter.h"
#include "map/FancyMapConstants.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "seed/GshhgRanks.h"

#include <array>

namespace kiv {

namespace {

constexpr size_t kFamilies = 4;
// In the order of CbdFamily's enumerators: a family's number picks its slot in `families`, and the
// same index picks the name here.
constexpr std::array<const char*, kFamilies> kCbdNames{
    "gshhg-bdy.cbd", // CbdFamily::InternationalBoundaries
    "gshhg-pby.cbd", // CbdFamily::InternalBoundaries
    "gshhg-cil.cbd", // CbdFamily::Coasts
    "gshhg-riv.cbd", // CbdFamily::Rivers
};
constexpr const char* kOutlineName = "gshhg-coast.map";

struct Layer {
    GshhgLayer layer;
    const char* status;
};
constexpr std::array<Layer, 3> kLayers{{
    {GshhgLayer::Shorelines, "Reading the GSHHG coastlines"},
    {GshhgLayer::Borders, "Reading the GSHHG borders"},
    {GshhgLayer::Rivers, "Reading the GSHHG rivers"},
}};

// The coastlines of the outline map: the land's shore and Antarctica's ice front.
bool IsCoastline(GshhgLayer layer, const GshhgLine& line) {
    return layer == GshhgLayer::Shorelines && (line.level == 1 || line.antarcticIceFront);
}

// Latitude comes first in each pair, then longitude: 162000 arcseconds north and 36000 east become
// (45, 10).
std::vector<std::pair<double, double>> Degrees(const std::vector<ArcsecondPoint>& points) {
    std::vector<std::pair<double, double>> degrees;
    degrees.reserve(points.size());
    for (const ArcsecondPoint& p : points)
        degrees.emplace_back(p.lat / kArcsecondsPerDegree, p.lon / kArcsecondsPerDegree);
    return degrees;
}

} // namespace

std::vector<std::string> GshhgOutputFiles() {
    std::vector<std::string> names(kCbdNames.begin(), kCbdNames.end());
    names.emplace_back(kOutlineName);
    return names;
}

bool ImportGshhg(const std::string& gshhgDirectory, const std::string& programDirectory,
                 GshhgResolutions resolutions, Notifier& notifier, GshhgImportCounts* counts) {
    // Reports its own failure and sets the status back to Ready, so its callers just return false.
    const auto read = [&](GshhgLayer layer, char resolution) {
        std::string error;
        std::optional<std::vector<GshhgLine>> lines = ReadGshhgLines(
            JoinPath(gshhgDirectory, GshhgFileName(layer, resolution)), layer, error);
        if (!lines) {
            notifier.Message("Could not read the GSHHG maps: " + error, MessageIcon::Error);
            notifier.Status("Ready");
        }
        return lines;
    };
    std::array<std::vector<CbdSegmentSpec>, kFamilies> families;
    std::vector<std::vector<std::pair<double, double>>> coastlines;
    GshhgImportCounts made;
    for (const Layer& layer : kLayers) {
        notifier.Status(layer.status);
        // A false Pump ends the import without a message; it is asked before each layer, not
        // during the writing.
        if (!notifier.Pump()) return false;
        const std::optional<std::vector<GshhgLine>> lines = read(layer.layer, resolutions.lines);
        if (!lines) return false;
        // With the defaults, 'i' for lines and 'l' for the outline, the shorelines are read a
        // second time for the coastlines. With equal resolutions the loop below collects them
        // instead, so no coastline is added twice.
        if (layer.layer == GshhgLayer::Shorelines && resolutions.outline != resolutions.lines) {
            const std::optional<std::vector<GshhgLine>> outline =
                read(layer.layer, resolutions.outline);
            if (!outline) return false;
            for (const GshhgLine& line : *outline)
                if (IsCoastline(layer.layer, line) && line.points.size() >= 2)
                    coastlines.push_back(Degrees(line.points));
        }
        for (const GshhgLine& line : *lines) {
            const std::optional<CbdPlace> place = CbdPlaceOf(layer.layer, line);
            // Lines without a place, or with fewer than two points and so no stroke to draw, enter
            // neither the files nor the counts.
            if (!place || line.points.size() < 2) continue;
            std::vector<CbdSegmentSpec> segments =
                CbdSegmentsOfLine(line.points, static_cast<int16_t>(place->rank));
            ++made.lines;
            made.segments += segments.size();
            made.points += line.points.size();
            auto& family = families[static_cast<size_t>(place->family)];
            family.insert(family.end(), std::make_move_iterator(segments.begin()),
                          std::make_move_iterator(segments.end()));
            if (IsCoastline(layer.layer, line) && resolutions.outline == resolutions.lines)
                coastlines.push_back(Degrees(line.points));
        }
    }
    notifier.Status("Writing the GSHHG maps");
    std::string error;
    // A family that received no segments is written too, so its file from an earlier import does
    // not linger.
    for (size_t f = 0; f < kFamilies; ++f) {
        const std::string path = JoinPath(programDirectory, kCbdNames[f]);
        if (!WriteFileAtomically(path, WriteCbd(families[f]), nullptr, &error)) {
            notifier.WriteFailed(path, error);
            notifier.Status("Ready");
            return false;
        }
    }
    const std::string outline = JoinPath(programDirectory, kOutlineName);
    if (!WriteFileAtomically(outline, WriteOutlineMap(OutlinePolylines(coastlines)), nullptr,
                             &error)) {
        notifier.WriteFailed(outline, error);
        notifier.Status("Ready");
        return false;
    }
    // Set only on success; after a failure the caller's counts are as they were.
    if (counts) *counts = made;
    notifier.Status("Ready");
    return true;
}

} // namespace kiv
