/*
 * Checks the text of navaid labels for the combinations of the ident and frequency options. Record
 * fills the fixed-length fields of a record and Labels sets the two options; the text functions
 * are then called on them directly, with no drawing.
 */
#include "map/NavaidLabelText.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Copies at most the field's length without its last byte, so longer text is cut.
NavaidRecord Record(const char* ident, const char* name, double frequency) {
    NavaidRecord r;
    std::strncpy(r.ident, ident, kIdentLength);
    std::strncpy(r.name, name, kNameLength);
    r.frequency = frequency;
    return r;
}

ViewOptions Labels(bool id, bool freq) {
    ViewOptions options;
    options.id = id;
    options.freq = freq;
    return options;
}

TEST(NavaidLabelText, ByIdentAndFrequencyOptions) {
    // The leading blanks are deliberate: the simple label keeps them, the boxed one drops them.
    const NavaidRecord vor = Record(" SEA", "  Seattle", 116.8);
    const NavaidRecord ndb = Record("BF", "Boeing", 362);
    EXPECT_EQ(SimpleLabelText(Labels(true, true), vor), " SEA (116.80)");
    EXPECT_EQ(SimpleLabelText(Labels(true, false), vor), " SEA");
    EXPECT_EQ(SimpleLabelText(Labels(false, true), vor), "116.80");
    // The frequency is padded to six characters, the width of "116.80".
    EXPECT_EQ(SimpleLabelText(Labels(false, true), Record("X", "", 9.5)), "  9.50");

    struct Case {
        bool id, freq;
        BoxedLabelLines expected;
    };
    // With the frequency alone the box has one line and the name is left out.
    for (const auto& [id, freq, expected] :
         {Case{true, true, {"Seattle", "116.80 SEA", true}},
          Case{true, false, {"Seattle", "SEA", true}}, Case{false, true, {"116.80", "", false}}}) {
        const BoxedLabelLines lines = BoxedLabelText(Labels(id, freq), vor);
        EXPECT_EQ(lines.first, expected.first);
        EXPECT_EQ(lines.second, expected.second);
        EXPECT_EQ(lines.twoLines, expected.twoLines);
    }
    EXPECT_EQ(BoxedLabelText(Labels(false, true), ndb).first, "362.00");

    EXPECT_EQ(AtisLabelText(Labels(true, true), 118), "ATIS 118.00");
    EXPECT_EQ(AtisLabelText(Labels(true, false), 118), "ATIS");
    EXPECT_EQ(AtisLabelText(Labels(false, true), 118), "118.00");
}

// Fields filled to the last byte have no end mark, so reading must stop at the array's size.
TEST(NavaidLabelText, FieldsWithoutTheirNulStopAtTheirEnd) {
    NavaidRecord r;
    std::memset(r.ident, 'A', sizeof r.ident);
    std::memset(r.name, 'B', sizeof r.name);
    EXPECT_EQ(FieldText(r.ident), std::string(kIdentLength + 1, 'A'));
    EXPECT_EQ(FieldText(r.name), std::string(kNameLength + 1, 'B'));
}

} // namespace
} // namespace kiv
