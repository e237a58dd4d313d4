/*
 * Walks the AFD blocks of a scenery file and hands the airports, runways, markers, ILSs, ATIS
 * frequencies, VORs and NDBs it finds to state.AddTagged. ReadAfdBlock follows the chain of
 * blocks, ReadSubRecords the sub-records of a block, and the directory readers the entries that a
 * sub-record points to. The chains advance through Next and end at a record that does not fit the
 * file or is not of the expected kind, or once state.stopped() is true. ILS and ATIS entries lean
 * on the runway or airport read before them, so one AfdMemory is passed along and file order
 * matters.
 */
#include "scenery/AfdBlock.h"

#include "scenery/BglFormat.h"

namespace kiv::bgl {

namespace {

// What an airport directory entry leaves to the entries after it.
struct AfdMemory {
    // ReadFrequencyEntry takes the airport's position and name from here, since it reads neither
    // from its own entry.
    double airportLat = 0;
    double airportLon = 0;
    std::string airportName;
    // The center of the last runway read, through which ReadNavaidEntry mirrors an ILS position.
    double runwayLat = 0;
    double runwayLon = 0;
    double runwayVariation = 0;
};

// The position and altitude every AFD entry starts with.
struct AfdPosition {
    double lat, lon;
    int altitude;
};

AfdPosition PositionOf(const BglFields& entry) {
    return {AfdLatitude(entry.i32(12)), AfdLongitude(entry.i32(20)), entry.i32(28)};
}

// The frequency is spread over three successive bytes from `at`: ILS and VOR entries hold it from
// 37, frequency entries from 9.
double EntryMhz(const BglFields& entry, size_t at) {
    return AfdMhz(entry.i8(at), entry.i8(at + 1), entry.i8(at + 2));
}

// The next entry or record `length` + 8 bytes further, or nothing when that
// would not advance.
std::optional<int64_t> Next(int64_t at, int32_t length) {
    // The sum is made in 64 bits, so a large length does not overflow. At 1000, a length of 52
    // leads to 1060. A length of -8 or less would stay in place or go back, and the walk could
    // loop forever, so it ends the chain.
    const int64_t next = at + length + 8;
    if (next <= at) return std::nullopt;
    return next;
}

void ReadAirportEntry(BglReadState& state, const BglFields& entry, const std::string& name,
                      AfdMemory& memory) {
    const AfdPosition at = PositionOf(entry);
    // Remembered before the test for a known airport, because the ATIS entries after such an
    // airport still need its position and name.
    memory.airportLat = at.lat;
    memory.airportLon = at.lon;
    memory.airportName = name;
    if (state.doc.AirportExists(name, at.lat, at.lon)) return;
    const std::string icao = entry.text(44, kAfdIcaoLength);
    state.AddTagged({.type = NavaidType::Airport,
                     .lat = at.lat,
                     .lon = at.lon,
                     .altitude = at.altitude,
                     .ident = icao,
                     .name = name},
                    Probe::Stops);
}

void ReadRunwayEntry(BglReadState& state, const BglFields& entry, AfdMemory& memory) {
    const AfdPosition at = PositionOf(entry);
    memory.runwayLat = at.lat;
    memory.runwayLon = at.lon;
    // Kept for the ILS entries that follow, which pass it on as their extra1.
    memory.runwayVariation = AfdVariation(entry.i32(36));
    const std::string ident = RunwayIdent(AfdRunwayNumber(entry.u8(52), entry.i32(48)));
    state.AddTagged({.type = NavaidType::Runway,
                     .lat = at.lat,
                     .lon = at.lon,
                     .altitude = at.altitude,
                     .frequency = static_cast<double>(entry.i8(56)), // surface
                     .ident = ident,
                     .name = "Runway",
                     .extra1 = static_cast<double>(entry.i16(44)), // width, feet
                     .extra2 = AfdHeading(entry.i32(32)),
                     .extra3 = static_cast<double>(entry.i16(40))}, // length, feet
                    Probe::Stops);
}

void ReadNavaidEntry(BglReadState& state, const BglFields& entry, const AfdMemory& memory) {
    const AfdPosition at = PositionOf(entry);
    const int32_t kind = entry.i32(40);
    // Kinds other than marker and ILS add nothing here; VORs come from ReadVorDirectory.
    if (kind == kAfdMarkerKind) {
        NavaidType type{};
        switch (entry.i32(44)) {
        case kAfdOuterMarker: type = NavaidType::OuterMarker; break;
        case kAfdMiddleMarker: type = NavaidType::MiddleMarker; break;
        case kAfdInnerMarker: type = NavaidType::InnerMarker; break;
        default: return;
        }
        state.AddTagged({.type = type, .lat = at.lat, .lon = at.lon, .altitude = at.altitude},
                        Probe::Continues);
    } else if (kind == kAfdIlsKind) {
        // With the runway center at latitude 50.00 and a stored latitude of 50.01, the ILS is
        // placed at 2 * 50.00 - 50.01 = 49.99. The runway entry therefore has to come before its
        // ILS entry.
        const std::string ident = entry.text(56, kAfdIdentLength);
        // The stored position lies on the far side of the last runway's center.
        state.AddTagged({.type = NavaidType::Ils,
                         .lat = 2 * memory.runwayLat - at.lat,
                         .lon = 2 * memory.runwayLon - at.lon,
                         .altitude = at.altitude,
                         .frequency = EntryMhz(entry, 37),
                         .ident = ident,
                         .name = ident,
                         .extra1 = memory.runwayVariation,
                         .extra2 = AfdHeading(entry.i32(32))},
                        Probe::Continues);
    }
}

void ReadFrequencyEntry(BglReadState& state, const BglFields& entry, const AfdMemory& memory) {
    if (entry.i32(12) != kAfdAtisFrequency) return;
    state.AddTagged({.type = NavaidType::Atis,
                     .lat = memory.airportLat,
                     .lon = memory.airportLon,
                     .frequency = EntryMhz(entry, 9),
                     .ident = "ATIS ",
                     .name = memory.airportName},
                    Probe::Continues);
}

// The fields of an entry of `type`, when it is one the reader decodes and
// all of them lie inside the file.
size_t FieldsLength(uint32_t type) {
    switch (type) {
    case kAfdAirportEntry: return kAfdAirportFieldsLength;
    case kAfdRunwayEntry: return kAfdRunwayFieldsLength;
    case kAfdNavaidEntry: return kAfdNavaidFieldsLength;
    case kAfdFrequencyEntry: return kAfdFrequencyFieldsLength;
    // Types that are not decoded need only their header, which holds the length used to step over
    // them.
    default: return kAfdEntryHeader;
    }
}

void ReadAirportDirectory(BglReadState& state, int64_t data, const std::string& name,
                          AfdMemory& memory) {
    const std::optional<BglFields> directory = FieldsAt(state.file, data, kAfdAirportEntries);
    if (!directory || directory->u32(0) != kAfdDirectoryUsed) return;
    for (std::optional<int64_t> at = data + static_cast<int64_t>(kAfdAirportEntries);
         at && !state.stopped();) {
        // The header is read by itself first, since its type decides how many bytes the whole
        // entry must have. A type of 0 ends the directory.
        const std::optional<BglFields> header = FieldsAt(state.file, *at, kAfdEntryHeader);
        if (!header || header->u32(0) == 0) return;
        const uint32_t type = header->u32(0);
        const std::optional<BglFields> entry = FieldsAt(state.file, *at, FieldsLength(type));
        // An entry cut off by the end of the file ends the directory rather than being read in
        // part.
        if (!entry) return;
        switch (type) {
        case kAfdAirportEntry: ReadAirportEntry(state, *entry, name, memory); break;
        case kAfdRunwayEntry: ReadRunwayEntry(state, *entry, memory); break;
        case kAfdNavaidEntry: ReadNavaidEntry(state, *entry, memory); break;
        case kAfdFrequencyEntry: ReadFrequencyEntry(state, *entry, memory); break;
        default: break; // 0x10005 and the rest carry nothing the database keeps
        }
        at = Next(*at, header->i32(4));
    }
}

void ReadVorDirectory(BglReadState& state, int64_t data, const std::string& name) {
    std::string previousIdent; // a VOR/DME pair is two entries of one ident
    for (std::optional<int64_t> at = data + static_cast<int64_t>(kAfdNavaidEntries);
         at && !state.stopped();) {
        // The directory's own first word is not tested here; the walk ends at the first entry of
        // another type.
        const std::optional<BglFields> entry = FieldsAt(state.file, *at, kAfdNavaidFieldsLength);
        if (!entry || entry->u32(0) != kAfdNavaidEntry) return;
        if (entry->i32(40) != kAfdVorSkippedKind) {
            std::string ident = entry->text(56, kAfdIdentLength);
            // Only neighbors are compared: the idents A, A, B, A add A, B and A. An entry of the
            // skipped kind in between does not change previousIdent.
            if (ident != previousIdent) {
                const AfdPosition position = PositionOf(*entry);
                state.AddTagged({.type = NavaidType::Vor,
                                 .lat = position.lat,
                                 .lon = position.lon,
                                 .altitude = position.altitude,
                                 .frequency = EntryMhz(*entry, 37),
                                 .ident = ident,
                                 .name = name,
                                 .extra1 = state.doc.MagneticVariation(position.lat, position.lon)},
                                Probe::Continues);
                previousIdent = std::move(ident);
            }
        }
        at = Next(*at, entry->i32(4));
    }
}

void ReadNdbDirectory(BglReadState& state, int64_t data, const std::string& name) {
    const std::optional<BglFields> directory = FieldsAt(state.file, data, kAfdNavaidEntries);
    if (!directory || directory->u32(0) != kAfdDirectoryUsed) return;
    // Only the first entry is read; there is no walk along an NDB directory.
    const std::optional<BglFields> entry = FieldsAt(
        state.file, data + static_cast<int64_t>(kAfdNavaidEntries), kAfdNavaidFieldsLength);
    if (!entry || entry->u32(0) != kAfdNavaidEntry) return;
    const AfdPosition at = PositionOf(*entry);
    const double khz = AfdKhz(entry->i8(36), entry->i8(37));
    const std::string ident = entry->text(56, kAfdIdentLength);
    state.AddTagged({.type = NavaidType::Ndb,
                     .lat = at.lat,
                     .lon = at.lon,
                     .altitude = at.altitude,
                     .frequency = khz,
                     .ident = ident,
                     .name = name},
                    Probe::Continues);
    // Entered whatever AddTagged made of the NDB, with the same frequency and position.
    state.doc.seenNdbs.push_back({khz, at.lat, at.lon});
}

void ReadSubRecords(BglReadState& state, int64_t first, AfdMemory& memory) {
    for (std::optional<int64_t> at = first; at && !state.stopped();) {
        const std::optional<BglFields> record = FieldsAt(state.file, *at, kAfdSubRecordLength);
        if (!record || record->u32(0) != kAfdSubRecordTag) return;
        const int64_t data = record->i32(12); // absolute
        const std::string name = record->text(kAfdSubRecordName, kTextLength);
        const uint32_t kind = record->u32(8);
        const bool directory = kind == kAfdAirportDirectory || kind == kAfdVorDirectory ||
                               kind == kAfdNdbDirectory; // the other kinds hold nothing we keep
        // A directory that another sub-record led to already is not read again.
        if (directory && data >= 0 && !state.Read(static_cast<size_t>(data))) {
            // The directory is marked by its file offset, even if it then turns out to be unused.
            // The test for data >= 0 has to precede the cast, which would turn a negative offset
            // into a huge one.
            state.MarkRead(static_cast<size_t>(data));
            if (kind == kAfdAirportDirectory) ReadAirportDirectory(state, data, name, memory);
            if (kind == kAfdVorDirectory) ReadVorDirectory(state, data, name);
            if (kind == kAfdNdbDirectory) ReadNdbDirectory(state, data, name);
        }
        at = Next(*at, record->i32(4));
    }
}

} // namespace

void ReadAfdBlock(BglReadState& state, int64_t firstBlock) {
    // Declared outside the loop, so an airport or runway read in one block still serves the
    // entries of the next.
    AfdMemory memory;
    std::optional<int64_t> at = firstBlock;
    for (int block = 0; block < kAfdMaxBlocks && at && !state.stopped(); ++block) {
        // The 12 bytes cover the three 32-bit fields at 0, 4 and 8: tag, length and language.
        const std::optional<BglFields> fields = FieldsAt(state.file, *at, 12);
        // A block in another language ends the whole walk, not just its own turn.
        if (!fields || fields->u32(0) != kAfdBlockTag || fields->u32(8) != kAfdLanguage) return;
        ReadSubRecords(state, *at + static_cast<int64_t>(kAfdFirstSubRecord), memory);
        // Steps by the block's own length, wherever the reading of its sub-records ended.
        at = Next(*at, fields->i32(4));
    }
}

} // namespace kiv::bgl
