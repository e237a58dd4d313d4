#pragma once
// The database as text, one record a line in record-index order, the fields
// separated by tabs: index, type code, lat, lon, altitude, frequency, ident,
// name, extra1, extra2, extra3 and the name of the file it came from.

#include "database/KivDoc.h"

namespace kiv::tool {

void PrintRecords(const CKivDoc& doc);

} // namespace kiv::tool
