#pragma once
// The file dialogs of the plan window: a plan format's filter and default
// extension, the name proposed for saving, and the folder the format opens
// in (the one kiv.ini remembers for it, or the simulators' plan folder).
// Choosing a file rewrites the remembered folder; cancelling changes nothing.

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace kiv {

struct PlanFormat;

enum class PlanFileMode { Open, Save };

// The chosen path, or nothing when the user cancelled. `settingsPath` is kiv.ini.
std::optional<std::string> ChoosePlanFile(QWidget* parent, const PlanFormat& format,
                                          PlanFileMode mode, const std::string& proposedName,
                                          const std::string& settingsPath);

} // namespace kiv
