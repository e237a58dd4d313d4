// kivtool render -o OUT.png: draws the map of a database into a PNG with the
// renderer of the map window. The database is a scenery list (--list NAME)
// or one BGL file (--bgl FILE), or empty; the outline and fancy maps of the
// program directory and a FltRec flight track (--track FILE.dat) are drawn
// as the window draws them. The view options are those of kiv.ini [View] in
// the program directory, changed by --set key=value; the view is zoom level N
// centered on --center, or Zoom To Fit (--fit). Prints the status bar's center
// text of the view drawn.

#include "ScenerySource.h"
#include "ToolContext.h"
#include "map/FancyMaps.h"
#include "map/FlightTrack.h"
#include "map/MapRenderer.h"
#include "map/ViewOptions.h"
#include "map/Viewport.h"
#include "map/ViewportConstants.h"
#include "platform/Files.h"
#include "platform/FiniteNumber.h"

#include <CLI/CLI.hpp>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace kiv::tool {

namespace {

// Pixels: the largest image side that is drawn.
constexpr int kMaxImageSide = 16384;

struct RenderArguments {
    ScenerySource source;
    std::string track;
    // The checks run only on values given on the command line, so the defaults here and for the
    // centre must themselves be well formed; MakeView parses them without a test.
    std::string size = "1600x1000";
    std::string center = "0,0";
    int zoom = 1;
    bool fit = false;
    bool globe = false;
    std::vector<std::string> settings;
    std::string title;
    std::string output;
};

// Two numbers with one separator between them and nothing else.
template <typename Number>
std::optional<std::pair<Number, Number>> NumberPair(const std::string& text, char separator) {
    // The first separator divides the text. In "1600x1000" it is at index 4, so the numbers are
    // read from "1600" and "1000".
    const size_t at = text.find(separator);
    if (at == std::string::npos) return std::nullopt;
    Number first{}, second{};
    const char* begin = text.data();
    const char* middle = begin + at;
    const char* end = begin + text.size();
    const auto a = std::from_chars(begin, middle, first);
    const auto b = std::from_chars(middle + 1, end, second);
    // Both numbers must parse and use up their whole part. "1600x1000px" fails because reading
    // stops before the end, and a number too large for the type fails through its error code.
    if (a.ec != std::errc() || a.ptr != middle || b.ec != std::errc() || b.ptr != end)
        return std::nullopt;
    return std::pair{first, second};
}

// Follows the CLI validator convention: an empty result means valid, another text is the error
// shown. The limit keeps the largest image at 16384 x 16384 pixels, which at 4 bytes each is 1
// GiB.
std::string CheckSize(const std::string& text) {
    const auto size = NumberPair<int>(text, 'x');
    if (!size || size->first < 1 || size->second < 1 || size->first > kMaxImageSide ||
        size->second > kMaxImageSide)
        return "the size is WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxImageSide);
    return {};
}

std::string CheckCenter(const std::string& text) {
    const auto center = NumberPair<double>(text, ',');
    // Parsing a double also accepts "nan" and "inf", so the range check has to refuse values that
    // are not finite.
    if (!center || !IsFiniteWithin(center->first, -90, 90) ||
        !IsFiniteWithin(center->second, -180, 180))
        return "the centre is LAT,LON in decimal degrees, -90 to 90 and -180 to 180";
    return {};
}

// The toolkit's fonts need an application object; without a display the
// offscreen platform serves.
std::unique_ptr<QGuiApplication> MakeGuiApplication() {
    // Qt allows one application object per process. A null result means one already exists and the
    // caller has nothing to own.
    if (QGuiApplication::instance()) return nullptr;
    // The platform is chosen when the application is constructed, so this must come before it. A
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps using argc and argv after the constructor returns, and
    // they have to last as long as it does.
    static int argc = 1;
    static char name[] = "kivtool";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The options of kiv.ini, then every --set in turn.
std::optional<ViewOptions> MakeOptions(ToolContext& context, const CKivDoc& doc,
                                       const RenderArguments& arguments) {
    ViewOptions options;
    options.Load(ProfileFile(JoinPath(doc.programDirectory(), kSettingsFileName)));
    for (const std::string& setting : arguments.settings) {
        // Only the first '=' divides the setting, so a value may contain further ones. Settings
        // apply in order, so a later one for the same key wins.
        const size_t equals = setting.find('=');
        if (equals == std::string::npos ||
            !options.Set(std::string_view(setting).substr(0, equals),
                         std::string_view(setting).substr(equals + 1))) {
            context.notifier.Message("not a view option or not a value it takes: " + setting,
                                     MessageIcon::Error);
            return std::nullopt;
        }
    }
    // Applied after the settings, so --globe wins over a flatWorld given with --set.
    if (arguments.globe) options.flatWorld = false;
    options.pageTitle = arguments.title.substr(0, kMaxPageTitleLength);
    return options;
}

Viewport MakeView(const CKivDoc& doc, const ViewOptions& options,
                  const RenderArguments& arguments) {
    // Dereferenced without a test because CheckSize has accepted the text, or it is the valid
    // default. The same holds for the centre below.
    const auto [width, height] = *NumberPair<int>(arguments.size, 'x');
    Viewport view;
    view.flatWorld = options.flatWorld;
    // The size is set before the view is fitted or centered, since the fit depends on the shape of
    // the image.
    view.Resize(width, height);
    view.TakeSurfaceSize(width, height, false);
    if (arguments.fit) {
        view.ZoomToFit(doc.records);
    } else {
        const auto [lat, lon] = *NumberPair<double>(arguments.center, ',');
        view.CenterAt(lat, lon);
        // Level 1 needs no step, so --zoom 4 zooms in three times.
        for (int level = 1; level < arguments.zoom; ++level) view.ZoomIn();
    }
    return view;
}

bool WritePng(ToolContext& context, const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string error;
    // The image is encoded in memory first, so a failed encoding never touches the output file. In
    // that case `error` stays empty and the message names just the path.
    if (!image.save(&buffer, "PNG") ||
        !WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()), &error)) {
        context.notifier.Message("cannot write " + path + (error.empty() ? "" : ": " + error),
                                 MessageIcon::Error);
        return false;
    }
    return true;
}

