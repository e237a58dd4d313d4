#pragma once
// What the plan readers' seeds are made of: a small database from Seattle to
// Portland and plan rows on its records, for the writers to turn into files.

#include "database/KivDoc.h"
#include "plan/PlanLeg.h"

#include <cstdint>

namespace kiv::fuzz {

// Records 0..4: the airport KSEA, the VOR SEA, the NDB LO, the fix "1" and
// the airport KPDX.
void AddSeattleToPortland(CKivDoc& doc);

// The plan row of record `record` of the database, at `altitude` feet.
PlanLeg LegAt(const CKivDoc& doc, int32_t record, double altitude);

} // namespace kiv::fuzz
