/*
 * Turns a simulator plan file into a route of indices into the database's records. The file is
 * read and parsed whole first, so a refusal comes before anything is changed. Each waypoint then
 * becomes a nearby record of its type or a newly added one, and the finished route replaces the
 * old one in a single step, before the open plan window is refreshed.
 */
#include "plan/formats/FsPlanImport.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"
#include "plan/formats/FsPlanFile.h"
#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/Notifier.h"

namespace kiv {

namespace {

// Within this many metres a database record is taken for the file's waypoint.
constexpr int kSameWaypointMetres = 1000;
constexpr const char* kUnknownSource = "unknown";

NavaidType TypeOfKind(char kind) {
    switch (kind) {
    case 'A': return NavaidType::Airport;
    case 'N': return NavaidType::Ndb;
    case 'V': return NavaidType::Vor;
    default: return NavaidType::Waypoint;
    }
}

// The record for one waypoint of the file, made when the database has none.
int RecordFor(CKivDoc& doc, const FsPlanFile& file, const FsPlanWaypoint& waypoint) {
    const NavaidType type = TypeOfKind(waypoint.kind);
    const int found =
        doc.FindByTypeNear(type, waypoint.latitude, waypoint.longitude, kSameWaypointMetres, true);
    if (found != kNoRecord) return found;
    std::string name = waypoint.ident;
    // Number 0 is the departure, so its new record takes the departure's name whatever its type.
    if (waypoint.number == 0)
        name = file.departureName;
    else if (type == NavaidType::Airport)
        name = file.destinationName;
    // The altitude is cut to whole metres: 1000 ft is 304.8 m and is stored as 304.
    doc.AddRecord(type, waypoint.latitude, waypoint.longitude,
                  static_cast<int>(waypoint.altitude * kMetresPerFoot), 0, waypoint.ident, name, 0,
                  0, 0, kUnknownSource);
    // Counts on the new record being the last one in the list.
    return static_cast<int>(doc.records.size()) - 1;
}

} // namespace

bool ImportFsPlan(CKivDoc& doc, FlightPlan& plan, const std::string& path, FsPlanDetails& details,
                  Notifier& notifier) {
    const auto text = ReadWholeFile(path);
    if (!text) {
        notifier.Message(FormatCLocale(kCouldNotOpenText, path.c_str()));
        return false;
    }
    const auto file = ReadFsPlanFile(*text, path, notifier);
    if (!file) return false;

    const size_t recordsBefore = doc.records.size();
    std::vector<int32_t> route;
    for (const FsPlanWaypoint& waypoint : file->waypoints) {
        // Tested before the lookup, so a waypoint past the limit adds no record. The entries
        // gathered so far still become the route.
        if (route.size() >= kMaxRouteEntries) {
            notifier.Message(kTooManyNavaidsText);
            break;
        }
        route.push_back(RecordFor(doc, *file, waypoint));
    }
    // One rebuild covers all the records added in the loop; when each waypoint was matched, none
    // is needed.
    if (doc.records.size() != recordsBefore) doc.RebuildTypeIndexes();
    plan.ReplaceRoute(std::move(route));
    details.cruiseAltitude = file->cruiseAltitude;
    details.alternate = file->alternate;

    plan.InvalidateMap(true);
    if (plan.planWindow != nullptr) {
        if (details.cruiseAltitude)
            plan.planWindow->profile.cruiseAltitude = *details.cruiseAltitude;
        plan.planWindow->RefreshPlanList(doc, plan);
    }
    return true;
}

} // namespace kiv
