/*
 * Loads a navigation data file into memory, checks its version and cuts it into lines, then into
 * words that can be read as checked numbers. Nothing is copied on the way: words are views into a
 * line, and lines are views into the text that NavDataFile owns, so the file must outlive each
 * NavDataLine made from it. Failures of the whole file are shown through the notifier at once,
 * while those of one line are kept in the line for the caller to show.
 */
#include "navdata/NavDataFile.h"

#include "platform/Files.h"
#include "platform/FiniteNumber.h"
#include "platform/TextLines.h"

#include <charconv>
#include <cmath>
#include <unistd.h>
#include <zlib.h>

namespace kiv::navdata {

namespace {

constexpr unsigned kReadChunk = 1u << 20;
// The world's apt.dat inflates to about 100 MB; ten times that is no data file
// but a damaged or hostile one, and is refused before it fills the memory.
constexpr size_t kMaxTextBytes = size_t{1} << 30;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The version number at the start of the version line, or 0.
int LeadingNumber(std::string_view line) {
    // The number must end at a blank or at the end of the line: "810 Version" gives 810, "810x"
    // gives 0, and so does an empty line.
    line = Trimmed(line);
    int value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || (end != line.data() + line.size() && !IsBlank(*end))) return 0;
    return value;
}

} // namespace

std::optional<std::string> ReadMaybeGzipFile(const std::string& path, std::string& error) {
    // gzread passes a file that is not gzip-compressed through unchanged.
    const int fd = OpenFileForReading(path);
    if (fd < 0) {
        error = "cannot be opened";
        return std::nullopt;
    }
    gzFile in = gzdopen(fd, "rb"); // closes fd with the stream
    if (in == nullptr) {
        ::close(fd);
        error = "cannot be opened";
        return std::nullopt;
    }
    // zlib takes a new buffer size only before the first read.
    gzbuffer(in, kReadChunk);
    std::string text;
    for (;;) {
        const size_t at = text.size();
        // Grows by a full chunk so that gzread can write straight into the string; the resize
        // after the read cuts off what it did not fill.
        text.resize(at + kReadChunk);
        const int got = gzread(in, text.data() + at, kReadChunk);
        if (got < 0) {
            int code = 0;
            // The message belongs to the stream, so it is copied before gzclose frees it.
            error = gzerror(in, &code);
            gzclose(in);
            return std::nullopt;
        }
        text.resize(at + static_cast<size_t>(got));
        if (got == 0) break;
        // Tested after each chunk, so the text can pass the limit by at most one chunk before it
        // is refused.
        if (text.size() > kMaxTextBytes) {
            error = "is larger than 1 GB";
            gzclose(in);
            return std::nullopt;
        }
    }
    gzclose(in);
    return text;
}

std::optional<NavDataFile> ReadNavDataFile(const std::string& path, const std::string& label,
                                           std::initializer_list<int> versions,
                                           Notifier& notifier) {
    std::string error;
    std::optional<std::string> text = ReadMaybeGzipFile(path, error);
    if (!text) {
        notifier.Message(label + ": " + error + " (" + path + ")", MessageIcon::Error);
        return std::nullopt;
    }
    NavDataFile file;
    file.label = label;
    // The text must be in its final place before it is split: a short string keeps its characters
    // inside the object, and moving it later would leave the views dangling.
    file.text = std::make_unique<const std::string>(std::move(*text));
    file.lines = SplitLineViews(*file.text);
    // The origin line ("I" for files made on a PC, "A" on a Mac) may be missing.
    size_t versionLine = 0;
    if (!file.lines.empty()) {
        const std::string_view first = Trimmed(file.lines[0]);
        if (first.empty() || first == "I" || first == "A") versionLine = 1;
    }
    // "I" followed by "810 ..." gives line index 1, a file that starts with "810 ..." gives 0.
    // When there is no such line the version stays 0 and the check below refuses the file.
    if (versionLine < file.lines.size()) file.version = LeadingNumber(file.lines[versionLine]);
    bool known = false;
    for (const int version : versions) known = known || version == file.version;
    if (!known) {
        std::string wanted;
        for (const int version : versions)
            wanted += (wanted.empty() ? "" : " or ") + std::to_string(version);
        notifier.Message(label + " line " + std::to_string(versionLine + 1) +
                             ": not a navigation data file of version " + wanted,
                         MessageIcon::Error);
        return std::nullopt;
    }
    file.firstData = versionLine + 1;
    return file;
}

// An index past the last line gives a line without words.
NavDataLine::NavDataLine(const NavDataFile& file, size_t index)
    : file_(file), index_(index), line_(index < file.lines.size() ? file.lines[index] : "") {
    size_t i = 0;
    while (i < line_.size()) {
        while (i < line_.size() && IsBlank(line_[i])) ++i;
        const size_t start = i;
        while (i < line_.size() && !IsBlank(line_[i])) ++i;
        // Blanks at the end of the line leave start at the end too; without this test they would
        // add an empty word.
        if (i > start) words_.push_back(line_.substr(start, i - start));
    }
}

std::string_view NavDataLine::rest(size_t i) const {
    if (i >= words_.size()) return {};
    // Words are views into line_, so the pointer difference is the word's offset; the blanks
    // between the words that follow are kept.
    const size_t start = static_cast<size_t>(words_[i].data() - line_.data());
    return Trimmed(line_.substr(start));
}

// Keeps the first failure and drops later ones. The result is false in either case, so that a
// reader can fail and return in one statement.
bool NavDataLine::Fail(std::string_view what) {
    if (error_.empty())
        error_ = file_.label + " line " + std::to_string(index_ + 1) + ": " + std::string(what);
    return false;
}

bool NavDataLine::Number(size_t i, const char* what, double& out) {
    const std::string_view text = word(i);
    // word() gives an empty view beyond the last word, which is how a short line is noticed.
    if (text.empty()) return Fail(std::string(what) + " is missing");
    const std::optional<double> value = ParseFiniteNumber(text);
    if (!value) return Fail(std::string(what) + " \"" + std::string(text) + "\" is not a number");
    out = *value;
    return true;
}

bool NavDataLine::Integer(size_t i, const char* what, int& out) {
    double value = 0;
    if (!Number(i, what, value)) return false;
    // Checked before the conversion, since 1e9 still fits an int; lround then rounds halves away
    // from zero, 12.5 to 13.
    if (std::fabs(value) > 1e9) return Fail(std::string(what) + " is out of range");
    out = static_cast<int>(std::lround(value));
    return true;
}

bool NavDataLine::Latitude(size_t i, double& out) {
    if (!Number(i, "latitude", out)) return false;
    // By now `out` already holds the value, even one out of range, so callers must go by the
    // result.
    return std::fabs(out) <= 90 || Fail("latitude " + std::string(word(i)) + " is out of range");
}

bool NavDataLine::Longitude(size_t i, double& out) {
    if (!Number(i, "longitude", out)) return false;
    return std::fabs(out) <= 180 || Fail("longitude " + std::string(word(i)) + " is out of range");
}

bool IsEndOfData(const NavDataLine& line) {
    // A data line that merely starts with 99 has more words and does not end the data.
    return line.size() == 1 && line.word(0) == "99";
}

} // namespace kiv::navdata
