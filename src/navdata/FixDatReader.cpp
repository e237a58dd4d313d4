// fix.dat, version 600: one fix a line, "lat lon name".
#include "navdata/NavDataReaders.h"

namespace kiv::navdata {

bool ReadFixDat(const NavDataFile& file, NavData& data, Notifier& notifier) {
    return ForEachDataLine(file, notifier, [&data](NavDataLine& line) {
        Fix fix;
        if (!line.Latitude(0, fix.lat) || !line.Longitude(1, fix.lon)) return false;
        if (line.size() < 3) return line.Fail("the name is missing");
        fix.name = std::string(line.word(2));
        data.fixes.push_back(std::move(fix));
        return true;
    });
}

} // namespace kiv::navdata
