/*
 * Feeds waypoint and route files through a CKivDoc on a fresh folder, and each load is followed by
 * CheckDatabase. Fuzzed text is loaded twice: the first load may leave a companion, the text is
 * then aged so that the companion counts as newer, and the records of both loads are compared.
 * Fuzzed companion bytes are loaded once, beside an empty and aged text, with only the database
 * checks to judge them. The folder is shared by the whole process, so both loads of an input must
 * be over before FreshFolder is called again.
 */
#include "FixFileLoad.h"

#include "DatabaseChecks.h"
#include "FuzzSupport.h"
#include "database/KivDoc.h"
#include "database/WaypointRouteFiles.h"
#include "platform/Files.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace kiv::fuzz {

namespace {

const char* TextName(FixKind kind) {
    return kind == FixKind::Waypoints ? "fuzz.wpt" : "fuzz.rt";
}

int Coordinates(FixKind kind) {
    return kind == FixKind::Waypoints ? 2 : 4;
}

// Each call makes its own document, so only the files in the folder carry over from one load to
// the next. The records are returned as a copy because the document ends here.
std::vector<NavaidRecord> Load(const std::string& folder) {
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    doc.LoadWaypointRouteFiles();
    CheckDatabase(doc);
    return doc.records;
}

// A coordinate as the companion keeps it: the nearest float.
double AsStored(double value) {
    // Converting a double outside float's range is undefined, so it is clamped first: 1e300
    // becomes FLT_MAX.
    return static_cast<float>(
        std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

bool SameText(const char* a, const char* b, size_t size) {
    return std::strncmp(a, b, size) == 0;
}

// The arguments cannot be swapped: only the first is narrowed to float, so the text's records must
// come first in the std::equal below. Text after a terminator is not compared.
bool SameAsStored(const NavaidRecord& fromText, const NavaidRecord& fromCompanion) {
    return fromText.type == fromCompanion.type &&
           SameText(fromText.ident, fromCompanion.ident, sizeof fromText.ident) &&
           SameText(fromText.name, fromCompanion.name, sizeof fromText.name) &&
           AsStored(fromText.lat) == fromCompanion.lat &&
           AsStored(fromText.lon) == fromCompanion.lon &&
           AsStored(fromText.extra2) == fromCompanion.extra2 &&
           AsStored(fromText.extra3) == fromCompanion.extra3;
}

} // namespace

void LoadFixText(FixKind kind, std::string_view text) {
    const std::string& folder = FreshFolder();
    const std::string textPath = JoinPath(folder, TextName(kind));
    const std::string companion = textPath + ".c";
    WriteFile(textPath, text);
    const std::vector<NavaidRecord> fromText = Load(folder);
    // Load returns records only, so the text is parsed once more to learn whether an entry was
    // unreadable.
    const bool failed =
        kind == FixKind::Waypoints ? ParseWaypointText(text).failed : ParseRouteText(text).failed;
    // A text with an unreadable entry is read again next time, never its companion.
    KIV_FUZZ_CHECK(FileExists(companion) == !failed);
    if (failed) return;
    // Both files were written moments apart; 100 seconds put the text clearly behind its
    // companion. Otherwise the second load could read the text again and the comparison would show
    // nothing.
    SetAge(textPath, 100);
    const std::vector<NavaidRecord> fromCompanion = Load(folder);
    KIV_FUZZ_CHECK(std::equal(fromText.begin(), fromText.end(), fromCompanion.begin(),
                              fromCompanion.end(), SameAsStored));
}

void LoadFixCompanions(std::string_view bytes) {
    const std::string& folder = FreshFolder();
    for (const FixKind kind : {FixKind::Waypoints, FixKind::Routes}) {
        const std::string textPath = JoinPath(folder, TextName(kind));
        WriteFile(textPath, "");
        SetAge(textPath, 100);
        WriteFile(textPath + ".c", bytes);
    }
    Load(folder);
}

std::vector<std::string> FixTextSeeds(FixKind kind) {
    if (kind == FixKind::Routes)
        return {"V23 47 -122 47.5 -123\n",
                "J5 N47.00.00.00 W122.00.00.00 S10.30.00.00 E005.15.00.00\r\n"
                "V1 1 2 3 4\nV2 5 6 7 8\n"};
    return {"; header\nA 1 2 B 3 4\n;x\nC 5 6",
            "KARLO N47.26.15.00 W122.18.30.00\n  ABC\t47.5\t-12.5\r\nK1 SEA 47.5 -122.3\n",
            "US KARLO S47.26.15.00 E122.18.30.00\nFIX s10.30.00 w005.15.00\n",
            "ABCDE47.5 -12.5\nAB CD47.5 -12.5\nLONGNAME 1 2\n"};
}

std::vector<std::string> FixCompanionSeeds() {
    std::vector<std::string> seeds;
    for (const FixKind kind : {FixKind::Waypoints, FixKind::Routes})
        for (const std::string& text : FixTextSeeds(kind)) {
            const FixFileText parsed =
                kind == FixKind::Waypoints ? ParseWaypointText(text) : ParseRouteText(text);
            // Encoded with two numbers per waypoint and four per route, as Coordinates gives them.
            seeds.push_back(EncodeFixCompanion(parsed.entries, Coordinates(kind)));
        }
    return seeds;
}

} // namespace kiv::fuzz
