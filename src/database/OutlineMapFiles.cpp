// The simple outline maps, read once into the document when it is made.

#include "database/OutlineMapFiles.h"

#include "database/KivDoc.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"

namespace kiv {

namespace {

constexpr size_t kPairBytes = 8;

} // namespace

void CKivDoc::LoadOutlineMaps() {
    if (outlineMapsLoaded) return;
    outlinePoints.clear();
    for (const std::string& name : ListFiles(programDirectory_, kOutlineMapExtension)) {
        MappedFile file;
        if (!file.Open(JoinPath(programDirectory_, name))) {
            // The points of the files read before stay, but are not drawn.
            outlineMapsLoaded = 0;
            notifier_.Message(kOutlineMapOpenError + name);
            return;
        }
        const ByteReader reader = file.reader();
        const size_t pairs = reader.size() / kPairBytes; // an incomplete last pair is no point
        outlinePoints.reserve(outlinePoints.size() + 2 * pairs);
        for (size_t i = 0; i < pairs; ++i) {
            outlinePoints.push_back(*reader.i32(i * kPairBytes));
            outlinePoints.push_back(*reader.i32(i * kPairBytes + 4));
        }
    }
    outlineMapsLoaded = 1;
}

} // namespace kiv
