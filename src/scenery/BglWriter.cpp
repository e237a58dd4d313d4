/*
 * Builds a BGL image in memory by appending zeroed space to one byte string and then setting
 * fields at the offsets the appends returned. Builder::Build runs the sections in a fixed order,
 * and each notes its start and its records in the layout. The header's space is reserved before
 * anything else but filled in last, when the section starts are known. Offsets are kept rather
 * than pointers because an append may move the string. The helpers ahead of Builder turn degrees,
 * altitudes and frequencies into the stored units, rounding to the nearest.
 */
#include "scenery/BglWriter.h"

#include "platform/Files.h"
#include "scenery/BglFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv::bgl {

namespace {

constexpr size_t kHeaderLength = 160;
// The longer header ends with the 32-bit offset of the first nav section; it is used when the
// writer has such sections.
constexpr size_t kHeaderWithSectionTable = kHeaderFirstNavSection + 4;
constexpr size_t kWaypointRecordLength = 36;
constexpr size_t kReferenceLength = 16;

// Rounds to the nearest integer and holds the result to the range of T: for int8_t 12.5 gives 13,
// 127.4 gives 127 and -300 gives -128.
template <typename T> T Clamped(double value) {
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double hi = static_cast<double>(std::numeric_limits<T>::max());
    // Written as a negation so that NaN, which fails every comparison, ends here as well and does
    // not reach the rounding.
    if (!(value >= lo)) return std::numeric_limits<T>::min();
    if (value > hi) return std::numeric_limits<T>::max();
    return static_cast<T>(std::llround(value));
}

// The result is a plain int whose value fits 24 signed bits, so Int24 can drop the top byte
// without losing the sign.
int32_t ClampedInt24(double value) {
    return static_cast<int32_t>(std::clamp(std::round(value), -8388608.0, 8388607.0));
}

// A fixed-point value as integer part and fraction units for the reader's
// sign rule: with `zeroAdds` (Fixed32_16 and the rest) an integer part of 0
// adds the fraction, without it (Fixed8_24) it subtracts it.
struct FixedParts {
    int64_t integer;
    // Counts away from zero, whatever the sign: -2.25 in units of 1/256 is integer -2 and fraction
    // 64, not -3 and 192.
    uint32_t fraction;
};

// The value is truncated toward zero, so the integer part carries the sign and the rest is encoded
// as a magnitude. The value must fit 64 bits, as the conversion has no limit of its own.
FixedParts EncodeFixed(double value, uint32_t fractionUnits, bool zeroAdds) {
    auto integer = static_cast<int64_t>(std::trunc(value));
    auto fraction = static_cast<int64_t>(
        std::llround(std::fabs(value - static_cast<double>(integer)) * fractionUnits));
    // Rounding can fill the fraction up to a whole: 1.999 in 256ths gives 255.7, rounded to 256,
    // which does not fit the field. It is carried outward instead, giving 2 and 0, or -2 and 0 for
    // -1.999.
    if (fraction == fractionUnits) {
        integer += value < 0 ? -1 : 1;
        fraction = 0;
    }
    // The one side of zero the sign rule cannot reach: write the nearer of 0 and +-1.
    if (integer == 0 && fraction != 0 && (value < 0) == zeroAdds) {
        // With zeroAdds -0.7 becomes -1 and -0.3 becomes 0; without it the same happens to 0.7 and
        // 0.3, while -0.3 is kept as integer 0 and fraction 77.
        if (std::fabs(value) >= 0.5) integer = value < 0 ? -1 : 1;
        fraction = 0;
    }
    return {integer, static_cast<uint32_t>(fraction)};
}

// The growing image and its little-endian field writers. A writer takes an offset that Append has
// already covered: the numeric ones go through Poke8, which throws past the end, whereas Text
// indexes unchecked.
class Bytes {
public:
    size_t size() const { return data.size(); }
    // Returns the offset of the first new byte. Since the space comes zeroed, fields that are not
    // set read as 0, and an append without further writes serves as a terminator.
    size_t Append(size_t count) {
        const size_t at = data.size();
        data.append(count, '\0');
        return at;
    }
    void U8(size_t at, uint32_t value) { Poke8(data, at, static_cast<uint8_t>(value)); }
    void U16(size_t at, uint32_t value) { Poke16(data, at, static_cast<uint16_t>(value)); }
    void U32(size_t at, uint32_t value) { Poke32(data, at, value); }
    void I32(size_t at, int64_t value) {
        // Keeps the low 32 bits, so file offsets passed here must stay within a signed 32-bit
        // range, the same limit ReadBglFile puts on a file's size.
        U32(at, static_cast<uint32_t>(static_cast<int32_t>(value)));
    }
    // Low byte first, in two's complement: -2 is stored as FE FF FF.
    void Int24(size_t at, int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        U8(at, bits & 0xFF);
        U8(at + 1, (bits >> 8) & 0xFF);
        U8(at + 2, (bits >> 16) & 0xFF);
    }
    // Text cut to `length` bytes, the rest NUL.
    void Text(size_t at, const std::string& text, size_t length) {
        // The NULs after the text are those left by Append, so the field must be fresh. A text as
        // long as its field, or longer, gets no NUL at its end.
        for (size_t i = 0; i < length && i < text.size(); ++i) data[at + i] = text[i];
    }
    // Four bytes, the fraction first: 5.5 is stored as 80 05 00 00, and -5.5 as 80 FB FF FF.
    void Fixed8_24(size_t at, double value) {
        const FixedParts parts = EncodeFixed(value, 256, false);
        U8(at, parts.fraction);
        Int24(at + 1, ClampedInt24(static_cast<double>(parts.integer)));
    }
    void Fixed32_16(size_t at, double value) {
        const FixedParts parts = EncodeFixed(value, 65536, true);
        U16(at, parts.fraction);
        I32(at + 2, parts.integer);
    }
    // The byte at 2 is skipped and stays 0, so this field takes six bytes like Fixed32_16, but its
    // integer part has only the last three.
    void Fixed24_16(size_t at, double value) {
        const FixedParts parts = EncodeFixed(value, 65536, true);
        U16(at, parts.fraction);
        Int24(at + 3, ClampedInt24(static_cast<double>(parts.integer)));
    }
    void Fixed16_16(size_t at, double value) {
        const FixedParts parts = EncodeFixed(value, 65536, true);
        U16(at, parts.fraction);
        // Only the integer part is clamped here; the fraction already written stays as it is.
        U16(at + 2, static_cast<uint16_t>(Clamped<int16_t>(static_cast<double>(parts.integer))));
    }
    void Angle16(size_t at, double degrees) {
        // 16 bits of a full circle: 270 degrees is stored as -90.
        const auto units = static_cast<int64_t>(std::llround(degrees * kAngle16Units / 360));
        // The mask wraps where the other fields clamp: a direction is the same after a full turn,
        // so -90 and 270 end as the same bits.
        U16(at, static_cast<uint32_t>(units & 0xFFFF));
    }

