/*
 * Keeps the list in memory and writes it out after each change; the settings file is read into it
 * only at construction.
 */
#include "app/shell/RecentFileList.h"

#include "platform/ProfileFile.h"

#include <algorithm>

namespace kiv {

namespace {
std::string Key(size_t index) {
    return "File" + std::to_string(index + 1);
}
} // namespace

RecentFileList::RecentFileList(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {
    const ProfileFile ini(settingsPath_);
    for (size_t i = 0; i < kSize; ++i) {
        std::string path = ini.GetString(kSection, Key(i), "");
        // Skips gaps and repeats, so with File2 missing, File3 becomes the second entry. The file
        // keeps its old numbering until the next Save.
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(std::move(path));
    }
}

void RecentFileList::Add(const std::string& path) {
    // Removing the path first makes a reopened file move to the front instead of appearing twice.
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > kSize) entries_.resize(kSize);
    Save();
}

void RecentFileList::Remove(size_t index) {
    if (index >= entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    Save();
}

void RecentFileList::Save() const {
    // Read afresh: other parts of the program write kiv.ini too.
    ProfileFile ini(settingsPath_);
    for (size_t i = 0; i < kSize; ++i) {
        if (i < entries_.size())
            ini.WriteString(kSection, Key(i), entries_[i]);
        else if (ini.HasKey(kSection, Key(i)))
            ini.DeleteKey(kSection, Key(i));
    }
}

} // namespace kiv
