// awy.dat, version 640: one segment a line,
//   name1 lat1 lon1 name2 lat2 lon2 level base top airways
// where airways is one name or several joined by hyphens ("J1-J501").
#include "navdata/NavDataReaders.h"

namespace kiv::navdata {

namespace {

constexpr size_t kAirwaysWord = 9;

} // namespace

bool ReadAwyDat(const NavDataFile& file, NavData& data, Notifier& notifier) {
    return ForEachDataLine(file, notifier, [&data](NavDataLine& line) {
        AirwaySegment segment;
        if (!line.Latitude(1, segment.lat1) || !line.Longitude(2, segment.lon1) ||
            !line.Latitude(4, segment.lat2) || !line.Longitude(5, segment.lon2))
            return false;
        if (line.size() <= kAirwaysWord) return line.Fail("the airway name is missing");
        std::string_view names = line.word(kAirwaysWord);
        while (!names.empty()) {
            const size_t hyphen = names.find('-');
            const std::string_view name = names.substr(0, hyphen);
            if (!name.empty()) {
                segment.airway = std::string(name);
                data.airways.push_back(segment);
            }
            names =
                hyphen == std::string_view::npos ? std::string_view() : names.substr(hyphen + 1);
        }
        return true;
    });
}

} // namespace kiv::navdata
