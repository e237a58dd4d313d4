/*
 * Checks a scanner that reads a text from front to back in the manner of scanf. Each successful
 * read moves the position on, so the expectations within a test depend on their order. A read that
 * finds nothing fitting returns an empty value.
 */
#include "platform/TextScanner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(TextScanner, WordsSkipWhiteSpaceAndKeepOnlyTheirStart) {
    TextScanner scan(" \t\r\nLONGERWORD\r\nnext");
    // The limit cuts what is returned, not what is consumed: all of LONGERWORD is passed.
    EXPECT_EQ(scan.Word(5), "LONGE");
    EXPECT_EQ(scan.Word(100), "next") << "the rest of a cut word is read past";
    EXPECT_FALSE(scan.Word(5)) << "no word at the end";
    EXPECT_TRUE(scan.atEnd());
}

TEST(TextScanner, NumbersReadAsScanfReadsThem) {
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* rest; // what is left after a number that was read
    };
    // "47.26.15" stops at the second point and leaves ".15". Unlike ScanDouble, this reader
    // refuses "nan" and "inf".
    for (const auto& [text, value, rest] :
         {Case{" -12.5\t", -12.5, "\t"}, Case{"+47", 47.0, ""}, Case{".5x", 0.5, "x"},
          Case{"47.26.15", 47.26, ".15"}, Case{"1e3 ", 1000.0, " "}, Case{"+-1", std::nullopt, ""},
          Case{"N47", std::nullopt, ""}, Case{"nan", std::nullopt, ""},
          Case{"inf", std::nullopt, ""}, Case{"1e400", std::nullopt, ""},
          Case{"", std::nullopt, ""}}) {
        TextScanner scan(text);
        EXPECT_EQ(scan.Double(), value) << text;
        // The position is checked only after a successful read.
        if (value) {
            EXPECT_EQ(std::string_view(text).substr(scan.position()), rest) << text;
        }
    }
    TextScanner scan("47.26 -3 99999999999");
    EXPECT_EQ(scan.Int(), 47);
    // Int stops in front of the point, so it has to be taken separately before the next number.
    EXPECT_TRUE(scan.Literal('.'));
    EXPECT_EQ(scan.Int(), 26);
    EXPECT_EQ(scan.Int(), -3);
    EXPECT_FALSE(scan.Int()) << "too large for an int";
    EXPECT_EQ(TextScanner("  47.5").Float(), 47.5f);
}

TEST(TextScanner, CharactersAreTakenAsTheyStand) {
    TextScanner scan(" N47\nAB");
    EXPECT_EQ(scan.Char(), ' ') << "%c does not skip white space";
    // A literal that does not match consumes nothing; the N is still there for the next line.
    EXPECT_FALSE(scan.Literal('4'));
    EXPECT_TRUE(scan.Literal('N'));
    EXPECT_EQ(scan.Characters(3), "47\n");
    // Asking for too many characters takes none, so "AB" can still be read afterwards.
    EXPECT_FALSE(scan.Characters(3)) << "only two are left";
    EXPECT_EQ(scan.Characters(2), "AB");
    EXPECT_FALSE(scan.Char());
}

TEST(TextScanner, LinesAndTrailingSpace) {
    TextScanner scan("; comment\r\nX \r\n\t");
    EXPECT_EQ(scan.Peek(), ';');
    scan.SkipLine();
    EXPECT_EQ(scan.Peek(), 'X');
    EXPECT_FALSE(scan.OnlySpaceLeft());
    scan.Char();
    EXPECT_TRUE(scan.OnlySpaceLeft());
    // After the X, the first call passes the line feed and the second passes the lone tab.
    scan.SkipLine();
    scan.SkipLine();
    EXPECT_TRUE(scan.atEnd()) << "a last line without a line feed ends at the end";
}

} // namespace
} // namespace kiv
