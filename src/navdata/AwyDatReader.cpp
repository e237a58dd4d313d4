// awy.dat, version 640: one segment a line,
//   name1 lat1 lon1 name2 lat2 lon2 level base top airways
// where airways is one name or several joined by hyphens ("J1-J501").
#include "navdata/NavDataReaders.h"

namespace kiv::navdata {

namespace {

constexpr size_t kAirwaysWord = 9;

} // namespace

bool ReadAwyDat(const NavDataFile& file, NavData& data, Notifier& notifier) {
    for (size_t i = file.firstData; i < file.lines.size(); ++i) {
        NavDataLine line(file, i);
        if (line.empty()) continue;
        if (IsEndOfData(line)) break;
        AirwaySegment segment;
        if (!line.Latitude(1, segment.lat1) || !line.Longitude(2, segment.lon1) ||
            !line.Latitude(4, segment.lat2) || !line.Longitude(5, segment.lon2) ||
            (line.size() <= kAirwaysWord && !line.Fail("the airway name is missing"))) {
            notifier.Message(line.error(), MessageIcon::Error);
            return false;
        }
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
    }
    return true;
}

} // namespace kiv::navdata
