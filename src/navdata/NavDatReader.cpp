// nav.dat, version 810: one station a line,
//   code lat lon elevation frequency range extra ident name...
// frequency in kHz for NDBs, in 10 kHz steps otherwise; extra is a VOR's
// alignment (degrees east), a localizer's or marker's course (degrees true).
#include "navdata/NavDataReaders.h"

namespace kiv::navdata {

namespace {

// ReadNavDat's range test relies on kNdbRow being the lowest code here and kInnerRow the highest.
enum Row {
    kNdbRow = 2,
    kVorRow = 3,
    kIlsRow = 4,
    kLocalizerRow = 5,
    kGlideSlopeRow = 6,
    kOuterRow = 7,
    kMiddleRow = 8,
    kInnerRow = 9
};

// A VOR or localizer value of 11030 divided by this is 110.3 MHz. NDB values are stored undivided,
// in kHz.
constexpr double kTenKhzPerMhz = 100;

// Expects a code that ReadNavDat has let through, so the default case is reached only by
// kInnerRow. On false the line holds the error and the half-filled station is dropped by the
// caller.
bool ReadStation(NavDataLine& line, int code, Station& station) {
    switch (code) {
    case kNdbRow: station.kind = StationKind::Ndb; break;
    case kVorRow: station.kind = StationKind::Vor; break;
    case kIlsRow:
    case kLocalizerRow: station.kind = StationKind::Localizer; break;
    case kOuterRow: station.kind = StationKind::OuterMarker; break;
    case kMiddleRow: station.kind = StationKind::MiddleMarker; break;
    default: station.kind = StationKind::InnerMarker; break;
    }
    double frequency = 0, extra = 0;
    if (!line.Latitude(1, station.lat) || !line.Longitude(2, station.lon) ||
        !line.Integer(3, "elevation", station.elevationFeet) ||
        !line.Number(4, "frequency", frequency) || !line.Integer(5, "range", station.rangeNm) ||
        !line.Number(6, "course or variation", extra))
        return false;
    if (line.size() < 8) return line.Fail("the ident is missing");
    station.ident = std::string(line.word(7));
    const bool radio =
        code == kNdbRow || code == kVorRow || code == kIlsRow || code == kLocalizerRow;
    // Markers are exempt: their frequency word must still be a number, but it may be 0 and is not
    // stored.
    if (radio && frequency <= 0) return line.Fail("the frequency is not positive");
    if (code == kNdbRow) {
        station.frequency = frequency;
        station.name = std::string(line.rest(8));
    } else if (code == kVorRow) {
        station.frequency = frequency / kTenKhzPerMhz;
        station.variation = extra;
        station.name = std::string(line.rest(8));
    } else {
        // Localizers and markers name their airport and runway first.
        if (line.size() < 10) return line.Fail("the airport or runway is missing");
        station.frequency = radio ? frequency / kTenKhzPerMhz : 0;
        station.heading = extra;
        station.airport = std::string(line.word(8));
        station.runway = std::string(line.word(9));
        // Starts at the airport word again, so the name repeats the airport and runway: "KSEA 16L
        // ILS" gives airport KSEA, runway 16L and the whole text as name.
        station.name = std::string(line.rest(8));
    }
    return true;
}

} // namespace

// Appends in file order. Stations read before a failing line stay in `data`, so a caller that gets
// false has a partial list.
bool ReadNavDat(const NavDataFile& file, NavData& data, Notifier& notifier) {
    return ForEachDataLine(file, notifier, [&data](NavDataLine& line) {
        int code = 0;
        if (!line.Integer(0, "row code", code)) return false;
        // Glide slopes and codes outside 2 to 9 are skipped as success before their other words
        // are looked at, so an unknown kind of row does not stop the file.
        if (code < kNdbRow || code > kInnerRow || code == kGlideSlopeRow) return true;
        Station station;
        if (!ReadStation(line, code, station)) return false;
        data.stations.push_back(std::move(station));
        return true;
    });
}

} // namespace kiv::navdata
