/*
 * Maps the auto-route options to keys of one section and back, with the flags stored as 1 or 0.
 * Reading starts from the struct's defaults and needs no key to be present; writing gathers the
 * six values into one update and returns the result of closing it.
 */
#include "plan/AutoRouteSettings.h"

#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <cmath>

namespace kiv {

namespace {

constexpr const char* kSection = "View";

} // namespace

AutoRouteOptions ReadAutoRouteOptions(const ProfileFile& settings) {
    AutoRouteOptions options;
    // At most 29 characters are read, as a float: what a single-precision "%f" leaves.
    const std::string text = settings.GetString(kSection, "idealDist", "149").substr(0, 29);
    const std::optional<double> idealDist = ScanFiniteNumber(text);
    // The trip through float reproduces single precision: 185.2 comes back as about 185.19999695,
    // which the slack in IdealDistanceShownNm allows for. Text without a finite number leaves the
    // struct's 149 in place.
    if (idealDist && std::isfinite(*idealDist))
        options.idealDist = static_cast<double>(static_cast<float>(*idealDist));
    options.planVOR = settings.GetInt(kSection, "planVOR", 1) != 0;
    options.planNDB = settings.GetInt(kSection, "planNDB", 0) != 0;
    options.planAirport = settings.GetInt(kSection, "planAirport", 0) != 0;
    options.planWaypoints = settings.GetInt(kSection, "planWaypoints", 0) != 0;
    options.planContinue = settings.GetInt(kSection, "planContinue", 1) != 0;
    return options;
}

bool WriteAutoRouteOptions(ProfileFile& settings, const AutoRouteOptions& options) {
    settings.BeginUpdate();
    settings.WriteString(kSection, "idealDist", FormatCLocale("%f", options.idealDist));
    settings.WriteInt(kSection, "planVOR", options.planVOR ? 1 : 0);
    settings.WriteInt(kSection, "planNDB", options.planNDB ? 1 : 0);
    settings.WriteInt(kSection, "planAirport", options.planAirport ? 1 : 0);
    settings.WriteInt(kSection, "planWaypoints", options.planWaypoints ? 1 : 0);
    settings.WriteInt(kSection, "planContinue", options.planContinue ? 1 : 0);
    return settings.EndUpdate();
}

} // namespace kiv
