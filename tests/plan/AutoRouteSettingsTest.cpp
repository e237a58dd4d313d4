/*
 * Tests that the automatic routing options survive a trip through the [View] section of kiv.ini,
 * and which defaults apply when a value is absent or unreadable.
 */
#include "plan/AutoRouteSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(AutoRouteSettings, DefaultsThenWhatWasWritten) {
    test::TempDir dir;
    ProfileFile settings(dir.File("kiv.ini"));
    // Nothing has been written to the folder yet, so these values are the defaults.
    AutoRouteOptions options = ReadAutoRouteOptions(settings);
    EXPECT_EQ(options.idealDist, 149);
    EXPECT_TRUE(options.planVOR);
    EXPECT_FALSE(options.planNDB);
    EXPECT_FALSE(options.planAirport);
    EXPECT_FALSE(options.planWaypoints);
    EXPECT_TRUE(options.planContinue);

    ASSERT_TRUE(WriteAutoRouteOptions(settings, options));
    EXPECT_EQ(dir.Read("kiv.ini"), "[View]\r\nidealDist=149.000000\r\nplanVOR=1\r\nplanNDB=0\r\n"
                                   "planAirport=0\r\nplanWaypoints=0\r\nplanContinue=1\r\n");

    options.idealDist = IdealDistanceFromNm(100); // 185.2 km
    options.planNDB = true;
    options.planContinue = false;
    ASSERT_TRUE(WriteAutoRouteOptions(settings, options));
    // A fresh ProfileFile reads from disk, so the values cannot come from the object that wrote
    // them.
    const AutoRouteOptions read = ReadAutoRouteOptions(ProfileFile(dir.File("kiv.ini")));
    // Read back as a single-precision number, as "%f" into a float does.
    EXPECT_EQ(read.idealDist, static_cast<double>(185.2f));
    EXPECT_TRUE(read.planNDB);
    EXPECT_FALSE(read.planContinue);
    // The stored float is slightly below 185.2 and gives about 99.999998 nm, so the shown value
    // has to be rounded; cutting it would show 99.
    EXPECT_EQ(IdealDistanceShownNm(read.idealDist), 100);
}

TEST(AutoRouteSettings, AnUnreadableDistanceKeepsTheDefault) {
    test::TempDir dir;
    // Text that is no number must not turn into a distance of 0.
    dir.Write("kiv.ini", "[View]\r\nidealDist=far\r\n");
    EXPECT_EQ(ReadAutoRouteOptions(ProfileFile(dir.File("kiv.ini"))).idealDist, 149);
}

} // namespace
} // namespace kiv
