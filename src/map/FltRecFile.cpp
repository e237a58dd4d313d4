/*
 * Cuts a recording into fixed-size records and turns two number pairs of each into degrees. The
 * division rounds down, so 200 bytes give two points and the last 40 bytes are ignored.
 */
#include "map/FltRecFile.h"

namespace kiv {

namespace {

constexpr double kFractionScale = 4294967296.0; // 2^32

// Dereferences unchecked: the record must be whole, which DecodeFltRec ensures.
double ReadValue(const ByteReader& record, size_t wholeAt, size_t fractionAt, double unit) {
    return FltRecValue(*record.i32(wholeAt), *record.u32(fractionAt), unit);
}

} // namespace

double FltRecValue(int32_t whole, uint32_t fraction, double unit) {
    const double part = fraction / kFractionScale;
    // The fraction leads away from zero: -3 with fraction 2^31 is -3.5 units, not -2.5.
    return (whole >= 0 ? whole + part : whole - part) * unit;
}

std::vector<TrackPoint> DecodeFltRec(const ByteReader& bytes) {
    const size_t count = bytes.size() / kFltRecRecordBytes;
    std::vector<TrackPoint> points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const ByteReader record = *bytes.sub(i * kFltRecRecordBytes, kFltRecRecordBytes);
        points.push_back({static_cast<int>(i),
                          ReadValue(record, kFltRecLatWhole, kFltRecLatFraction, kFltRecLatUnit),
                          ReadValue(record, kFltRecLonWhole, kFltRecLonFraction, kFltRecLonUnit)});
    }
    return points;
}

} // namespace kiv
