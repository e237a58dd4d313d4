#pragma once
// A view over bytes that never reads outside them: every getter checks the
// offset and width against the bytes it has and reports failure instead of
// trusting an offset found in a file. All numbers are little-endian.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace kiv {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }
    std::span<const std::byte> bytes() const { return bytes_; }

    // True when [at, at + width) lies inside the bytes (overflow-safe).
    bool has(size_t at, size_t width) const {
        return at <= bytes_.size() && width <= bytes_.size() - at;
    }

    std::optional<uint8_t> u8(size_t at) const { return Get<uint8_t>(at); }
    std::optional<int8_t> i8(size_t at) const { return Get<int8_t>(at); }
    std::optional<uint16_t> u16(size_t at) const { return Get<uint16_t>(at); }
    std::optional<int16_t> i16(size_t at) const { return Get<int16_t>(at); }
    std::optional<uint32_t> u32(size_t at) const { return Get<uint32_t>(at); }
    std::optional<int32_t> i32(size_t at) const { return Get<int32_t>(at); }
    std::optional<uint64_t> u64(size_t at) const { return Get<uint64_t>(at); }
    std::optional<float> f32(size_t at) const { return Get<float>(at); }
    std::optional<double> f64(size_t at) const { return Get<double>(at); }

    // The bytes [at, at + width), or nothing when they are not all there.
    std::optional<ByteReader> sub(size_t at, size_t width) const {
        if (!has(at, width)) return std::nullopt;
        return ByteReader(bytes_.subspan(at, width));
    }

    // Text of at most `maxLength` bytes starting at `at`, ending at the first
    // NUL or at the end of the bytes, whichever comes first.
    std::string text(size_t at, size_t maxLength) const {
        std::string out;
        for (size_t i = at; i < bytes_.size() && i - at < maxLength; ++i) {
            const char c = static_cast<char>(bytes_[i]);
            if (c == '\0') break;
            out.push_back(c);
        }
        return out;
    }

    // The first position in [from, to) that holds `value`, or nothing; `to`
    // beyond the bytes means their end. Scans at the speed of memchr.
    std::optional<size_t> find(std::byte value, size_t from, size_t to) const {
        to = std::min(to, bytes_.size());
        if (from >= to) return std::nullopt;
        const void* hit = std::memchr(bytes_.data() + from, std::to_integer<int>(value), to - from);
        if (hit == nullptr) return std::nullopt;
        return static_cast<size_t>(static_cast<const std::byte*>(hit) - bytes_.data());
    }

    // True when the bytes at `at` are exactly `expected`, all of them inside.
    bool equals(size_t at, std::span<const std::byte> expected) const {
        if (!has(at, expected.size())) return false;
        return expected.empty() ||
               std::memcmp(bytes_.data() + at, expected.data(), expected.size()) == 0;
    }

private:
    template <typename T> std::optional<T> Get(size_t at) const {
        static_assert(std::endian::native == std::endian::little,
                      "the stored formats are little-endian and read as such");
        if (!has(at, sizeof(T))) return std::nullopt;
        T value;
        std::memcpy(&value, bytes_.data() + at, sizeof(T));
        return value;
    }

    std::span<const std::byte> bytes_;
};

} // namespace kiv
