/*
 * Converts degrees to fixed-point pairs, then writes each pair, fraction before whole, between 14
 * and 50 filler bytes to make one 80-byte record.
 */
#include "support/FltRecWriter.h"

#include "platform/ByteWriter.h"

#include <algorithm>
#include <cmath>

namespace kiv::test {

namespace {

constexpr double kLatUnit = 90.0 / 10001750.0;
constexpr double kLonUnit = 360.0 / 4294967296.0;

// The fraction is a magnitude beyond the truncated whole, so -2.5 units give whole -2 and fraction
// 2147483648. The cap at 4294967295 keeps a remainder that rounds up to 2^32 within uint32_t.
void Pair(double degrees, double unit, int32_t& whole, uint32_t& fraction) {
    const double units = degrees / unit;
    const double truncated = std::trunc(units);
    whole = static_cast<int32_t>(truncated);
    fraction = static_cast<uint32_t>(
        std::min(std::round(std::fabs(units - truncated) * 4294967296.0), 4294967295.0));
}

} // namespace

FltRecPosition FltRecAt(double lat, double lon) {
    FltRecPosition p;
    Pair(lat, kLatUnit, p.latWhole, p.latFraction);
    Pair(lon, kLonUnit, p.lonWhole, p.lonFraction);
    return p;
}

std::string WriteFltRec(const std::vector<FltRecPosition>& records) {
    ByteWriter out;
    for (const FltRecPosition& p : records) {
        for (int i = 0; i < 14; ++i) out.u8(static_cast<uint8_t>(0xC0 + i));
        out.i32(static_cast<int32_t>(p.latFraction));
        out.i32(p.latWhole);
        out.i32(static_cast<int32_t>(p.lonFraction));
        out.i32(p.lonWhole);
        for (int i = 30; i < 80; ++i) out.u8(static_cast<uint8_t>(i));
    }
    return out.take();
}

} // namespace kiv::test
