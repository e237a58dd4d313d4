/*
 * Loads airport codes with their positions into the document, from a text file or from a binary
 * companion made out of it. The companion is used when it is newer than the text and decodes
 * whole; otherwise the text is parsed and the companion written anew. Encoding and decoding must
 * keep one layout: a count, then for each entry the code's length, its bytes, latitude and
 * longitude.
 */
#include "database/AirportNames.h"

#include "database/KivDoc.h"
#include "platform/ByteWriter.h"
#include "platform/Files.h"
#include "platform/TextScanner.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

// The bytes a companion entry takes besides its code: length and two floats.
constexpr size_t kEntryFixedBytes = 4 + 2 * sizeof(float);

AirportNameEntry MakeEntry(std::string_view code, float lat, float lon) {
    AirportNameEntry entry;
    const size_t length = std::min(code.size(), kAirportCodeLength);
    std::memcpy(entry.icao, code.data(), length);
    entry.lat = lat;
    entry.lon = lon;
    return entry;
}

std::optional<std::vector<AirportNameEntry>> ReadCompanion(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return DecodeAirportNames(ByteReader(std::as_bytes(std::span(*bytes))));
}

} // namespace

// The first entry that lacks a part ends the parse; the entries before it are kept.
std::vector<AirportNameEntry> ParseAirportNames(std::string_view text) {
    std::vector<AirportNameEntry> entries;
    TextScanner scan(text);
    while (true) {
        if (scan.Peek() == ';') {
            scan.SkipLine();
            continue;
        }
        const std::optional<std::string> code = scan.Word(kAirportCodeLength);
        if (!code) break;
        const std::optional<float> lat = scan.Float();
        if (!lat) break;
        const std::optional<float> lon = scan.Float();
        if (!lon) break;
        // Moves on to the next entry's start, so that the Peek above can see a ';' there.
        scan.SkipSpace();
        entries.push_back(MakeEntry(*code, *lat, *lon));
    }
    return entries;
}

std::string EncodeAirportNames(const std::vector<AirportNameEntry>& entries) {
    ByteWriter out;
    out.i32(static_cast<int32_t>(entries.size()));
    for (const AirportNameEntry& entry : entries) {
        // Bounded by the field's size, so a code that fills it without an ending zero is not read
        // past.
        const size_t length = ::strnlen(entry.icao, sizeof(entry.icao));
        out.i32(static_cast<int32_t>(length));
        out.raw(entry.icao, length);
        out.f32(entry.lat);
        out.f32(entry.lon);
    }
    return out.take();
}

std::optional<std::vector<AirportNameEntry>> DecodeAirportNames(ByteReader bytes) {
    const std::optional<int32_t> count = bytes.i32(0);
    // The count is checked before it sizes the reserve: at 12 bytes or more an entry, a file of 40
    // bytes can hold at most (40 - 4) / 12 = 3.
    if (!count || *count < 0 || static_cast<size_t>(*count) > (bytes.size() - 4) / kEntryFixedBytes)
        return std::nullopt;
    std::vector<AirportNameEntry> entries;
    entries.reserve(static_cast<size_t>(*count));
    size_t at = 4;
    for (int32_t i = 0; i < *count; ++i) {
        const std::optional<int32_t> length = bytes.i32(at);
        // The test covers the length, the code and both floats, so the reads below stay inside the
        // bytes.
        if (!length || *length < 0 || static_cast<size_t>(*length) > kAirportCodeLength ||
            !bytes.has(at, kEntryFixedBytes + static_cast<size_t>(*length)))
            return std::nullopt;
        at += 4;
        const std::string code = bytes.text(at, static_cast<size_t>(*length));
        at += static_cast<size_t>(*length);
        entries.push_back(MakeEntry(code, *bytes.f32(at), *bytes.f32(at + 4)));
        at += 8;
    }
    return entries;
}

void CKivDoc::LoadAirportNames() {
    if (airportNamesLoaded == 1) return;
    airportNames.clear();
    const std::string text = JoinPath(programDirectory(), kAirportNamesFile);
    const std::string companion = text + ".c";
    if (IsFileNewer(companion, text)) {
        // An unreadable companion is passed over: the text below rewrites it.
        if (std::optional<std::vector<AirportNameEntry>> entries = ReadCompanion(companion)) {
            airportNames = std::move(*entries);
            airportNamesLoaded = 1;
            return;
        }
    }
    const std::optional<std::string> contents = ReadWholeFile(text);
    // The list stays empty and the flag unset, so the next call tries again.
    if (!contents) return;
    airportNames = ParseAirportNames(*contents);
    airportNamesLoaded = 1;
    // Without a companion the text is simply read again next time.
    WriteFileAtomically(companion, EncodeAirportNames(airportNames));
}

} // namespace kiv
