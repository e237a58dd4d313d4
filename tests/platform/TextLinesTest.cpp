/*
 * Checks the conversion of line ends to CR LF and the splitting of a text into lines.
 */
#include "platform/TextLines.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(ToCrLf, TurnsEveryLineFeedIntoCrLfOnce) {
    EXPECT_EQ(ToCrLf("a\nb\n"), "a\r\nb\r\n");
    // An existing CR LF must not grow a second CR.
    EXPECT_EQ(ToCrLf("a\r\nb"), "a\r\nb");
    EXPECT_EQ(ToCrLf("\n\n"), "\r\n\r\n");
    EXPECT_EQ(ToCrLf(""), "");
}

TEST(SplitLines, AcceptsEveryLineEnd) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        Lines lines;
    };
    // A line end closes a line and does not open another, so "\n" is one empty line and "" is
    // none.
    for (const auto& [text, lines] : {Case{"a\r\nb\r\n", {"a", "b"}}, Case{"a\nb", {"a", "b"}},
                                      Case{"a\r\n\r\nb", {"a", "", "b"}},
                                      Case{"a\rb\r", {"a", "b"}}, Case{"", {}}, Case{"\n", {""}}})
        EXPECT_EQ(SplitLines(text), lines) << text;
}

} // namespace
} // namespace kiv
