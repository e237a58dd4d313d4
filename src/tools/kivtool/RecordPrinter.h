#pragma once
// The database as text, one record a line in record-index order, the fields
// separated by tabs: index, type code, lat, lon, altitude, frequency, ident,
// name, extra1, extra2, extra3 and the name of the file it came from.

#include "database/KivDoc.h"

#include <string>
#include <string_view>

namespace kiv::tool {

void PrintRecords(const CKivDoc& doc);

// Text from outside (a file, a simulator bridge) as it is, but control bytes
// as \xNN, so that it stays on its line and cannot drive the terminal.
std::string PrintableText(std::string_view text);

} // namespace kiv::tool
