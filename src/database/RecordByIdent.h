#pragma once
// A record named by what a user types for it: its ident, or for an airport
// its ICAO code. The plan's "make" and Center Map At find records this way.

#include "database/NavaidRecord.h"

#include <string_view>

namespace kiv {

class CKivDoc;

// The record's ident is `ident`, case and trailing blanks ignored.
bool HasIdent(const NavaidRecord& record, std::string_view ident);

// The first record with the ident, else the first airport with it as its
// ICAO code (FindAirportIcao); kNoRecord when there is neither, or when
// `ident` is blank.
int FindRecordByIdent(CKivDoc& doc, std::string_view ident);

} // namespace kiv
