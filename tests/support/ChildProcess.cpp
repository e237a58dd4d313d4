/*
 * Starts a program with fork and execv and collects its output through two pipes. A reader thread
 * per pipe appends to out_ or err_ under mutex_ until the pipe ends, while the test's thread waits
 * for text or for the exit. status_ stays empty until the child is reaped, and the output is
 * complete only after Finish.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace kiv::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Built before the fork, because in a process with threads the child may make only
    // async-signal-safe calls until it runs execv, and allocating memory is not one.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The write ends are closed in the parent first; a copy left open here would keep the readers
    // from ever seeing the end.
    outReader_ = std::thread([this, fd = outPipe[0]] { Collect(fd, out_); });
    errReader_ = std::thread([this, fd = errPipe[0]] { Collect(fd, err_); });
}

ChildProcess::~ChildProcess() {
    Finish();
}

// The child is stopped first because the joins wait for the pipes to end. A second call finds
// nothing to join, so the destructor can follow an explicit Finish.
void ChildProcess::Finish() {
    Stop();
    if (outReader_.joinable()) outReader_.join();
    if (errReader_.joinable()) errReader_.join();
}

void ChildProcess::Collect(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        // Locked only after the read, so a silent child does not block Output.
        std::lock_guard lock(mutex_);
        into.append(buffer, static_cast<size_t>(n));
        changed_.notify_all();
    }
    ::close(fd);
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The whole text is searched each time, so a match split over two reads, or one that came
    // before the call, is found.
    return changed_.wait_for(lock, timeout, [&] { return out_.find(text) != std::string::npos; });
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A child can be reaped only once, so the stored status answers later calls.
    while (!status_) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

void ChildProcess::Stop() {
    // Once the child is reaped its number may belong to another process and must not be signalled.
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGTERM);
    if (!Wait(std::chrono::seconds(3))) {
        ::kill(pid_, SIGKILL);
        Wait(std::chrono::seconds(3));
    }
}

std::string ChildProcess::Output() {
    std::lock_guard lock(mutex_);
    return out_;
}

std::string ChildProcess::ErrorOutput() {
    std::lock_guard lock(mutex_);
    return err_;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds timeout) {
    ProcessResult result{-1, {}, {}};
    ChildProcess child(program, arguments);
    const std::optional<int> status = child.Wait(timeout);
    if (status) result.exitCode = *status;
    // Has to come before the output is copied, so that the last bytes are in it.
    child.Finish();
    result.out = child.Output();
    result.err = child.ErrorOutput();
    return result;
}

} // namespace kiv::test
