/*
 * Formats into a stack buffer first and repeats the work in a string of the exact size when the
 * text is longer.
 */
#include "platform/TextFormat.h"

#include <cstdarg>
#include <cstdio>

namespace kiv {

std::string FormatText(const char* format, ...) {
    char small[256];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    if (length < 0) return {};
    // vsnprintf returns the full length without the null, so 255 characters fit and 256 need the
    // second pass.
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, small + length);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    // The first pass used up the argument list, so it must be started again.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace kiv
