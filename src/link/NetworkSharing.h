#pragma once
// Position sharing with other copies on the local network: the own aircraft
// goes out once per link cycle as one 80-byte UDP datagram (AircraftState,
// no header), and every datagram from another copy becomes an incoming
// aircraft, told apart from others by its sender's address and port.
//
// A copy sends from a socket of its own on a port the system picks, and
// receives on the sharing port (bound with address reuse, so that several
// copies on one machine all receive). Its own datagrams come back from one
// of this machine's addresses and its sending port, and are dropped; other
// copies on the same machine send from other ports and are shown.
//
// Threads: StartNetwork and StopNetwork on the view's thread; SendState on
// the link thread (any thread); IsRunning anywhere. NetReceiveThread hands
// aircraft over through AircraftLists::AddIncoming, which takes MapLock, so
// StopNetwork must not be called while holding MapLock.

#include "link/AircraftLists.h"
#include "link/AircraftState.h"
#include "link/UdpSocket.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kiv {

struct SharingTimings {
    int receiveWaitMs = 100; // how often the receiver looks at the running flag
    int stopLimitMs = 10000; // how long StopNetwork waits for the receiver
};

class NetworkSharing {
public:
    explicit NetworkSharing(std::shared_ptr<AircraftLists> lists = ProcessAircraftLists(),
                            SharingTimings timings = {});
    ~NetworkSharing();
    NetworkSharing(const NetworkSharing&) = delete;
    NetworkSharing& operator=(const NetworkSharing&) = delete;

    // Opens the sockets and starts NetReceiveThread; nothing when already
    // running. `address` is the dotted IPv4 destination (a broadcast address
    // or one host). False, with nothing left open, when the address is not
    // one, this machine's addresses cannot be listed or a socket cannot be
    // made or bound; the caller says nothing (the network simply does not run).
    bool StartNetwork(const std::string& address, uint16_t port);
    // Ends the receiver (waiting at most stopLimitMs) and closes the sockets.
    void StopNetwork();
    // Sends the state once; errors are ignored. Nothing while stopped.
    void SendState(const AircraftState& state);

    bool IsRunning() const { return running_; }
    // Where this copy's datagrams come from while running (the address is 0: any).
    std::optional<Ipv4Endpoint> SenderEndpoint() const;

private:
    struct Session;
    std::shared_ptr<Session> CurrentSession() const;
    // Receives while the session runs. It owns its share of the session, so
    // the sockets stay open until it has ended, even when StopNetwork has
    // stopped waiting for it.
    static void NetReceiveThread(const std::shared_ptr<Session>& session);

    std::shared_ptr<AircraftLists> lists_;
    SharingTimings timings_;
    std::atomic<bool> running_{false};
    mutable std::mutex sessionMutex_; // guards session_ against SendState
    std::shared_ptr<Session> session_;
    WorkerThread receiver_;
};

// The datagram as an incoming aircraft, or nothing when it is not exactly 80
// bytes, a number in it is not finite or its position is off the globe. A
// callsign without its zero within 30 bytes is cut to 29 characters.
std::optional<AircraftEntry> AircraftFromDatagram(std::span<const std::byte> datagram,
                                                  Ipv4Endpoint from);

} // namespace kiv
