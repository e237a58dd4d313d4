/*
 * Overwrites the blanks of a line in place, after cleaning each field with WithoutControls, so the
 * line keeps its width.
 */
#include "export/FixedColumnLine.h"

#include <algorithm>

namespace kiv {

std::string WithoutControls(std::string_view text) {
    std::string out(text);
    // Compared as unsigned, because bytes from 0x80 up may be negative as plain char.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

void FixedColumnLine::Put(size_t column, std::string_view text) {
    if (column >= text_.size()) return;
    const std::string field = WithoutControls(text.substr(0, text_.size() - column));
    std::copy(field.begin(), field.end(), text_.begin() + static_cast<std::ptrdiff_t>(column));
}

} // namespace kiv
