#pragma once
// What the plan's dialogs accept; a value outside its range keeps the dialog
// open with the standard range message.

namespace kiv {

// Aircraft Data dialog.
inline constexpr int kMaxAircraftSpeed = 5000;      // knots, each phase
inline constexpr double kMaxAircraftFuel = 1000000; // per hour, decimals allowed
inline constexpr int kMaxAircraftRate = 32000;      // feet per minute, climb and descent
inline constexpr int kMaxAircraftAltitude = 100000; // feet, cruise

// Wind dialog: speed in knots and direction in degrees, each 0..359.
inline constexpr int kMaxWindValue = 359;

// GPS fix dialogs: the longest name and ident that can be typed.
inline constexpr int kMaxFixNameInput = 26;
inline constexpr int kMaxFixIdentInput = 5;
// "Insert a GPS Fix From": the true heading from the navaid and the distance;
// a quarter of the way round the earth is the farthest a fix can be put.
inline constexpr double kMaxFixHeading = 360;
inline constexpr double kMaxFixDistanceNm = 5400;

} // namespace kiv
