#pragma once
// The numbers of the BGL scenery format: where the header keeps its section
// starts, the tags and kinds the reader recognises, the record sizes, and the
// file's own fixed-point forms, units and BCD frequencies. All numbers in a
// BGL file are little-endian. The writer of test fixtures encodes with the
// same constants, so nothing here is retyped anywhere else.

#include "platform/ByteReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::bgl {

// --- header: byte offsets of its values (32-bit signed unless noted) ------------
inline constexpr size_t kHeaderVorIls = 18;
inline constexpr size_t kHeaderLowestFrequencyIndex = 22;  // 16-bit signed
inline constexpr size_t kHeaderHighestFrequencyIndex = 24; // 16-bit signed
inline constexpr size_t kHeaderObjectData = 58;
inline constexpr size_t kHeaderDynamicObjects =
    62; // a start inside the file: it holds dynamic objects
inline constexpr size_t kHeaderNamedAirports = 66;
inline constexpr size_t kHeaderAtis = 74;
inline constexpr size_t kHeaderNdb = 78;
inline constexpr size_t kHeaderDynamicScenery = 82; // the same for dynamic scenery
inline constexpr size_t kHeaderMarkers = 102;
inline constexpr size_t kHeaderMagVar = 110;
inline constexpr size_t kHeaderAfdTag = 118;
inline constexpr size_t kHeaderFirstAfdBlock = 156; // absolute offset, read only when tagged
// Section starts that only bound the object data; their sections are not read.
inline constexpr std::array<size_t, 4> kHeaderBoundingStarts = {70, 106, 114, 122};
inline constexpr uint32_t kAfdTag = 0x87654321;

// --- classic sections ------------------------------------------------------------
inline constexpr size_t kBlockLength = 9;            // block lists of the classic sections
inline constexpr uint8_t kBlockMark = 21;            // byte 0 of every block
inline constexpr size_t kBlockRunOffset = 5;         // relative offset of the block's record run
inline constexpr size_t kVorIlsTableEntryLength = 5; // one per frequency index
inline constexpr int8_t kVorIlsTableEntryUsed = 1;   // byte 0: stations on that frequency
inline constexpr uint8_t kVorKind = 4;
inline constexpr uint8_t kIlsKind = 5;
inline constexpr size_t kVorRecordLength = 44;
inline constexpr size_t kIlsRecordLength = 54;
inline constexpr uint8_t kNdbKind = 4;
inline constexpr size_t kNdbRecordLength = 42;
inline constexpr uint8_t kAtisKind = 4;
inline constexpr size_t kAtisFieldsLength = 16; // the fields every ATIS record carries
inline constexpr uint8_t kInnerMarkerKind = 4;
inline constexpr uint8_t kMiddleMarkerKind = 5;
inline constexpr uint8_t kOuterMarkerKind = 6;
inline constexpr uint8_t kAirportKind = 7;
inline constexpr size_t kMarkerFieldsLength = 10;
inline constexpr size_t kAirportFieldsLength = 46;
inline constexpr size_t kTextLength = 24; // names of the classic records
inline constexpr size_t kClassicIdentLength = 5;
inline constexpr uint8_t kNamedAirportBlockMark = 1;
inline constexpr size_t kNamedAirportBlockLength = 7; // the fields of one block
inline constexpr uint8_t kNamedAirportKind = 3;
inline constexpr size_t kNamedAirportName = 27;
// Names of named airports are NUL-terminated; longer ones are cut here.
inline constexpr size_t kNamedAirportNameLimit = 255;

// --- runway definitions inside the object data -----------------------------------
inline constexpr uint8_t kRunwayMark = 0x44;
inline constexpr std::array<size_t, 4> kRunwayZeroBytes = {1, 18, 19, 29};
inline constexpr size_t kRunwayFieldsLength = 31;
inline constexpr size_t kRunwayStep = 30; // where the scan goes on after a runway

