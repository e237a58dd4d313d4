#pragma once
// The plan as a Flight Simulator 2000, 2002 or 2004 plan file (.pln). The
// three simulators read the same file; they differ only in the folder they
// keep plans in (FsFolders.h).

#include "plan/AlternateAirport.h"

#include <string>

namespace kiv {

class CKivDoc;
class PlanTable;
class Notifier;
struct FsPlanEnds;

// Writes the plan's waypoint rows to `path` (CR LF, replacing the file whole).
// The first and last waypoints must be airports (or runways, which stand for
// their airports) with ICAO codes. False after telling the user why not;
// the file is then untouched.
bool ExportFsPlan(CKivDoc& doc, const PlanTable& table, const AlternateAirport& alternate,
                  const std::string& path, Notifier& notifier);

// The name the save dialog proposes once CollectFsPlanEnds has passed the
// plan: "DEPT-DEST-fs9", or the plan file's name without its folder and
// extension followed by "-fs9" when the plan has one. The program's own plan
// files are .pln files too, often in the same folder: the export must not be
// offered the name of the plan it was made from.
std::string ProposedFsPlanName(const FsPlanEnds& ends, const std::string& planFileName);

} // namespace kiv
