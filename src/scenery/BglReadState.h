#pragma once
// What the decoders of one BGL file share while it is read: the document the
// records go to, the file's bytes and path, and the probe stop.

#include "database/KivDoc.h"
#include "platform/ByteReader.h"
#include "scenery/SeenNdbGrid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::bgl {

// One record as a decoder found it, in AddRecord's terms.
struct FoundRecord {
    NavaidType type{};
    double lat = 0;
    double lon = 0;
    int altitude = 0;
    double frequency = 0;
    std::string_view ident = "";
    std::string_view name = "";
    double extra1 = 0;
    double extra2 = 0;
    double extra3 = 0;
};

// Whether adding a record of this kind ends the reading of a probe.
enum class Probe { Stops, Continues };

class BglReadState {
public:
    BglReadState(CKivDoc& document, ByteReader bytes, std::string filePath)
        : doc(document), file(bytes), path(std::move(filePath)) {}

    // Classic sections and the dynamic marks: the record gets the document's
    // current file index.
    void AddClassic(const FoundRecord& record, Probe probe) { Add(record, "", probe); }
    // AFD block and embedded NDBs: the record names the file by its path.
    void AddTagged(const FoundRecord& record, Probe probe) { Add(record, path, probe); }

    // True once a probe has found its record; every decoder then returns.
    bool stopped() const { return stopped_; }

    // The blocks, records and AFD directories read so far, by offset. A sound
    // file reaches each of them once; damage that aims many pointers at the
    // same bytes would otherwise add their stations again for every pointer,
    // millions of records from a few kilobytes. A decoder reads nothing at an
    // offset already read. Kept as one bit per byte up to the last one
    // marked: the sections lie before the object data, most of a large file.
    bool Read(size_t at) const {
        return at / 64 < read_.size() && (read_[at / 64] >> (at % 64) & 1) != 0;
    }
    void MarkRead(size_t at) {
        if (at >= file.size()) return; // nothing can be read there anyway
        if (at / 64 >= read_.size()) read_.resize(at / 64 + 1);
        read_[at / 64] |= uint64_t{1} << (at % 64);
    }

    CKivDoc& doc;
    const ByteReader file;
    const std::string path;
    // The AFD block's NDBs (doc.seenNdbs) as the embedded-NDB scan looks them up.
    SeenNdbGrid seenNdbGrid;

private:
    void Add(const FoundRecord& record, std::string_view fileName, Probe probe) {
        doc.AddRecord(record.type, record.lat, record.lon, record.altitude, record.frequency,
                      record.ident, record.name, record.extra1, record.extra2, record.extra3,
                      fileName);
        if (probe == Probe::Stops && doc.probeMode == 1) stopped_ = true;
    }

    bool stopped_ = false;
    std::vector<uint64_t> read_;
};

} // namespace kiv::bgl