    std::string data;
};

// The classic formats scale latitude by a quarter circle and longitude by a full one, each into 24
// signed bits; the AFD functions below use 32 bits and scales of their own.
int32_t ClassicLatitudeUnits(double lat) {
    return ClampedInt24(lat * kClassicLatitudeUnits / 90);
}
int32_t LongitudeUnits(double lon) {
    return ClampedInt24(lon / 360 * kLongitudeUnits);
}
int32_t AfdLatitudeUnits(double lat) {
    return Clamped<int32_t>(lat * kAfdLatitudeUnits);
}
int32_t AfdLongitudeUnits(double lon) {
    return Clamped<int32_t>(lon / 180 * kAfdLongitudeUnits);
}
int32_t AfdAngleUnits(double degrees) {
    return Clamped<int32_t>(degrees * kAfdHeadingUnits * kAfdHeadingScale);
}
// 32 signed bits reach only 180 degrees: a heading beyond is kept negative,
// and the database turns it back.
int32_t AfdHeadingUnits(double degrees) {
    // So 270 becomes -90, while 180 itself stays positive. At most one turn is taken off, which is
    // enough for headings up to 540.
    return AfdAngleUnits(degrees > 180 ? degrees - 360 : degrees);
}

struct Digits {
    int high; // the part above the four digits
    int d[4]; // most significant first
};

// A value in units of its last digit, split into digits.
Digits DigitsOf(double value, double unitsPerOne) {
    // Rounding, not truncating, matters here: 113.35 * 100 may come out just under 11335 in
    // floating point and would lose its last digit. A negative value becomes 0.
    const int64_t units = std::max<int64_t>(0, std::llround(value * unitsPerOne));
    // For 113.35 in hundredths the 11335 units split into high 1 and the digits 1, 3, 3, 5. The
    // high part is not limited to one digit.
    Digits digits{static_cast<int>(units / 10000), {}};
    int64_t rest = units % 10000;
    for (int i = 3; i >= 0; --i) {
        digits.d[i] = static_cast<int>(rest % 10);
        rest /= 10;
    }
    return digits;
}

// Packs two decimal digits into one byte, 3 and 5 into 0x35. Both must be 0 to 9, or they spill
// into each other or stop being decimal.
uint32_t Bcd(int high, int low) {
    return static_cast<uint32_t>(high << 4 | low);
}

// MHz as the AFD keeps it: b2 hundreds, b1 tens and units, b0 tenths and hundredths.
void AfdMhzBytes(Bytes& out, size_t at, double mhz) {
    // 113.35 gives the bytes 35 13 01 in file order.
    const Digits digits = DigitsOf(mhz, 100);
    out.U8(at, Bcd(digits.d[2], digits.d[3]));
    out.U8(at + 1, Bcd(digits.d[0], digits.d[1]));
    out.U8(at + 2, static_cast<uint32_t>(digits.high));
}

// kHz as the AFD keeps it: b1 hundreds and tens, b0 units and tenths.
void AfdKhzBytes(Bytes& out, size_t at, double khz) {
    // 365.5 gives the bytes 55 36. The part above the four digits has no place in these two bytes,
    // so the field reaches 999.9 kHz.
    const Digits digits = DigitsOf(khz, 10);
    out.U8(at, Bcd(digits.d[2], digits.d[3]));
    out.U8(at + 1, Bcd(digits.d[0], digits.d[1]));
}

// Holds the state of a single build. The finished bytes and layout are moved out at the end, so
// Build is called once per Builder, and the writer must outlive it.
class Builder {
public:
    explicit Builder(const BglWriter& writer) : writer_(writer) {
        // Reserving the header first also means that no section can start at offset 0, the value
        // that stands for an absent section.
        out_.Append(writer.navSections.empty() ? kHeaderLength : kHeaderWithSectionTable);
    }

