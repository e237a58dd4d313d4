#pragma once
// The state of the keyboard's lock keys, as the X server's indicators show
// it. Off where there is no X display (the offscreen platform, Wayland
// without XWayland).

namespace kiv {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

LockKeyState ReadLockKeys();

} // namespace kiv
