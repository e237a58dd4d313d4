/*
 * Reads the Caps, Num and Scroll Lock indicators from the X server by name; all three come back
 * off when the build lacks X11 or the program runs without an X display.
 */
#include "app/shell/LockKeys.h"

#ifdef KIV_HAVE_X11
#include <QGuiApplication>
#include <X11/XKBlib.h>
#endif

namespace kiv {

#ifdef KIV_HAVE_X11
namespace {

bool NamedIndicator(Display* display, const char* name) {
    // The last argument makes the lookup find existing atoms only: a name the server does not know
    // gives None, not a new atom.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on == True;
}

} // namespace

LockKeyState ReadLockKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr) return {};
    return {NamedIndicator(display, "Caps Lock"), NamedIndicator(display, "Num Lock"),
            NamedIndicator(display, "Scroll Lock")};
}
#else
LockKeyState ReadLockKeys() {
    return {};
}
#endif

} // namespace kiv
