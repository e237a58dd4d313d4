/*
 * Converts and splits text by its line ends; SplitLineViews returns views into the caller's text,
 * which must outlive them, while SplitLines returns copies.
 */
#include "platform/TextLines.h"

namespace kiv {

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gains a CR, so text already in CR LF is not doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one line end: "a\r\n\nb" gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A final line end adds no empty line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    return {views.begin(), views.end()};
}

std::string WithoutControls(std::string_view text) {
    std::string out(text);
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and be blanked
    // too.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

} // namespace kiv
