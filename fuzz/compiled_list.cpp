// The compiled form of a scenery list (Kiv.lst.c), loaded instead of the
// list's BGL files while it is newer.

#include "BglSeeds.h"
#include "DatabaseChecks.h"
#include "FuzzSupport.h"
#include "database/KivDoc.h"
#include "platform/Files.h"
#include "scenery/BglReader.h"

#include <algorithm>
#include <cstring>

namespace kiv::fuzz {

namespace {

constexpr const char* kListName = "Kiv.lst";

std::string ListPath(const std::string& folder) {
    return JoinPath(folder, std::string(kListName) + ".c");
}

template <typename T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Field by field, bit for bit; the padding is not kept, so it may differ.
bool SameRecord(const NavaidRecord& a, const NavaidRecord& b) {
    return a.type == b.type && SameBytes(a.lat, b.lat) && SameBytes(a.lon, b.lon) &&
           a.altitude == b.altitude && SameBytes(a.frequency, b.frequency) &&
           SameBytes(a.ident, b.ident) && SameBytes(a.name, b.name) &&
           SameBytes(a.extra1, b.extra1) && SameBytes(a.extra2, b.extra2) &&
           SameBytes(a.extra3, b.extra3) && a.fileIndex == b.fileIndex;
}

bool SameRecords(const CKivDoc& a, const CKivDoc& b) {
    return std::equal(a.records.begin(), a.records.end(), b.records.begin(), b.records.end(),
                      SameRecord);
}

} // namespace

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    const std::vector<std::string> bgls = BglSeeds();
    for (size_t i = 0; i <= bgls.size(); ++i) {
        const std::string& folder = FreshFolder();
        SilentNotifier notifier;
        CKivDoc doc(folder, notifier);
        doc.sceneryListName = kListName;
        if (i < bgls.size()) {
            doc.sourceFiles.push_back("/scenery/seed.bgl");
            ReadBglBytes(doc, std::as_bytes(std::span(bgls[i])), "/scenery/seed.bgl");
            doc.waypointFilesLoaded = 1;
        }
        if (!doc.SaveCompiledList()) Fail("seed not saved", __FILE__, __LINE__);
        seeds.push_back(*ReadWholeFile(ListPath(folder)));
    }
    return seeds;
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const std::string path = fuzz::ListPath(folder);
    fuzz::WriteFile(path, fuzz::Text(data, size));
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    doc.sceneryListName = fuzz::kListName;
    if (!doc.LoadCompiledList(path)) {
        // Nothing of a file that does not read whole is taken in.
        KIV_FUZZ_CHECK(doc.records.empty() && doc.sourceFiles.size() == 1);
        return 0;
    }
    // What is saved again loads as the same database.
    KIV_FUZZ_CHECK(doc.SaveCompiledList());
    CKivDoc again(folder, notifier);
    again.sceneryListName = fuzz::kListName;
    KIV_FUZZ_CHECK(again.LoadCompiledList(path));
    KIV_FUZZ_CHECK(fuzz::SameRecords(doc, again));
    KIV_FUZZ_CHECK(again.sourceFiles == doc.sourceFiles);
    KIV_FUZZ_CHECK(again.waypointFilesLoaded == doc.waypointFilesLoaded);
    fuzz::CheckDatabase(doc);
    return 0;
}
