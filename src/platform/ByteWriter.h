#pragma once
// The counterpart of ByteReader: builds the bytes of a binary file in memory,
// little-endian, to be written in one go (WriteFileAtomically).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace kiv {

class ByteWriter {
public:
    void reserve(size_t bytes) { bytes_.reserve(bytes); }
    size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

    void u8(uint8_t value) { Put(value); }
    void u16(uint16_t value) { Put(value); }
    void i32(int32_t value) { Put(value); }
    void f32(float value) { Put(value); }
    void f64(double value) { Put(value); }
    // A text field of `width` bytes: the text cut to width - 1, then NULs.
    void fixedText(std::string_view text, size_t width) {
        if (width == 0) return;
        const size_t kept = std::min(text.size(), width - 1);
        bytes_.append(text.data(), kept);
        bytes_.append(width - kept, '\0');
    }
    void zeros(size_t count) { bytes_.append(count, '\0'); }
    void raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
    void raw(std::string_view text) { bytes_.append(text); }

private:
    template <typename T> void Put(T value) {
        static_assert(std::endian::native == std::endian::little,
                      "the stored formats are little-endian and written as such");
        char out[sizeof(T)];
        std::memcpy(out, &value, sizeof(T));
        bytes_.append(out, sizeof(T));
    }

    std::string bytes_;
};

} // namespace kiv
