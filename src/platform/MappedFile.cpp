/*
 * Maps a regular file for reading and owns the mapping until Close, a move or the destructor.
 * data_ and size_ always change together, while open_ is kept apart because an open empty file has
 * no data_. Open closes the previous mapping first, so spans taken from bytes() before it must no
 * longer be used.
 */
#include "platform/MappedFile.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kiv {

MappedFile::~MappedFile() {
    Close();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      open_(std::exchange(other.open_, false)), error_(std::move(other.error_)),
      failure_(std::exchange(other.failure_, Failure::None)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // Unmap before the members are overwritten, as munmap needs the old address and size.
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        open_ = std::exchange(other.open_, false);
        error_ = std::move(other.error_);
        failure_ = std::exchange(other.failure_, Failure::None);
    }
    return *this;
}

bool MappedFile::Open(const std::string& path) {
    Close();
    error_.clear();
    // Set ahead of the first step, so that a failing open or fstat both report it.
    failure_ = Failure::Open;
    const int fd = OpenFileForReading(path, &error_);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Taken before close, which may change errno.
        error_ = std::strerror(errno);
        ::close(fd);
        return false;
    }
    size_ = static_cast<size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file opens without a mapping.
    if (size_ > 0) {
        void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            error_ = std::strerror(errno);
            failure_ = Failure::Map;
            size_ = 0;
            ::close(fd);
            return false;
        }
        data_ = static_cast<const std::byte*>(mapped);
    }
    ::close(fd); // the mapping keeps the file's contents reachable
    open_ = true;
    failure_ = Failure::None;
    return true;
}

void MappedFile::Close() {
    if (data_ != nullptr) ::munmap(const_cast<std::byte*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    open_ = false;
}

} // namespace kiv
