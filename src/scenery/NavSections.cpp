/*
 * Walks the chain of navigation sections in a BGL file and turns it into keyed waypoint positions
 * and airway texts. ReadNavSections runs one NavSectionWalk over the file; Run goes from section
 * to section by their stored sizes and hands the records of known kinds to ReadWaypoints or
 * ReadAirway. These collect into contents_, and an impossible size or a record past the end of the
 * file sets damagedAt and ends the walk. WaypointTable stands apart from the walk and merges
 * positions by key.
 */
#include "scenery/NavSections.h"

#include "scenery/BglFormat.h"

#include <algorithm>
#include <cstdint>

namespace kiv {

using namespace bgl;

void WaypointTable::Put(const std::string& key, WaypointPosition position) {
    // The index offered is the slot a new key would take. Putting A, B, A gives A slot 0 and B
    // slot 1; the third call finds A and overwrites slot 0, so the order stays A, B.
    const auto [found, added] = where_.try_emplace(key, entries_.size());
    if (added)
        entries_.emplace_back(key, position);
    else
        entries_[found->second].second = position;
}

const WaypointPosition* WaypointTable::Find(const std::string& key) const {
    const auto found = where_.find(key);
    // The pointer leads into entries_, so a later Put that adds a key can leave it dangling.
    return found == where_.end() ? nullptr : &entries_[found->second].second;
}

namespace {

// A key or a name as one word of a route text: it ends at its first NUL, and
// blanks and control bytes (a tab or a line end would break the lines of the
// files written from it) become '_'.
std::string Word(const ByteReader& file, size_t at, size_t length) {
    std::string word = file.text(at, length);
    for (char& c : word) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and would
        // count as blanks.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) c = '_';
    }
    return word;
}

class NavSectionWalk {
public:
    explicit NavSectionWalk(const ByteReader& file) : file_(file) {}

    NavSectionContents Run() {
        if (file_.u32(kHeaderAfdTag) != kAfdTag) return {};
        const std::optional<int32_t> first = file_.i32(kHeaderFirstNavSection);
        if (!first || *first == 0) return {};
        if (*first < 0) return Damaged(kHeaderFirstNavSection);
        size_t at = static_cast<size_t>(*first);
        // An unreadable mark compares unequal too, so reaching the end of the file here ends the
        // walk normally, not as damage.
        while (file_.i32(at) == kNavSectionMark) {
            const std::optional<size_t> next = Step(at);
            const std::optional<int32_t> kind = file_.i32(at + kNavSectionKind);
            if (!next || !kind || !file_.has(at, *next - at)) return Damaged(at);
            const size_t records = at + kNavSectionRecords;
            bool whole = true;
            if (*kind == kWaypointSection) whole = ReadWaypoints(records);
            if (*kind == kAirwaySection || *kind == kOtherAirwaySection)
                whole = ReadAirway(records);
            if (!whole) return std::move(contents_);
            at = *next;
        }
        return std::move(contents_);
    }

private:
    // Where the section or record at `at` says the next one starts; nothing
    // when its size is unreadable or negative.
    std::optional<size_t> Step(size_t at) const {
        const std::optional<int32_t> size = file_.i32(at + 4);
        if (!size || *size < 0) return std::nullopt;
        // The stored size leaves out the record header, which is added here.
        return at + static_cast<size_t>(*size) + kNavRecordHeader;
    }

    NavSectionContents Damaged(size_t at) {
        contents_.damagedAt = at;
        return std::move(contents_);
    }

    bool MarkDamaged(size_t at) {
        contents_.damagedAt = at;
        return false;
    }

    bool ReadWaypoints(size_t at) {
        // The run of waypoints ends at the first record with another tag.
        while (file_.u32(at) == kWaypointRecordTag) {
            const std::optional<size_t> next = Step(at);
            if (!next || !file_.has(at, kWaypointKey + kWaypointKeyLength)) return MarkDamaged(at);
            const WaypointPosition position{AfdLatitude(*file_.i32(at + kWaypointLatitude)),
                                            AfdLongitude(*file_.i32(at + kWaypointLongitude))};
            contents_.waypoints.emplace_back(Word(file_, at + kWaypointKey, kWaypointKeyLength),
                                             position);
            at = *next;
        }
        return true;
    }

    bool ReadAirway(size_t at) {
        // A section that does not open with a name yields no route but is not damage.
        if (file_.u32(at) != kAirwayNameTag) return true;
        const std::optional<int32_t> length = file_.i32(at + 4);
        if (!length || *length < 0 || !file_.has(at + kAirwayName, static_cast<size_t>(*length)))
            return MarkDamaged(at);
        std::string route =
            Word(file_, at + kAirwayName, std::min(kAirwayNameLimit, static_cast<size_t>(*length)));
        // Moves on by the full stored length, even when the name was cut to kAirwayNameLimit;
        // otherwise the first reference would be looked for inside the name.
        at += kAirwayName + static_cast<size_t>(*length);
        while (file_.u32(at) == kWaypointReferenceTag) {
            const std::optional<size_t> next = Step(at);
            if (!next || !file_.has(at, kReferenceKey + kWaypointKeyLength)) return MarkDamaged(at);
            route += ' ';
            route += Word(file_, at + kReferenceKey, kWaypointKeyLength);
            at = *next;
        }
        contents_.routes.push_back(std::move(route));
        return true;
    }

    const ByteReader& file_;
    NavSectionContents contents_;
};

} // namespace

NavSectionContents ReadNavSections(const ByteReader& file) {
    return NavSectionWalk(file).Run();
}

} // namespace kiv
