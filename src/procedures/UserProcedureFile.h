#pragma once
// mydpstar.xml, the file of procedures the user saved from plans.

#include "platform/Notifier.h"
#include "procedures/DpStarDb.h"

#include <string>

namespace kiv {

// Adds `entry` (an airport with the new DP or STAR) to mydpstar.xml in
// `directory`, replacing a same-named procedure and keeping every other one.
// A mydpstar.xml that exists but cannot be read is first kept as
// mydpstar.xml.bad (or .bad2, .bad3, ...: an earlier one is never
// overwritten) and the user is told; when it cannot be kept, the file is left
// alone. False, with a message, when the new file was not written.
bool AddToUserProcedureFile(const std::string& directory, const CDpStarAirport& entry,
                            Notifier& notifier);

} // namespace kiv
