/*
 * Checks the notifier that records messages, statuses and pump calls, and that a failed write is
 * both worded as a message and remembered in a flag.
 */
#include "platform/Notifier.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(RecordingNotifier, QuitsFromTheChosenPumpOn) {
    RecordingNotifier notifier;
    // Pumps count from 1: calls 1 and 2 return true, call 3 and the one after it false. The
    // refused calls are counted too, hence 4.
    notifier.quitAtPump = 3;
    EXPECT_TRUE(notifier.Pump());
    EXPECT_TRUE(notifier.Pump());
    EXPECT_FALSE(notifier.Pump());
    EXPECT_FALSE(notifier.Pump());
    EXPECT_EQ(notifier.pumps, 4);

    notifier.Message("Could not open file", MessageIcon::Warning);
    notifier.Status("Ready");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(notifier.statuses, std::vector<std::string>{"Ready"});
}

TEST(Notifier, AFailedWriteNamesTheFileAndTheReasonAndIsRemembered) {
    RecordingNotifier notifier;
    EXPECT_FALSE(notifier.anyWriteFailed());
    notifier.WriteFailed("/home/kiv.ini", "No space left on device");
    // The last argument becomes the first line of the message, above the usual reason; without it
    // the reason stands alone, and the icon defaults to Error.
    notifier.WriteFailed("/home/Kiv.lst.c", "is a directory", MessageIcon::Warning,
                         "Could not save compiled scenery list to /home/Kiv.lst.c");
    EXPECT_TRUE(notifier.anyWriteFailed());
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, "Could not write /home/kiv.ini: No space left on device");
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(notifier.messages[1].text, "Could not save compiled scenery list to /home/Kiv.lst.c\n"
                                         "Could not write /home/Kiv.lst.c: is a directory");
    EXPECT_EQ(notifier.messages[1].icon, MessageIcon::Warning);
}

} // namespace
} // namespace kiv
