// fix.dat, version 600: one fix a line, "lat lon name".
#include "navdata/NavDataReaders.h"

namespace kiv::navdata {

bool ReadFixDat(const NavDataFile& file, NavData& data, Notifier& notifier) {
    for (size_t i = file.firstData; i < file.lines.size(); ++i) {
        NavDataLine line(file, i);
        if (line.empty()) continue;
        if (IsEndOfData(line)) break;
        Fix fix;
        if (!line.Latitude(0, fix.lat) || !line.Longitude(1, fix.lon) ||
            (line.size() < 3 && !line.Fail("the name is missing"))) {
            notifier.Message(line.error(), MessageIcon::Error);
            return false;
        }
        fix.name = std::string(line.word(2));
        data.fixes.push_back(std::move(fix));
    }
    return true;
}

} // namespace kiv::navdata
