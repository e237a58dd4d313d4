#pragma once
// A fresh folder under /tmp for one test, removed with everything in it.

#include <string>
#include <string_view>

namespace kiv::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Writes `contents` to File(name) as given (no line-end changes).
    void Write(std::string_view name, std::string_view contents) const;
    std::string Read(std::string_view name) const;
    // Makes File(name) last written `seconds` ago, for tests of which file is newer.
    void SetAge(std::string_view name, int seconds) const;

private:
    std::string path_;
};

} // namespace kiv::test
