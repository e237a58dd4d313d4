#include "platform/TextFormat.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(FormatText, PrintfLayoutsOfAnyLength) {
    EXPECT_EQ(FormatText("%06d|%7.3lf|% 8.4f|%c%02d", 360, 116.8, 10.0693, 'W', 3),
              "000360|116.800| 10.0693|W03");
    EXPECT_EQ(FormatText("%s", ""), "");
    // Longer than the first buffer it tries.
    const std::string wide(1000, 'x');
    EXPECT_EQ(FormatText("<%s>%d", wide.c_str(), 7), "<" + wide + ">7");
}

} // namespace
} // namespace kiv
