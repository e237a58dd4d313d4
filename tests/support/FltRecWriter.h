#pragma once
// Builds FltRec recordings (*.dat): 80-byte records whose position fields
// (latitude fraction at 14, whole at 18, longitude fraction at 22, whole at
// 26) are set and whose other bytes are filled with a pattern.

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::test {

struct FltRecPosition {
    int32_t latWhole = 0; // units of 90/10001750 degree
    uint32_t latFraction = 0;
    int32_t lonWhole = 0; // units of 360/2^32 degree
    uint32_t lonFraction = 0;
};

// The pair for a position in degrees: the whole part toward zero and the
// fraction of a unit beyond it (exact for whole parts of either sign but
// not for values between -1 and 0 units, which the form cannot hold).
FltRecPosition FltRecAt(double lat, double lon);

std::string WriteFltRec(const std::vector<FltRecPosition>& records);

} // namespace kiv::test
