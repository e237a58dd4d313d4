/*
 * Checks the translation of filter strings made of label and pattern pairs into Qt's file filters.
 */
#include "app/widgets/FileFilter.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(FileFilter, PairsBecomeQtFilters) {
    struct Case {
        const char* pairs;
        const char* expected;
    };
    // The pattern in a label's own brackets gives way to the real one, so it is not shown twice,
    // and *.* becomes *.
    for (const auto& [pairs, expected] :
         {Case{"FltRec Files (*.dat)|*.dat|All Files (*.*)|*.*||",
               "FltRec Files (*.dat);;All Files (*)"},
          Case{"Plans|*.pln;*.PLN||", "Plans (*.pln *.PLN)"},
          Case{"Text (*.txt)|*.txt", "Text (*.txt)"}, Case{"", ""}, Case{"Odd|", "Odd ()"}})
        EXPECT_EQ(QtFileFilter(pairs).toStdString(), expected) << pairs;
}

} // namespace
} // namespace kiv
