/*
 * Keeps an ini file as a list of lines and answers reads from that list. Find is the one search
 * behind reading, writing and deleting; it returns line indexes, and the callers parse the line
 * again for its key or value. Each change is made on a copy of the list and given to Save, which
 * adopts it only after the file was written, or at once while an update is open. EndUpdate then
 * writes the collected changes or restores the earlier list.
 */
#include "platform/ProfileFile.h"

#include "platform/Files.h"
#include "platform/TextCase.h"
#include "platform/TextLines.h"

#include <climits>
#include <cstdio>

namespace kiv {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const size_t close = line.find(']');
    // A missing "]" is tolerated: "[Map" names the section Map. Text after the bracket is ignored.
    return Trim(close == std::string_view::npos ? line : line.substr(0, close));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// Splits at the first "=", so "a = b=c" gives key "a" and value "b=c". The parts are views into
// `line` and last no longer than it does.
std::optional<KeyValue> ParseKeyLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyValue{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

} // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {
    // When the file cannot be read the list stays empty, and every lookup gives its fallback.
    if (auto contents = ReadWholeFile(path_)) lines_ = SplitLines(*contents);
}

// For the lines "[A]", "x=1", "", "[B]", a search for x in A gives sectionLine 0, keyLine 1 and
// sectionEnd 3.
ProfileFile::Lookup ProfileFile::Find(std::string_view section, std::string_view key) const {
    Lookup found;
    bool inside = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = SectionName(lines_[i])) {
            if (inside) break; // the first section of that name is the one used
            inside = EqualsIgnoringCase(*name, Trim(section));
            if (inside) found.sectionLine = i;
            continue;
        }
        if (!inside) continue;
        // Moves on with every line of the section, even after the key is found, because
        // WriteString needs the end to place a new key.
        found.sectionEnd = i + 1;
        if (!found.keyLine) {
            auto entry = ParseKeyLine(lines_[i]);
            if (entry && EqualsIgnoringCase(entry->key, Trim(key))) found.keyLine = i;
        }
    }
    // A section with no lines of its own never set the end; it lies right after the header.
    if (found.sectionLine && found.sectionEnd == 0) found.sectionEnd = *found.sectionLine + 1;
    return found;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
    const Lookup found = Find(section, key);
    if (!found.keyLine) return std::string(fallback);
    std::string_view value = ParseKeyLine(lines_[*found.keyLine])->value;
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const Lookup found = Find(section, key);
    if (!found.keyLine) return fallback;
    std::string_view value = ParseKeyLine(lines_[*found.keyLine])->value;
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.empty() || value.front() < '0' || value.front() > '9') return fallback;
    long long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        // Held at 2147483648, one above INT_MAX, so that "-2147483648" still comes out exactly and
        // a long run of digits cannot overflow. Without a minus, the test below brings it down to
        // INT_MAX.
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) number = -number;
    if (number > INT_MAX) number = INT_MAX;
    return static_cast<int>(number);
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const {
    return Find(section, key).keyLine.has_value();
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    const Lookup found = Find(section, key);
    std::vector<std::string> lines = lines_;
    if (found.keyLine) {
        // The key keeps the spelling it has in the file, whatever case the caller used.
        const std::string_view existingKey = ParseKeyLine(lines[*found.keyLine])->key;
        lines[*found.keyLine] = std::string(existingKey) + "=" + std::string(value);
    } else if (found.sectionLine) {
        // After the section's last non-blank line, so blank separators stay put.
        size_t at = found.sectionEnd;
        while (at > *found.sectionLine + 1 && Trim(lines[at - 1]).empty()) --at;
        // With "[A]", "x=1", "" and sectionEnd 3, `at` steps back to 2, and the new key lands
        // before the blank line.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     std::string(Trim(key)) + "=" + std::string(value));
    } else {
        lines.push_back("[" + std::string(Trim(section)) + "]");
        lines.push_back(std::string(Trim(key)) + "=" + std::string(value));
    }
    return Save(lines);
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(section, key, text);
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
    const Lookup found = Find(section, key);
    // A key that is not there counts as deleted, and the file is not rewritten.
    if (!found.keyLine) return true;
    std::vector<std::string> lines = lines_;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*found.keyLine));
    return Save(lines);
}

std::vector<std::string> ProfileFile::SectionNames() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_)
        if (auto name = SectionName(line)) names.emplace_back(*name);
    return names;
}

bool ProfileFile::Save(const std::vector<std::string>& lines) {
    // The file comes first: if it cannot be written, lines_ still matches what is on disk.
    if (updateDepth_ == 0 && !WriteLines(lines)) return false;
    lines_ = lines;
    return true;
}

bool ProfileFile::WriteLines(const std::vector<std::string>& lines) {
    std::string contents;
    for (const std::string& line : lines) contents += line + "\r\n";
    return WriteFileAtomically(path_, contents, nullptr, &writeError_);
}

void ProfileFile::BeginUpdate() {
    // Only the outermost call takes the copy; a nested one would replace it with a half-changed
    // list.
    if (updateDepth_++ == 0) linesBeforeUpdate_ = lines_;
}

bool ProfileFile::EndUpdate() {
    // Inner calls only count down, and a call without a matching BeginUpdate leaves the depth at
    // 0.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return true;
    std::vector<std::string> before = std::move(linesBeforeUpdate_);
    linesBeforeUpdate_.clear();
    // A batch that ends with the same lines it began with causes no write.
    if (lines_ == before || WriteLines(lines_)) return true;
    lines_ = std::move(before);
    return false;
}

} // namespace kiv
