/*
 * Checks which texts a number field accepts and what value they give.
 */
#include "app/widgets/DialogFields.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(DialogFields, ARealFieldIsAWholeFiniteNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Blanks around a number are dropped. 1e400 is too large for a double and gives no value, like
    // a text with a tail such as "12 nm".
    for (const auto& [text, value] :
         {Case{" 12.5 ", 12.5}, Case{"+3", 3.0}, Case{"-0.25", -0.25}, Case{"nan", std::nullopt},
          Case{"inf", std::nullopt}, Case{"-infinity", std::nullopt}, Case{"1e400", std::nullopt},
          Case{"12 nm", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(ParseRealField(QString::fromLatin1(text)), value) << text;
}

} // namespace
} // namespace kiv
