#pragma once
// Truncation toward zero, as the file formats print numbers, that stays
// defined for values read from damaged files (infinities, NaN, numbers
// beyond an int): those give 0.

namespace kiv {

inline int TruncateToInt(double value) {
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<int>(value);
}

} // namespace kiv