    // The end of this order matters. The object data is followed by nothing but the variation
    // grid, because a reader takes it to run to the next section start or the end of the file. The
    // grid comes last as it has no stored length, and the header needs the offsets the other steps
    // leave in layout_.
    BglImage Build() {
        WriteVorIls();
        layout_.ndb = WriteBlockSection(writer_.ndbRuns, layout_.ndbRecords,
                                        [this](const ClassicNdb& ndb) { return WriteNdb(ndb); });
        layout_.atis =
            WriteBlockSection(writer_.atisRuns, layout_.atisRecords,
                              [this](const ClassicAtis& atis) { return WriteAtis(atis); });
        layout_.markers =
            WriteBlockSection(writer_.markerRuns, layout_.markerRecords,
                              [this](const ClassicMarker& marker) { return WriteMarker(marker); });
        WriteNamedAirports();
        WriteAfd();
        WriteNavSections();
        WriteObjectData();
        WriteMagVar();
        WriteHeader();
        return {std::move(out_.data), std::move(layout_)};
    }

private:
    // --- classic sections -------------------------------------------------------
    // One block per run at `list`, ended by a byte that is not a block mark;
    // then the runs, each ended by a byte that is no record kind.
    template <typename Record, typename WriteRecord>
    void WriteBlockList(size_t sectionStart, const std::vector<std::vector<Record>>& runs,
                        std::vector<size_t>& recordOffsets, WriteRecord writeRecord) {
        // The blocks must lie next to each other, so they are all appended before the first run.
        // Where each run starts is not known until the runs before it are written, hence the kept
        // offsets to fill in afterwards.
        std::vector<size_t> blocks;
        for (size_t i = 0; i < runs.size(); ++i) {
            const size_t block = out_.Append(kBlockLength);
            out_.U8(block, kBlockMark);
            blocks.push_back(block);
            layout_.blocks.push_back(block);
        }
        // The zero byte ends the block list; it is written even when there are no runs, so that a
        // walk over the list still stops.
        out_.Append(1);
        for (size_t i = 0; i < runs.size(); ++i) {
            // Relative to the section, not the file: with the section at 160 and two blocks of n
            // bytes, the first run starts at 160 + 2n + 1 and is stored as 2n + 1. The record
            // offsets gathered for the layout are absolute.
            out_.I32(blocks[i] + kBlockRunOffset, static_cast<int64_t>(out_.size() - sectionStart));
            for (const Record& record : runs[i]) recordOffsets.push_back(writeRecord(record));
            out_.Append(1);
        }
    }

    template <typename Record, typename WriteRecord>
    size_t WriteBlockSection(const std::vector<std::vector<Record>>& runs,
                             std::vector<size_t>& recordOffsets, WriteRecord writeRecord) {
        // Returning 0 makes the header show the section as absent. A list of empty runs is not the
        // same: it still gets a section with blocks.
        if (runs.empty()) return 0;
        const size_t start = out_.size();
        WriteBlockList(start, runs, recordOffsets, writeRecord);
        return start;
    }

