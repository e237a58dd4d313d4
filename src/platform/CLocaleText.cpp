#include "platform/CLocaleText.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace kiv {

namespace {

// Made once and kept for the life of the process; null when the C library
// cannot make it, and then the process's own locale is used.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// Switches the calling thread (only it) to the "C" locale for one call.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(CLocale() ? uselocale(CLocale()) : locale_t{}) {}
    ~ScopedCLocale() {
        if (previous_) uselocale(previous_);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

} // namespace

std::string FormatCLocale(const char* format, ...) {
    const ScopedCLocale scope;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}

std::string RoundedNumberText(double value, int decimals) {
    std::string text = FormatCLocale("%.*f", decimals, value);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::optional<double> ScanDoubleCLocale(std::string_view text) {
    const std::string terminated(text); // sscanf needs the NUL
    const ScopedCLocale scope;
    double value = 0;
    if (std::sscanf(terminated.c_str(), "%lf", &value) != 1) return std::nullopt;
    return value;
}

} // namespace kiv
