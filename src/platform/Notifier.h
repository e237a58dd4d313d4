#pragma once
// How the core reports to the user without knowing about windows: modal
// messages with fixed texts, the status-bar message pane, keeping the program
// responsive inside long loops, and the warning beep.

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

enum class MessageIcon { None, Information, Warning, Error };

class Notifier {
public:
    virtual ~Notifier() = default;

    // A message box with an OK button (the GUI), a line on stderr (kivtool).
    virtual void Message(std::string_view text, MessageIcon icon = MessageIcon::None) = 0;
    // The status-bar message pane; long work ends with "Ready".
    virtual void Status(std::string_view text) = 0;
    // Lets the user interface run inside a long loop. Returns false when the
    // user has asked to quit; the caller then stops early.
    virtual bool Pump() = 0;
    virtual void Beep() = 0;

    // A file could not be written: says so, naming the file and the system's
    // reason ("Could not write PATH: REASON", after `lead` when given), and
    // remembers it, so that a batch run ends with a failure status.
    void WriteFailed(std::string_view path, std::string_view reason,
                     MessageIcon icon = MessageIcon::Error, std::string_view lead = {});
    bool anyWriteFailed() const { return anyWriteFailed_; }

private:
    bool anyWriteFailed_ = false;
};

// Says nothing and never quits: for benchmarks and callers that want silence.
class SilentNotifier final : public Notifier {
public:
    void Message(std::string_view, MessageIcon) override {}
    void Status(std::string_view) override {}
    bool Pump() override { return true; }
    void Beep() override {}
};

// The batch face: messages go to stderr, status texts to stdout when verbose.
// The last status text is kept, for commands that print how a job ended.
class ConsoleNotifier final : public Notifier {
public:
    explicit ConsoleNotifier(bool showStatus = false) : showStatus_(showStatus) {}
    void Message(std::string_view text, MessageIcon icon) override;
    void Status(std::string_view text) override;
    bool Pump() override { return true; }
    void Beep() override {}

    const std::string& lastStatus() const { return lastStatus_; }

private:
    bool showStatus_;
    std::string lastStatus_;
};

// Keeps everything it is told, for tests. `quitAtPump` makes the n-th call of
// Pump (counting from 1) and every later one report that the user quits.
class RecordingNotifier final : public Notifier {
public:
    struct RecordedMessage {
        std::string text;
        MessageIcon icon;
    };

    void Message(std::string_view text, MessageIcon icon) override;
    void Status(std::string_view text) override { statuses.emplace_back(text); }
    bool Pump() override;
    void Beep() override { ++beeps; }

    std::vector<RecordedMessage> messages;
    std::vector<std::string> statuses;
    int pumps = 0;
    int beeps = 0;
    int quitAtPump = 0; // 0: never quit
};

} // namespace kiv
