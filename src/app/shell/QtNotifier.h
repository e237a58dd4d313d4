#pragma once
// The core's Notifier in the desktop program: messages in modal message
// boxes, status texts in the main window's message pane, the event loop run
// inside long loops, and the desktop's beep.

#include "platform/Notifier.h"

namespace kiv {

class CMainFrame;

class QtNotifier final : public Notifier {
public:
    // The frame is set once it exists; until then messages have no parent
    // window and status texts go nowhere.
    void SetFrame(CMainFrame* frame) { frame_ = frame; }

    void Message(std::string_view text, MessageIcon icon) override;
    void Status(std::string_view text) override;
    // False once the user has asked to close the main window.
    bool Pump() override;
    void Beep() override;

private:
    CMainFrame* frame_ = nullptr;
};

} // namespace kiv
