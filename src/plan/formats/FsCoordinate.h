#pragma once
// Positions as the simulator's plan files write them: a hemisphere letter,
// whole degrees, an asterisk and minutes with two decimals ("N47* 30.00'").

#include <string>

namespace kiv {

// "%c%d* %.2lf'": N or S for a latitude, E or W for a longitude (S and W for
// negative values). Minutes that would print as 60.00 roll over into the
// next degree instead.
std::string FormatFsCoordinate(double value, bool isLatitude);

// degrees + minutes / 60, negated when the letter is 'S' or 'W'.
double ParseFsCoordinate(char letter, int degrees, double minutes);

} // namespace kiv
