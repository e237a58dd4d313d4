// kiv: the desktop program.

#include "app/shell/KivApp.h"

#include <QApplication>

// Sets up Qt, then the program object, which is destroyed before QApplication, and runs the event
// loop unless InitInstance fails with an exit code.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kiv");
    QApplication::setApplicationVersion("3.1 beta");
    QApplication::setDesktopFileName("kiv");
    kiv::CKivApp kiv;
    int exitCode = 0;
    if (!kiv.InitInstance(QApplication::arguments(), exitCode)) return exitCode;
    return QApplication::exec();
}
