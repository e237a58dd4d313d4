/*
 * Checks that plain Windows-1252 text becomes trimmed, escaped UTF-8 fit for XML.
 */
#include "platform/XmlText.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(EscapeXml, TrimsBlanksEscapesMarkupAndWritesUtf8) {
    struct Case {
        std::string text, expected;
    };
    // Input is not taken as markup already, so an ampersand that starts an entity is escaped
    // again. Byte 80 is the euro sign, U+20AC, hence E2 82 AC; 81 has no character there and
    // becomes U+0081.
    for (const auto& [text, expected] : {
             Case{"  Sea-Tac  ", "Sea-Tac"},
             Case{"A&B", "A&amp;B"},
             Case{"O'Hare \"Intl\"", "O&apos;Hare &quot;Intl&quot;"},
             Case{"<x>", "&lt;x&gt;"},
             Case{"&amp;", "&amp;amp;"},
             Case{"Z\xFCrich", "Z\xC3\xBCrich"},
             Case{"\x80 \x9F \xFF", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF"},
             Case{"\x81", "\xC2\x81"},
             Case{"\ttab\x01", "tab"},
             Case{"a\nb", "a b"},
             Case{"", ""},
             Case{"   ", ""},
         })
        EXPECT_EQ(EscapeXml(text), expected) << text;
}

} // namespace
} // namespace kiv
