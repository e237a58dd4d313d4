#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(Windows1252ToUtf8, AsciiStaysAndEveryOtherByteBecomesItsCharacter) {
    struct Case {
        std::string text, utf8;
    };
    for (const auto& [text, utf8] : {
             Case{"Seattle 47N", "Seattle 47N"},
             Case{"Z\xFCrich", "Z\xC3\xBCrich"},
             Case{"\xA0\xB0\xFF", "\xC2\xA0\xC2\xB0\xC3\xBF"},
             Case{"\x80", "\xE2\x82\xAC"},         // euro sign
             Case{"\x8A\x9F", "\xC5\xA0\xC5\xB8"}, // S caron, Y diaeresis
             Case{"\x99", "\xE2\x84\xA2"},         // trade mark
             Case{"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
             Case{"", ""},
         })
        EXPECT_EQ(Windows1252ToUtf8(text), utf8) << text;
}

} // namespace
} // namespace kiv
