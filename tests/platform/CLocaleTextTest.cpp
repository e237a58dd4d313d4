/*
 * Checks that numbers are formatted and scanned with a decimal point whatever locale the process
 * runs in, and that rounded numbers lose needless digits. The first tests pin the results to those
 * of printf and sscanf; a later one repeats the basics while CommaLocale holds the whole process
 * in a comma locale. That object has to live through all the checks of its test, since its
 * destructor puts the "C" locale back.
 */
#include "platform/CLocaleText.h"

#include "support/TempDir.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

TEST(CLocaleText, FormatsLikePrintf) {
    EXPECT_EQ(FormatCLocale("%lf", 51.5), "51.500000");
    EXPECT_EQ(FormatCLocale("%lf", -0.25), "-0.250000");
    // The space flag puts a blank where a plus sign would go; 1.000000 already fills the width of
    // 8, so the result has 9 characters.
    EXPECT_EQ(FormatCLocale("% 8.6f|%d", 1.0, -3), " 1.000000|-3");
    EXPECT_EQ(FormatCLocale("%s", ""), "");
    const std::string wide(300, 'x');
    EXPECT_EQ(FormatCLocale("%s!", wide.c_str()), wide + "!") << "longer than any first guess";
}

TEST(CLocaleText, ScansLikeSscanf) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    for (const auto& [text, expected] :
         {Case{"51.5", 51.5}, Case{"  -0.25", -0.25}, Case{"+3", 3.0}, Case{"1e2", 100.0},
          Case{"12abc", 12.0}, Case{"0", 0.0}, Case{"abc", std::nullopt}, Case{"", std::nullopt},
          Case{"   ", std::nullopt}, Case{"-", std::nullopt}}) {
        EXPECT_EQ(ScanDoubleCLocale(text), expected) << '"' << text << '"';
    }
    // value_or(0) turns a failed scan into 0, which is not NaN, so this passes only if "nan" was
    // accepted as a number.
    EXPECT_TRUE(std::isnan(ScanDoubleCLocale("nan").value_or(0))) << "as sscanf: callers check";
}

// Builds a locale whose decimal point is a comma (as German and French desktops
// have) in a temporary folder, and switches the process to it the way the GUI
// toolkit does at start-up.
class CommaLocale {
public:
    CommaLocale() {
        dir_.Write("comma.src", "LC_NUMERIC\n"
                                "decimal_point \",\"\n"
                                "thousands_sep \".\"\n"
                                "grouping 3;3\n"
                                "END LC_NUMERIC\n");
        const std::string command = "localedef -c -i " + dir_.File("comma.src") + " -f UTF-8 " +
                                    dir_.File("comma.UTF-8") + " >/dev/null 2>&1";
        [[maybe_unused]] const int ignored = std::system(command.c_str()); // warns, still writes
        // Has to come before setlocale, which looks in LOCPATH for the folder holding the locale
        // just built.
        setenv("LOCPATH", dir_.path().c_str(), 1);
        // A null result means the locale could not be loaded; the test then skips itself instead
        // of failing.
        active_ = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    // A copy's destructor would reset the process's locale while the original still relied on it.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }

private:
    TempDir dir_;
    bool active_ = false;
};

TEST(CLocaleText, KeepsTheDecimalPointUnderACommaLocale) {
    const CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "localedef could not build a comma locale here";
    char plain[32];
    std::snprintf(plain, sizeof plain, "%lf", 51.5);
    // Without this check the test could pass with the point simply being the locale's own.
    ASSERT_STREQ(plain, "51,500000") << "the locale is in force for plain printf";

    EXPECT_EQ(FormatCLocale("%lf", 51.5), "51.500000");
    EXPECT_EQ(ScanDoubleCLocale("51.5"), 51.5);
    std::snprintf(plain, sizeof plain, "%lf", 2.5);
    EXPECT_STREQ(plain, "2,500000") << "the process's locale is left as it was";
}

TEST(FormatCLocale, PrintfLayoutsOfAnyLength) {
    EXPECT_EQ(FormatCLocale("%06d|%7.3lf|% 8.4f|%c%02d", 360, 116.8, 10.0693, 'W', 3),
              "000360|116.800| 10.0693|W03");
    EXPECT_EQ(FormatCLocale("%s", ""), "");
    // Longer than the first buffer it tries.
    const std::string wide(1000, 'x');
    EXPECT_EQ(FormatCLocale("<%s>%d", wide.c_str(), 7), "<" + wide + ">7");
}

TEST(RoundedNumberText, RoundsAndDropsWhatAUserWouldNotType) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Trailing zeros go only after the point: 59.996 becomes 60.00 and then "60", and 100 keeps
    // its zeros. A value that rounds to nothing also loses its sign, so -2.5e-7 to 6 places is
    // "0", not "-0".
    for (const auto& [value, decimals, text] :
         {Case{151.25, 6, "151.25"}, Case{-33.5125, 6, "-33.5125"},
          Case{47.123456789, 6, "47.123457"}, Case{44.999999, 2, "45"}, Case{59.996, 2, "60"},
          Case{12.3451, 2, "12.35"}, Case{-0.0000001, 6, "0"}, Case{100, 6, "100"}, Case{7, 0, "7"},
          Case{-2.5e-7, 6, "0"}, Case{0.1, 2, "0.1"}})
        EXPECT_EQ(RoundedNumberText(value, decimals), text) << value << " to " << decimals;
}

} // namespace
} // namespace kiv
