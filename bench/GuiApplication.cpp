#include "GuiApplication.h"

#include <QGuiApplication>

namespace kiv::bench {

void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kiv_bench";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: destroyed among the exit handlers it
    // would outlive parts of Qt it needs.
    new QGuiApplication(argc, argv);
}

} // namespace kiv::bench
