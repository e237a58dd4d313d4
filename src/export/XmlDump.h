#pragma once
// The whole navaid database as one XML document (a ".dmp" file): airports
// holding their ATIS stations, runways and runway ILS, then the runways, ILS
// and ATIS stations no airport claimed, every NDB, VOR, marker beacon and
// waypoint, and the airways as chains of touching segments.
//
// The command is offered while the document's compiledListCurrent is set;
// the GUI asks for the file with a save dialog (kXmlDumpExtension,
// kXmlDumpFilter, overwrite prompt, starting in the program directory).

#include "database/KivDoc.h"
#include "export/ExportOutcome.h"

#include <string>

namespace kiv {

inline constexpr const char* kXmlDumpExtension = "dmp";
inline constexpr const char* kXmlDumpFilter =
    "Scenery list export files (*.dmp)|*.dmp|All Files (*.*)|*.*||";

// Writes the document to `path` (replacing it), with the progress in the
// status bar. Airports without an ident get theirs from airports.dat here
// (FindAirportIcao). Quit: the user quit while it ran; `path` is untouched.
ExportOutcome ExportXmlDump(CKivDoc& doc, const std::string& path);

} // namespace kiv
