/*
 * Answers typed searches over the navaid records from two sorted arrays, one of codes and one of
 * word starts in names, each entry keyed by its first 8 bytes packed into an integer. Find
 * rebuilds the arrays if the document has changed, then gathers matches in three groups: exact
 * code, code prefix, word prefix in a name. A stamp per record keeps a match of one group out of
 * the later ones, and each group is ordered by Before and cut to the room left. Describe turns a
 * record index into display text.
 */
#include "database/QuickSearchIndex.h"

#include "database/KivDoc.h"
#include "geo/CoordinateText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstring>

namespace kiv {

namespace {

constexpr uint8_t kNotFound = 0xFF;

// The class's place in a group's order: the places a user looks for first.
uint8_t ClassRank(NavaidType type) {
    switch (type) {
    case NavaidType::Airport: return 0;
    case NavaidType::Vor: return 1;
    case NavaidType::Ndb: return 2;
    case NavaidType::Ils: return 3;
    case NavaidType::Waypoint: return 4;
    case NavaidType::GpsFix: return 5;
    case NavaidType::Atis: return 6;
    case NavaidType::Runway: return 7;
    case NavaidType::RouteSegment: return 8;
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: return 9;
    case NavaidType::DynamicObject:
    case NavaidType::DynamicScenery: return kNotFound;
    }
    // Reached by a stored type code that matches no enumerator; such a record stays out of the
    // index.
    return kNotFound;
}

// The first 8 bytes of `text` (fewer: the rest zero), the first the highest:
// packed texts compare as the texts do, as long as none holds a NUL.
uint64_t Pack(std::string_view text) {
    // "ab" packs to 0x6162000000000000. The cast to unsigned char keeps bytes from 0x80 up from
    // sign-extending over the bytes already packed.
    uint64_t packed = 0;
    for (size_t i = 0; i < 8; ++i)
        packed = packed << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
    return packed;
}

// The largest packed text that begins with the `length` bytes of `low`.
uint64_t PrefixEnd(uint64_t low, size_t length) {
    // For "ab" the range ends at 0x6162FFFFFFFFFFFF. Eight bytes fill the key, and a shift by 64
    // bits would be undefined, so low is its own end.
    return length >= 8 ? low : low | (~uint64_t{0} >> (8 * length));
}

// Bytes from 0x80 up count as letters, so non-ASCII names are not split inside a character. NUL
// does not count, which keeps it out of the searched form, as Pack requires.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

// Lower-cased words joined by single blanks, appended to `out`.
void AppendSearchedForm(std::string& out, std::string_view text) {
    // A separator is only remembered here and written before the next word byte, so none appears
    // at either end: "St. John's" becomes "st john s".
    bool gap = false;
    const size_t start = out.size();
    for (const char c : text) {
        if (!IsWordByte(c)) {
            gap = true;
            continue;
        }
        if (gap && out.size() > start) out.push_back(' ');
        gap = false;
        out.push_back(AsciiLower(c));
    }
}

// The size bounds the scan, so a field filled to its last byte without a NUL is still read
// correctly. The view points into the record.
std::string_view Field(const char* field, size_t size) {
    return {field, strnlen(field, size)};
}

std::string_view Trimmed(std::string_view text) {
    text = TrimTrailingSpace(text);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

} // namespace

// The airport names count as well as the records, because Build takes the code of an airport
// without an ident from them.
bool QuickSearchIndex::IsCurrent(const CKivDoc& doc) const {
    return built_ && generation_ == doc.recordsGeneration() && recordCount_ == doc.records.size() &&
           airportNameCount_ == doc.airportNames.size() &&
           airportNamesLoaded_ == doc.airportNamesLoaded;
}

void QuickSearchIndex::Update(CKivDoc& doc) {
    if (!IsCurrent(doc)) Build(doc);
}

void QuickSearchIndex::Build(CKivDoc& doc) {
    // Airports without an ident look their code up by position, one after another.
    const CKivDoc::IndexedAirportNames indexedNames(doc);
    const size_t count = doc.records.size();
    records_.assign(count, RecordEntry{});
    codes_.clear();
    wordStarts_.clear();
    words_.clear();
    codes_.reserve(count);
    wordStarts_.reserve(count * 2);
    words_.reserve(count * 12);

    std::string icao;
    for (size_t i = 0; i < count; ++i) {
        const NavaidRecord& record = doc.records[i];
        RecordEntry& entry = records_[i];
        entry.rank = ClassRank(record.type);
        // Without a code or word entry, Find cannot reach this record; its slot remains so that
        // records_ is indexed like doc.records.
        if (entry.rank == kNotFound) continue;
        const auto index = static_cast<int32_t>(i);

        std::string_view code = Trimmed(Field(record.ident, sizeof record.ident));
        // kNoRecord: the airport names alone, and the record stays as it is.
        if (code.empty() && record.type == NavaidType::Airport &&
            doc.FindAirportIcao(icao, record.lat, record.lon, kNoRecord))
            code = std::string_view(icao).substr(0, kIdentLength);
        std::memcpy(entry.shownCode, code.data(), code.size());
        entry.code = Pack(AsciiLower(code));
        if (!code.empty()) codes_.push_back({entry.code, index});

        // An offset, not a pointer, since words_ may reallocate while it grows.
        entry.nameAt = static_cast<uint32_t>(words_.size());
        AppendSearchedForm(words_, Field(record.name, sizeof record.name));
        // Each word gets an entry whose text runs on to the end of the name: "san francisco intl"
        // gives the keys "san fran", "francisc" and "intl". That lets a query span several words.
        for (size_t at = entry.nameAt; at < words_.size(); ++at)
            if (at == entry.nameAt || words_[at - 1] == ' ')
                wordStarts_.push_back(
                    {Pack(std::string_view(words_).substr(at)), static_cast<uint32_t>(at), index});
        // The NUL ends the name for the strcmp and strncmp calls that read words_ from an offset.
        words_.push_back('\0');
    }

    std::sort(codes_.begin(), codes_.end(), [](const CodeKey& a, const CodeKey& b) {
        return a.key != b.key ? a.key < b.key : a.record < b.record;
    });
    // Taken only now that words_ has stopped growing.
    const char* text = words_.data();
    std::sort(wordStarts_.begin(), wordStarts_.end(), [text](const WordKey& a, const WordKey& b) {
        if (a.key != b.key) return a.key < b.key;
        // Equal and shorter than 8 bytes, or equal so far: the rest decides.
        if ((a.key & 0xFF) != 0) {
            // A nonzero last key byte means eight real characters, so the offset plus 8 lies at
            // most on the terminating NUL.
            const int rest = std::strcmp(text + a.at + 8, text + b.at + 8);
            if (rest != 0) return rest < 0;
        }
        return a.record < b.record;
    });

    // Find raises query_ before marking, so the zero marks match no query.
    marks_.assign(count, 0);
    query_ = 0;
    built_ = true;
    generation_ = doc.recordsGeneration();
    recordCount_ = count;
    airportNameCount_ = doc.airportNames.size();
    airportNamesLoaded_ = doc.airportNamesLoaded;
}

// The record index as last resort makes this a strict total order, so the same matches come out in
// the same sequence. An empty code packs to 0 and goes ahead of the others in its class.
bool QuickSearchIndex::Before(int32_t a, int32_t b) const {
    const RecordEntry& x = records_[static_cast<size_t>(a)];
    const RecordEntry& y = records_[static_cast<size_t>(b)];
    if (x.rank != y.rank) return x.rank < y.rank;
    if (x.code != y.code) return x.code < y.code;
    const int names = std::strcmp(words_.data() + x.nameAt, words_.data() + y.nameAt);
    if (names != 0) return names < 0;
    return a < b;
}

void QuickSearchIndex::TakeBest(std::vector<int32_t>& candidates, size_t room,
                                std::vector<int>& found) const {
    const auto before = [this](int32_t a, int32_t b) { return Before(a, b); };
    // Only the best entries are worth sorting: nth_element moves them to the front in no order,
    // and the rest are dropped.
    if (candidates.size() > room) {
        std::nth_element(candidates.begin(), candidates.begin() + static_cast<ptrdiff_t>(room),
                         candidates.end(), before);
        candidates.resize(room);
    }
    std::sort(candidates.begin(), candidates.end(), before);
    found.insert(found.end(), candidates.begin(), candidates.end());
}

// True the first time a record is met in the current query. Comparing with the query number saves
// clearing the marks for each search.
bool QuickSearchIndex::Mark(int32_t record) {
    uint32_t& mark = marks_[static_cast<size_t>(record)];
    if (mark == query_) return false;
    mark = query_;
    return true;
}

std::vector<int> QuickSearchIndex::Find(CKivDoc& doc, std::string_view query, size_t limit) {
    Update(doc);
    std::vector<int> found;
    const std::string code = AsciiLower(Trimmed(query));
    std::string searched;
    AppendSearchedForm(searched, query);
    // Tested before the query number is raised; past this point limit is at least 1, so TakeBest
    // has room.
    if (code.empty() || limit == 0) return found;
    if (++query_ == 0) { // the marks went round: none may look like this query's
        std::fill(marks_.begin(), marks_.end(), 0);
        query_ = 1;
    }

    if (code.size() <= kIdentLength) {
        const uint64_t low = Pack(code);
        const uint64_t high = PrefixEnd(low, code.size());
        const auto first = std::lower_bound(codes_.begin(), codes_.end(), low,
                                            [](const CodeKey& k, uint64_t v) { return k.key < v; });
        const auto last = std::upper_bound(first, codes_.end(), high,
                                           [](uint64_t v, const CodeKey& k) { return v < k.key; });
        // Both passes walk the same key range. With a limit of 10 and 3 exact matches, the prefix
        // pass has room for 7.
        for (const bool exact : {true, false}) {
            candidates_.clear();
            // The exactness test must come before Mark; otherwise the first pass would mark the
            // prefix matches and the second would lose them.
            for (auto it = first; it != last; ++it)
                if ((it->key == low) == exact && Mark(it->record))
                    candidates_.push_back(it->record);
            TakeBest(candidates_, limit - found.size(), found);
            // Records cut by TakeBest stay marked, which does no harm: a cut means found is full
            // and the search ends here.
            if (found.size() == limit) return found;
        }
    }

    // A query of punctuation alone, such as "-", can match a code but has no word to look for.
    if (searched.empty()) return found;
    const uint64_t low = Pack(searched);
    auto first = std::lower_bound(wordStarts_.begin(), wordStarts_.end(), low,
                                  [](const WordKey& k, uint64_t v) { return k.key < v; });
    auto last = std::upper_bound(first, wordStarts_.end(), PrefixEnd(low, searched.size()),
                                 [](uint64_t v, const WordKey& k) { return v < k.key; });
    if (searched.size() > 8) {
        // The same first 8 bytes: the entries are in the order of the rest.
        const std::string_view rest = std::string_view(searched).substr(8);
        const char* text = words_.data();
        const auto restOf = [&](const WordKey& k) {
            return std::strncmp(text + k.at + 8, rest.data(), rest.size());
        };
        // Two binary searches narrow the range to entries whose text after the eighth byte begins
        // with the rest of the query. Skipping 8 bytes is valid because the keys here all equal
        // the full query key.
        first = std::partition_point(first, last, [&](const WordKey& k) { return restOf(k) < 0; });
        last = std::partition_point(first, last, [&](const WordKey& k) { return restOf(k) == 0; });
    }
    candidates_.clear();
    // A name can match at several words, and its record may already be in a code group; Mark lets
    // it through once.
    for (auto it = first; it != last; ++it)
        if (Mark(it->record)) candidates_.push_back(it->record);
    TakeBest(candidates_, limit - found.size(), found);
    return found;
}

QuickSearchMatch QuickSearchIndex::Describe(const CKivDoc& doc, int recordIndex) const {
    QuickSearchMatch match;
    const NavaidRecord* found = doc.RecordAt(recordIndex);
    if (found == nullptr) return match;
    const NavaidRecord& record = *found;
    match.recordIndex = recordIndex;
    match.type = NavaidTypeName(record.type);
    // The index's code may be an ICAO code found by position. Once the index is out of date its
    // slots may belong to other records, so the record's own ident is used.
    match.code = IsCurrent(doc) ? std::string(records_[static_cast<size_t>(recordIndex)].shownCode)
                                : std::string(Trimmed(Field(record.ident, sizeof record.ident)));
    match.name = Field(record.name, sizeof record.name);
    match.position = FormatLatitudeDms(record.lat) + " " + FormatLongitudeDms(record.lon);
    return match;
}

} // namespace kiv
