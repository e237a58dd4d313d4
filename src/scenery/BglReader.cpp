#include "scenery/BglReader.h"

#include "platform/MappedFile.h"
#include "platform/TextCase.h"
#include "scenery/AfdBlock.h"
#include "scenery/BglFormat.h"
#include "scenery/BglHeader.h"
#include "scenery/BglReadState.h"
#include "scenery/ClassicSections.h"
#include "scenery/EmbeddedNdbScan.h"
#include "scenery/RunwayScan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace kiv {

namespace {

using bgl::BglHeader;
using bgl::BglReadState;

bool IsDeclinationFile(const std::string& path) {
    return std::any_of(
        bgl::kMagVarFileEndings.begin(), bgl::kMagVarFileEndings.end(),
        [&path](std::string_view ending) { return EndsWithIgnoringCase(path, ending); });
}

// Both scans, when a file needs them, run through the file together, a piece
// at a time, so that the second finds its piece still in the cache: one trip
// through memory instead of two. Runways are only found here; they join the
// database later, in their place among the classic sections.
constexpr size_t kScanPiece = 64 * 1024;

std::vector<size_t> ScanNdbObjectsAndFindRunways(BglReadState& state, const BglHeader& header) {
    std::vector<size_t> runways;
    const size_t size = state.file.size();
    size_t ndbAt = 0;
    size_t runwayAt = header.objectData;
    for (size_t pieceEnd = kScanPiece;; pieceEnd += kScanPiece) {
        ndbAt = bgl::ScanEmbeddedNdbs(state, ndbAt, pieceEnd);
        runwayAt = bgl::FindRunways(state.file, runwayAt, std::min(pieceEnd, header.objectDataEnd),
                                    runways);
        if (pieceEnd >= size) return runways;
    }
}

// The classic sections that are present, in the order the database expects
// their records; `runwaysFound` when the object data has been scanned already.
void ReadClassicParts(BglReadState& state, const BglHeader& header,
                      const std::vector<size_t>* runwaysFound) {
    if (header.ndb != 0) bgl::ReadNdbSection(state, header.ndb);
    if (header.atis != 0 && !state.stopped()) bgl::ReadAtisSection(state, header.atis);
    if (header.vorIls != 0 && !state.stopped())
        bgl::ReadVorIlsSection(state, header.vorIls, header.lowestFrequencyIndex,
                               header.highestFrequencyIndex);
    if (header.markers != 0 && !state.stopped())
        bgl::ReadMarkerAirportSection(state, header.markers);
    if (header.namedAirports != 0 && !state.stopped())
        bgl::ReadNamedAirportSection(state, header.namedAirports);
    if (runwaysFound != nullptr)
        bgl::AddRunways(state, *runwaysFound);
    else if (header.objectData != 0 && !state.stopped())
        bgl::ScanObjectDataForRunways(state, header.objectData, header.objectDataEnd);
    if (!state.stopped()) bgl::AddDynamicMarks(state, header);
}

void ReadContents(BglReadState& state) {
    CKivDoc& doc = state.doc;
    const BglHeader header = bgl::ReadBglHeader(state.file);
    const bool readAfd = header.afdTagged && (doc.afdOnly == 1 || doc.probeMode == 0);
    const bool readClassic = doc.afdOnly == 0 || doc.probeMode == 0;
    std::optional<std::vector<size_t>> runways;
    doc.seenNdbs.clear();
    if (readAfd) {
        bgl::ReadAfdBlock(state, header.firstAfdBlock);
        if (readClassic && header.objectData != 0 && !state.stopped())
            runways = ScanNdbObjectsAndFindRunways(state, header);
        else if (!state.stopped())
            bgl::ScanEmbeddedNdbs(state, 0, state.file.size());
    }
    doc.seenNdbs.clear();
    doc.seenNdbs.shrink_to_fit();
    if (state.stopped()) return;
    if (readClassic) ReadClassicParts(state, header, runways ? &*runways : nullptr);
    if (state.stopped()) return;
    if (header.magVar != 0 && IsDeclinationFile(state.path))
        doc.StoreMagVarGrid(*state.file.sub(header.magVar, state.file.size() - header.magVar));
}

} // namespace

int ReadBglFile(CKivDoc& doc, const std::string& path) {
    Notifier& notifier = doc.notifier();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        notifier.Message("Could not open " + path + "\n");
        return kBglCannotOpen;
    }
    // Offsets in the file are signed 32-bit: a larger file cannot be addressed.
    if (info.st_size <= 0 || info.st_size > std::numeric_limits<int32_t>::max()) {
        notifier.Message(path + " seems to have a bogus length, skipping it\n",
                         MessageIcon::Warning);
        return kBglBogusLength;
    }
    MappedFile file;
    if (!file.Open(path)) {
        if (file.failure() == MappedFile::Failure::Map) {
            notifier.Message("Could not map file: " + path +
                             "\nMaybe your virtual memory setting is too low");
            return kBglCannotMap;
        }
        notifier.Message("Could not open " + path + "\n");
        return kBglCannotOpen;
    }
    ReadBglBytes(doc, file.bytes(), path);
    return kBglRead;
}

void ReadBglBytes(CKivDoc& doc, std::span<const std::byte> bytes, const std::string& path) {
    BglReadState state(doc, ByteReader(bytes), path);
    ReadContents(state);
}

} // namespace kiv
