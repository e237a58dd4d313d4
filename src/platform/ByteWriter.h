#pragma once
// The counterpart of ByteReader: builds the bytes of a binary file in memory,
// little-endian, to be written in one go (WriteFileAtomically).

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
