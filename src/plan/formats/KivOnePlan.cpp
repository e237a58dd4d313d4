#include "plan/formats/KivOnePlan.h"

#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/GpsFix.h"
#include "plan/PlanTable.h"
#include "plan/PlanTexts.h"
#include "plan/formats/PlanFormatTexts.h"
#include "plan/formats/PlanOutput.h"
#include "platform/TextScanner.h"
#include "scenery/SceneryLists.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace kiv {

namespace {

// An entry's index that stands for a GPS fix at the position that follows.
constexpr int kGpsFixEntry = -1;

struct OldEntry {
    int index = 0;
    double lat = 0, lon = 0;
};

struct OldPlan {
    std::vector<OldEntry> entries;
    size_t listStart = 0; // where the scenery list begins
    bool cut = false;     // more entries than a route holds
};

// The count and all its entries, or nothing when any of them is missing.
std::optional<OldPlan> ReadOldPlan(std::string_view text) {
    TextScanner scanner(text);
    const std::optional<int> count = scanner.Int();
    if (!count || *count < 0) return std::nullopt;
    OldPlan plan;
    for (int i = 0; i < *count; ++i) {
        OldEntry entry;
        const std::optional<int> index = scanner.Int();
        if (!index) return std::nullopt;
        entry.index = *index;
        if (entry.index == kGpsFixEntry) {
            const std::optional<double> lat = scanner.Double();
            const std::optional<double> lon = scanner.Double();
            if (!lat || !lon) return std::nullopt;
            entry.lat = *lat;
            entry.lon = *lon;
        }
        // Entries beyond what a route holds are read past without being kept.
        if (plan.entries.size() < kMaxRouteEntries)
            plan.entries.push_back(entry);
        else
            plan.cut = true;
    }
    plan.listStart = scanner.position();
    return plan;
}

bool OnTheEarth(double lat, double lon) {
    return std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

} // namespace

bool ImportKivOnePlan(CKivDoc& doc, FlightPlan& plan, PlanTable& table, const std::string& path) {
    const std::optional<MappedFile> file = OpenPlanInput(doc.notifier(), path);
    if (!file) return false;
    const std::span<const std::byte> bytes = file->bytes();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<OldPlan> old = ReadOldPlan(text);
    if (!old) {
        doc.notifier().Message(NotKivOnePlanText(path));
        return false;
    }
    ForgetAlternateAirport(table);

    LoadEmbeddedList(doc, kOpenedPlanListName, text.substr(old->listStart));
    plan.ClearRoute();
    // The winds were kept by the indices of the database just replaced.
    plan.planWinds.clear();
    size_t leftOut = 0;
    for (const OldEntry& entry : old->entries) {
        if (entry.index == kGpsFixEntry && OnTheEarth(entry.lat, entry.lon))
            plan.planRoute.push_back(CreateGpsFix(doc, entry.lat, entry.lon, "", ""));
        else if (doc.RecordAt(entry.index) != nullptr)
            plan.planRoute.push_back(entry.index);
        else
            ++leftOut;
    }
    if (old->cut) doc.notifier().Message(kTooManyNavaidsText);
    if (leftOut > 0)
        doc.notifier().Message(
            WaypointsLeftOutText(path, static_cast<long long>(old->entries.size() - leftOut),
                                 static_cast<long long>(old->entries.size())),
            MessageIcon::Warning);
    plan.InvalidateMap(true);
    if (plan.planWindow != nullptr) plan.planWindow->RefreshPlanList(doc, plan);
    return true;
}

} // namespace kiv
