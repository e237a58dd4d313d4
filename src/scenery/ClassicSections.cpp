/*
 * Decodes the older BGL sections (NDB, ATIS, VOR and ILS, markers, airports) into found records.
 * Each section function walks blocks, a block leads to a run of records, and a reader for that
 * section takes fields from fixed byte offsets, hands the result to the shared BglReadState and
 * returns the step to the next record. VOR and ILS stations sit one level deeper, behind a table
 * that gives their frequency, and named airports have a block walk of their own. The state carries
 * the file, the document, the marks of places already read and the stop flag that each walk tests.
 */
#include "scenery/ClassicSections.h"

#include "geo/CoordinateText.h"
#include "scenery/AirportName.h"
#include "scenery/BglFormat.h"

#include <array>
#include <cstdio>

namespace kiv::bgl {

namespace {

// Walks a run of records from `at`. `readRecord(at, kind)` decodes one record
// and returns the step to the next; 0 or less ends the run, and so does a
// record read before.
template <typename ReadRecord>
void ForEachRecord(BglReadState& state, int64_t at, ReadRecord readRecord) {
    // A negative position must end the loop before the cast to size_t, which would turn it into a
    // huge offset. A position past the end is caught by u8, which then gives no value.
    while (!state.stopped() && at >= 0 && !state.Read(static_cast<size_t>(at))) {
        const std::optional<uint8_t> kind = state.file.u8(static_cast<size_t>(at));
        if (!kind) return;
        const int64_t step = readRecord(at, *kind);
        if (step <= 0) return;
        // Marked only once the record gave a positive step, so a place that ended this run stays
        // unmarked and a later walk can still try it as another kind.
        state.MarkRead(static_cast<size_t>(at));
        at += step;
    }
}

// Walks the block list at `list` up to a block walked before; each block's
// record run lies at an offset relative to the section start.
template <typename ReadRecord>
void ForEachBlock(BglReadState& state, int64_t list, size_t sectionStart, ReadRecord readRecord) {
    // Blocks lie back to back: a list at 1000 has its blocks at 1000, 1009 and 1018. There is no
    // count; the first place without the block mark ends the list.
    for (int64_t block = list; !state.stopped(); block += static_cast<int64_t>(kBlockLength)) {
        const std::optional<BglFields> fields = FieldsAt(state.file, block, kBlockLength);
        if (!fields || fields->u8(0) != kBlockMark || state.Read(static_cast<size_t>(block)))
            return;
        // Marked before its run is walked, so a run offset that leads back to this block ends at
        // once instead of decoding the block as a record.
        state.MarkRead(static_cast<size_t>(block));
        // The run offset is signed and added in 64 bits, so the sum cannot overflow; ForEachRecord
        // turns down a negative result.
        ForEachRecord(state, static_cast<int64_t>(sectionStart) + fields->i32(kBlockRunOffset),
                      readRecord);
    }
}

// A coordinate is a three-byte integer here, so in the readers that use these two helpers the
// longitude lies 3 bytes after the latitude.
double ClassicLat(const BglFields& fields, size_t at) {
    return ClassicLatitude(fields.int24(at));
}
double ClassicLon(const BglFields& fields, size_t at) {
    return ClassicLongitude(fields.int24(at));
}

// Returns 0, which ends the run, for another kind or a record cut off by the end of the file. The
// step is the fixed record length, not a value from the file.
int64_t ReadNdbRecord(BglReadState& state, int64_t at, uint8_t kind) {
    if (kind != kNdbKind) return 0;
    const std::optional<BglFields> ndb = FieldsAt(state.file, at, kNdbRecordLength);
    if (!ndb) return 0;
    const std::string ident = ndb->text(13, kClassicIdentLength);
    const std::string name = ndb->text(18, kTextLength);
    state.AddClassic({.type = NavaidType::Ndb,
                      .lat = ClassicLat(*ndb, 4),
                      .lon = ClassicLon(*ndb, 7),
                      .altitude = ndb->i16(10),
                      .frequency = ClassicNdbKhz(ndb->u8(1), ndb->i8(2), ndb->i8(3)),
                      .ident = ident,
                      .name = name,
                      .extra3 = RangeKm(ndb->i8(12))},
                     Probe::Stops);
    return static_cast<int64_t>(kNdbRecordLength);
}

// "ATIS 47 26'57"N, 122 18'32"W": the position, as the station has no name.
std::string AtisName(double lat, double lon) {
    const Dms la = SplitDms(lat);
    const Dms lo = SplitDms(lon);
    std::array<char, 96> text{};
    // The sign shows only in the letter, with zero counted as N or E. Seconds are rounded and
    // padded to two places with a blank, so 5.2 is printed as " 5".
    std::snprintf(text.data(), text.size(), "ATIS %d %d'%2.0f\"%c, %d %d'%2.0f\"%c", la.degrees,
                  la.minutes, la.seconds, lat >= 0 ? 'N' : 'S', lo.degrees, lo.minutes, lo.seconds,
                  lon >= 0 ? 'E' : 'W');
    return text.data();
}

int64_t ReadAtisRecord(BglReadState& state, int64_t at, uint8_t kind) {
    if (kind != kAtisKind) return 0;
    const std::optional<BglFields> atis = FieldsAt(state.file, at, kAtisFieldsLength);
    if (!atis) return 0;
    const double lat = ClassicLat(*atis, 3);
    const double lon = ClassicLon(*atis, 6);
    const std::string name = AtisName(lat, lon);
    // The runway word travels in a double, which holds every 32-bit value exactly, so no bit of it
    // is lost.
    state.AddClassic(
        {.type = NavaidType::Atis,
         .lat = lat,
         .lon = lon,
         .frequency = ClassicAtisMhz(atis->u8(1), atis->u8(2)),
         .ident = "ATIS ",
         .name = name,
         .extra3 = static_cast<double>(atis->u32(12))}, // preferred runways by wind direction
        Probe::Stops);
    // The record's own length field, unsigned: 0 ends the run after this station is added, and a
    // larger value may skip bytes that are not decoded here.
    return atis->u16(10);
}

// The frequency comes from the table entry that led here, not from the record. The length is
// picked by kind before the bounds check, since for an ILS the check must also cover its second
// position at bytes 44 to 51.
int64_t ReadVorIlsRecord(BglReadState& state, int64_t at, uint8_t kind, double mhz) {
    const bool ils = kind == kIlsKind;
    if (kind != kVorKind && !ils) return 0;
    const size_t length = ils ? kIlsRecordLength : kVorRecordLength;
    const std::optional<BglFields> station = FieldsAt(state.file, at, length);
    if (!station) return 0;
    const std::string ident = station->text(15, kClassicIdentLength);
    const std::string name = station->text(20, kTextLength);
    // Both kinds share the layout of these fields, so the record is filled as a VOR first and only
    // what differs is replaced for an ILS.
    FoundRecord record{.type = NavaidType::Vor,
                       .lat = ClassicLat(*station, 5),
                       .lon = ClassicLon(*station, 8),
                       .altitude = station->i16(11),
                       .frequency = mhz,
                       .ident = ident,
                       .name = name,
                       .extra1 = Angle16(station->i16(2)), // variation, west positive
                       .extra3 = RangeKm(station->i8(1))};
    if (ils) {
        // An ILS is placed at its second position, not at bytes 5 and 8.
        record.type = NavaidType::Ils;
        record.lat = ClassicLat(*station, 44);
        record.lon = ClassicLon(*station, 47);
        record.altitude = station->i16(50);
        record.extra2 = Angle16(station->i16(13)); // localizer heading, true
    }
    state.AddClassic(record, Probe::Stops);
    return static_cast<int64_t>(length);
}

// Kinds may be mixed within a run, as each record is looked up afresh. Both layouts keep the
// length at byte 1 and the position at bytes 2 to 7, but the altitude is at byte 8 in a marker and
// at byte 9 in an airport.
int64_t ReadMarkerAirportRecord(BglReadState& state, int64_t at, uint8_t kind) {
    NavaidType type{};
    switch (kind) {
    case kInnerMarkerKind: type = NavaidType::InnerMarker; break;
    case kMiddleMarkerKind: type = NavaidType::MiddleMarker; break;
    case kOuterMarkerKind: type = NavaidType::OuterMarker; break;
    case kAirportKind: type = NavaidType::Airport; break;
    default: return 0;
    }
    const bool airport = type == NavaidType::Airport;
    const std::optional<BglFields> fields =
        FieldsAt(state.file, at, airport ? kAirportFieldsLength : kMarkerFieldsLength);
    if (!fields) return 0;
    const double lat = ClassicLat(*fields, 2);
    const double lon = ClassicLon(*fields, 5);
    if (!airport) {
        state.AddClassic({.type = type, .lat = lat, .lon = lon, .altitude = fields->i16(8)},
                         Probe::Continues);
    } else {
        const std::string name = fields->text(22, kTextLength);
        // An airport the document already has is not added, but its length is still returned, so
        // the run goes on behind it.
        if (!state.doc.AirportExists(name, lat, lon))
            state.AddClassic(
                {.type = type, .lat = lat, .lon = lon, .altitude = fields->i16(9), .name = name},
                Probe::Stops);
    }
    // The length is a signed byte: 127 is the longest step, and a byte of 128 or more reads as
    // negative and ends the run.
    return fields->i8(1);
}

// Altitude example: a stored 38528 is 150.5 m and gives 150, while -384 is -1.5 m and gives -1,
// not -2.
int64_t ReadNamedAirportRecord(BglReadState& state, int64_t at, uint8_t kind) {
    if (kind != kNamedAirportKind) return 0;
    // Checks only the fixed fields; the name behind them varies in length and gets its own test
    // below.
    const std::optional<BglFields> fields = FieldsAt(state.file, at, kNamedAirportName);
    if (!fields) return 0;
    // Unlike the other classic records, this one keeps each coordinate in four bytes of 8.24 fixed
    // point, so longitude follows latitude by 4.
    const double lat = AirportLatitude(fields->fixed8_24(3));
    const double lon = AirportLongitude(fields->fixed8_24(7));
    // 1/256 metre, truncated toward zero, then kept to 16 bits
    const auto altitude = static_cast<int16_t>(fields->i32(11) / 256);
    const size_t nameAt = static_cast<size_t>(at) + kNamedAirportName;
    const std::string fullName = state.file.text(nameAt, kNamedAirportNameLimit);
    // A name whose terminator lies past the end of the file is not all there.
    if (fullName.size() < kNamedAirportNameLimit && !state.file.has(nameAt + fullName.size(), 1))
        return 0;
    // Cleaned before the look-up, so that the name compared is the same one that would be stored.
    const std::string name = CleanAirportName(fullName);
    if (!state.doc.AirportExists(name, lat, lon))
        state.AddClassic({.type = NavaidType::Airport,
                          .lat = lat,
                          .lon = lon,
                          .altitude = altitude,
                          .name = name},
                         Probe::Stops);
    return fields->i16(1);
}

} // namespace

// This section opens directly with its block list, so the list and the base for run offsets are
// the same place.
void ReadNdbSection(BglReadState& state, size_t start) {
    ForEachBlock(state, static_cast<int64_t>(start), start,
                 [&state](int64_t at, uint8_t kind) { return ReadNdbRecord(state, at, kind); });
}

void ReadAtisSection(BglReadState& state, size_t start) {
    ForEachBlock(state, static_cast<int64_t>(start), start,
                 [&state](int64_t at, uint8_t kind) { return ReadAtisRecord(state, at, kind); });
}

void ReadVorIlsSection(BglReadState& state, size_t start, int lowestIndex, int highestIndex) {
    const auto sectionStart = static_cast<int64_t>(start);
    // Both ends count: indexes 10 to 12 give three entries, and a highest index below the lowest
    // gives none. The difference is taken in 64 bits so that extreme header values cannot
    // overflow.
    for (int64_t k = 0; k <= int64_t{highestIndex} - lowestIndex && !state.stopped(); ++k) {
        const std::optional<BglFields> entry =
            FieldsAt(state.file, sectionStart + k * static_cast<int64_t>(kVorIlsTableEntryLength),
                     kVorIlsTableEntryLength);
        if (!entry) return; // the rest of the table lies outside the file
        const int32_t offset = entry->i32(1);
        // An unused entry or one leading outside the file is skipped, not taken as the end,
        // because later frequencies may still have stations.
        if (entry->i8(0) != kVorIlsTableEntryUsed || offset <= 0 ||
            sectionStart + offset >= static_cast<int64_t>(state.file.size()))
            continue;
        // Entry k stands for index lowestIndex + k: with a lowest index of 10, entry 4 is index
        // 14, which is 14 * 0.05 + 108 = 108.7 MHz.
        const double mhz = VorIlsTableMhz(lowestIndex, static_cast<int>(k));
        // Run offsets count from the section start, not from the table entry. If two entries lead
        // to the same list, its blocks are already marked the second time, so the stations keep
        // the first entry's frequency.
        ForEachBlock(state, sectionStart + offset, start, [&state, mhz](int64_t at, uint8_t kind) {
            return ReadVorIlsRecord(state, at, kind, mhz);
        });
    }
}

void ReadMarkerAirportSection(BglReadState& state, size_t start) {
    ForEachBlock(state, static_cast<int64_t>(start), start, [&state](int64_t at, uint8_t kind) {
        return ReadMarkerAirportRecord(state, at, kind);
    });
}

void ReadNamedAirportSection(BglReadState& state, size_t start) {
    const auto sectionStart = static_cast<int64_t>(start);
    // These blocks are not marked as read. The walk still ends, because each step is positive and
    // the file runs out.
    for (int64_t block = sectionStart; !state.stopped();) {
        const std::optional<BglFields> fields =
            FieldsAt(state.file, block, kNamedAirportBlockLength);
        if (!fields || fields->u8(0) != kNamedAirportBlockMark) return;
        ForEachRecord(state, sectionStart + fields->i32(3), [&state](int64_t at, uint8_t kind) {
            return ReadNamedAirportRecord(state, at, kind);
        });
        const int16_t step = fields->i16(1);
        if (step <= 0) return;
        block += step;
    }
}

void AddDynamicMarks(BglReadState& state, const BglHeader& header) {
    if (header.dynamicObjects)
        state.AddClassic({.type = NavaidType::DynamicObject, .ident = "DYNOBJ"}, Probe::Stops);
    // Adding the first mark may have stopped the reading, so the flag is tested again before the
    // second.
    if (header.dynamicScenery && !state.stopped())
        state.AddClassic({.type = NavaidType::DynamicScenery, .ident = "DYNSCN"}, Probe::Stops);
}

} // namespace kiv::bgl