    void WriteVorIls() {
        if (writer_.vorIls.empty()) return;
        // The frequencies may come in any order, as the table is sized by the smallest and largest
        // index. The indexes should differ: a repeated one would overwrite the table entry of the
        // one before.
        auto [lowest, highest] = std::minmax_element(
            writer_.vorIls.begin(), writer_.vorIls.end(),
            [](const VorIlsFrequency& a, const VorIlsFrequency& b) { return a.index < b.index; });
        lowest_ = lowest->index;
        highest_ = highest->index;
        const size_t start = out_.size();
        layout_.vorIls = start;
        // The range is filled without gaps, because an entry is found by its distance from the
        // lowest index. Indexes 3 and 6 make four entries; those for 4 and 5 stay zero, and index
        // 6 uses the entry at position 3.
        for (int k = 0; k <= highest_ - lowest_; ++k)
            layout_.vorIlsTable.push_back(out_.Append(kVorIlsTableEntryLength));
        for (const VorIlsFrequency& frequency : writer_.vorIls) {
            const size_t entry =
                layout_.vorIlsTable[static_cast<size_t>(frequency.index - lowest_)];
            out_.U8(entry, static_cast<uint32_t>(kVorIlsTableEntryUsed));
            // Taken before WriteBlockList appends anything, so it is where this frequency's block
            // list begins. The runs in that list count from the start of the whole section as
            // well, which is why `start` is passed on.
            out_.I32(entry + 1, static_cast<int64_t>(out_.size() - start));
            WriteBlockList(
                start, frequency.runs, layout_.vorIlsRecords,
                [this](const ClassicVorIls& station) { return WriteVorIlsRecord(station); });
        }
    }

    size_t WriteVorIlsRecord(const ClassicVorIls& station) {
        const size_t at = out_.Append(station.ils ? kIlsRecordLength : kVorRecordLength);
        out_.U8(at, station.ils ? kIlsKind : kVorKind);
        out_.U8(at + 1, static_cast<uint8_t>(Clamped<int8_t>(station.range)));
        out_.Angle16(at + 2, station.variation);
        // An ILS has two positions. The common fields hold its station position and the tail from
        // 44 on holds lat, lon and altitude; a VOR has just the latter and keeps them in the
        // common fields.
        const double lat = station.ils ? station.stationLat : station.lat;
        const double lon = station.ils ? station.stationLon : station.lon;
        out_.Int24(at + 5, ClassicLatitudeUnits(lat));
        out_.Int24(at + 8, LongitudeUnits(lon));
        out_.U16(at + 11, static_cast<uint16_t>(Clamped<int16_t>(
                              station.ils ? station.stationAltitude : station.altitude)));
        out_.Text(at + 15, station.ident, kClassicIdentLength);
        out_.Text(at + 20, station.name, kTextLength);
        if (station.ils) {
            out_.Angle16(at + 13, station.heading);
            out_.Int24(at + 44, ClassicLatitudeUnits(station.lat));
            out_.Int24(at + 47, LongitudeUnits(station.lon));
            out_.U16(at + 50, static_cast<uint16_t>(Clamped<int16_t>(station.altitude)));
        }
        return at;
    }

    size_t WriteNdb(const ClassicNdb& ndb) {
        const size_t at = out_.Append(kNdbRecordLength);
        // For 365.5 kHz the three bytes are 0x65, 3 and 5; for 1030 kHz they are 0x30, 10 and 0.
        // The hundreds are a plain number rather than decimal digits, which leaves room for
        // frequencies of 1000 kHz and more.
        const Digits digits = DigitsOf(ndb.khz, 10); // hundreds are digits.high * 10 + d[0]
        out_.U8(at, kNdbKind);
        out_.U8(at + 1, Bcd(digits.d[1], digits.d[2]));
        out_.U8(at + 2, static_cast<uint8_t>(Clamped<int8_t>(digits.high * 10 + digits.d[0])));
        out_.U8(at + 3, static_cast<uint32_t>(digits.d[3]));
        out_.Int24(at + 4, ClassicLatitudeUnits(ndb.lat));
        out_.Int24(at + 7, LongitudeUnits(ndb.lon));
        out_.U16(at + 10, static_cast<uint16_t>(Clamped<int16_t>(ndb.altitude)));
        out_.U8(at + 12, static_cast<uint8_t>(Clamped<int8_t>(ndb.range)));
        out_.Text(at + 13, ndb.ident, kClassicIdentLength);
        out_.Text(at + 18, ndb.name, kTextLength);
        return at;
    }

    size_t WriteAtis(const ClassicAtis& atis) {
        // There is room for the fixed fields even when the given length is shorter, since the
        // writes below would otherwise run past the end and throw. A greater length is padded with
        // zeros.
        const size_t at = out_.Append(std::max<size_t>(atis.length, kAtisFieldsLength));
        // The first 100 MHz are implied: 127.85 is stored as 2785, in the bytes 85 27. Anything
        // below 100 MHz ends as 0.
        const Digits digits = DigitsOf(atis.mhz - 100, 100);
        out_.U8(at, kAtisKind);
        out_.U8(at + 1, Bcd(digits.d[2], digits.d[3]));
        out_.U8(at + 2, Bcd(digits.d[0], digits.d[1]));
        out_.Int24(at + 3, ClassicLatitudeUnits(atis.lat));
        out_.Int24(at + 6, LongitudeUnits(atis.lon));
        out_.U16(at + 10, atis.length);
        out_.U32(at + 12, atis.runways);
        return at;
    }

