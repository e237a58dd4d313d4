/*
 * Checks that a typed ident finds the first record added with it, ignoring case and trailing
 * blanks, and that an airport stored without an ident is found by the ICAO code of the airport
 * name at its position.
 */
#include "database/RecordByIdent.h"

#include "database/KivDoc.h"
#include "platform/Notifier.h"
#include "support/AirportNames.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(FindRecordByIdent, TakesTheFirstIdentThenAnAirportsIcaoCode) {
    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    const auto add = [&doc](NavaidType type, double lat, std::string_view ident) {
        doc.AddRecord(type, lat, 8, 0, 0, ident, "name", 0, 0, 0, "");
        return doc.recordCount - 1;
    };
    const int firstSea = add(NavaidType::Vor, 47, "SEA  ");
    add(NavaidType::Ndb, 48, "SEA");
    const int airport = add(NavaidType::Airport, 49, "");
    const int namedAirport = add(NavaidType::Airport, 50, "KBFI");
    test::AddAirportName(doc, "KPAE", 49, 8);
    doc.RebuildTypeIndexes();

    struct Case {
        const char* typed;
        int record;
    };
    // SE is a mere prefix of SEA and finds nothing, and an empty query must not hit the airport
    // whose ident is empty.
    for (const auto& [typed, record] :
         {Case{"SEA", firstSea}, Case{"sea ", firstSea}, Case{"KBFI", namedAirport},
          Case{"kpae", airport}, Case{"SE", kNoRecord}, Case{"", kNoRecord},
          Case{"KSEA", kNoRecord}})
        EXPECT_EQ(FindRecordByIdent(doc, typed), record) << '"' << typed << '"';
}

} // namespace
} // namespace kiv
