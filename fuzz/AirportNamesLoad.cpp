/*
 * Drives CKivDoc::LoadAirportNames with arbitrary input, once as the text table and once as the
 * compiled companion beside it. Both entry points lay out the files in a folder from FreshFolder,
 * set the text's age so that the companion is the newer one, and go through Load, which checks the
 * entries and returns a copy of the table for comparison. The seed functions supply starting
 * inputs for each, the companion seeds being encoded from the text ones.
 */
#include "AirportNamesLoad.h"

#include "FuzzSupport.h"
#include "database/AirportNames.h"
#include "database/KivDoc.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>

namespace kiv::fuzz {

namespace {

// Exactly one entry, so a fallback to the text shows as a table of size 1 holding KSEA.
constexpr const char* kFallbackText = "KSEA 47.45 -122.31\n";

// The code as text (what follows its NUL is not kept), the position bit for bit.
bool SameEntry(const AirportNameEntry& a, const AirportNameEntry& b) {
    // Comparing the bytes of the doubles lets a NaN match itself, which == would not.
    return std::strncmp(a.icao, b.icao, sizeof a.icao) == 0 &&
           std::memcmp(&a.lat, &b.lat, sizeof a.lat) == 0 &&
           std::memcmp(&a.lon, &b.lon, sizeof a.lon) == 0;
}

// Loads the table and looks up the airport of every entry (of the first few).
std::vector<AirportNameEntry> Load(const std::string& folder) {
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    doc.LoadAirportNames();
    const CKivDoc::IndexedAirportNames indexed(doc);
    for (size_t i = 0; i < doc.airportNames.size(); ++i) {
        const AirportNameEntry& entry = doc.airportNames[i];
        // Checked for every entry, as later string calls on icao rely on the NUL.
        KIV_FUZZ_CHECK(std::memchr(entry.icao, '\0', sizeof entry.icao) != nullptr);
        if (i < 16) {
            std::string icao;
            if (doc.FindAirportIcao(icao, entry.lat, entry.lon, kPositionOnly))
                KIV_FUZZ_CHECK(icao.size() <= kAirportCodeLength);
        }
    }
    return doc.airportNames;
}

} // namespace

void LoadAirportNamesText(std::string_view text) {
    const std::string& folder = FreshFolder();
    const std::string path = JoinPath(folder, kAirportNamesFile);
    WriteFile(path, text);
    const std::vector<AirportNameEntry> fromText = Load(folder);
    KIV_FUZZ_CHECK(FileExists(path + ".c"));
    // Without the older text, the second Load might parse the text again and the comparison would
    // prove nothing about the companion.
    SetAge(path, 100);
    const std::vector<AirportNameEntry> fromCompanion = Load(folder);
    // The four-iterator form also fails when the two tables differ in length.
    KIV_FUZZ_CHECK(std::equal(fromText.begin(), fromText.end(), fromCompanion.begin(),
                              fromCompanion.end(), SameEntry));
}

void LoadAirportNamesCompanion(std::string_view bytes) {
    const std::string& folder = FreshFolder();
    const std::string path = JoinPath(folder, kAirportNamesFile);
    WriteFile(path, kFallbackText);
    SetAge(path, 100);
    WriteFile(path + ".c", bytes);
    const std::vector<AirportNameEntry> loaded = Load(folder);
    // An unreadable companion is passed over for the text.
    if (!DecodeAirportNames(ByteReader(std::as_bytes(std::span(bytes))))) {
        // A companion that does decode has no expected table here; only the checks inside Load
        // apply to it.
        KIV_FUZZ_CHECK(loaded.size() == 1 && std::strcmp(loaded[0].icao, "KSEA") == 0);
    }
}

std::vector<std::string> AirportNamesTextSeeds() {
    return {"; codes\r\nKSEA 47.45 -122.31\r\nEGLL 51.47 -0.45\r\n",
            "LFPG 49.0097 2.5478\nRJTT 35.5533 139.7811\n;comment\nYSSY -33.9461 151.1772\n"};
}

std::vector<std::string> AirportNamesCompanionSeeds() {
    std::vector<std::string> seeds;
    for (const std::string& text : AirportNamesTextSeeds())
        seeds.push_back(EncodeAirportNames(ParseAirportNames(text)));
    // A well-formed companion without entries.
    seeds.push_back(EncodeAirportNames({}));
    return seeds;
}

} // namespace kiv::fuzz
