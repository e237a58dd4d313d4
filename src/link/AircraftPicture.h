#pragma once
// What the map's overlay draws for one aircraft, in window pixels: the speed
// vector, the symbol, the three labels with where they stand, and the own
// aircraft's Fly-To line. The painter only strokes lines and writes texts.

#include "link/AircraftEntry.h"

#include <array>
#include <optional>
#include <string>

namespace kiv {

struct PictureLine {
    int x1, y1, x2, y2;
    bool operator==(const PictureLine&) const = default;
};

// A label centered on x; its top is `top`, or for the name label (whose
// height is its own) top + nameRows times its height.
struct PictureLabel {
    std::string text;
    int x = 0;
    int top = 0;
};

struct AircraftPicture {
    bool followed = false; // drawn in black, else light blue
    PictureLine speedVector{};
    std::array<PictureLine, 3> symbol{}; // nose-to-tail, wings, tail; 3-pixel pen
    std::string headingLabel;
    std::string altitudeLabel;
    std::optional<std::string> nameLabel;
    // Label placement: the vector points up (labels go below) or not.
    bool vectorUp = false;
    int x = 0, y = 0;

    // Two equal pictures draw the same pixels.
    bool operator==(const AircraftPicture&) const = default;
};

// Where the map puts the aircraft and how it sees the world.
struct PictureFrame {
    int x = 0, y = 0;          // the aircraft's window point
    bool flatWorld = true;     // the speed vector's east part is stretched
    double middleLatitude = 0; // midway between viewNorth and viewSouth
};

AircraftPicture MakeAircraftPicture(const AircraftEntry& entry, const PictureFrame& frame,
                                    bool followed);

// The tops of the labels for label height h (heading and altitude labels)
// and the name label's own height hn.
struct LabelTops {
    int heading, altitude, name;
};
LabelTops PlaceLabels(const AircraftPicture& picture, int h, int hn);

// "FlyTo: 12.3 nm,  ETA: 0:07.4" for the own aircraft `distanceNm` from the
// target at `groundSpeed` knots.
std::string FlyToLabel(double distanceNm, double groundSpeed);

} // namespace kiv
