#pragma once
// FltRec flight recordings (*.dat): fixed 80-byte little-endian records, one
// per recorded moment, read until a record is not there whole. Of each only
// the position is used, as whole/fraction pairs.

#include "platform/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv {

inline constexpr size_t kFltRecRecordBytes = 80;
inline constexpr size_t kFltRecLatFraction = 14; // unsigned
inline constexpr size_t kFltRecLatWhole = 18;    // signed
inline constexpr size_t kFltRecLonFraction = 22;
inline constexpr size_t kFltRecLonWhole = 26;
// Degrees per unit: 90/10001750 for latitude, 360/2^32 for longitude.
inline constexpr double kFltRecLatUnit = 8.998425275576774e-6;
inline constexpr double kFltRecLonUnit = 8.381903171539307e-8;

struct TrackPoint {
    int sequence = 0; // the record's place in the file, from 0
    double lat = 0;   // degrees
    double lon = 0;
};

// whole + fraction / 2^32 (whole - fraction / 2^32 for a negative whole), in units.
double FltRecValue(int32_t whole, uint32_t fraction, double unit);

// Every whole record of `bytes`, in file order; an incomplete last one is left out.
std::vector<TrackPoint> DecodeFltRec(const ByteReader& bytes);

} // namespace kiv
