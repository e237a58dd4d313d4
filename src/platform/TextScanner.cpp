/*
 * Reads a borrowed text through one cursor, at_, which moves forward only. A conversion that
 * succeeds leaves the cursor just behind what it took, so calls follow a pattern from left to
 * right. Word and the number readers skip white space first and keep that skip even when they
 * fail. Char, Characters and Literal take the text as it stands and leave the cursor alone on
 * failure.
 */
#include "platform/TextScanner.h"

#include "platform/FiniteNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace kiv {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool TextScanner::OnlySpaceLeft() const {
    for (size_t i = at_; i < text_.size(); ++i)
        if (!IsSpace(text_[i])) return false;
    return true;
}

std::optional<char> TextScanner::Peek() const {
    if (atEnd()) return std::nullopt;
    return text_[at_];
}

void TextScanner::SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
}

void TextScanner::SkipLine() {
    const size_t end = text_.find('\n', at_);
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
}

std::optional<std::string> TextScanner::Word(size_t keep) {
    SkipSpace();
    const size_t start = at_;
    while (at_ < text_.size() && !IsSpace(text_[at_])) ++at_;
    if (at_ == start) return std::nullopt;
    return std::string(text_.substr(start, std::min(keep, at_ - start)));
}

template <typename T> std::optional<T> TextScanner::Number() {
    SkipSpace();
    const char* first = text_.data() + at_;
    const char* last = text_.data() + text_.size();
    // from_chars takes a minus sign but not a plus sign; scanf takes either, once.
    if (first != last && *first == '+') {
        ++first;
        // from_chars would take the minus sign itself, so "+-5" would read as -5 without this
        // test.
        if (first != last && *first == '-') return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too large for T fails here too, with the cursor still before it: 99999999999 is no
    // int.
    if (error != std::errc()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!IsFiniteNumber(value)) return std::nullopt;
    }
    at_ = static_cast<size_t>(end - text_.data());
    return value;
}

std::optional<double> TextScanner::Double() {
    return Number<double>();
}
std::optional<float> TextScanner::Float() {
    return Number<float>();
}
std::optional<int> TextScanner::Int() {
    return Number<int>();
}

std::optional<char> TextScanner::Char() {
    if (atEnd()) return std::nullopt;
    return text_[at_++];
}

std::optional<std::string_view> TextScanner::Characters(size_t count) {
    // The subtraction cannot wrap, since at_ stays within the text, whereas at_ + count could for
    // a huge count.
    if (text_.size() - at_ < count) return std::nullopt;
    const std::string_view taken = text_.substr(at_, count);
    at_ += count;
    return taken;
}

bool TextScanner::Literal(char c) {
    if (atEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
}

} // namespace kiv
