#pragma once
// Reads text the way the C library's scanf family reads a stream, one
// conversion at a time, so that file formats given as scanf patterns are read
// exactly as written, locale-independently and without fixed buffers. A copy
// of a scanner is a saved position: a reader tries a pattern on a copy and
// keeps the copy only when the whole pattern matched.
//
// White space is what isspace gives in the C locale (blank, tab, line feed,
// carriage return, vertical tab, form feed), so CR LF and LF files read alike.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kiv {

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    size_t position() const { return at_; }
    bool atEnd() const { return at_ >= text_.size(); }
    // True when nothing but white space is left.
    bool OnlySpaceLeft() const;
    // The next character, not consumed.
    std::optional<char> Peek() const;

    // A blank (or "\n") in a pattern: any run of white space, possibly none.
    void SkipSpace();
    // Past the next line feed, or to the end of the text.
    void SkipLine();

    // "%s": white space skipped, then a run of other characters. Only the
    // first `keep` of them are returned; the rest are read past, never stored.
    std::optional<std::string> Word(size_t keep);
    // "%lf" and "%f": white space skipped, then a decimal number. A value that
    // is not finite (inf, nan) does not count as a number.
    std::optional<double> Double();
    std::optional<float> Float();
    // "%d": white space skipped, then a decimal integer that fits an int.
    std::optional<int> Int();
    // "%c": the next character, white space included.
    std::optional<char> Char();
    // "%Nc": exactly `count` characters as they stand.
    std::optional<std::string_view> Characters(size_t count);
    // A plain character of the pattern: matches only that character, next.
    bool Literal(char c);

private:
    template <typename T> std::optional<T> Number();

    std::string_view text_;
    size_t at_ = 0;
};

} // namespace kiv
