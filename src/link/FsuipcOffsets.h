#pragma once
// The simulator values the link reads and writes, as FSUIPC offsets: where
// each one lives, how many bytes it takes and how its raw words become
// degrees, feet and knots and back. The link and the simulator substitute
// both use this one table, so the two sides cannot disagree.

#include <cstdint>
#include <string_view>

namespace kiv::fsuipc {

// Offsets are 16-bit addresses into the server's offset space.
inline constexpr uint32_t kOffsetSpaceSize = 0x10000;
// What one batch of queued reads and writes may hold (see SimBatch.h).
inline constexpr uint32_t kMaxBatchBytes = 0x7F00;

// Opening checks these two words.
inline constexpr uint32_t kServerVersionOffset = 0x3304;
inline constexpr uint32_t kSimVersionOffset = 0x3308;
inline constexpr uint32_t kOldestServerVersion = 0x19980005;
inline constexpr uint16_t kSimVersionMark = 0xFADE; // high half of the word at 0x3308
// The first simulator version with AI traffic tables (FS2002).
inline constexpr uint16_t kFirstTrafficSimVersion = 6;

// Values that FS6-style simulators keep elsewhere (the FS6MAIN window class).
struct OffsetLayout {
    uint32_t latitude;       // 4 fraction + 4 whole
    uint32_t longitude;      // 4 fraction + 4 whole
    uint32_t altitude;       // 4 fraction + 4 metres
    uint32_t heading;        // 4, true
    uint32_t apMaster;       // 4
    uint32_t apHeadingHold;  // 4
    uint32_t apHeading;      // 2, magnetic
    uint32_t apAltitudeHold; // 4
    uint32_t apAltitude;     // 4
};
inline constexpr OffsetLayout kDefaultLayout{0x0560, 0x0568, 0x0570, 0x0580, 0x07BC,
                                             0x07C8, 0x07CC, 0x07D0, 0x07D4};
inline constexpr OffsetLayout kFs6Layout{0x05A8, 0x05B0, 0x05B8, 0x05C8, 0x08F8,
                                         0x0904, 0x0908, 0x090C, 0x0910};

// The same in both layouts.
inline constexpr uint32_t kMagVarOffset = 0x02A0;
inline constexpr uint32_t kGroundSpeedOffset = 0x02B4;
inline constexpr uint32_t kPauseOffset = 0x0262;
inline constexpr uint32_t kMessageTimeOffset = 0x32FA;
inline constexpr uint32_t kMessageTextOffset = 0x3380;
inline constexpr uint32_t kTrafficHeaderOffset = 0xF000;
inline constexpr uint32_t kTrafficSlotsOffset = 0xF080;

inline constexpr uint32_t kPositionSize = 8; // latitude, longitude, altitude
inline constexpr uint32_t kHeadingSize = 4;
inline constexpr uint32_t kMagVarSize = 2;
inline constexpr uint32_t kGroundSpeedSize = 4;
inline constexpr uint32_t kPauseSize = 2;
inline constexpr uint32_t kSwitchSize = 4; // autopilot master, heading and altitude hold
inline constexpr uint32_t kApHeadingSize = 2;
inline constexpr uint32_t kApAltitudeSize = 4;
inline constexpr uint32_t kMessageTimeSize = 2;
inline constexpr uint32_t kMessageTextSize = 128; // 127 characters and a zero
inline constexpr uint32_t kMessageTextMax = kMessageTextSize - 1;
inline constexpr uint32_t kVersionSize = 4;

inline constexpr uint32_t kTrafficHeaderSize = 104;
inline constexpr uint32_t kTrafficCountAt = 4;   // u16 number of slots in use
inline constexpr uint32_t kTrafficChangesAt = 8; // one change byte per slot
inline constexpr uint32_t kTrafficSlotCount = 96;
inline constexpr uint32_t kTrafficSlotSize = 40;
inline constexpr uint32_t kTrafficSlotsSize = kTrafficSlotCount * kTrafficSlotSize; // 3840
inline constexpr uint32_t kSlotIdAt = 0;                                            // i32
inline constexpr uint32_t kSlotLatitudeAt = 4;                                      // f32 degrees
inline constexpr uint32_t kSlotLongitudeAt = 8;                                     // f32 degrees
inline constexpr uint32_t kSlotAltitudeAt = 12;                                     // f32 feet
inline constexpr uint32_t kSlotHeadingAt = 16;                                      // u16 angle
inline constexpr uint32_t kSlotKnotsAt = 18;                                        // u16
inline constexpr uint32_t kSlotCallsignAt = 22;   // ATC identifier
inline constexpr uint32_t kSlotCallsignSize = 18; // the bytes of it that are taken
static_assert(kTrafficHeaderOffset + kTrafficHeaderSize <= kTrafficSlotsOffset);
// Header and slots read as one block, so that a request is queued whole or not at all.
inline constexpr uint32_t kTrafficTablesSize =
    kTrafficSlotsOffset - kTrafficHeaderOffset + kTrafficSlotsSize;
static_assert(kTrafficChangesAt + kTrafficSlotCount == kTrafficHeaderSize);
static_assert(kSlotCallsignAt + kSlotCallsignSize == kTrafficSlotSize);

// Scale factors, exactly as the offsets define them.
inline constexpr double kTwoTo32 = 4294967296.0;
inline constexpr double kTwoTo64 = kTwoTo32 * kTwoTo32;
inline constexpr double kLatitudeUnit = 90.0 / 10001750.0; // degrees per whole unit
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kSpeedNmMetres = 1852.175925925926; // metres per nm in the speed word
inline constexpr double kAngle16 = 65536.0 / 360.0;         // 16-bit angle units per degree

// A 64-bit value kept as two 32-bit words, the fraction at the lower offset.
struct Fixed64 {
    uint32_t fraction;
    uint32_t whole;
};

// Whole is signed; the fraction adds to its magnitude.
double DecodeLatitude(Fixed64 raw);
Fixed64 EncodeLatitude(double degrees);

// The full circle is 2^32 whole units; above 180 is west.
double DecodeLongitude(Fixed64 raw);
Fixed64 EncodeLongitude(double degrees);

// Metres and fraction of a metre above sea level, read as feet. The metres
// word is signed so that airfields below sea level read as such.
double DecodeAltitudeFeet(Fixed64 raw);
Fixed64 EncodeAltitudeFeet(double feet);

// True heading, the circle as 2^32.
double DecodeHeading(uint32_t raw);
uint32_t EncodeHeading(double degrees);

// The magnetic correction in -180..180: added to a true direction gives the magnetic one.
double DecodeMagVar(uint16_t raw);
uint16_t EncodeMagVar(double degrees);

// Metres per second × 65536, read as knots.
double DecodeGroundSpeedKnots(uint32_t raw);
uint32_t EncodeGroundSpeedKnots(double knots);

// Autopilot heading (magnetic): whole degrees as a 16-bit angle.
uint16_t EncodeApHeading(double degrees);
double DecodeApHeading(uint16_t raw);

// Autopilot altitude, metres × 65536: whole feet × 65536 / 3.28084.
uint32_t EncodeApAltitudeFeet(double feet);
double DecodeApAltitudeFeet(uint32_t raw);

// A traffic slot's 16-bit heading.
double DecodeSlotHeading(uint16_t raw);
uint16_t EncodeSlotHeading(double degrees);

// A traffic slot's whole knots (kSlotKnotsAt) and its float values
// (position, altitude): saturated at the ends of their types, NaN as 0, so
// that no value from a simulator overflows its field.
uint16_t EncodeSlotKnots(double knots);
float EncodeSlotFloat(double value);

// The server's two version words pass: the server no older than
// kOldestServerVersion and the simulator word marked with 0xFADE.
bool AcceptServerVersions(uint32_t serverVersion, uint32_t simVersionWord);

} // namespace kiv::fsuipc
