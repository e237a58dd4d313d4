/*
 * Checks the text form of the map settings: the defaults, the exact layout written, and what the
 * parser accepts or refuses. Formatting and parsing must be inverses, with LF as well as CRLF line
 * ends. A text that can't be read in full yields no settings at all, not a partly filled set.
 */
#include "map/FancyMapSettings.h"

#include "platform/TextLines.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Gives neighbouring styles different values, so that a swapped or shifted field shows up. The
// largest index still fits a byte: 63 * 3 = 189.
FancyMapSettings Custom() {
    FancyMapSettings s;
    s.decimation = 1024;
    s.flatWorld = true;
    s.showAll = true;
    for (size_t i = 0; i < s.styles.size(); ++i)
        s.styles[i] = {static_cast<int>(i * 1000), static_cast<uint8_t>(i),
                       static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)};
    return s;
}

TEST(FancyMapSettings, DefaultsDrawCategoryIFromMagnificationIModulo16InBlack) {
    const FancyMapSettings s;
    EXPECT_EQ(s.decimation, 256);
    EXPECT_FALSE(s.showAll);
    EXPECT_FALSE(s.flatWorld);
    for (size_t i = 0; i < s.styles.size(); ++i)
        EXPECT_EQ(s.styles[i], (CategoryStyle{static_cast<int>(i % 16), 0, 0, 0})) << i;
}

TEST(FancyMapSettings, TheFileHoldsOneHeaderLineAndSixtyFourStyleLines) {
    const std::string text = FormatFancyMapSettings(Custom());
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 65u);
    // The header holds decimation, flatWorld and showAll in that order, and each style line holds
    // the minimum magnification, then red, green and blue.
    EXPECT_EQ(lines[0], "1024\t1\t1");
    EXPECT_EQ(lines[1], "0\t0\t255\t0");
    EXPECT_EQ(lines[64], "63000\t63\t192\t189");
    EXPECT_EQ(text.back(), '\n');
}

TEST(FancyMapSettings, ReadsBackWhatItWritesWithEitherLineEnd) {
    const std::string text = FormatFancyMapSettings(Custom());
    EXPECT_EQ(ParseFancyMapSettings(text), Custom());
    EXPECT_EQ(ParseFancyMapSettings(ToCrLf(text)), Custom());
}

// Line breaks count as any other blank: the header is spread over two lines here and all styles
// share one. Text after the last style is ignored.
TEST(FancyMapSettings, ReadsTheNumbersAsScanfDoesWhereverTheBlanksAre) {
    std::string text = "  300 0\n2\n";
    for (int i = 0; i < 64; ++i) text += std::to_string(i) + " 1 2 3 ";
    text += "\r\nwhatever follows";
    const std::optional<FancyMapSettings> s = ParseFancyMapSettings(text);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->decimation, 300);
    EXPECT_FALSE(s->flatWorld);
    EXPECT_TRUE(s->showAll); // any value but 0
    EXPECT_EQ(s->styles[63], (CategoryStyle{63, 1, 2, 3}));
}

TEST(FancyMapSettings, AFileCutShortOrWithColoursBeyondAByteIsNotRead) {
    const std::string good = FormatFancyMapSettings(Custom());
    const std::vector<std::string> bad{
        "",
        "256\t0",
        good.substr(0, good.size() - 4), // the last colour missing
        "256\t0\t0\nx\t1\t2\t3\n",       // not a number
        "256\t0\t0\n" + std::string("1\t256\t0\t0\n"),
        "256\t0\t0\n" + std::string("1\t0\t-1\t0\n"),
    };
    for (const std::string& text : bad) EXPECT_FALSE(ParseFancyMapSettings(text)) << text;
}

} // namespace
} // namespace kiv
