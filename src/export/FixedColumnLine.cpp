/*
 * Overlays text on a line without ever changing its width; a column beyond the end is ignored.
 */
#include "export/FixedColumnLine.h"

#include <algorithm>

namespace kiv {

void FixedColumnLine::Put(size_t column, std::string_view text) {
    if (column >= text_.size()) return;
    const std::string field = WithoutControls(text.substr(0, text_.size() - column));
    std::copy(field.begin(), field.end(), text_.begin() + static_cast<std::ptrdiff_t>(column));
}

} // namespace kiv
