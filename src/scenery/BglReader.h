#pragma once
// Reads one BGL scenery file into the navaid database: the classic sections
// the header addresses, the runway definitions in the object data, the
// dynamic-scenery marks, the AFD block with the NDB objects outside it, and
// the magnetic variation grid of a declination file (magdec.bgl, world3.bgl).
// The file is mapped read-only and never written.

#include "database/KivDoc.h"

#include <cstddef>
#include <span>
#include <string>

namespace kiv {

// What ReadBglFile returns.
inline constexpr int kBglRead = 0; // also after a probe stop, and for a file with nothing in it
inline constexpr int kBglCannotOpen = 2;  // "Could not open %s\n"
inline constexpr int kBglCannotMap = 4;   // "Could not map file: %s\nMaybe ..."
inline constexpr int kBglBogusLength = 5; // "%s seems to have a bogus length, skipping it\n"

// Appends every record found in `path` with AddRecord; the type indexes are
// left for the caller to rebuild. With doc.probeMode 1 the reading stops at
// the first record of a kind that marks a file as worth listing; doc.afdOnly
// then chooses between the AFD block and the classic sections. Failures are
// told through the document's notifier; records already added stay.
int ReadBglFile(CKivDoc& doc, const std::string& path);

// The same reading of a file's bytes already in memory; `path` is the name
// the records and the declination-file test see.
void ReadBglBytes(CKivDoc& doc, std::span<const std::byte> bytes, const std::string& path);

} // namespace kiv
