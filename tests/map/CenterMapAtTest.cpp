/*
 * Checks the splitting of decimal degrees into degrees, minutes and seconds, the way back, and the
 * opening and target values built on both. The whole degrees alone carry the sign, so a value
 * between -1 and 0 loses it on the way through the fields. Opening reads the middle of the
 * viewport's box, and the use field then decides which set of values gives the target.
 */
#include "map/CenterMapAt.h"

#include "ViewportFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::ShownViewport;

TEST(CenterMapAt, DmsFieldsOfADecimalValue) {
    struct Case {
        double value;
        int degrees, minutes;
        double seconds;
    };
    // -33.515625 is cut toward zero to -33; the remaining 0.515625 gives 30.9375 minutes, and
    // 0.9375 of a minute is 56.25 seconds.
    for (const auto& c :
         {Case{51.5, 51, 30, 0}, Case{-33.515625, -33, 30, 56.25}, Case{-0.25, 0, 15, 0},
          Case{0, 0, 0, 0}, Case{179.999, 179, 59, 56.4}, Case{-180, -180, 0, 0}}) {
        const DmsFields f = DmsFieldsFromDegrees(c.value);
        EXPECT_EQ(f.degrees, c.degrees) << c.value;
        EXPECT_EQ(f.minutes, c.minutes) << c.value;
        EXPECT_NEAR(f.seconds, c.seconds, 1e-6) << c.value;
    }
}

TEST(CenterMapAt, DecimalValueOfDmsFields) {
    struct Case {
        DmsFields fields;
        double value;
    };
    // Minutes and seconds count away from zero on the side of the degrees: -33 30' 45" is -(33 +
    // 0.5 + 0.0125). An integer -0 is plain 0 and counts as positive.
    for (const auto& [fields, value] :
         {Case{{0, 30, 0}, 0.5}, Case{{-0, 30, 0}, 0.5}, Case{{-33, 30, 0}, -33.5},
          Case{{33, 30, 45}, 33.5125}, Case{{-33, 30, 45}, -33.5125},
          Case{{10, 0, 60}, 10 + 1.0 / 60}, Case{{-90, 0, 0}, -90}})
        EXPECT_NEAR(DegreesFromDmsFields(fields), value, 1e-12)
            << fields.degrees << " " << fields.minutes << "' " << fields.seconds;
}

TEST(CenterMapAt, DmsFieldsGiveTheValueBackAwayFromZeroDegrees) {
    // -0.999 - 1 is -1.999, whose whole degree -1 still keeps the sign.
    for (double value : {51.4778, -33.9461, 151.1772, -0.999 - 1, 89.99999, -179.5})
        EXPECT_NEAR(DegreesFromDmsFields(DmsFieldsFromDegrees(value)), value, 1e-9) << value;
}

TEST(CenterMapAt, OpensOnTheBoxCenterWithDecimalDegrees) {
    Viewport view = ShownViewport(800, 400, false);
    view.CenterAt(51.5, -0.25);
    view.viewNorth = 90; // the globe at level 1 after Zoom To Fit: box and center part
    view.viewSouth = -90;
    view.viewEast = 180;
    view.viewWest = -180;
    // The box was set by hand while the center stayed at 51.5, -0.25, so the zeros below can come
    // only from the box.
    CenterMapAtValues values = OpenCenterMapAt(view);
    EXPECT_EQ(values.use, CenterMapAtUse::Decimal);
    EXPECT_EQ(values.decimal.lat, 0);
    EXPECT_EQ(values.decimal.lon, 0);

    view.CenterAt(51.5, -0.25);
    values = OpenCenterMapAt(view);
    EXPECT_EQ(values.decimal.lat, 51.5);
    EXPECT_EQ(values.latitudeDms.degrees, 51);
    EXPECT_EQ(values.latitudeDms.minutes, 30);
    EXPECT_EQ(values.longitudeDms.degrees, 0);
    EXPECT_EQ(values.longitudeDms.minutes, 15);
    GeoPoint target = CenterMapAtTarget(values);
    EXPECT_EQ(target.lat, 51.5);
    EXPECT_EQ(target.lon, -0.25);

    // Chosen in DMS, a western longitude needs a negative degree value: 0 15' counts east.
    values.use = CenterMapAtUse::Dms;
    values.latitudeDms = {-12, 45, 0};
    target = CenterMapAtTarget(values);
    EXPECT_DOUBLE_EQ(target.lat, -12.75);
    EXPECT_DOUBLE_EQ(target.lon, 0.25);
}

} // namespace
} // namespace kiv
