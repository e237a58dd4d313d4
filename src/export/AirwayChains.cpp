/*
 * Groups the document's route segments into airways. Segments are placed one at a time in
 * routeIndex order; a grid holding both ends of those already placed narrows the touch test to a
 * few neighbours, and a second pass merges chains that proved to be connected only later. Inside
 * the builder a segment is known by its position in routeIndex and turns into a record index only
 * in the result. Joining has to finish before merging starts, because a merge looks up the chain
 * of each touching neighbour.
 */
#include "export/AirwayChains.h"

#include "database/LatLonGrid.h"

#include <cmath>
#include <cstring>
#include <map>

namespace kiv {

namespace {

constexpr double kTouchDegrees = 0.001;

struct End {
    double lat, lon;
};

End StartOf(const NavaidRecord& segment) {
    return {segment.lat, segment.lon};
}

// A route record keeps its far end in extra2 (latitude) and extra3 (longitude).
End EndOf(const NavaidRecord& segment) {
    return {segment.extra2, segment.extra3};
}

bool Close(End a, End b) {
    return std::fabs(a.lat - b.lat) < kTouchDegrees && std::fabs(a.lon - b.lon) < kTouchDegrees;
}

// Direction plays no part: two segments that start at the same point touch just as two that follow
// one another do.
bool Touch(const NavaidRecord& a, const NavaidRecord& b) {
    return Close(StartOf(a), StartOf(b)) || Close(StartOf(a), EndOf(b)) ||
           Close(EndOf(a), StartOf(b)) || Close(EndOf(a), EndOf(b));
}

class ChainBuilder {
public:
    explicit ChainBuilder(const CKivDoc& doc) : doc_(doc) {
        const size_t count = doc_.routeIndex.size();
        nameOf_.resize(count);
        chainOf_.resize(count);
        // Names get their ids before any segment is placed, because the touch test compares ids
        // instead of strings.
        for (size_t s = 0; s < count; ++s) nameOf_[s] = NameId(Segment(s).name);
    }

    std::vector<Airway> Build() {
        for (size_t s = 0; s < doc_.routeIndex.size(); ++s) Join(s);
        for (const std::vector<int32_t>& chainIds : chainsOfName_)
            for (size_t k = 1; k < chainIds.size(); ++k) Merge(chainIds[k]);
        std::vector<Airway> airways;
        // The map yields names in byte order while ids follow first appearance, so the chains are
        // looked up by id and not by a running count.
        for (const auto& [name, id] : names_) {
            Airway& airway = airways.emplace_back();
            airway.name = name;
            for (const int32_t chainId : chainsOfName_[static_cast<size_t>(id)]) {
                const std::vector<int32_t>& segments = chains_[static_cast<size_t>(chainId)];
                // A merged chain keeps its number but has no segments left, and the result must
                // not contain empty chains.
                if (segments.empty()) continue;
                std::vector<int32_t>& records = airway.chains.emplace_back();
                for (const int32_t s : segments) records.push_back(RecordOf(s));
            }
        }
        return airways;
    }

private:
    int32_t RecordOf(int32_t s) const { return doc_.routeIndex[static_cast<size_t>(s)]; }
    const NavaidRecord& Segment(size_t s) const { return *doc_.RecordAt(doc_.routeIndex[s]); }

    int32_t NameId(const char* field) {
        const std::string name(field, strnlen(field, kNameLength + 1));
        // The id is the map's size before the insertion, so the first name gets 0. chainsOfName_
        // grows in step, which makes the id a valid index into it.
        const auto [at, added] = names_.try_emplace(name, static_cast<int32_t>(names_.size()));
        if (added) chainsOfName_.emplace_back();
        return at->second;
    }

    // The segments already placed that touch segment s and share its name.
    std::vector<int32_t> TouchingPlaced(size_t s) const {
        const NavaidRecord& segment = Segment(s);
        std::vector<int32_t> near;
        // When the grid gives no candidates list, every placed segment is tried. A segment may
        // then be listed twice, which is harmless because both callers only take the lowest chain
        // number.
        for (const End end : {StartOf(segment), EndOf(segment)})
            if (!ends_.Candidates(end.lat, end.lon, kTouchDegrees, kTouchDegrees, near))
                for (size_t other = 0; other < placed_; ++other)
                    near.push_back(static_cast<int32_t>(other));
        std::vector<int32_t> touching;
        // During the merge pass s itself is already placed, so it has to be excluded here.
        for (const int32_t other : near)
            if (other != static_cast<int32_t>(s) &&
                nameOf_[static_cast<size_t>(other)] == nameOf_[s] &&
                Touch(segment, Segment(static_cast<size_t>(other))))
                touching.push_back(other);
        return touching;
    }

    // Chains are numbered in the order they are started, which is also the
    // order of each name's list, so the first chain is the lowest number.
    void Join(size_t s) {
        int32_t first = -1;
        // A segment that touches chains 4 and 2 joins 2; chain 4 stays separate until Merge finds
        // the link.
        for (const int32_t other : TouchingPlaced(s)) {
            const int32_t chain = chainOf_[static_cast<size_t>(other)];
            if (first < 0 || chain < first) first = chain;
        }
        if (first < 0) {
            first = static_cast<int32_t>(chains_.size());
            chains_.emplace_back();
            chainsOfName_[static_cast<size_t>(nameOf_[s])].push_back(first);
        }
        chains_[static_cast<size_t>(first)].push_back(static_cast<int32_t>(s));
        chainOf_[s] = first;
        const NavaidRecord& segment = Segment(s);
        ends_.Insert(static_cast<int32_t>(s), segment.lat, segment.lon);
        ends_.Insert(static_cast<int32_t>(s), segment.extra2, segment.extra3);
        // Counted last: positions 0 to placed_ - 1 are exactly the placed ones, which the fallback
        // in TouchingPlaced relies on.
        ++placed_;
    }

    // Chain k moves into the first earlier chain it touches. Merges only go
    // to earlier chains, so k still holds just its own segments here.
    void Merge(int32_t k) {
        int32_t target = -1;
        for (const int32_t s : chains_[static_cast<size_t>(k)])
            for (const int32_t other : TouchingPlaced(static_cast<size_t>(s))) {
                const int32_t chain = chainOf_[static_cast<size_t>(other)];
                // Passing over later chains loses nothing, since each of them looks for its own
                // earlier neighbours when its turn comes.
                if (chain < k && (target < 0 || chain < target)) target = chain;
            }
        if (target < 0) return;
        std::vector<int32_t>& into = chains_[static_cast<size_t>(target)];
        for (const int32_t s : chains_[static_cast<size_t>(k)]) {
            into.push_back(s);
            // Later merges must find the target here, not the emptied chain k.
            chainOf_[static_cast<size_t>(s)] = target;
        }
        chains_[static_cast<size_t>(k)].clear();
    }

    const CKivDoc& doc_;
    std::map<std::string, int32_t> names_;
    std::vector<std::vector<int32_t>> chainsOfName_; // chain numbers, by name id
    std::vector<std::vector<int32_t>> chains_;       // positions in routeIndex
    std::vector<int32_t> nameOf_, chainOf_;          // by position in routeIndex
    // Both ends of each placed segment; a touch query spans at most 2 x 2 cells.
    LatLonGrid ends_{2 * kTouchDegrees, 2 * kTouchDegrees};
    size_t placed_ = 0;
};

} // namespace

std::vector<Airway> BuildAirwayChains(const CKivDoc& doc) {
    return ChainBuilder(doc).Build();
}

} // namespace kiv
