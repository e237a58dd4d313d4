#pragma once
// The user manual that View Documentation opens: manual.html next to the
// program (the build copies it there), else in ../share/doc/kiv (where the
// install rule puts it). The desktop's viewer for HTML shows it; where the
// desktop has none, a window of the program's own does.

#include <QString>
#include <functional>

class QWidget;

namespace kiv {

inline constexpr const char* kManualFileName = "manual.html";

// The manual's full path, or empty when neither place holds it.
QString ManualPath();

// Hands the file to the desktop's viewer for its type: through xdg-open
// where it is installed, else through Qt's desktop services. True when it
// was handed over. Should xdg-open report afterwards that it found no
// program for the file, the file is shown in ShowManualWindow instead.
bool OpenWithDesktop(const QString& path);

// The program's own viewer of the manual, a window of `parent`'s (one at a
// time: an open one is brought to the front). False, after a message, when
// the file cannot be read.
bool ShowManualWindow(const QString& path, QWidget* parent);

// View Documentation: the manual at `path` through `openWithDesktop`, and
// when that fails in ShowManualWindow. An empty `path` (no manual found)
// gives a message naming the places looked in.
void ShowManual(const QString& path, const std::function<bool(const QString&)>& openWithDesktop,
                QWidget* parent);

} // namespace kiv
