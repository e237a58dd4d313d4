// FltRec flight recordings (*.dat), imported from the Map menu: 80-byte
// records from another program, drawn as the flight track.

#include "FuzzSupport.h"
#include "map/FlightTrack.h"
#include "map/FltRecFile.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "support/FltRecWriter.h"

#include <cmath>

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    using test::FltRecAt;
    const std::string track =
        test::WriteFltRec({FltRecAt(47.45, -122.31), FltRecAt(47.5, -122.2), FltRecAt(-33.9, 151.2),
                           FltRecAt(0, 179.999), FltRecAt(0, -179.999)});
    return {track, track.substr(0, 170), std::string(80, '\xFF')};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::vector<TrackPoint> points = DecodeFltRec(ByteReader(fuzz::Bytes(data, size)));
    KIV_FUZZ_CHECK(points.size() == size / kFltRecRecordBytes);
    for (size_t i = 0; i < points.size(); ++i) {
        KIV_FUZZ_CHECK(points[i].sequence == static_cast<int>(i));
        KIV_FUZZ_CHECK(std::isfinite(points[i].lat) && std::isfinite(points[i].lon));
    }
    // The import as the menu does it, from a file.
    const std::string path = JoinPath(fuzz::FreshFolder(), "track.dat");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    SilentNotifier notifier;
    FlightTrack track;
    KIV_FUZZ_CHECK(track.Import(path, notifier));
    return 0;
}
