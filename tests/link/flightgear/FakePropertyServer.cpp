/*
 * One background thread takes a client at a time, cuts what it reads into lines ending in CR LF,
 * logs each line and answers it from a map of properties. Tests reach the same map and log from
 * their own thread, so mutex_ guards both, and the set handler too. That handler runs with the
 * mutex held and is given the map itself, so it must not call back into the server. The flags
 * silent and hangUp are read for each line, so a test can switch them while a client is connected.
 */
#include "FakePropertyServer.h"

#include <chrono>

namespace kiv::test {

// Port 0 lets the system pick a free port. The thread starts last because it uses listener_ at
// once, and port_ is already fixed by then, so port() needs no lock.
FakePropertyServer::FakePropertyServer() {
    listener_ = *TcpSocket::Listen("127.0.0.1", 0);
    port_ = listener_.LocalPort();
    thread_ = std::thread([this] { Serve(); });
}

// Both loops in Serve test stop_, the inner one after each 20 ms wait, so a client still connected
// does not hold up the join.
FakePropertyServer::~FakePropertyServer() {
    stop_ = true;
    thread_.join();
}

// A Put is neither logged as a command nor passed to the set handler; only a client's "set" does
// that.
void FakePropertyServer::Put(const std::string& path, const std::string& value) {
    std::lock_guard lock(mutex_);
    properties_[path] = value;
}

void FakePropertyServer::OnSet(SetHandler handler) {
    std::lock_guard lock(mutex_);
    onSet_ = std::move(handler);
}

// A property that is missing and one set to nothing both read as empty here; Has tells them apart.
std::string FakePropertyServer::Value(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto found = properties_.find(path);
    return found == properties_.end() ? std::string() : found->second;
}

bool FakePropertyServer::Has(const std::string& path) {
    std::lock_guard lock(mutex_);
    return properties_.contains(path);
}

std::vector<std::string> FakePropertyServer::Commands() {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> FakePropertyServer::Changes() {
    std::vector<std::string> changes;
    for (const std::string& command : Commands())
        if ((command.rfind("set ", 0) == 0 || command.rfind("run ", 0) == 0) &&
            command.find("/sim/kiv/sync") == std::string::npos)
            changes.push_back(command);
    return changes;
}

void FakePropertyServer::Serve() {
    while (!stop_) {
        std::optional<TcpSocket> client = listener_.Accept();
        if (!client) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        bool dataMode = false;
        // Keeps an unfinished line between reads: after "set /a 1\r\nget /b" the "get /b" waits
        // here for its own CR LF.
        std::string received;
        while (!stop_ && client->valid()) {
            if (!client->WaitReadable(DeadlineIn(20))) continue;
            std::byte buffer[4096];
            bool failed = false;
            const std::optional<size_t> got = client->ReadSome(buffer, failed);
            if (failed || (got && *got == 0)) break;
            if (!got) continue;
            received.append(reinterpret_cast<const char*>(buffer), *got);
            for (size_t end; (end = received.find("\r\n")) != std::string::npos;) {
                const std::string line = received.substr(0, end);
                received.erase(0, end + 2);
                {
                    // The lock ends with the push, because Answer locks the same mutex, which is
                    // not recursive.
                    std::lock_guard lock(mutex_);
                    commands_.push_back(line);
                }
                // The line is logged before the hang-up, so a test can still see the command that
                // was cut off.
                if (hangUp) {
                    client->Close();
                    break;
                }
                if (!silent) Answer(*client, line, dataMode);
            }
        }
    }
}

// For a property /a holding 5, "get /a" gives "5" in data mode and "/a = '5' (string)" plus a
// prompt otherwise. In data mode a set or run gets no reply at all, so a client must not wait for
// one.
void FakePropertyServer::Answer(TcpSocket& client, const std::string& line, bool& dataMode) {
    std::string reply;
    if (line == "data") {
        dataMode = true;
    } else if (line.rfind("get ", 0) == 0) {
        const std::string path = line.substr(4);
        std::lock_guard lock(mutex_);
        const auto found = properties_.find(path);
        if (found == properties_.end())
            reply = "-ERR Node \"" + path + "\" not found.\r\n";
        else if (dataMode)
            reply = found->second + "\r\n";
        else
            reply = path + " = '" + found->second + "' (string)\r\n/> ";
    } else if (line.rfind("set ", 0) == 0) {
        // The search starts behind "set ", so "set /a b c" gives the path "/a" and the value "b
        // c". With no second space the value is empty.
        const size_t space = line.find(' ', 4);
        std::lock_guard lock(mutex_);
        const std::string path =
            line.substr(4, space == std::string::npos ? std::string::npos : space - 4);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        properties_[path] = value;
        if (onSet_) onSet_(properties_, path, value);
        if (!dataMode) reply = "/> ";
    } else if (line.rfind("run ", 0) == 0) {
        if (!dataMode) reply = "/> ";
    } else {
        reply = "-ERR unknown command\r\n";
    }
    if (!reply.empty())
        client.SendAll(std::as_bytes(std::span(reply.data(), reply.size())), DeadlineIn(1000));
}

} // namespace kiv::test
