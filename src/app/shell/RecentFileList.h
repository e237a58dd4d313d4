#pragma once
// The four most recently opened files, newest first, kept in kiv.ini as
// File1 .. File4 of [Recent File List].

#include <string>
#include <vector>

namespace kiv {

class RecentFileList {
public:
    static constexpr int kSize = 4;
    static constexpr const char* kSection = "Recent File List";

    explicit RecentFileList(std::string settingsPath);

    const std::vector<std::string>& entries() const { return entries_; }
    // Puts the path first (once) and writes the list.
    void Add(const std::string& path);
    void Remove(size_t index);

private:
    void Save() const;

    std::string settingsPath_;
    std::vector<std::string> entries_;
};

} // namespace kiv
