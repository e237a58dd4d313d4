#pragma once
// The user manual that View Documentation opens: manual.html next to the
// program (the build copies it there), else in ../share/doc/kiv (where the
// install rule puts it).

#include <QString>

namespace kiv {

inline constexpr const char* kManualFileName = "manual.html";

// The manual's full path, or empty when neither place holds it.
QString ManualPath();
// Hands the file to the desktop's viewer for its type; true when the
// desktop accepted it.
bool OpenWithDesktop(const QString& path);

} // namespace kiv
