#pragma once
// kiv.ini with the semantics of the Windows private-profile functions:
// sections and keys are found case-insensitively, integers are read as the
// leading integer of the value, and a write replaces one key's line while
// every other line and comment stays as it was. The file is read once and
// kept; each write rewrites it atomically with CR LF line ends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// The settings file, in the program directory.
inline constexpr const char* kSettingsFileName = "kiv.ini";

class ProfileFile {
public:
    explicit ProfileFile(std::string path);

    const std::string& path() const { return path_; }

    // GetPrivateProfileString: the value with surrounding blanks removed (and
    // one pair of enclosing quotes), or `fallback` when the key is absent.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback) const;
    // GetPrivateProfileInt: the value's leading integer (optional sign, then
    // decimal digits), or `fallback` when the key is absent or has none.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    bool HasKey(std::string_view section, std::string_view key) const;

    // WritePrivateProfileString: replaces the key's value, or adds the key at
    // the end of its section, or adds the section at the end of the file.
    // Returns false (the file unchanged) when the file cannot be written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInt(std::string_view section, std::string_view key, int value);
    // Removes the key (WritePrivateProfileString with a null value).
    bool DeleteKey(std::string_view section, std::string_view key);

    // Why the last write that failed could not rewrite the file (the
    // system's reason); empty while none has failed.
    const std::string& writeError() const { return writeError_; }

    // Names of the sections, in file order, as written in the file.
    std::vector<std::string> SectionNames() const;

    // Holds back the rewrites of the file for a batch of writes: until the
    // matching EndUpdate they change only what the reads see, and the last
    // EndUpdate writes the file once. Pairs may nest. When that write fails,
    // every change since the first BeginUpdate is dropped and false is returned.
    void BeginUpdate();
    bool EndUpdate();

private:
    struct Lookup {
        std::optional<size_t> sectionLine; // the "[name]" line
        size_t sectionEnd = 0;             // one past its last line
        std::optional<size_t> keyLine;
    };
    Lookup Find(std::string_view section, std::string_view key) const;
    bool Save(const std::vector<std::string>& lines);
    bool WriteLines(const std::vector<std::string>& lines);

    std::string path_;
    std::vector<std::string> lines_;
    std::string writeError_;
    int updateDepth_ = 0;
    std::vector<std::string> linesBeforeUpdate_;
};

} // namespace kiv
