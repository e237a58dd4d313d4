/*
 * Turns the text of Kiv.vis into a FancyMapSettings and back. Parsing fills a fresh object and
 * hands it out only after the last number has been read, so a caller gets whole settings or
 * nothing. Reading and writing both walk the styles in array order, so a line's place in the text
 * is its category index, and the two must keep the same field order.
 */
#include "map/FancyMapSettings.h"

#include "platform/CLocaleText.h"
#include "platform/TextScanner.h"

namespace kiv {

namespace {

// The range is tested on the int, before the narrowing: 256 cast to uint8_t would otherwise turn
// into 0.
std::optional<uint8_t> ColourValue(TextScanner& scan) {
    const std::optional<int> value = scan.Int();
    if (!value || *value < 0 || *value > kMaxColourValue) return std::nullopt;
    return static_cast<uint8_t>(*value);
}

} // namespace

FancyMapSettings::FancyMapSettings() {
    for (int i = 0; i < kFancyCategoryCount; ++i)
        styles[static_cast<size_t>(i)].minMagnification = i % kFancyFamilySize;
}

std::optional<FancyMapSettings> ParseFancyMapSettings(std::string_view text) {
    TextScanner scan(text);
    FancyMapSettings settings;
    const std::optional<int> decimation = scan.Int();
    const std::optional<int> flatWorld = scan.Int();
    const std::optional<int> showAll = scan.Int();
    if (!decimation || !flatWorld || !showAll) return std::nullopt;
    settings.decimation = *decimation;
    settings.flatWorld = *flatWorld != 0;
    settings.showAll = *showAll != 0;
    for (CategoryStyle& style : settings.styles) {
        const std::optional<int> minMagnification = scan.Int();
        if (!minMagnification) return std::nullopt;
        // Each colour is read only when the one before it was good, so testing blue alone vouches
        // for all three.
        const std::optional<uint8_t> red = ColourValue(scan);
        const std::optional<uint8_t> green = red ? ColourValue(scan) : std::nullopt;
        const std::optional<uint8_t> blue = green ? ColourValue(scan) : std::nullopt;
        if (!blue) return std::nullopt;
        style = {*minMagnification, *red, *green, *blue};
    }
    return settings;
}

std::string FormatFancyMapSettings(const FancyMapSettings& settings) {
    std::string text = FormatCLocale("%d\t%d\t%d\n", settings.decimation,
                                     settings.flatWorld ? 1 : 0, settings.showAll ? 1 : 0);
    for (const CategoryStyle& style : settings.styles)
        text += FormatCLocale("%d\t%d\t%d\t%d\n", style.minMagnification, style.red, style.green,
                              style.blue);
    return text;
}

} // namespace kiv
