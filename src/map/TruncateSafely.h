#pragma once
// Truncation toward zero into an int, as every conversion to pixels does,
// defined for any double: values beyond ±kMaxWindowOffset stop there and a
// value that is not a number gives 0.

#include "map/ViewportConstants.h"

#include <cmath>

namespace kiv {

inline int TruncateSafely(double value) {
    if (std::isnan(value)) return 0;
    if (value > kMaxWindowOffset) return static_cast<int>(kMaxWindowOffset);
    if (value < -kMaxWindowOffset) return -static_cast<int>(kMaxWindowOffset);
    return static_cast<int>(value);
}

} // namespace kiv
