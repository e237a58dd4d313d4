#pragma once
// Runs the kivtool built beside the tests (KIVTOOL_PATH) through the shell,
// with `arguments` as a shell would split them.

#include "support/RunCommand.h"

#include <string>

namespace kiv::test {

inline CommandRun Kivtool(const std::string& arguments) {
    return RunCommand(std::string(KIVTOOL_PATH) + " " + arguments);
}

} // namespace kiv::test