    size_t WriteMarker(const ClassicMarker& marker) {
        const bool airport = marker.type == NavaidType::Airport;
        const size_t length = airport ? kAirportFieldsLength : kMarkerFieldsLength;
        const size_t at = out_.Append(length);
        uint8_t kind = kAirportKind;
        if (marker.type == NavaidType::InnerMarker) kind = kInnerMarkerKind;
        if (marker.type == NavaidType::MiddleMarker) kind = kMiddleMarkerKind;
        if (marker.type == NavaidType::OuterMarker) kind = kOuterMarkerKind;
        out_.U8(at, kind);
        out_.U8(at + 1, static_cast<uint32_t>(length));
        out_.Int24(at + 2, ClassicLatitudeUnits(marker.lat));
        out_.Int24(at + 5, LongitudeUnits(marker.lon));
        const auto altitude = static_cast<uint16_t>(Clamped<int16_t>(marker.altitude));
        // An airport's altitude lies one byte further on than a marker's, and a marker has no name
        // field.
        if (airport) {
            out_.U16(at + 9, altitude);
            out_.Text(at + 22, marker.name, kTextLength - 1); // NUL-terminated within its 24 bytes
        } else {
            out_.U16(at + 8, altitude);
        }
        return at;
    }

    void WriteNamedAirports() {
        const auto& runs = writer_.namedAirportRuns;
        if (runs.empty()) return;
        const size_t start = out_.size();
        layout_.namedAirports = start;
        std::vector<size_t> blocks;
        // The same two passes as in WriteBlockList, but these blocks carry their own length, which
        // moves the run offset to byte 3.
        for (size_t i = 0; i < runs.size(); ++i) {
            const size_t block = out_.Append(kNamedAirportBlockLength);
            out_.U8(block, kNamedAirportBlockMark);
            out_.U16(block + 1, kNamedAirportBlockLength);
            blocks.push_back(block);
            layout_.namedAirportBlocks.push_back(block);
        }
        out_.Append(1);
        for (size_t i = 0; i < runs.size(); ++i) {
            out_.I32(blocks[i] + 3, static_cast<int64_t>(out_.size() - start));
            for (const NamedAirport& airport : runs[i]) {
                // The name is stored whole with a NUL behind it, so the record varies in length.
                // The total goes into 16 bits and must stay below 65536.
                const size_t length = kNamedAirportName + airport.name.size() + 1;
                const size_t at = out_.Append(length);
                out_.U8(at, kNamedAirportKind);
                out_.U16(at + 1, static_cast<uint32_t>(length));
                out_.Fixed8_24(at + 3, airport.lat / kAirportLatitudeDegrees);
                out_.Fixed8_24(at + 7, airport.lon / 360 * kLongitudeUnits);
                // A single 32-bit number in 256ths, unlike the split form of Fixed8_24: 12.5 is
                // stored as 3200, and negative altitudes need no sign rule.
                out_.I32(at + 11, Clamped<int32_t>(airport.altitude * 256));
                out_.Text(at + kNamedAirportName, airport.name, airport.name.size());
                layout_.namedAirportRecords.push_back(at);
            }
            out_.Append(1);
        }
    }

    // --- object data ---------------------------------------------------------------
    void WriteObjectData() {
        // The items follow each other without padding or an end mark; the section ends where the
        // next one starts.
        if (writer_.objectData.empty()) return;
        layout_.objectData = out_.size();
        for (const ObjectItem& item : writer_.objectData) {
            layout_.objectItems.push_back(out_.size());
            if (const auto* bytes = std::get_if<std::string>(&item)) {
                // Copied as given, embedded NULs included, so the caller decides what lies between
                // the runways and NDB objects.
                out_.data += *bytes;
            } else if (const auto* runway = std::get_if<ObjectRunway>(&item)) {
                WriteObjectRunway(*runway);
            } else {
                WriteNdbObject(std::get<NdbObject>(item));
            }
        }
    }

    void WriteObjectRunway(const ObjectRunway& runway) {
        const size_t at = out_.Append(kRunwayFieldsLength + 1);
        // The side goes into the top two bits of the number's byte: 27L is 91, 9R is 137 and 36C
        // is 228. The number itself must stay below 64 to leave those bits alone.
        int number = runway.number;
        if (runway.designator == 'L') number += 64;
        if (runway.designator == 'R') number += 128;
        if (runway.designator == 'C') number += 192;
        out_.U8(at, kRunwayMark);
        out_.Fixed32_16(at + 2, runway.lat / kRunwayLatitudeDegrees);
        out_.Fixed24_16(at + 8, runway.lon / 360 * kLongitudeUnits);
        out_.Fixed16_16(at + 14, runway.altitude);
        out_.Angle16(at + 20, runway.heading);
        out_.U16(at + 22, static_cast<uint16_t>(Clamped<int16_t>(runway.length)));
        out_.U16(at + 24, static_cast<uint16_t>(Clamped<int16_t>(runway.width)));
        out_.U8(at + 27, static_cast<uint32_t>(std::clamp(number, 0, 255)));
        out_.U8(at + 30, static_cast<uint8_t>(Clamped<int8_t>(runway.surface)));
    }

