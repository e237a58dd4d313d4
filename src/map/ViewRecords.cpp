/*
 * Picks the records that belong in the dialog's list by one pass over the document, which keeps
 * record order. A record is taken when it passes the plan filter, then the map's box, then the
 * switch for its type. The result holds indexes into the document's records, not copies, so it is
 * valid only while that order stands.
 */
#include "map/ViewRecords.h"

#include "database/KivDoc.h"
#include "platform/CLocaleText.h"

#include <algorithm>

namespace kiv {

// ATIS, runways and dynamic objects follow the airports switch here; options.atis and
// options.showAirportZones have no say.
bool ListedInView(NavaidType type, const ViewOptions& options) {
    switch (type) {
    case NavaidType::Ndb: return options.ndb;
    case NavaidType::Ils: return options.ils;
    case NavaidType::Vor: return options.vor;
    case NavaidType::Airport:
    case NavaidType::Runway:
    case NavaidType::Atis:
    case NavaidType::DynamicObject: return options.airports;
    case NavaidType::InnerMarker:
    case NavaidType::MiddleMarker:
    case NavaidType::OuterMarker: return options.markers;
    case NavaidType::Waypoint: return options.waypoints;
    case NavaidType::RouteSegment: return options.routes;
    case NavaidType::GpsFix:
    case NavaidType::DynamicScenery: return true;
    }
    return false;
}

std::vector<int> RecordsInView(const CKivDoc& doc, const Viewport& viewport,
                               const ViewOptions& options, std::span<const int32_t> planRoute) {
    std::vector<bool> inPlan;
    // One flag per record spares a search of the route for each one. Repeated indexes do no harm,
    // and negative or too large ones are skipped. With an empty route nothing is listed.
    if (options.planDataOnly) {
        inPlan.assign(doc.records.size(), false);
        for (const int32_t index : planRoute)
            if (index >= 0 && static_cast<size_t>(index) < inPlan.size())
                inPlan[static_cast<size_t>(index)] = true;
    }
    std::vector<int> shown;
    for (size_t index = 0; index < doc.records.size(); ++index) {
        const NavaidRecord& record = doc.records[index];
        if (options.planDataOnly && !inPlan[index]) continue;
        // A position that is not a number fails these comparisons, so the negation leaves it out.
        // Records right on an edge are in.
        if (!(viewport.viewWest <= record.lon && record.lon <= viewport.viewEast &&
              viewport.viewSouth <= record.lat && record.lat <= viewport.viewNorth))
            continue;
        if (!ListedInView(record.type, options)) continue;
        shown.push_back(static_cast<int>(index));
        // Tested after the push: record 32766 is still returned, then the user is told and the
        // scan ends.
        if (shown.size() > kViewListLineLimit) {
            doc.notifier().Message(FormatCLocale("The Windows 'ListBox' has run out of room\n"
                                                 "Only %d of %d items will be shown\n"
                                                 "Try zooming in first",
                                                 static_cast<int>(index) + 1, doc.recordCount));
            break;
        }
    }
    return shown;
}

} // namespace kiv
