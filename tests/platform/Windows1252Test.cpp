/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions. Every byte has a UTF-8
 * form, but not every character has a byte, so only the way back can lose something.
 */
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(Windows1252, EncodesLettersAndTheHighControlsAsUtf8) {
    EXPECT_EQ(Windows1252ToUtf8("abc"), "abc");
    // From A0 up, byte and code point are equal: E9 is U+00E9, written C3 A9.
    EXPECT_EQ(Windows1252ToUtf8("\xE9\xFF"), "\xC3\xA9\xC3\xBF");
    EXPECT_EQ(Windows1252ToUtf8("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8"); // euro, Y with diaeresis
    EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");                 // undefined: kept as U+0081
}

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // Starts at 1, so the zero byte is not covered.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Windows1252, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    struct Case {
        const char* utf8;
        const char* expected;
    };
    // A well-formed character without a byte gives one mark, however long its sequence. Malformed
    // input gives one mark for each bad byte, and reading resumes right after it, so the "("
    // behind a broken C3 survives.
    for (const auto& [utf8, expected] : {Case{"\xCE\xA9", "?"},           // omega
                                         Case{"\xF0\x9F\x98\x80x", "?x"}, // emoji
                                         Case{"\xC3", "?"},               // cut sequence
                                         Case{"\xC3(", "?("},             // bad continuation
                                         Case{"\xC0\xAF", "??"},          // overlong slash
                                         Case{"\xED\xA0\x80", "???"},     // surrogate
                                         Case{"\xE2\x80\x99", "\x92"}}) { // right single quote
        EXPECT_EQ(Utf8ToWindows1252(utf8), expected) << utf8;
    }
}

} // namespace
} // namespace kiv
