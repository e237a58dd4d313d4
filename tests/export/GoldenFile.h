#pragma once
// The golden files of the export tests, written by hand from the formats'
// tables with LF line ends; the exports write CR LF.

#include "platform/Files.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>
#include <string>

namespace kiv::test {

inline std::string Golden(const std::string& name) {
    const auto text = ReadWholeFile(std::string(KIV_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    return ToCrLf(text.value_or(""));
}

} // namespace kiv::test
