/*
 * Checks the parser of the model's coefficient text against a small model built in place. Degree2
 * gives a complete file when called without an argument, and its argument adds one line before the
 * last term, so most refused texts differ from a good one by a single line. A refusal is checked
 * by its message as well as by the empty result.
 */
#include "seed/WmmCoefficients.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// A degree-2 model in the file's layout.
std::string Degree2(const std::string& extraLine = "") {
    // The first lines end in CR LF and the later ones in LF alone, so both endings must be read.
    // Degree 2 needs five terms: orders 0 and 1 of degree 1, and 0 to 2 of degree 2.
    return "    2025.0            WMM-2025     2024.866        11/13/2024\r\n"
           "  1  0  -29351.8       0.0       12.0        0.0\r\n"
           "  1  1   -1410.8    4545.4        9.7      -21.5\r\n"
           "  2  0   -2556.6       0.0      -11.6        0.0\n"
           "  2  1    2951.1   -3133.6       -5.2      -27.7\n" +
           extraLine +
           "  2  2    1649.3    -815.1       -8.0      -12.1\n"
           "999999999999999999999999999999999999999999999999\n"
           "999999999999999999999999999999999999999999999999\n";
}

TEST(WmmCoefficients, ReadsTheHeaderAndEveryTerm) {
    std::string error;
    const std::optional<WmmCoefficients> model = ParseWmmCoefficients(Degree2(), error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->epoch, 2025.0);
    EXPECT_EQ(model->name, "WMM-2025");
    EXPECT_EQ(model->releaseDate, "11/13/2024");
    EXPECT_EQ(model->maxDegree, 2);
    ASSERT_EQ(model->terms.size(), 5u);
    const WmmTerm& last = model->terms.back();
    EXPECT_EQ(last.n, 2);
    EXPECT_EQ(last.m, 2);
    EXPECT_DOUBLE_EQ(last.g, 1649.3);
    EXPECT_DOUBLE_EQ(last.h, -815.1);
    EXPECT_DOUBLE_EQ(last.dg, -8.0);
    EXPECT_DOUBLE_EQ(last.dh, -12.1);
}

TEST(WmmCoefficients, RefusesFilesThatAreNotACompleteModel) {
    struct Case {
        std::string text;
        std::string why;
    };
    for (const Case& c : {
             Case{"", "empty"},
             Case{"WMM-2025 2025.0\n  1 0 1 2 3 4\n", "first line"},
             Case{Degree2("  2  1    1.0   1.0   1.0   1.0\n"), "repeats"},
             Case{Degree2("  3  4    1.0   1.0   1.0   1.0\n"), "order 4"},
             Case{Degree2("  2  1    1.0   1.0   1.0\n"), "line 6"},
             Case{Degree2("  2  1    1.0   1.0   1.0   1.0 extra\n"), "line 6"},
             Case{Degree2("  3  0    1.0   0.0   1.0   0.0\n"), "lacks"},
             Case{"    2025.0   WMM-2025   2024.866   11/13/2024\n99999999999999999\n",
                  "no coefficients"},
         }) {
        std::string error;
        EXPECT_FALSE(ParseWmmCoefficients(c.text, error)) << c.why;
        // Without this check a file refused for some other reason would pass.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

} // namespace
} // namespace kiv
