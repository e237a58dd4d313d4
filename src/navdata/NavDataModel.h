#pragma once
// What the importer keeps of the public navigation data files: plain values
// in the files' own units (feet, nautical miles, MHz and kHz, degrees true),
// converted to the scenery formats' units only when the files are written.

#include <string>
#include <vector>

namespace kiv::navdata {

enum class StationKind { Ndb, Vor, Localizer, OuterMarker, MiddleMarker, InnerMarker };

// One station of nav.dat.
struct Station {
    StationKind kind = StationKind::Ndb;
    double lat = 0, lon = 0;
    int elevationFeet = 0;
    double frequency = 0; // MHz; kHz for NDBs; 0 for markers
    int rangeNm = 0;
    double variation = 0; // VOR: its alignment with true north, degrees east
    double heading = 0;   // localizer and markers: the approach course, degrees true
    std::string ident{};
    std::string name{};
    std::string airport{}, runway{}; // localizers and markers: the runway they serve
    // Localizers: the point the scenery gives for the record (PlaceLocalizers).
    double recordLat = 0, recordLon = 0;
};

// One fix of fix.dat.
struct Fix {
    double lat = 0, lon = 0;
    std::string name{};
};

// One segment of awy.dat, once per airway it belongs to.
struct AirwaySegment {
    std::string airway{};
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
};

// One land runway of apt.dat, both ends in one.
struct Runway {
    std::string number{};    // the first end's: "16L", "09", "N"
    double lat = 0, lon = 0; // center
    double heading = 0;      // degrees true, from the first end to the other
    double lengthFeet = 0, widthFeet = 0;
    int surface = 0; // the file's surface code
};

struct Airport {
    std::string icao{}, name{};
    int elevationFeet = 0;
    double lat = 0, lon = 0; // the middle of its runways (or of its other places)
    std::vector<Runway> runways{};
    std::vector<double> atisMhz{};
};

struct NavData {
    std::vector<Station> stations;
    std::vector<Fix> fixes;
    std::vector<AirwaySegment> airways;
    std::vector<Airport> airports;
};

} // namespace kiv::navdata