// --- AFD block ---------------------------------------------------------------------
inline constexpr int kAfdMaxBlocks = 4;
inline constexpr uint32_t kAfdBlockTag = 0x30001;
inline constexpr uint32_t kAfdLanguage = 1033;
inline constexpr size_t kAfdFirstSubRecord = 24;
inline constexpr uint32_t kAfdSubRecordTag = 0x30002;
inline constexpr size_t kAfdSubRecordName = 16;
inline constexpr size_t kAfdSubRecordLength = kAfdSubRecordName + kTextLength;
inline constexpr uint32_t kAfdAirportDirectory = 0x50001;
inline constexpr uint32_t kAfdVorDirectory = 0x50003;
inline constexpr uint32_t kAfdNdbDirectory = 0x50004;
inline constexpr uint32_t kAfdDirectoryUsed = 1; // first word of airport and NDB directories
inline constexpr size_t kAfdAirportEntries = 8;  // from the directory's data
inline constexpr size_t kAfdNavaidEntries = 16;  // VOR and NDB directories
inline constexpr size_t kAfdEntryHeader = 8;     // type and length
inline constexpr uint32_t kAfdAirportEntry = 0x10001;
inline constexpr uint32_t kAfdRunwayEntry = 0x10002;
inline constexpr uint32_t kAfdNavaidEntry = 0x10004;
inline constexpr uint32_t kAfdFrequencyEntry = 0x20001;
inline constexpr size_t kAfdAirportFieldsLength = 48;
inline constexpr size_t kAfdRunwayFieldsLength = 57;
inline constexpr size_t kAfdNavaidFieldsLength = 60;
inline constexpr size_t kAfdFrequencyFieldsLength = 16;
inline constexpr size_t kAfdIcaoLength = 4;
inline constexpr size_t kAfdIdentLength = 4;
inline constexpr int32_t kAfdIlsKind = 4;
inline constexpr int32_t kAfdNdbKind = 3;
inline constexpr int32_t kAfdMarkerKind = 7;
inline constexpr int32_t kAfdVorSkippedKind = 8; // entries of a VOR directory that give no VOR
inline constexpr int32_t kAfdOuterMarker = 8;
inline constexpr int32_t kAfdMiddleMarker = 9;
inline constexpr int32_t kAfdInnerMarker = 10;
inline constexpr int32_t kAfdAtisFrequency = 1;

