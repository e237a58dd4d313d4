#pragma once
// A whole file mapped read-only into memory (POSIX mmap). Move-only; the
// mapping ends with the object. An empty file maps to no bytes.

#include "platform/ByteReader.h"

#include <cstddef>
#include <span>
#include <string>

namespace kiv {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Which step of Open failed: opening the file or mapping it.
    enum class Failure { None, Open, Map };

    // Maps `path`; on failure returns false and leaves a reason in error().
    bool Open(const std::string& path);
    void Close();

    bool isOpen() const { return open_; }
    std::span<const std::byte> bytes() const { return {data_, size_}; }
    ByteReader reader() const { return ByteReader(bytes()); }
    size_t size() const { return size_; }
    const std::string& error() const { return error_; }
    Failure failure() const { return failure_; }

private:
    const std::byte* data_ = nullptr;
    size_t size_ = 0;
    bool open_ = false;
    std::string error_;
    Failure failure_ = Failure::None;
};

} // namespace kiv
