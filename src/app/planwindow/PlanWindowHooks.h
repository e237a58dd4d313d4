#pragma once
// What the flight plan window asks of the parts of the program built around
// it: the printer, the GPS fix dialogs, and Fly-To with the link. Each may
// be left empty; the window then disables (or leaves out) what needs it.

#include <functional>

class QPrinter;

namespace kiv {

struct PlanWindowHooks {
    // The program's printer (the one Print Setup sets up), on which the
    // window prints and previews the plan with dialogs of its own.
    std::function<QPrinter*()> printer;
    // The "Insert a GPS fix" dialog. The window itself has no control for it
    // (the map and the main menu open it); kept here with the others so that
    // one owner sets every plan hook.
    std::function<void()> insertGpsFix;
    // Fly To the plan line (leg table row + 1), and whether the simulator is
    // connected, without which Fly To is disabled.
    std::function<void(int line)> flyToLine;
    std::function<bool()> simConnected;
};

} // namespace kiv
