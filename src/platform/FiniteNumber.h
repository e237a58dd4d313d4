#pragma once
// The one check of every number that comes from outside the program: a
// command line, a dialog field, kiv.ini or a file. A comparison such as
// `x < lowest || x > highest` lets NaN through (every comparison with it is
// false), so the limits are tested the other way round and the value must be
// finite as well.

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// True when `value` is finite and lies within lowest..highest, both included.
bool IsFiniteWithin(double value, double lowest, double highest);

// True when `value` is a finite number (not NaN, not an infinity).
bool IsFiniteNumber(double value);

// The whole text, blanks around it allowed and one leading sign, as a finite
// decimal number in the C locale; nothing for any other text ("nan", "inf",
// "1e999", "12abc", "").
std::optional<double> ParseFiniteNumber(std::string_view text);

// sscanf(text, "%lf") in the C locale (the longest number at the start, the
// rest ignored), as kiv.ini and the files are read, but only a finite value:
// nothing for "nan", "inf", "1e999" as for no number.
std::optional<double> ScanFiniteNumber(std::string_view text);

// A latitude/longitude box, degrees: north and south within -90..90 with
// north not below south, east and west within -180..180. A box whose west
// edge lies east of its east edge spans the date line.
struct LatLonBox {
    double north = 90, south = -90, east = 180, west = -180;
};

// "NORTH,SOUTH,EAST,WEST" as four finite numbers that make a box; nothing,
// with the reason in `error`, otherwise.
std::optional<LatLonBox> ParseLatLonBox(std::string_view text, std::string& error);
// The same check of four numbers already read.
std::optional<LatLonBox> CheckLatLonBox(double north, double south, double east, double west,
                                        std::string& error);

} // namespace kiv