    // The 80 bytes of an NDB object: a directory word of 1 and a length, then
    // the NDB entry at 16. The signature the reader looks for is its start.
    size_t WriteNdbObject(const NdbObject& ndb) {
        // WriteDirectory uses this too, as an NDB directory in the AFD has the same bytes as an
        // object outside it. The pattern goes in first and the fields after it, with offsets that
        // count from the entry.
        const size_t at = out_.Append(kEmbeddedNdbLength);
        for (size_t i = 0; i < kEmbeddedNdbPattern.size(); ++i)
            out_.U8(at + i, kEmbeddedNdbPattern[i]);
        const size_t entry = at + kEmbeddedNdbEntry;
        out_.I32(entry + 12, AfdLatitudeUnits(ndb.lat));
        out_.I32(entry + 20, AfdLongitudeUnits(ndb.lon));
        out_.I32(entry + 28, ndb.altitude);
        out_.I32(entry + 32, AfdHeadingUnits(ndb.heading));
        AfdKhzBytes(out_, entry + 36, ndb.khz);
        out_.I32(entry + 40, ndb.kind);
        out_.Text(entry + 56, ndb.ident, kAfdIdentLength);
        return at;
    }

    // --- AFD block -----------------------------------------------------------------------
    void WriteAfd() {
        if (writer_.afd.empty()) return;
        layout_.afd = out_.size();
        // A sub-record whose directory is still to be written. The pointer leads into the writer's
        // own lists, which stay unchanged during a build.
        struct Pending {
            size_t subRecord;
            const AfdSubRecord* record;
        };
        std::vector<Pending> pending;
        for (const AfdBlock& block : writer_.afd) {
            const size_t at = out_.Append(kAfdFirstSubRecord);
            layout_.afdBlocks.push_back(at);
            out_.U32(at, kAfdBlockTag);
            out_.U32(at + 8, block.language);
            for (const AfdSubRecord& record : block.subRecords) {
                const size_t sub = out_.Append(kAfdSubRecordLength);
                layout_.afdSubRecords.push_back(sub);
                out_.U32(sub, kAfdSubRecordTag);
                // Lengths in the AFD leave out the tag and the length word themselves, hence the 8
                // taken off here and in the other places.
                out_.U32(sub + 4, static_cast<uint32_t>(kAfdSubRecordLength - 8));
                out_.U32(sub + 8, record.kind);
                out_.Text(sub + kAfdSubRecordName, record.name, kTextLength);
                pending.push_back({sub, &record});
            }
            out_.Append(4); // no further sub-record
            // Set once the sub-records are in place; the length includes the zero word that ends
            // them.
            out_.U32(at + 4, static_cast<uint32_t>(out_.size() - at - 8));
        }
        out_.Append(4); // no further block
        // The directories come after all blocks, since a reader steps from block to block by
        // length. Their offsets count from the start of the file, not from a section as in the
        // classic parts.
        for (const Pending& p : pending) {
            out_.I32(p.subRecord + 12, static_cast<int64_t>(out_.size()));
            WriteDirectory(*p.record);
        }
    }

    void WriteDirectory(const AfdSubRecord& record) {
        if (record.kind == kAfdNdbDirectory) {
            // An NDB directory holds one station, so entries after the first are not written.
            // Without a navaid in first place a default one is used, which keeps the size and the
            // signature intact.
            const auto* navaid =
                record.entries.empty() ? nullptr : std::get_if<AfdNavaid>(&record.entries[0]);
            const AfdNavaid ndb = navaid != nullptr ? *navaid : AfdNavaid{};
            // Must come before the call, while the size is still the start of the object.
            layout_.afdEntries.push_back(out_.size() + kEmbeddedNdbEntry);
            WriteNdbObject(
                {ndb.lat, ndb.lon, ndb.altitude, ndb.frequency, ndb.ident, ndb.kind, ndb.heading});
            return;
        }
        const bool airports = record.kind == kAfdAirportDirectory;
        const size_t data = out_.Append(airports ? kAfdAirportEntries : kAfdNavaidEntries);
        out_.U32(data, kAfdDirectoryUsed);
        // A directory of another kind is left as its marked header, with no entries and no length.
        if (record.kind != kAfdAirportDirectory && record.kind != kAfdVorDirectory) return;
        for (const AfdEntry& entry : record.entries)
            layout_.afdEntries.push_back(WriteEntry(entry));
        out_.Append(kAfdEntryHeader); // type 0: the end of the directory
        // The length covers everything behind the first two words, the closing entry header
        // included.
        out_.U32(data + 4, static_cast<uint32_t>(out_.size() - data - 8));
    }

    // Each entry begins with its type and the length of what follows the header, by which a reader
    // can pass over types it does not know.
    size_t StartEntry(uint32_t type, size_t length) {
        const size_t at = out_.Append(length);
        out_.U32(at, type);
        out_.U32(at + 4, static_cast<uint32_t>(length - kAfdEntryHeader));
        return at;
    }

