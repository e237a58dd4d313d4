#pragma once
// The notifier of the first start's seeding, which runs before the main
// window exists: its status texts show in a small progress window of their
// own, its messages and beeps go to the program's notifier.

#include "platform/Notifier.h"

#include <memory>

class QProgressDialog;

namespace kiv {

class SeedProgress final : public Notifier {
public:
    explicit SeedProgress(Notifier& messages);
    ~SeedProgress() override;
    SeedProgress(const SeedProgress&) = delete;
    SeedProgress& operator=(const SeedProgress&) = delete;

    void Message(std::string_view text, MessageIcon icon) override;
    // Shows the text in the progress window; "Ready" closes it.
    void Status(std::string_view text) override;
    bool Pump() override;
    void Beep() override;

    // The last text shown, for tests.
    const std::string& lastStatus() const { return lastStatus_; }

private:
    Notifier& messages_;
    std::unique_ptr<QProgressDialog> window_;
    std::string lastStatus_;
};

} // namespace kiv