// Checks and loads everything before drawing, and each failure returns false, which becomes exit
// code 1. The output file is written last.
bool Render(ToolContext& context, const RenderArguments& arguments) {
    const auto doc = context.OpenDocument();
    if (!doc || (!IsEmpty(arguments.source) && !LoadScenerySource(*doc, arguments.source)))
        return false;
    const std::optional<ViewOptions> options = MakeOptions(context, *doc, arguments);
    if (!options) return false;
    FlightTrack track;
    // Without --track the track stays empty and is still handed to the scene.
    if (!arguments.track.empty() && !track.Import(arguments.track, context.notifier)) return false;
    CFancyMaps fancyMaps(doc->programDirectory(), context.notifier);
    const Viewport view = MakeView(*doc, *options, arguments);
    // Must exist before text is drawn. It is declared ahead of the image and the painter, so it is
    // destroyed after them.
    const auto application = MakeGuiApplication();
    QImage image(view.drawWidth, view.drawHeight, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, and painting on it would draw nothing.
    if (image.isNull()) {
        context.notifier.Message("not enough memory for the image", MessageIcon::Error);
        return false;
    }
    QPainter painter(&image);
    MapRenderer renderer;
    MapScene scene(*doc, *options);
    // The scene holds plain pointers to these two locals, which therefore have to outlive the
    // drawing.
    scene.fancyMaps = &fancyMaps;
    scene.flightTrack = &track;
    renderer.Draw(painter, view, scene);
    // Ends painting before the image is encoded, so that the file holds the finished drawing.
    painter.end();
    if (!WritePng(context, image, arguments.output)) return false;
    std::printf("%s\n", view.UpdateStatusText().c_str());
    return true;
}

} // namespace

void AddRenderCommand(CLI::App& app, ToolContext& context) {
    auto arguments = std::make_shared<RenderArguments>();
    CLI::App* render = app.add_subcommand(
        "render", "draw the map of a database into a PNG, as the map window draws it");
    AddScenerySourceOptions(*render, arguments->source, false);
    render->add_option("--track", arguments->track, "show the FltRec flight track FILE.dat");
    render->add_option("--size", arguments->size, "image size WIDTHxHEIGHT in pixels")
        ->check(CheckSize);
    // Excluded with --center and --zoom below, because fitting works out both itself and MakeView
    // would ignore them.
    CLI::Option* fit = render->add_flag("--fit", arguments->fit,
                                        "Zoom To Fit: the closest view that shows every record");
    render->add_option("--center", arguments->center, "map centre LAT,LON in decimal degrees")
        ->check(CheckCenter)
        ->excludes(fit);
    render->add_option("--zoom", arguments->zoom, "zoom level (1 shows the whole world)")
        ->check(CLI::Range(1, kMaxZoomLevel))
        ->excludes(fit);
    render->add_flag("--globe", arguments->globe, "the globe view instead of the flat world");
    render->add_option("--set", arguments->settings,
                       "view option KEY=VALUE: a kiv.ini [View] key (vor, ils, ndb, airports, "
                       "markers, atis, waypoints, routes, id, freq, grid, showAirportZones, "
                       "largeSymbols, flatWorld, forceBlackPrinting, flightTrackDensity, ...) "
                       "or transitionLevel, planDataOnly, planInformation; may be repeated");
    render->add_option("--title", arguments->title, "the page title, at most 100 characters");
    render->add_option("-o,--output", arguments->output, "the PNG file to write")->required();
    // The shared pointer captured here keeps the arguments alive for the options bound to them;
    // `context` is held by reference and must outlive parsing.
    render->callback(
        [&context, arguments] { context.exitCode = Render(context, *arguments) ? 0 : 1; });
}

} // namespace kiv::tool
