/*
 * Runs the command through the shell, reading stdout from a pipe while stderr goes to a temporary
 * file.
 */
#include "support/RunCommand.h"

#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace kiv::test {

CommandRun RunCommand(const std::string& commandLine) {
    TempDir dir;
    const std::string errFile = dir.File("stderr");
    CommandRun run;
    FILE* pipe = ::popen((commandLine + " 2>'" + errFile + "'").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    // pclose waits for the shell to end, so the stderr file is read only after that.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = dir.Read("stderr");
    return run;
}

} // namespace kiv::test
