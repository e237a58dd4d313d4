#pragma once
// One line of a fixed-column text file: it starts as blanks and fields are
// placed at their columns in order, so a field longer than its room runs
// into the next one, which then overwrites it.

#include "platform/TextLines.h"

#include <string>
#include <string_view>

namespace kiv {

class FixedColumnLine {
public:
    explicit FixedColumnLine(size_t width) : text_(width, ' ') {}

    // Copies `text` from `column` on. What would run past the line's width is
    // cut, and control characters become blanks, so a field can neither
    // lengthen the line nor break it in two.
    void Put(size_t column, std::string_view text);

    // The line and its "\n".
    std::string Ended() const { return text_ + '\n'; }

private:
    std::string text_;
};

} // namespace kiv
