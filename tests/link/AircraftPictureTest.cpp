// The overlay's geometry and texts for one aircraft.

#include "link/AircraftPicture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace kiv {
namespace {

// Source and callsign keep their defaults, which the label test below takes as the own aircraft
// without a name.
AircraftEntry Aircraft(double heading, double speed, double magVar = 0) {
    AircraftEntry entry;
    entry.state.heading = heading;
    entry.state.groundSpeed = speed;
    entry.state.altitude = 4500;
    entry.state.magVar = magVar;
    return entry;
}

// Screen y grows downwards, so at heading 0 the 20 pixel vector ends at y 80, the nose is 7 pixels
// above the center and the tail 12 below. The wings reach 15 to either side. Due east does not
// count as pointing up.
TEST(AircraftPictureTest, SpeedVectorAndSymbolFollowTheHeading) {
    struct Case {
        double heading;
        PictureLine vector, nose, wings;
        bool up;
    };
    // 100 kt: 20 pixels; on the flat world at the equator nothing is stretched.
    const Case cases[] = {
        {0, {100, 100, 100, 80}, {100, 93, 100, 112}, {85, 100, 115, 100}, true},
        {90, {100, 100, 120, 100}, {107, 100, 88, 100}, {100, 85, 100, 115}, false},
        {180, {100, 100, 100, 120}, {100, 107, 100, 88}, {115, 100, 85, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const AircraftPicture p = MakeAircraftPicture(Aircraft(c.heading, 100), {100, 100}, false);
        // The ends are compared in order, so a line drawn from the wrong end fails: at heading 180
        // the wings run from 115 to 85.
        const auto same = [](const PictureLine& a, const PictureLine& b) {
            return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
        };
        EXPECT_TRUE(same(p.speedVector, c.vector)) << p.speedVector.x2 << "," << p.speedVector.y2;
        EXPECT_TRUE(same(p.symbol[0], c.nose)) << p.symbol[0].x1 << "," << p.symbol[0].y1;
        EXPECT_TRUE(same(p.symbol[1], c.wings)) << p.symbol[1].x1 << "," << p.symbol[1].y1;
        EXPECT_EQ(p.vectorUp, c.up);
    }
}

TEST(AircraftPictureTest, FlatWorldStretchesTheEastPartByTheMiddleLatitude) {
    PictureFrame frame{0, 0, true, 60};
    // The cosine of 60 degrees is 0.5, so the 20 pixels to the east become 20 / 0.5 = 40. Without
    // the flat world they stay 20.
    EXPECT_EQ(MakeAircraftPicture(Aircraft(90, 100), frame, false).speedVector.x2, 40);
    frame.flatWorld = false;
    EXPECT_EQ(MakeAircraftPicture(Aircraft(90, 100), frame, false).speedVector.x2, 20);
}

TEST(AircraftPictureTest, LabelsNameAndPlacement) {
    AircraftEntry own = Aircraft(359.7, 120, 20);
    const AircraftPicture p = MakeAircraftPicture(own, {50, 200}, true);
    // The true heading 359.7 rounds to 360 and is not wrapped, while the magnetic one is: 359.7 +
    // 20 gives 379.7, shown as 20.
    EXPECT_EQ(p.headingLabel, "360 deg (20 mag)");
    EXPECT_EQ(p.altitudeLabel, "4500 ft, 120 kts");
    EXPECT_FALSE(p.nameLabel.has_value()); // the own aircraft without a callsign
    EXPECT_TRUE(p.followed);
    // Pointing up: labels below, the name under the altitude.
    const LabelTops up = PlaceLabels(p, 10, 12);
    EXPECT_EQ(up.heading, 220);
    EXPECT_EQ(up.altitude, 230);
    EXPECT_EQ(up.name, 242);

    AircraftEntry peer = Aircraft(180, 120);
    peer.source = NetworkSource(0xC0A80114, 47747);
    const AircraftPicture q = MakeAircraftPicture(peer, {50, 200}, false);
    EXPECT_EQ(q.nameLabel, std::optional<std::string>("192.168.1.20"));
    // At heading 180 the vector points down, so the labels move above the aircraft at y 200, and
    // the name goes above the heading instead of below the altitude.
    const LabelTops down = PlaceLabels(q, 10, 12);
    EXPECT_EQ(down.heading, 165);
    EXPECT_EQ(down.altitude, 175);
    EXPECT_EQ(down.name, 151);
    SetCallsign(peer.state, "N123");
    // A callsign takes precedence over the network address.
    EXPECT_EQ(MakeAircraftPicture(peer, {}, false).nameLabel, std::optional<std::string>("N123"));
}

// The labels read as "%.0f deg (%.0f mag)" and "%.0f ft, %.0f kts" print,
// halves, signs and values beyond any plane's included.
TEST(AircraftPictureTest, LabelsRoundAsPrintfDoes) {
    struct Case {
        double heading, magVar, altitude, speed;
    };
    const Case cases[] = {{0.5, 0, 2.5, 1.5},
                          {359.7, -20, -0.4, 0},
                          {89.49, 365, 1e20, 3e9},
                          {180, -180, -1234.5, 250.5},
                          {NAN, 0, INFINITY, -INFINITY}};
    for (const Case& c : cases) {
        AircraftEntry entry = Aircraft(c.heading, c.speed, c.magVar);
        entry.state.altitude = c.altitude;
        const AircraftPicture p = MakeAircraftPicture(entry, {}, false);
        char heading[400], altitude[800];
        // Adding 0.5 and taking the floor rounds halves up, unlike %.0f, which rounds them to even
        // here: heading 0.5 prints as 0 deg but 1 mag. fmod keeps the sign of its dividend, so
        // heading 10 with magVar -20 gives -9.5 and needs another 360 to become 350.
        double mag = std::fmod(c.heading + c.magVar + 0.5, 360.0);
        if (mag < 0) mag += 360;
        std::snprintf(heading, sizeof heading, "%.0f deg (%.0f mag)", c.heading, std::floor(mag));
        std::snprintf(altitude, sizeof altitude, "%.0f ft, %.0f kts", c.altitude, c.speed);
        EXPECT_EQ(p.headingLabel, heading);
        EXPECT_EQ(p.altitudeLabel, altitude);
    }
}

TEST(AircraftPictureTest, FlyToLabelGivesHoursAndMinutes) {
    // 150 nm at 120 kts take 1.25 hours, which is 1:15.0. Below, 6.17 minutes are padded to 06.2.
    EXPECT_EQ(FlyToLabel(150, 120), "FlyTo: 150.0 nm,  ETA: 1:15.0");
    EXPECT_EQ(FlyToLabel(12.34, 120), "FlyTo: 12.3 nm,  ETA: 0:06.2");
    // Standing still: no time to speak of, and no division by zero.
    EXPECT_EQ(FlyToLabel(5, 0), "FlyTo: 5.0 nm,  ETA: 0:00.0");
}

} // namespace
} // namespace kiv
