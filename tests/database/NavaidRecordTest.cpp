/*
 * Pins the byte layout of NavaidRecord, and the display names of the type codes. One ILS record
 * goes through AddRecord, is copied out as raw bytes and is read back by offset, so a moved or
 * resized field fails here even if code using the struct still compiles.
 */
#include "database/KivDoc.h"
#include "platform/ByteReader.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(NavaidRecord, StoredBytesFollowTheLayoutWithZeroPadding) {
    SilentNotifier notifier;
    CKivDoc doc("/nonexistent", notifier);
    doc.AddRecord(NavaidType::Ils, 47.25, -122.5, 130, 110.9, "ISEA", "Seattle", 19.5, 163.2, 27.0,
                  "scenery.bgl");
    std::byte bytes[sizeof(NavaidRecord)];
    // Copying the whole object brings its padding along, which a comparison of fields could not
    // see.
    std::memcpy(bytes, &doc.records[0], sizeof bytes);
    const ByteReader stored(bytes);

    EXPECT_EQ(stored.i16(0), 2);
    EXPECT_EQ(stored.f64(8), 47.25);
    EXPECT_EQ(stored.f64(16), -122.5);
    EXPECT_EQ(stored.i32(24), 130);
    EXPECT_EQ(stored.f64(32), 110.9);
    EXPECT_EQ(stored.text(40, 6), "ISEA");
    EXPECT_EQ(stored.text(46, 31), "Seattle");
    EXPECT_EQ(stored.f64(80), 19.5);
    EXPECT_EQ(stored.f64(88), 163.2);
    EXPECT_EQ(stored.f64(96), 27.0);
    EXPECT_EQ(stored.i16(104), 1);

    struct Gap {
        // For example, the name field covers bytes 46 to 76 and \"Seattle\" fills 46 to 52, which
        // leaves 24 zero bytes from 53; bytes 77 to 79 then align the double at 80.
        size_t at, width;
    };
    // Padding, and the unused tails of the ident and name fields.
    for (auto [at, width] :
         {Gap{2, 6}, Gap{28, 4}, Gap{44, 2}, Gap{53, 24}, Gap{77, 3}, Gap{106, 6}})
        for (size_t i = at; i < at + width; ++i) EXPECT_EQ(stored.u8(i), 0) << "byte " << i;
}

TEST(NavaidTypeName, NamesEveryCodeAndNothingElse) {
    EXPECT_EQ(NavaidTypeName(NavaidType::Ndb), "NDB");
    EXPECT_EQ(NavaidTypeName(NavaidType::InnerMarker), "Inner marker");
    EXPECT_EQ(NavaidTypeName(NavaidType::Atis), "ATIS station");
    EXPECT_EQ(NavaidTypeName(NavaidType::DynamicScenery), "Dynamic Scenery");
    EXPECT_EQ(NavaidTypeName(NavaidType::RouteSegment), "Route segment");
    EXPECT_EQ(NavaidTypeName(static_cast<NavaidType>(0)), "");
    EXPECT_EQ(NavaidTypeName(static_cast<NavaidType>(15)), "");
}

} // namespace
} // namespace kiv
