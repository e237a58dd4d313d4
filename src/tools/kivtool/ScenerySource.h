#pragma once
// Where a batch command takes its database from: a scenery list by name
// (--list NAME) or a single BGL file (--bgl FILE), exactly one of them, or
// at most one where an empty database will do.

#include "database/KivDoc.h"

#include <string>

namespace CLI {
class App;
}

namespace kiv::tool {

struct ScenerySource {
    std::string listName;
    std::string bglFile;
};

void AddScenerySourceOptions(CLI::App& command, ScenerySource& source, bool required = true);

// Neither option was given.
inline bool IsEmpty(const ScenerySource& source) {
    return source.listName.empty() && source.bglFile.empty();
}

// Fills the document from the source, as the GUI's list loading or BGL open
// would. False, with the reason told to the user, when it cannot.
bool LoadScenerySource(CKivDoc& doc, const ScenerySource& source);

} // namespace kiv::tool
