#pragma once
// One text file of the X-Plane/FlightGear navigation data (nav.dat, fix.dat,
// awy.dat, apt.dat), plain or gzip-compressed: its header ("I" or "A", or an
// empty line, then a line that starts with the format version), its data
// lines up to the closing "99", and a bounds-checked view of one line's words
// whose first failure names the file and the line.

#include "platform/Notifier.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::navdata {

struct NavDataFile {
    std::string label; // the name messages give, e.g. "Navaids/nav.dat.gz"
    int version = 0;
    // On the heap, so that the views stay valid when the file is moved.
    std::unique_ptr<const std::string> text;
    std::vector<std::string_view> lines; // every line of `text`
    size_t firstData = 0;                // the line after the version line
};

// The file at `path`, gzip or plain. Nothing, after a message naming
// `label`, when it cannot be read or is not of one of `versions`.
std::optional<NavDataFile> ReadNavDataFile(const std::string& path, const std::string& label,
                                           std::initializer_list<int> versions, Notifier& notifier);

// The file's contents (inflated when gzip-compressed), or nothing with the
// reason in `error`.
std::optional<std::string> ReadMaybeGzipFile(const std::string& path, std::string& error);

// The blank-separated words of line `index` (0-based) of `file`.
class NavDataLine {
public:
    NavDataLine(const NavDataFile& file, size_t index);

    size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    // The word, or an empty one beyond the last.
    std::string_view word(size_t i) const { return i < words_.size() ? words_[i] : ""; }
    // The words from `i` on as the line has them (a station's name).
    std::string_view rest(size_t i) const;

    // Each reads word `i`; false, with error() set, when it is missing or no
    // number, or (Latitude, Longitude) out of range.
    bool Number(size_t i, const char* what, double& out);
    bool Integer(size_t i, const char* what, int& out);
    bool Latitude(size_t i, double& out);
    bool Longitude(size_t i, double& out);
    // Sets error() for a fault found by the caller.
    bool Fail(std::string_view what);

    // "<label> line <n>: <what>", empty while nothing failed.
    const std::string& error() const { return error_; }

private:
    const NavDataFile& file_;
    size_t index_;
    std::string_view line_;
    std::vector<std::string_view> words_;
    std::string error_;
};

// True for the line "99" that closes the data.
bool IsEndOfData(const NavDataLine& line);

// Calls `read` (bool(NavDataLine&)) for every non-empty data line up to
// "99". At the first line it returns false for, shows that line's error and
// returns false.
template <typename ReadLine>
bool ForEachDataLine(const NavDataFile& file, Notifier& notifier, ReadLine read) {
    for (size_t i = file.firstData; i < file.lines.size(); ++i) {
        NavDataLine line(file, i);
        if (line.empty()) continue;
        if (IsEndOfData(line)) break;
        if (!read(line)) {
            notifier.Message(line.error(), MessageIcon::Error);
            return false;
        }
    }
    return true;
}

} // namespace kiv::navdata
