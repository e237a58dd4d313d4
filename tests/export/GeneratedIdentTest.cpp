/*
 * Checks the sequence of made-up idents, whose counter lives in the document and steps on by one
 * at each call.
 */
#include "export/GeneratedIdent.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(NextGeneratedIdent, CountsDownFromZzzAndKeepsCounting) {
    SilentNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    struct Case {
        int counter;
        const char* ident;
    };
    // Base 26 with Z as zero: 675 is 25 * 26 + 25, hence ZAA, and 26 * 26 * 26 = 17576 wraps to
    // ZZZ.
    for (auto [counter, ident] :
         {Case{0, "ZZZ"}, Case{1, "ZZY"}, Case{25, "ZZA"}, Case{26, "ZYZ"}, Case{675, "ZAA"},
          Case{676, "YZZ"}, Case{17575, "AAA"}, Case{17576, "ZZZ"}}) {
        doc.generatedIdentCounter = counter;
        EXPECT_EQ(NextGeneratedIdent(doc), ident) << counter;
        EXPECT_EQ(doc.generatedIdentCounter, counter + 1);
    }
    doc.ClearDatabase();
    EXPECT_EQ(doc.generatedIdentCounter, 17577) << "a clear does not reset it";
}

} // namespace
} // namespace kiv
