/*
 * Checks the conversion between the core's byte strings and Qt strings, which has to handle UTF-8
 * and single-byte Windows text alike.
 */
#include "app/widgets/CoreText.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(CoreText, ReadsUtf8PathsAndWindowsTextsBothRight) {
    struct Case {
        std::string bytes;
        QString expected;
    };
    // A lone \xFC or \xB0 is not valid UTF-8, so those texts are read as Windows bytes. The degree
    // text is split because \xB0 would take the digits 27 into its escape.
    for (const auto& [bytes, expected] :
         {Case{"Could not open /home/j\xC3\xB6rg/a.bgl",
               QString::fromUtf8("Could not open /home/jörg/a.bgl")},
          Case{"Z\xFCrich Kloten", QString::fromUtf8("Zürich Kloten")},
          Case{"N47\xB0"
               "27'",
               QString::fromUtf8("N47°27'")},
          Case{"plain", "plain"}})
        EXPECT_EQ(FromCoreText(bytes), expected) << bytes;
}

TEST(CoreText, TypedTextsGoBackAsSingleBytesAndPathsAsTheFileSystemsBytes) {
    EXPECT_EQ(ToCoreText(QString::fromUtf8("Zürich")), "Z\xFCrich");
    EXPECT_EQ(ToCorePath(QString::fromUtf8("/home/jörg")), "/home/j\xC3\xB6rg");
}

} // namespace
} // namespace kiv
