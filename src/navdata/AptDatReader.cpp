// apt.dat: an airport is a header row followed by its rows until the next
// header. The rows read here:
//   1 / 16 / 17  elevation(ft) tower deprecated icao name...   (land, seaplane, heli)
//   10   lat lon number heading length(ft) thresholds stopways width(ft) lights surface ...
//        (the old runway row; taxiways have the number "xxx")
//   100  width(m) surface shoulder smoothness lights lights signs
//        then per end: number lat lon threshold overrun markings lights tdz reil
//   101  water runway, 102 helipad, 14 viewpoint: places only, for the airport's position
//   50   frequency(10 kHz) name: recorded weather; 1050 the same in kHz
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "navdata/NavDataReaders.h"

#include <algorithm>
#include <cmath>

namespace kiv::navdata {

namespace {

enum Row {
    kAirportRow = 1,
    kOldRunwayRow = 10,
    kViewpointRow = 14,
    kSeaplaneBaseRow = 16,
    kHeliportRow = 17,
    kWeatherRow = 50,
    kRunwayRow = 100,
    kWaterRunwayRow = 101,
    kHelipadRow = 102,
    kWeatherKhzRow = 1050,
};

constexpr double kTenKhzPerMhz = 100;
constexpr double kKhzPerMhz = 1000;

// The span of an airport's places; longitudes are kept next to the first one
// so that an airport on the date line gets its middle, not the far side.
struct Extent {
    bool any = false;
    double south = 0, north = 0, west = 0, east = 0;
    void Add(double lat, double lon) {
        if (any) {
            while (lon - west > 180) lon -= 360;
            while (west - lon > 180) lon += 360;
        } else {
            any = true;
            south = north = lat;
            west = east = lon;
        }
        south = std::min(south, lat);
        north = std::max(north, lat);
        west = std::min(west, lon);
        east = std::max(east, lon);
    }
    double lat() const { return (south + north) / 2; }
    double lon() const {
        double lon = (west + east) / 2;
        if (lon > 180) lon -= 360;
        if (lon < -180) lon += 360;
        return lon;
    }
};

class AptReader {
public:
    AptReader(const NavDataFile& file, NavData& data) : file_(file), data_(data) {}

    bool Read(Notifier& notifier) {
        const bool read =
            ForEachDataLine(file_, notifier, [this](NavDataLine& line) { return ReadRow(line); });
        Finish();
        return read;
    }

private:
    bool ReadRow(NavDataLine& line) {
        int code = 0;
        if (!line.Integer(0, "row code", code)) return false;
        switch (code) {
        case kAirportRow:
        case kSeaplaneBaseRow:
        case kHeliportRow: return ReadAirport(line, code != kHeliportRow);
        case kOldRunwayRow: return !open_ || ReadOldRunway(line);
        case kRunwayRow: return !open_ || ReadRunway(line);
        case kWaterRunwayRow: return !open_ || (ReadPlace(line, 4) && ReadPlace(line, 7));
        case kHelipadRow: return !open_ || ReadPlace(line, 2);
        case kViewpointRow: return !open_ || ReadPlace(line, 1);
        case kWeatherRow: return !open_ || ReadWeather(line, kTenKhzPerMhz);
        case kWeatherKhzRow: return !open_ || ReadWeather(line, kKhzPerMhz);
        default: return true;
        }
    }

    bool ReadAirport(NavDataLine& line, bool kept) {
        Finish();
        open_ = kept;
        if (!kept) return true;
        airport_ = Airport{};
        runwayExtent_ = placeExtent_ = Extent{};
        if (!line.Integer(1, "elevation", airport_.elevationFeet)) return false;
        if (line.size() < 5) return line.Fail("the ICAO code is missing");
        airport_.icao = std::string(line.word(4));
        airport_.name = std::string(line.rest(5));
        return true;
    }

    bool ReadOldRunway(NavDataLine& line) {
        const std::string_view number = line.word(3);
        if (number.starts_with("xxx")) return true; // a taxiway
        Runway runway;
        int surface = 0;
        if (!line.Latitude(1, runway.lat) || !line.Longitude(2, runway.lon) ||
            !line.Number(4, "heading", runway.heading) ||
            !line.Number(5, "length", runway.lengthFeet) ||
            !line.Number(8, "width", runway.widthFeet) || !line.Integer(10, "surface", surface))
            return false;
        if (number.starts_with('H')) return true; // a helipad
        runway.surface = surface;
        // The old form pads a number without designator with 'x' ("09x").
        runway.number = std::string(number.substr(0, number.find_last_not_of('x') + 1));
        runwayExtent_.Add(runway.lat, runway.lon);
        airport_.runways.push_back(std::move(runway));
        return true;
    }

    bool ReadRunway(NavDataLine& line) {
        double widthMetres = 0, lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
        int surface = 0;
        if (!line.Number(1, "width", widthMetres) || !line.Integer(2, "surface", surface) ||
            !line.Latitude(9, lat1) || !line.Longitude(10, lon1) || !line.Latitude(18, lat2) ||
            !line.Longitude(19, lon2))
            return false;
        if (line.word(8).empty()) return line.Fail("the runway number is missing");
        const DistanceAndCourse between = GreatCircleDistanceAndCourse(lat1, lon1, lat2, lon2);
        Extent ends;
        ends.Add(lat1, lon1);
        ends.Add(lat2, lon2);
        Runway runway;
        runway.number = std::string(line.word(8));
        runway.lat = ends.lat();
        runway.lon = ends.lon();
        runway.heading = between.course;
        runway.lengthFeet = between.metres / kMetresPerFoot;
        runway.widthFeet = widthMetres / kMetresPerFoot;
        runway.surface = surface;
        runwayExtent_.Add(lat1, lon1);
        runwayExtent_.Add(lat2, lon2);
        airport_.runways.push_back(std::move(runway));
        return true;
    }

    bool ReadPlace(NavDataLine& line, size_t latWord) {
        double lat = 0, lon = 0;
        if (!line.Latitude(latWord, lat) || !line.Longitude(latWord + 1, lon)) return false;
        placeExtent_.Add(lat, lon);
        return true;
    }

    bool ReadWeather(NavDataLine& line, double unitsPerMhz) {
        double frequency = 0;
        if (!line.Number(1, "frequency", frequency)) return false;
        if (frequency <= 0) return line.Fail("the frequency is not positive");
        airport_.atisMhz.push_back(frequency / unitsPerMhz);
        return true;
    }

    // An airport without any place has no position and is left out.
    void Finish() {
        if (!open_) return;
        open_ = false;
        const Extent& extent = runwayExtent_.any ? runwayExtent_ : placeExtent_;
        if (!extent.any) return;
        airport_.lat = extent.lat();
        airport_.lon = extent.lon();
        data_.airports.push_back(std::move(airport_));
    }

    const NavDataFile& file_;
    NavData& data_;
    bool open_ = false; // rows belong to airport_
    Airport airport_;
    Extent runwayExtent_, placeExtent_;
};

} // namespace

bool ReadAptDat(const NavDataFile& file, NavData& data, Notifier& notifier) {
    return AptReader(file, data).Read(notifier);
}

} // namespace kiv::navdata
