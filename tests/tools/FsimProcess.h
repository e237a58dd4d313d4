#pragma once
// kiv-fsim started by a test on a loopback port the system picks, stopped
// when the object goes.

#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiv::test {

class FsimProcess {
public:
    explicit FsimProcess(std::vector<std::string> arguments)
        : child_(KIV_FSIM_PATH, WithAnyPort(std::move(arguments))) {
        const std::string announce = "kiv-fsim listening on 127.0.0.1:";
        if (!child_.WaitForOutput("\n", std::chrono::seconds(10))) {
            ADD_FAILURE() << "kiv-fsim did not start: " << child_.ErrorOutput();
            return;
        }
        const std::string out = child_.Output();
        const size_t at = out.find(announce);
        if (at == std::string::npos) {
            ADD_FAILURE() << "kiv-fsim said: " << out;
            return;
        }
        port_ = std::stoi(out.substr(at + announce.size()));
    }

    std::string port() const { return std::to_string(port_); }
    // The console after the first line, once `text` has appeared in it (or the wait ran out).
    std::string Console(const std::string& text) {
        child_.WaitForOutput(text, std::chrono::seconds(5));
        const std::string out = child_.Output();
        return out.substr(out.find('\n') + 1);
    }
    ChildProcess& child() { return child_; }

private:
    static std::vector<std::string> WithAnyPort(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--port", "0"});
        return arguments;
    }

    ChildProcess child_;
    int port_ = 0;
};

} // namespace kiv::test
