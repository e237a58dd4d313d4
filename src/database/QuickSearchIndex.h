#pragma once
// The quick search of the main window: the records whose identifier, ICAO
// code or a word of the name begins with what the user has typed so far,
// the best first. The index is made from the database in one pass and two
// sorts when a query first needs it after the database changed, so that each
// keystroke afterwards only looks up two sorted arrays.
//
// Letters compare without regard to case (ASCII only: the texts are the
// files' Windows-1252 bytes). A name is searched by its words: runs of
// letters, digits and bytes above 127, whatever stands between them counting
// as one blank, so "seattle ta" finds "SEATTLE-TACOMA".
//
// User-interface thread only, like the document.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;

// How many matches the quick search shows.
inline constexpr size_t kQuickSearchShown = 50;

// One match as the quick search's list shows it.
struct QuickSearchMatch {
    int recordIndex = -1;
    std::string type;     // "Airport", "VOR", ... (NavaidTypeName)
    std::string code;     // the ident, or an airport's ICAO code
    std::string name;     // the record's name
    std::string position; // "N47°26'56.40\" W122°18'32.40\""
};

class QuickSearchIndex {
public:
    // The records that `query` finds, at most `limit`, in three groups: those
    // whose code is the query, those whose code begins with it, then those
    // with a word of the name (or, for a query of several words, the name
    // from a word on) beginning with it. Within a group by class (airports,
    // VORs, NDBs, ILS, waypoints, GPS fixes, ATIS, runways, airways,
    // markers), then code, name and record index. Blanks around the query
    // are ignored; an empty query finds nothing. Dynamic objects and scenery
    // have no place to show and are never found.
    //
    // A record's code is its ident; an airport without one is known by its
    // ICAO code from the airport names, as the Search dialog finds it, but
    // without writing that code into the record.
    std::vector<int> Find(CKivDoc& doc, std::string_view query, size_t limit = kQuickSearchShown);

    // Makes the index afresh when the database changed since it was made
    // (Find does so itself).
    void Update(CKivDoc& doc);
    bool IsCurrent(const CKivDoc& doc) const;

    // The texts of one record's line; the code as the index knows it while
    // it is current, else the record's ident. An index outside the database
    // gives an empty match.
    QuickSearchMatch Describe(const CKivDoc& doc, int recordIndex) const;

private:
    struct CodeKey {
        uint64_t key; // the lower-cased code, packed (Pack)
        int32_t record;
    };
    struct WordKey {
        uint64_t key; // the first 8 bytes from the word on, packed
        uint32_t at;  // where the word starts in words_
        int32_t record;
    };
    struct RecordEntry {
        uint64_t code = 0;   // the lower-cased code, packed: the order within a group
        uint32_t nameAt = 0; // the searched form of the name in words_
        uint8_t rank = 0;    // the class's place in the order; kNotFound: never found
        char shownCode[6]{}; // the code as shown, NUL-terminated
    };

    void Build(CKivDoc& doc);
    bool Before(int32_t a, int32_t b) const;
    // Sorts `candidates`, keeps at most `room` of the first and appends them.
    void TakeBest(std::vector<int32_t>& candidates, size_t room, std::vector<int>& found) const;
    // The marks of the records already found by the current query.
    bool Mark(int32_t record);

    std::vector<RecordEntry> records_;
    std::vector<CodeKey> codes_;
    std::vector<WordKey> wordStarts_;
    std::string words_; // every record's name in its searched form, each ending in a NUL

    bool built_ = false;
    uint64_t generation_ = 0;
    size_t recordCount_ = 0;
    size_t airportNameCount_ = 0;
    int airportNamesLoaded_ = 0;

    std::vector<uint32_t> marks_;
    uint32_t query_ = 0;
    std::vector<int32_t> candidates_;
};

} // namespace kiv
