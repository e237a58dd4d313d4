#pragma once
// The multi-line details text of one database record, as the Details dialog,
// the map's right double-click and the GPS-fix dialog show it: lines end in
// CR LF, and every text but a GPS fix's ends with the record's file.

#include <string>

namespace kiv {

class CKivDoc;

// Appends the details text of record `recordIndex` to `text`; nothing for an
// index outside the database. Not const: the lookups behind it (nearest
// airport, ICAO code, runways and ILS) keep the user interface running.
void BuildDetailsText(CKivDoc& doc, int recordIndex, std::string& text);

// A true direction as a magnetic one in whole degrees, 1..360 (0 shows as 360),
// for the variation `variation` (degrees, west positive).
int MagneticDegrees(double trueDirection, double variation);

} // namespace kiv