// --- NDB objects outside the AFD block ---------------------------------------------
inline constexpr std::array<uint8_t, 28> kEmbeddedNdbPattern = {
    0x01, 0x00, 0x00, 0x00, 0x4C, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x04, 0x00, 0x01, 0x00, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// The pattern's least common byte in scenery data, looked for first.
inline constexpr size_t kEmbeddedNdbPatternKey = 4;
inline constexpr size_t kEmbeddedNdbLength = 80; // also where the scan goes on after one
inline constexpr size_t kEmbeddedNdbKind = 56;   // 32-bit, 3 for an NDB
inline constexpr size_t kEmbeddedNdbEntry = 16;  // the NDB entry inside the object

// --- waypoint and airway sections (FS2000 and later) --------------------------------
// Found through a section table that files with the AFD tag carry.
inline constexpr size_t kHeaderFirstNavSection = 164; // absolute offset, 0: none
inline constexpr int32_t kNavSectionMark = 1;         // word 0 of every section
inline constexpr size_t kNavSectionKind = 8;
inline constexpr size_t kNavSectionRecords = 16;
inline constexpr int32_t kWaypointSection = 6;
inline constexpr int32_t kAirwaySection = 7;
inline constexpr int32_t kOtherAirwaySection = 8;
inline constexpr size_t kNavRecordHeader = 8; // tag and size; a record's step is size + 8
inline constexpr uint32_t kWaypointRecordTag = 0x10008;
inline constexpr size_t kWaypointLatitude = 12;
inline constexpr size_t kWaypointLongitude = 20;
inline constexpr size_t kWaypointKey = 28;
inline constexpr size_t kWaypointKeyLength = 7; // two region characters, then the identifier
inline constexpr size_t kWaypointRegionLength = 2;
inline constexpr uint32_t kAirwayNameTag = 0x10006;
inline constexpr size_t kAirwayName = 8; // after the 32-bit name length
inline constexpr size_t kAirwayNameLimit = 19;
inline constexpr uint32_t kWaypointReferenceTag = 0x11002;
inline constexpr size_t kReferenceKey = 8;

// --- magnetic variation section ----------------------------------------------------
inline constexpr std::array<std::string_view, 2> kMagVarFileEndings = {"magdec.bgl", "world3.bgl"};

// --- units ---------------------------------------------------------------------------
inline constexpr double kClassicLatitudeUnits = 5000875; // per 90 degrees
inline constexpr double kLongitudeUnits = 16777216;      // per 360 degrees (24-bit forms)
inline constexpr double kRunwayLatitudeDegrees = 8.998425275576774e-6;
inline constexpr double kAirportLatitudeDegrees = 1.7996850551153548e-5;
inline constexpr double kAfdLatitudeUnits = 111130.55555555556; // per degree
inline constexpr double kAfdLongitudeUnits = 2147483647;        // per 180 degrees
inline constexpr double kAfdHeadingScale = 65536;
inline constexpr double kAfdHeadingUnits = 182.04; // per degree, after the scale
inline constexpr double kAngle16Units = 65536;     // per 360 degrees
inline constexpr double kRangeMetres = 2048;       // per unit of a range byte
inline constexpr double kVorIlsBaseMhz = 108;      // frequency index 0 of the VOR/ILS table
inline constexpr double kVorIlsStepMhz = 0.05;     // per frequency index

inline double ClassicLatitude(int32_t int24) {
    return int24 * 90.0 / kClassicLatitudeUnits;
}
inline double ClassicLongitude(int32_t int24) {
    return int24 / kLongitudeUnits * 360;
}
inline double RunwayLatitude(double fixed32_16) {
    return fixed32_16 * kRunwayLatitudeDegrees;
}
inline double RunwayLongitude(double fixed24_16) {
    return fixed24_16 / kLongitudeUnits * 360;
}
inline double AirportLatitude(double fixed8_24) {
    return fixed8_24 * kAirportLatitudeDegrees;
}
inline double AirportLongitude(double fixed8_24) {
    return fixed8_24 / kLongitudeUnits * 360;
}
inline double AfdLatitude(int32_t raw) {
    return raw / kAfdLatitudeUnits;
}
inline double AfdLongitude(int32_t raw) {
    return raw / kAfdLongitudeUnits * 180;
}
inline double AfdHeading(int32_t raw) {
    return raw / kAfdHeadingScale / kAfdHeadingUnits;
}
// West positive: the file keeps the variation east positive.
inline double AfdVariation(int32_t raw) {
    return raw / kAfdHeadingScale / -kAfdHeadingUnits;
}
inline double Angle16(int16_t raw) {
    return raw * 360 / kAngle16Units;
}
inline double RangeKm(int8_t raw) {
    return raw * kRangeMetres / 1000;
}
// The frequency of entry `k` of the VOR/ILS table, MHz.
inline double VorIlsTableMhz(int lowestIndex, int k) {
    return (lowestIndex + k) * kVorIlsStepMhz + kVorIlsBaseMhz;
}

// --- fixed-point forms (the integer part signed, the fraction unsigned) --------------
std::optional<int32_t> Int24(const ByteReader& bytes, size_t at);
// n + f when n > 0, otherwise n - f: an integer part of 0 subtracts the fraction.
std::optional<double> Fixed8_24(const ByteReader& bytes, size_t at);
// The other three: n + f when n >= 0, otherwise n - f.
std::optional<double> Fixed32_16(const ByteReader& bytes, size_t at);
std::optional<double> Fixed24_16(const ByteReader& bytes, size_t at);
std::optional<double> Fixed16_16(const ByteReader& bytes, size_t at);

// --- BCD frequencies -------------------------------------------------------------------
inline int HighNibble(uint8_t byte) {
    return byte >> 4;
}
inline int LowNibble(uint8_t byte) {
    return byte & 0x0F;
}
// Classic NDB, kHz: tens and units in one byte, then hundreds and tenths.
double ClassicNdbKhz(uint8_t tensUnits, int8_t hundreds, int8_t tenths);
// Classic ATIS, MHz above 100: tenths and hundredths, then tens and units.
double ClassicAtisMhz(uint8_t tenthsHundredths, uint8_t tensUnits);
// AFD MHz from three bytes b0, b1, b2 (b2 counts hundreds).
double AfdMhz(int8_t b0, int8_t b1, int8_t b2);
// AFD kHz from two bytes b0, b1.
double AfdKhz(int8_t b0, int8_t b1);

// --- runway numbers ----------------------------------------------------------------------
struct RunwayNumber {
    int number;
    char designator; // 'L', 'R', 'C', 'H' or 0 for none
};
// Object data: 192, 128 or 64 above the number mean "C", "R" or "L".
RunwayNumber ClassicRunwayNumber(uint8_t byte);
// AFD: the number byte, with 37..40 standing for 36, 9, 13 and 4, and the
// designator code 1 "L", 2 "R", 3 "C", 4 "H".
RunwayNumber AfdRunwayNumber(uint8_t number, int32_t designator);
// "27L", or the number and a space when there is no designator ("9 ").
std::string RunwayIdent(RunwayNumber runway);

// The fields of one record whose bytes the caller has already found inside
// the file: every read gives 0 outside them, so a slip in an offset cannot
// reach outside the file.
class BglFields {
public:
    explicit BglFields(ByteReader bytes) : bytes_(bytes) {}

    uint8_t u8(size_t at) const { return bytes_.u8(at).value_or(0); }
    int8_t i8(size_t at) const { return bytes_.i8(at).value_or(0); }
    int16_t i16(size_t at) const { return bytes_.i16(at).value_or(0); }
    uint16_t u16(size_t at) const { return bytes_.u16(at).value_or(0); }
    int32_t i32(size_t at) const { return bytes_.i32(at).value_or(0); }
    uint32_t u32(size_t at) const { return bytes_.u32(at).value_or(0); }
    int32_t int24(size_t at) const { return Int24(bytes_, at).value_or(0); }
    double fixed8_24(size_t at) const { return Fixed8_24(bytes_, at).value_or(0); }
    double fixed32_16(size_t at) const { return Fixed32_16(bytes_, at).value_or(0); }
    double fixed24_16(size_t at) const { return Fixed24_16(bytes_, at).value_or(0); }
    double fixed16_16(size_t at) const { return Fixed16_16(bytes_, at).value_or(0); }
    std::string text(size_t at, size_t maxLength) const { return bytes_.text(at, maxLength); }

private:
    ByteReader bytes_;
};

// The fields [at, at + length) of `file`, or nothing when they are not all inside.
std::optional<BglFields> FieldsAt(const ByteReader& file, int64_t at, size_t length);

} // namespace kiv::bgl
