#pragma once
// FlightGear's property server as the tests need it: a map of properties
// behind the telnet protocol on a loopback port, in prompt mode until told
// "data". Keeps every command it was sent, and can fall silent or hang up.

#include "link/TcpSocket.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kiv::test {

class FakePropertyServer {
public:
    FakePropertyServer();
    ~FakePropertyServer();

    uint16_t port() const { return port_; }

    void Put(const std::string& path, const std::string& value);
    std::string Value(const std::string& path);
    bool Has(const std::string& path);
    std::vector<std::string> Commands(); // every line received, in order
    // The commands beginning "set " and "run ", without the syncing ones.
    std::vector<std::string> Changes();

    // Called after each set, with the properties locked, to play the part of
    // what FlightGear does when a property changes (set before any client).
    using Properties = std::map<std::string, std::string>;
    using SetHandler =
        std::function<void(Properties&, const std::string& path, const std::string& value)>;
    void OnSet(SetHandler handler);

    std::atomic<bool> silent{false}; // reads but answers nothing
    std::atomic<bool> hangUp{false}; // closes the connection at the next command

private:
    void Serve();
    void Answer(TcpSocket& client, const std::string& line, bool& dataMode);

    std::mutex mutex_;
    std::map<std::string, std::string> properties_;
    SetHandler onSet_;
    std::vector<std::string> commands_;
    TcpSocket listener_;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace kiv::test
