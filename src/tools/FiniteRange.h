#pragma once
// The command-line face of the one number check (platform/FiniteNumber.h):
// an option or argument that must be a finite number within limits. CLI11's
// own Range compares so that "nan" passes; this refuses it and the
// infinities.

#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <CLI/CLI.hpp>
#include <string>

namespace kiv::tool {

inline CLI::Validator FiniteRange(double lowest, double highest) {
    const std::string limits =
        "[" + RoundedNumberText(lowest, 6) + " - " + RoundedNumberText(highest, 6) + "]";
    return CLI::Validator(
        [lowest, highest, limits](std::string& text) -> std::string {
            const std::optional<double> value = ParseFiniteNumber(text);
            if (!value) return "Value " + text + " is not a finite number";
            if (!IsFiniteWithin(*value, lowest, highest))
                return "Value " + text + " not in range " + limits;
            return {};
        },
        "FINITE in " + limits);
}

} // namespace kiv::tool
