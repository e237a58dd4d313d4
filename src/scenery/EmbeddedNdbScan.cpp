#include "scenery/EmbeddedNdbScan.h"

#include "scenery/BglFormat.h"

#include <algorithm>
#include <cmath>

namespace kiv::bgl {

namespace {

constexpr std::array<std::byte, kEmbeddedNdbPattern.size()> kPattern = [] {
    std::array<std::byte, kEmbeddedNdbPattern.size()> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::byte{kEmbeddedNdbPattern[i]};
    return bytes;
}();

// Adds the NDB object at `at` unless the AFD block gave it already; false
// when there is no NDB object at `at`.
bool ReadNdbObjectAt(BglReadState& state, size_t at) {
    if (!state.file.equals(at, kPattern)) return false;
    const std::optional<BglFields> object =
        FieldsAt(state.file, static_cast<int64_t>(at), kEmbeddedNdbLength);
    if (!object || object->i32(kEmbeddedNdbKind) != kAfdNdbKind) return false;
    const double lat = AfdLatitude(object->i32(28));
    const double lon = AfdLongitude(object->i32(36));
    const double khz = AfdKhz(object->i8(52), object->i8(53));
    if (state.seenNdbGrid.Contains(state.doc.seenNdbs, khz, lat, lon)) return true;
    const std::string ident = object->text(72, kAfdIdentLength);
    state.AddTagged({.type = NavaidType::Ndb,
                     .lat = lat,
                     .lon = lon,
                     .altitude = object->i32(44),
                     .frequency = khz,
                     .ident = ident,
                     .name = ident},
                    Probe::Continues);
    return true;
}

} // namespace

size_t ScanEmbeddedNdbs(BglReadState& state, size_t from, size_t to) {
    const size_t size = state.file.size();
    if (size < kEmbeddedNdbLength) return std::max(from, to);
    const size_t end = std::min(to, size - kEmbeddedNdbLength + 1);
    // A match needs the signature's rarest byte at its place, so the scan
    // jumps from one such byte to the next instead of testing every position.
    const auto key = kPattern[kEmbeddedNdbPatternKey];
    size_t at = from;
    while (at < end) {
        const std::optional<size_t> hit =
            state.file.find(key, at + kEmbeddedNdbPatternKey, end + kEmbeddedNdbPatternKey);
        if (!hit) return std::max(at, to);
        const size_t candidate = *hit - kEmbeddedNdbPatternKey;
        at = candidate + (ReadNdbObjectAt(state, candidate) ? kEmbeddedNdbLength : 1);
    }
    return at;
}

} // namespace kiv::bgl
