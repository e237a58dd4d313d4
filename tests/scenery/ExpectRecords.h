#pragma once
// Compares the records a reader produced with a table of expected ones, to
// within the last unit of the file's fixed-point forms.

#include "database/KivDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiv::test {

struct ExpectedRecord {
    NavaidType type{};
    double lat = 0, lon = 0;
    int altitude = 0;
    double frequency = 0;
    std::string ident, name;
    double extra1 = 0, extra2 = 0, extra3 = 0;
};

// Half a unit of the coarsest position form (1/16777216 of the circle) and of
// a 16-bit angle, a little rounded up.
inline constexpr double kPositionTolerance = 1.2e-5;
inline constexpr double kExtraTolerance = 0.003;

inline void ExpectRecord(const NavaidRecord& record, const ExpectedRecord& expected,
                         const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(record.type, expected.type);
    EXPECT_NEAR(record.lat, expected.lat, kPositionTolerance);
    EXPECT_NEAR(record.lon, expected.lon, kPositionTolerance);
    EXPECT_EQ(record.altitude, expected.altitude);
    EXPECT_NEAR(record.frequency, expected.frequency, 1e-9);
    EXPECT_EQ(std::string(record.ident), expected.ident);
    EXPECT_EQ(std::string(record.name), expected.name);
    EXPECT_NEAR(record.extra1, expected.extra1, kExtraTolerance);
    EXPECT_NEAR(record.extra2, expected.extra2, kExtraTolerance);
    EXPECT_NEAR(record.extra3, expected.extra3, kExtraTolerance);
}

inline void ExpectRecords(const CKivDoc& doc, const std::vector<ExpectedRecord>& expected) {
    ASSERT_EQ(doc.records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectRecord(doc.records[i], expected[i], "record " + std::to_string(i));
}

} // namespace kiv::test