    // The place, at the same offsets in airport, runway and navaid entries; the words between
    // latitude, longitude and altitude stay 0.
    void Position(size_t at, double lat, double lon, int altitude) {
        out_.I32(at + 12, AfdLatitudeUnits(lat));
        out_.I32(at + 20, AfdLongitudeUnits(lon));
        out_.I32(at + 28, altitude);
    }

    size_t WriteEntry(const AfdEntry& entry) {
        if (const auto* airport = std::get_if<AfdAirport>(&entry)) {
            const size_t at = StartEntry(kAfdAirportEntry, kAfdAirportFieldsLength);
            Position(at, airport->lat, airport->lon, airport->altitude);
            out_.Text(at + 44, airport->icao, kAfdIcaoLength);
            return at;
        }
        if (const auto* runway = std::get_if<AfdRunway>(&entry)) {
            const size_t at = StartEntry(kAfdRunwayEntry, kAfdRunwayFieldsLength + 3);
            Position(at, runway->lat, runway->lon, runway->altitude);
            out_.I32(at + 32, AfdHeadingUnits(runway->heading));
            out_.I32(at + 36, AfdAngleUnits(-runway->variation)); // the file keeps it east positive
            out_.U16(at + 40, static_cast<uint16_t>(Clamped<int16_t>(runway->length)));
            out_.U16(at + 44, static_cast<uint16_t>(Clamped<int16_t>(runway->width)));
            out_.I32(at + 48, runway->designator);
            out_.U8(at + 52, static_cast<uint32_t>(std::clamp(runway->number, 0, 255)));
            out_.U8(at + 56, static_cast<uint8_t>(Clamped<int8_t>(runway->surface)));
            return at;
        }
        if (const auto* navaid = std::get_if<AfdNavaid>(&entry)) {
            const size_t at = StartEntry(kAfdNavaidEntry, kAfdNavaidFieldsLength);
            Position(at, navaid->lat, navaid->lon, navaid->altitude);
            out_.I32(at + 32, AfdHeadingUnits(navaid->heading));
            // The three bytes 37 to 39 fill the space up to the kind at 40. An NDB keeps its two
            // kHz bytes one earlier, from 36.
            AfdMhzBytes(out_, at + 37, navaid->frequency);
            out_.I32(at + 40, navaid->kind);
            out_.I32(at + 44, navaid->subKind);
            out_.Text(at + 56, navaid->ident, kAfdIdentLength);
            return at;
        }
        if (const auto* frequency = std::get_if<AfdFrequency>(&entry)) {
            const size_t at = StartEntry(kAfdFrequencyEntry, kAfdFrequencyFieldsLength);
            AfdMhzBytes(out_, at + 9, frequency->mhz);
            out_.I32(at + 12, frequency->subType);
            return at;
        }
        const auto& other = std::get<AfdOtherEntry>(entry);
        // An entry of the given type with zeroed fields, there for a reader to step over.
        return StartEntry(other.type, kAfdEntryHeader + other.fieldBytes);
    }

    // --- waypoint and airway sections ------------------------------------------------------
    // Each section: mark, size, kind, record count, then its records; a zero
    // word after the records and after the last section ends each walk.
    void WriteNavSections() {
        if (writer_.navSections.empty()) return;
        for (const NavSection& section : writer_.navSections) {
            const size_t at = out_.Append(kNavSectionRecords);
            layout_.navSections.push_back(at);
            out_.I32(at, kNavSectionMark);
            out_.I32(at + kNavSectionKind, section.kind);
            if (section.kind == kWaypointSection) {
                out_.I32(at + 12, static_cast<int64_t>(section.waypoints.size()));
                for (const NavWaypoint& waypoint : section.waypoints) WriteWaypoint(waypoint);
                out_.Append(4);
            } else if (section.kind == kAirwaySection || section.kind == kOtherAirwaySection) {
                // An airway section holds a single airway, whose references are records of their
                // own but are not counted.
                out_.I32(at + 12, 1);
                WriteAirway(section.airway);
            } else {
                // Sections of further kinds are zero bytes with a record count of 0, yet their
                // size is set below like the others, so the walk gets past them.
                out_.Append(section.otherBytes);
            }
            out_.U32(at + 4, static_cast<uint32_t>(out_.size() - at - 8));
        }
        out_.Append(4);
        // There is at least one section here, because an empty list returned at the top.
        navSectionTable_ = layout_.navSections.front();
    }

