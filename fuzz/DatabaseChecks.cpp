/*
 * Checks a filled CKivDoc by asking its lookups and the plain scans in kiv::test the same
 * questions and requiring equal answers. CheckDatabase first tests the strings of the records,
 * then rebuilds the type indexes, and only then compares lookups by position, by airport and by
 * runway. Sample keeps the number of comparisons small, since each scan may walk the whole
 * database.
 */
#include "DatabaseChecks.h"

#include "FuzzSupport.h"
#include "database/KivDoc.h"
#include "support/ReferenceScan.h"

#include <cstring>
#include <vector>

namespace kiv::fuzz {

namespace {

// About this many records are looked up around, however large the database.
constexpr size_t kSampled = 12;

// True when a NUL lies within the field, so that reading it as a string stays inside.
bool Ended(const char* field, size_t size) {
    return std::memchr(field, '\0', size) != nullptr;
}

// Every `step`-th entry of an index, so that a sample spreads over all of it.
std::vector<int32_t> Sample(const std::vector<int32_t>& index) {
    std::vector<int32_t> sample;
    // Adding 1 keeps the step above zero and the sample at 12 or fewer: 100 entries give step 9
    // and indexes 0, 9 to 99, while 5 entries give step 1 and are all taken.
    const size_t step = index.size() / kSampled + 1;
    for (size_t i = 0; i < index.size(); i += step) sample.push_back(index[i]);
    return sample;
}

void CheckPositionLookups(CKivDoc& doc, double lat, double lon) {
    // Type codes start at 1, and the last one equals the count.
    for (int code = 1; code <= kNavaidTypeCount; ++code) {
        const auto type = static_cast<NavaidType>(code);
        KIV_FUZZ_CHECK(doc.FindNearest(lat, lon, type) ==
                       test::FindNearestByScan(doc, lat, lon, type));
    }
    std::string icao, scanned;
    // kNoRecord: the airport-name table alone decides.
    const bool found = doc.FindAirportIcao(icao, lat, lon, kNoRecord);
    KIV_FUZZ_CHECK(found == test::FindAirportNameByScan(doc, lat, lon, scanned));
    KIV_FUZZ_CHECK(icao == scanned);
    // The result is not compared; the call only has to get through any position.
    doc.MagneticVariation(lat, lon);
}

} // namespace

void CheckDatabase(CKivDoc& doc) {
    for (const NavaidRecord& record : doc.records) {
        KIV_FUZZ_CHECK(Ended(record.ident, sizeof record.ident));
        KIV_FUZZ_CHECK(Ended(record.name, sizeof record.name));
    }
    doc.RebuildTypeIndexes();
    // Fixed positions run even when there are no records, and include the corner of the coordinate
    // range.
    for (const auto& [lat, lon] : {std::pair{0.0, 0.0}, {47.5, -122.3}, {90.0, 180.0}})
        CheckPositionLookups(doc, lat, lon);
    std::vector<int32_t> all(doc.records.size());
    // An index naming every record in order, so that Sample can serve for the records too.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
    for (const int32_t i : Sample(all))
        CheckPositionLookups(doc, doc.records[static_cast<size_t>(i)].lat,
                             doc.records[static_cast<size_t>(i)].lon);

    const CKivDoc::IndexedAirportNames indexed(doc);
    for (const int32_t airport : Sample(doc.airportIndex)) {
        const NavaidRecord& record = doc.records[static_cast<size_t>(airport)];
        KIV_FUZZ_CHECK(doc.AirportExists(record.name, record.lat, record.lon) ==
                       test::AirportExistsByScan(doc, record.name, record.lat, record.lon));
        std::vector<int> found;
        doc.FindRunwaysForAirport(airport, found, {});
        // Vector equality makes the order of the runways count, not just which are found.
        KIV_FUZZ_CHECK(found == test::FindRunwaysForAirportByScan(doc, airport, {}));
        doc.FindAtisForAirport(airport, found, {});
        KIV_FUZZ_CHECK(found == test::FindAtisForAirportByScan(doc, airport, {}));
    }
    for (const int32_t runway : Sample(doc.runwayIndex)) {
        // Both start as kNoRecord, so an end the lookup leaves untouched compares as having no
        // ILS.
        int low = kNoRecord, high = kNoRecord;
        doc.FindIlsForRunway(runway, low, high, {});
        const test::IlsEnds scanned = test::FindIlsForRunwayByScan(doc, runway, {}, 0);
        KIV_FUZZ_CHECK(low == scanned.lowEnd && high == scanned.highEnd);
    }
}

} // namespace kiv::fuzz
