#pragma once
// A program run by a test without a shell: its stdout and stderr are
// collected as they come, and a child still running when the object goes is
// stopped (SIGTERM, then SIGKILL) and reaped, so no test leaves one behind.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace kiv::test {

class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until stdout holds `text`; false when it has not come within `timeout`.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
    // The exit status once the child ends within `timeout` (-1 when killed by
    // a signal); nothing when it is still running.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Asks the child to end (SIGTERM) and waits for it.
    void Stop();
    // Stop, then waits until the child's output has all been collected.
    void Finish();

    std::string Output();      // stdout so far
    std::string ErrorOutput(); // stderr so far

private:
    void Collect(int fd, std::string& into);

    pid_t pid_ = -1;
    std::optional<int> status_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string out_;
    std::string err_;
    std::thread outReader_;
    std::thread errReader_;
};

struct ProcessResult {
    int exitCode; // -1 when it had to be killed
    std::string out;
    std::string err;
};

// Runs a program to its end (killed after `timeout`).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds timeout = std::chrono::seconds(30));

} // namespace kiv::test
