/*
 * Blanks and trims a text, escapes it character by character and converts its encoding last.
 */
#include "platform/XmlText.h"

#include "platform/TextLines.h"
#include "platform/Windows1252.h"

namespace kiv {

std::string EscapeXml(std::string_view text) {
    // Blanking comes before trimming, so a tab or line feed at either end goes too: a tab, "A&B"
    // and a line feed end as "A&amp;B".
    const std::string blanked = WithoutControls(text);
    std::string_view trimmed = blanked;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    std::string escaped;
    escaped.reserve(trimmed.size());
    for (const char c : trimmed) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '\'': escaped += "&apos;"; break;
        case '"': escaped += "&quot;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c; break;
        }
    }
    return Windows1252ToUtf8(escaped);
}

} // namespace kiv
