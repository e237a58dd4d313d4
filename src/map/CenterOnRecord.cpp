#include "map/CenterOnRecord.h"

namespace kiv {

bool CenterOnRecord(Viewport& viewport, const NavaidRecord& record) {
    if (record.type == NavaidType::RouteSegment) // extra2, extra3: the stop latitude, longitude
        return viewport.CenterAt((record.lat + record.extra2) / 2,
                                 (record.lon + record.extra3) / 2);
    return viewport.CenterAt(record.lat, record.lon);
}

} // namespace kiv
