/*
 * Checks that the test notifier counts pumps, refuses from a chosen one on, and records messages
 * and status texts for later inspection.
 */
#include "platform/Notifier.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(RecordingNotifier, QuitsFromTheChosenPumpOn) {
    RecordingNotifier notifier;
    notifier.quitAtPump = 3;
    EXPECT_TRUE(notifier.Pump());
    EXPECT_TRUE(notifier.Pump());
    // The third call is the first refused, and refused calls still count, so pumps ends at 4.
    EXPECT_FALSE(notifier.Pump());
    EXPECT_FALSE(notifier.Pump());
    EXPECT_EQ(notifier.pumps, 4);

    notifier.Message("Could not open file", MessageIcon::Warning);
    notifier.Status("Ready");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(notifier.statuses, std::vector<std::string>{"Ready"});
}

} // namespace
} // namespace kiv
