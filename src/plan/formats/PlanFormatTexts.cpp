/*
 * Builds the sentences shown when a plan file cannot be opened, recognised or read completely,
 * each by joining the path to fixed words. None of them shows anything itself; the caller passes
 * the text on.
 */
#include "plan/formats/PlanFormatTexts.h"

#include "platform/CLocaleText.h"

namespace kiv {

std::string CouldNotOpenText(std::string_view path) {
    return "Could not open " + std::string(path);
}

std::string NotKivPlanText(std::string_view path) {
    return std::string(path) +
           " does not appear to be a valid Kiv plan\nMaybe you need to import the plan from "
           "another version";
}

std::string NotSfpPlanText(std::string_view path) {
    return std::string(path) + " does not appear to be a valid SFP plan";
}

std::string NotKivOnePlanText(std::string_view path) {
    return std::string(path) + " does not appear to be a valid Kiv 1.x plan";
}

std::string DamagedPlanText(std::string_view path) {
    return std::string(path) + " is damaged: its number of waypoints cannot be read";
}

std::string WaypointsLeftOutText(std::string_view path, long long read, long long stored) {
    // Only the counts go through the format; a string_view need not end in a zero byte, so the
    // path is joined as a string. 3 of 5 for a.pln gives "Only 3 of the 5 waypoints in a.pln could
    // be read".
    return FormatCLocale("Only %lld of the %lld waypoints in ", read, stored) + std::string(path) +
           " could be read";
}

} // namespace kiv
