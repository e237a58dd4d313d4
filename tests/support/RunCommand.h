#pragma once
// Runs a shell command line and keeps what it printed, for tests of the
// command-line tools.

#include <string>

namespace kiv::test {

struct CommandRun {
    int exitCode = -1; // -1 when the command did not exit normally
    std::string out;   // stdout
    std::string err;   // stderr
};

CommandRun RunCommand(const std::string& commandLine);

} // namespace kiv::test
