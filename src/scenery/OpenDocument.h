#pragma once
// File > Open of one BGL file: that file alone becomes the database. Also
// reached through the recent-file list and a path on the command line.

#include "database/KivDoc.h"

#include <string>

namespace kiv {

// False, with the database untouched, when the file cannot be opened for
// reading. Otherwise the database is rebuilt from the file (whatever the
// reader makes of it) and true is returned; `readResult`, when given,
// receives ReadBglFile's result.
bool OnOpenDocument(CKivDoc& doc, const std::string& path, int* readResult = nullptr);

} // namespace kiv