    void WriteWaypoint(const NavWaypoint& waypoint) {
        const size_t at = out_.Append(kWaypointRecordLength);
        layout_.waypointRecords.push_back(at);
        out_.U32(at, kWaypointRecordTag);
        out_.U32(at + 4, static_cast<uint32_t>(kWaypointRecordLength - kNavRecordHeader));
        out_.I32(at + kWaypointLatitude, AfdLatitudeUnits(waypoint.lat));
        out_.I32(at + kWaypointLongitude, AfdLongitudeUnits(waypoint.lon));
        // Cut to the same width as the keys in an airway's references, so that a key too long for
        // the field still matches after the cut.
        out_.Text(at + kWaypointKey, waypoint.key, kWaypointKeyLength);
    }

    void WriteAirway(const NavAirway& airway) {
        const size_t at = out_.Append(kAirwayName + airway.name.size());
        layout_.airwayRecords.push_back(at);
        out_.U32(at, kAirwayNameTag);
        // The length is that of the name alone. The name has no NUL behind it, so this word is
        // what tells where it ends and the first reference begins.
        out_.U32(at + 4, static_cast<uint32_t>(airway.name.size()));
        out_.Text(at + kAirwayName, airway.name, airway.name.size());
        for (const std::string& key : airway.keys) {
            const size_t reference = out_.Append(kReferenceLength);
            layout_.references.push_back(reference);
            out_.U32(reference, kWaypointReferenceTag);
            out_.U32(reference + 4, static_cast<uint32_t>(kReferenceLength - kNavRecordHeader));
            out_.Text(reference + kReferenceKey, key, kWaypointKeyLength);
        }
        out_.Append(4);
    }

    // --- magnetic variation and header ---------------------------------------------------
    void WriteMagVar() {
        if (writer_.magVarGrid.empty()) return;
        // The layout points at these eight zero bytes, not at the first grid word behind them.
        layout_.magVar = out_.Append(8);
        for (const uint16_t word : writer_.magVarGrid) out_.U16(out_.Append(2), word);
    }

    void WriteHeader() {
        out_.I32(kHeaderVorIls, static_cast<int64_t>(layout_.vorIls));
        out_.U16(kHeaderLowestFrequencyIndex, static_cast<uint32_t>(lowest_));
        out_.U16(kHeaderHighestFrequencyIndex, static_cast<uint32_t>(highest_));
        out_.I32(kHeaderObjectData, static_cast<int64_t>(layout_.objectData));
        // The value 1 just marks presence: a reader asks whether the start is nonzero and inside
        // the file. Being lower than the start of the object data, it does not cut that short
        // either.
        out_.I32(kHeaderDynamicObjects, writer_.dynamicObjects ? 1 : 0);
        out_.I32(kHeaderNamedAirports, static_cast<int64_t>(layout_.namedAirports));
        out_.I32(kHeaderAtis, static_cast<int64_t>(layout_.atis));
        out_.I32(kHeaderNdb, static_cast<int64_t>(layout_.ndb));
        out_.I32(kHeaderDynamicScenery, writer_.dynamicScenery ? 1 : 0);
        out_.I32(kHeaderMarkers, static_cast<int64_t>(layout_.markers));
        out_.I32(kHeaderMagVar, static_cast<int64_t>(layout_.magVar));
        // Nav sections bring the tag along even without AFD blocks; the offset of the first block
        // is then 0.
        if (writer_.afdTag || !writer_.afd.empty() || !writer_.navSections.empty()) {
            out_.U32(kHeaderAfdTag, kAfdTag);
            out_.I32(kHeaderFirstAfdBlock, static_cast<int64_t>(layout_.afd));
        }
        // The header has room for this field only when there are nav sections, so it is left alone
        // otherwise.
        if (navSectionTable_ != 0)
            out_.I32(kHeaderFirstNavSection, static_cast<int64_t>(navSectionTable_));
    }

    const BglWriter& writer_;
    Bytes out_;
    BglLayout layout_;
    int lowest_ = 0, highest_ = 0;
    // 0 until a nav section is written; a real section cannot start there, behind the reserved
    // header.
    size_t navSectionTable_ = 0;
};

} // namespace

BglImage BglWriter::Build() const {
    // A new Builder each time, so repeated calls start from an empty image and leave the writer
    // unchanged.
    return Builder(*this).Build();
}

bool BglWriter::Write(const std::string& path) const {
    // The layout is dropped here; a caller that needs the offsets takes them from Build.
    return WriteFileAtomically(path, Build().bytes);
}

void Poke8(std::string& bytes, size_t at, uint8_t value) {
    // at() throws std::out_of_range past the end, so a poke can change bytes but not lengthen the
    // string.
    bytes.at(at) = static_cast<char>(value);
}

void Poke16(std::string& bytes, size_t at, uint16_t value) {
    // Low byte first: 0x1234 becomes 34 12. Poke32 orders its two halves the same way.
    Poke8(bytes, at, static_cast<uint8_t>(value & 0xFF));
    Poke8(bytes, at + 1, static_cast<uint8_t>(value >> 8));
}

void Poke32(std::string& bytes, size_t at, uint32_t value) {
    Poke16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    Poke16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

} // namespace kiv::bgl
