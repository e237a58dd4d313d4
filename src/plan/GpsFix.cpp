/*
 * Adds GPS fix records to the document, filling an empty ident or name with the same defaults that
 * ProposeGpsFix hands out.
 */
#include "plan/GpsFix.h"

#include "geo/CoordinateText.h"

namespace kiv {

std::string FormatFixName(double lat, double lon) {
    return FormatPositionWholeSeconds(lat, lon);
}

int CreateGpsFix(CKivDoc& doc, double lat, double lon, std::string_view name,
                 std::string_view ident) {
    // A number is drawn only when no ident is given, so a supplied ident uses none up.
    const std::string fixIdent = ident.empty() ? doc.NextGpsFixIdent() : std::string(ident);
    const std::string fixName = name.empty() ? FormatFixName(lat, lon) : std::string(name);
    const double variation = doc.MagneticVariation(lat, lon);
    doc.AddRecord(NavaidType::GpsFix, lat, lon, 0, 0, fixIdent, fixName, variation, 0, 0, "");
    // Relies on AddRecord having put the new record last.
    const int index = static_cast<int>(doc.records.size()) - 1;
    doc.IndexNewRecord(index);
    return index;
}

GpsFixProposal ProposeGpsFix(CKivDoc& doc, double lat, double lon) {
    GpsFixProposal proposal;
    proposal.ident = doc.NextGpsFixIdent();
    proposal.name = FormatFixName(lat, lon);
    return proposal;
}

} // namespace kiv
