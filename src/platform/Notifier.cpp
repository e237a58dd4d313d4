/*
 * Composes the write-failure message common to all notifiers and implements the console and
 * recording ones. WriteFailed sets its flag, then hands the text to the virtual Message, so the
 * derived class decides where it appears.
 */
#include "platform/Notifier.h"

#include <cstdio>

namespace kiv {

namespace {

const char* IconWord(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning: return "warning: ";
    case MessageIcon::Error: return "error: ";
    case MessageIcon::Information:
    case MessageIcon::None: break;
    }
    return "";
}

} // namespace

void Notifier::WriteFailed(std::string_view path, std::string_view reason, MessageIcon icon,
                           std::string_view lead) {
    anyWriteFailed_ = true;
    std::string text(lead);
    if (!text.empty()) text += "\n";
    text += "Could not write ";
    text += path;
    if (!reason.empty()) {
        text += ": ";
        text += reason;
    }
    Message(text, icon);
}

void ConsoleNotifier::Message(std::string_view text, MessageIcon icon) {
    // The length is passed along because a string_view need not end in a NUL.
    std::fprintf(stderr, "%s%.*s\n", IconWord(icon), static_cast<int>(text.size()), text.data());
}

void ConsoleNotifier::Status(std::string_view text) {
    lastStatus_ = text;
    if (showStatus_) std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
}

void RecordingNotifier::Message(std::string_view text, MessageIcon icon) {
    messages.push_back({std::string(text), icon});
}

bool RecordingNotifier::Pump() {
    ++pumps;
    // With quitAtPump = 3, calls 1 and 2 return true, and the third and later ones false.
    return quitAtPump == 0 || pumps < quitAtPump;
}

} // namespace kiv
