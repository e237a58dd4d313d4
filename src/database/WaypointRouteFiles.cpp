// The waypoint and route file readers, their compiled companions, and the
// loader that adds their records to the document.

#include "database/WaypointRouteFiles.h"

#include "database/KivDoc.h"
#include "platform/ByteWriter.h"
#include "platform/Files.h"
#include "platform/TextScanner.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdio>
#include <initializer_list>

namespace kiv {

namespace {

constexpr int kWaypointCoordinates = 2;
constexpr int kRouteCoordinates = 4;
// The fixed-width name field of the last waypoint form (the FS200x layout).
constexpr size_t kNameField = 5;
// A companion entry's name length is one byte.
constexpr size_t kCompanionNameMax = 255;

enum class Notation { Decimal, Dms };

// "%c%d.%d.%lf": hemisphere letter, degrees, minutes, seconds. `negative` is
// the letter that makes the value negative; any other letter leaves it positive.
std::optional<double> DmsValue(TextScanner& scan, char negative) {
    const std::optional<char> letter = scan.Char();
    if (!letter) return std::nullopt;
    const std::optional<int> degrees = scan.Int();
    if (!degrees || !scan.Literal('.')) return std::nullopt;
    const std::optional<int> minutes = scan.Int();
    if (!minutes || !scan.Literal('.')) return std::nullopt;
    const std::optional<double> seconds = scan.Double();
    if (!seconds) return std::nullopt;
    const double value = *degrees + *minutes / 60.0 + *seconds / 3600.0;
    return *letter == negative ? -value : value;
}

// `count` coordinates, latitudes and longitudes in turn, into lat, lon, endLat, endLon.
bool ReadCoordinates(TextScanner& scan, Notation notation, int count, FixEntry& entry) {
    const std::array<double*, 4> targets{&entry.lat, &entry.lon, &entry.endLat, &entry.endLon};
    for (int i = 0; i < count; ++i) {
        std::optional<double> value;
        if (notation == Notation::Decimal) {
            value = scan.Double();
        } else {
            scan.SkipSpace();
            value = DmsValue(scan, i % 2 == 0 ? 'S' : 'W');
        }
        if (!value) return false;
        *targets[static_cast<size_t>(i)] = *value;
    }
    scan.SkipSpace(); // the pattern's closing "\n"
    return true;
}

// "%s [%s] coordinates\n", the optional first word read past.
std::optional<FixEntry> NamedEntry(TextScanner& scan, bool ignoredFirstWord, Notation notation,
                                   int count) {
    if (ignoredFirstWord && !scan.Word(0)) return std::nullopt;
    std::optional<std::string> name = scan.Word(kNameLength);
    if (!name) return std::nullopt;
    FixEntry entry;
    entry.name = std::move(*name);
    if (!ReadCoordinates(scan, notation, count, entry)) return std::nullopt;
    return entry;
}

std::optional<FixEntry> WaypointDecimal(TextScanner& scan) {
    return NamedEntry(scan, false, Notation::Decimal, kWaypointCoordinates);
}
std::optional<FixEntry> WaypointDecimalAfterWord(TextScanner& scan) {
    return NamedEntry(scan, true, Notation::Decimal, kWaypointCoordinates);
}
std::optional<FixEntry> WaypointDms(TextScanner& scan) {
    return NamedEntry(scan, false, Notation::Dms, kWaypointCoordinates);
}
std::optional<FixEntry> WaypointDmsAfterWord(TextScanner& scan) {
    return NamedEntry(scan, true, Notation::Dms, kWaypointCoordinates);
}
std::optional<FixEntry> RouteDms(TextScanner& scan) {
    return NamedEntry(scan, false, Notation::Dms, kRouteCoordinates);
}
std::optional<FixEntry> RouteDecimal(TextScanner& scan) {
    return NamedEntry(scan, false, Notation::Decimal, kRouteCoordinates);
}

// Five characters, then "%lf %lf\n". The first character always belongs to
// the name; a blank after it ends the name.
std::optional<FixEntry> WaypointInNameField(TextScanner& scan) {
    const std::optional<std::string_view> field = scan.Characters(kNameField);
    if (!field) return std::nullopt;
    std::string_view name = field->substr(0, field->find(' ', 1));
    name = name.substr(0, name.find('\0'));
    if (name.empty()) return std::nullopt;
    FixEntry entry;
    entry.name = std::string(name);
    if (!ReadCoordinates(scan, Notation::Decimal, kWaypointCoordinates, entry)) return std::nullopt;
    return entry;
}

using Form = std::optional<FixEntry> (*)(TextScanner&);

// Tries each form from the same starting point; the first that matches whole is kept.
bool ReadEntry(TextScanner& scan, std::initializer_list<Form> forms,
               std::vector<FixEntry>& entries) {
    for (const Form form : forms) {
        TextScanner attempt = scan;
        if (std::optional<FixEntry> entry = form(attempt)) {
            entries.push_back(std::move(*entry));
            scan = attempt;
            return true;
        }
    }
    return false;
}

float ToFloat(double value) {
    return static_cast<float>(
        std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// What differs between waypoint and route files.
struct FixFileKind {
    const char* extension;
    NavaidType type;
    int coordinates;
    FixFileText (*parse)(std::string_view);
    const char* cannotCreateCompanion;
    const char* cannotOpen;
    const char* cannotRead;
    // Whether a file that cannot be opened, or whose companion cannot be
    // written, ends the whole load (routes) or only the files of its kind.
    bool failureEndsLoad;
};

const FixFileKind kWaypointFiles{".wpt",
                                 NavaidType::Waypoint,
                                 kWaypointCoordinates,
                                 ParseWaypointText,
                                 "Error opening output file for binary compiled waypoints: ",
                                 "Error opening waypoint file: ",
                                 "Error reading waypoint file: ",
                                 false};
const FixFileKind kRouteFiles{".rt",
                              NavaidType::RouteSegment,
                              kRouteCoordinates,
                              ParseRouteText,
                              "Error opening output file for binary compiled route: ",
                              "Error opening route file: ",
                              "Error reading route file: ",
                              true};

void AddEntries(CKivDoc& doc, NavaidType type, const std::vector<FixEntry>& entries) {
    // A waypoint's end point is zero, which is what its extra2 and extra3 hold.
    for (const FixEntry& e : entries)
        doc.AddRecord(type, e.lat, e.lon, 0, 0, e.name, e.name, 0, e.endLat, e.endLon, "");
}

// The entries of a companion, or nothing when it is unreadable.
std::optional<std::vector<FixEntry>> ReadCompanion(const std::string& path, int coordinates) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return DecodeFixCompanion(ByteReader(std::as_bytes(std::span(*bytes))), coordinates);
}

// Adds the records of one file, from its companion while that is newer and
// readable, else from the text (compiling a new companion). False when the
// files after it are not to be read.
bool AddFixFile(CKivDoc& doc, const FixFileKind& kind, const std::string& name) {
    // The records refer to the file name, which is appended once they are in.
    doc.currentFileIndex = static_cast<int>(doc.sourceFiles.size());
    const std::string text = JoinPath(doc.programDirectory(), name);
    const std::string companion = text + ".c";
    const size_t before = doc.records.size();

    bool fromCompanion = false;
    if (IsFileNewer(companion, text)) {
        if (std::optional<std::vector<FixEntry>> entries =
                ReadCompanion(companion, kind.coordinates)) {
            AddEntries(doc, kind.type, *entries);
            fromCompanion = true;
        } else {
            // Read the text instead, and compile a sound companion from it.
            doc.notifier().Message(std::string(kind.cannotRead) + name + ".c");
            std::remove(companion.c_str());
        }
    }
    bool companionWritten = true;
    if (!fromCompanion) {
        const std::optional<std::string> contents = ReadWholeFile(text);
        if (!contents) {
            doc.waypointFilesLoaded = 0;
            doc.notifier().Message(std::string(kind.cannotOpen) + name);
            return false;
        }
        const FixFileText parsed = kind.parse(*contents);
        AddEntries(doc, kind.type, parsed.entries);
        if (parsed.failed) {
            doc.notifier().Message(std::string(kind.cannotRead) + name);
            // So that the next start reads the text again.
            std::remove(companion.c_str());
        } else {
            companionWritten = WriteFileAtomically(
                companion, EncodeFixCompanion(parsed.entries, kind.coordinates));
        }
    }
    if (fromCompanion || doc.records.size() > before) {
        doc.sourceFiles.push_back(name);
        ++doc.currentFileIndex;
    }
    if (!companionWritten) {
        doc.notifier().Message(std::string(kind.cannotCreateCompanion) + name);
        return false;
    }
    return true;
}

} // namespace

FixFileText ParseWaypointText(std::string_view text) {
    FixFileText file;
    TextScanner scan(text);
    while (!scan.OnlySpaceLeft()) {
        if (ReadEntry(
                scan,
                {WaypointDecimal, WaypointDecimalAfterWord, WaypointDms, WaypointDmsAfterWord},
                file.entries))
            continue;
        if (scan.Peek() == ';') {
            scan.SkipLine();
            continue;
        }
        if (ReadEntry(scan, {WaypointInNameField}, file.entries)) continue;
        file.failed = true;
        break;
    }
    return file;
}

FixFileText ParseRouteText(std::string_view text) {
    FixFileText file;
    TextScanner scan(text);
    while (!scan.OnlySpaceLeft()) {
        if (ReadEntry(scan, {RouteDms, RouteDecimal}, file.entries)) continue;
        file.failed = true;
        break;
    }
    return file;
}

std::string EncodeFixCompanion(const std::vector<FixEntry>& entries, int coordinates) {
    ByteWriter out;
    for (const FixEntry& entry : entries) {
        const size_t length = std::min(entry.name.size(), kCompanionNameMax);
        out.u8(static_cast<uint8_t>(length));
        out.raw(entry.name.data(), length);
        const std::array<double, 4> values{entry.lat, entry.lon, entry.endLat, entry.endLon};
        for (int i = 0; i < coordinates; ++i) out.f32(ToFloat(values[static_cast<size_t>(i)]));
    }
    return out.take();
}

std::optional<std::vector<FixEntry>> DecodeFixCompanion(ByteReader bytes, int coordinates) {
    std::vector<FixEntry> entries;
    const size_t coordinateBytes = static_cast<size_t>(coordinates) * sizeof(float);
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t length = *bytes.u8(at);
        ++at;
        if (!bytes.has(at, length + coordinateBytes)) return std::nullopt;
        FixEntry entry;
        entry.name = bytes.text(at, length);
        at += length;
        const std::array<double*, 4> targets{&entry.lat, &entry.lon, &entry.endLat, &entry.endLon};
        for (int i = 0; i < coordinates; ++i, at += sizeof(float))
            *targets[static_cast<size_t>(i)] = *bytes.f32(at);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void CKivDoc::LoadWaypointRouteFiles() {
    if (waypointFilesLoaded == 1) return;
    for (const FixFileKind* kind : {&kWaypointFiles, &kRouteFiles}) {
        for (const std::string& name : ListFiles(programDirectory(), kind->extension)) {
            if (AddFixFile(*this, *kind, name)) continue;
            if (kind->failureEndsLoad) return;
            break;
        }
    }
    waypointFilesLoaded = 1;
}

} // namespace kiv
