#pragma once
// The folder that holds every file of the program's own (kiv.ini, scenery
// lists, magvar.kiv, ...): `--home DIR` when given, else $KIV_HOME, else the
// per-user data folder ($XDG_DATA_HOME/kiv, by default ~/.local/share/kiv).

#include <optional>
#include <string>

namespace kiv {

// Picks the folder by the rule above and creates it (with its parents) when
// it does not exist yet. Returns nothing, with the reason in `error`, when it
// cannot be created or is not a folder.
std::optional<std::string> ResolveProgramDirectory(const std::string& homeOption,
                                                   std::string& error);

// mkdir -p; true when the folder exists afterwards.
bool CreateDirectories(const std::string& path);

} // namespace kiv
