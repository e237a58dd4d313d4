#pragma once
// kiv-fsim's server: answers the link's protocol (docs/sim-protocol.md) for
// up to 32 clients at once from one FlightModel, on the thread that calls
// Run. No client can hold up another: every socket is non-blocking and
// waited on with poll; answers a client does not take wait in its own queue
// (while that is full, nothing more is read from it); a client that sends
// nothing for 30 s is dropped; and when all places are taken, a new client
// takes the place of the one that has been silent longest, so idle
// connections can never lock a new one out. The model runs on by the
// wall-clock time between batches.
// What the simulator would show (messages, pause, moves, autopilot changes) goes to the console
// callback as lines.

#include "link/TcpSocket.h"
#include "link/sim/FlightModel.h"
#include "link/sim/OffsetSpace.h"
#include "platform/ByteReader.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kiv::fsim {

inline constexpr const char* kDefaultBindAddress = "127.0.0.1";

struct FsimSettings {
    FlightModelSettings model;
    bool fs6Layout = false; // answer at the FS6MAIN alternative offsets
    uint16_t simVersion = kFsimDefaultSimVersion;
};

class FsimServer {
public:
    using Console = std::function<void(const std::string& line)>;

    FsimServer(const FsimSettings& settings, Console console);

    // Binds and listens; port 0 lets the system choose (see port()).
    bool Listen(const std::string& address, uint16_t port, std::string& error);
    uint16_t port() const { return listener_.LocalPort(); }

    // Serves until `stop` is set, looking at it at least every 100 ms.
    void Run(const std::atomic<bool>& stop);

private:
    struct Client {
        TcpSocket socket;
        std::vector<std::byte> input;
        std::vector<std::byte> output; // answers the client has not taken yet
        size_t sent = 0;               // of `output`
        bool greeted = false;
        bool closing = false;
        std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    };

    void AcceptClients();
    void ReadFrom(Client& client);
    // Answers the whole frames of the client's input while its answers fit.
    void HandleFrames(Client& client);
    void Handle(Client& client, const ByteReader& body);
    void Reply(Client& client, const std::vector<std::byte>& frame);
    void Flush(Client& client);
    void Report(const BatchEffects& effects);

    bool fs6Layout_;
    Console console_;
    FlightModel model_;
    OffsetSpace offsets_;
    TcpSocket listener_;
    std::vector<Client> clients_;
    std::chrono::steady_clock::time_point clock_;
};

} // namespace kiv::fsim
