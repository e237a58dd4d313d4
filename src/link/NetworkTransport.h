#pragma once
// The offsets over TCP to a bridge beside the simulator, or to kiv-fsim, in
// the protocol of docs/sim-protocol.md: one batch of reads and writes per
// Process. Every wait has a time-out and every reply is checked before a
// byte of it is used; a malformed reply ends the connection.

#include "link/SimBatch.h"
#include "link/SimEndpoint.h"
#include "link/SimTransport.h"
#include "link/TcpSocket.h"

#include <vector>

namespace kiv {

struct NetworkTimings {
    int connectMs = 2000;
    int replyMs = 2000; // each send waits this long for its answer
    int sends = 9;      // a batch is sent this often before Process gives up
    int retryGapMs = 100;
};

class NetworkTransport final : public SimTransport {
public:
    explicit NetworkTransport(SimEndpoint endpoint, NetworkTimings timings = {});

    bool FindFs6Window() override;
    bool Open() override;
    uint16_t SimVersion() const override { return simVersion_; }
    bool QueueRead(uint32_t offset, std::span<std::byte> destination) override;
    bool QueueWrite(uint32_t offset, std::span<const std::byte> data) override;
    bool Process() override;
    void Close() override;

private:
    enum class Answer { Result, Refused, Silent, Broken };

    // Connects and exchanges hello and welcome; the welcome's flags in `flags`.
    bool Handshake(TcpSocket& socket, uint32_t& flags) const;
    Answer AwaitResult(uint32_t sequence, std::vector<std::byte>& data);

    SimEndpoint endpoint_;
    NetworkTimings timings_;
    TcpSocket socket_;
    SimBatch batch_;
    std::vector<std::span<std::byte>> destinations_; // one per queued read, in order
    uint32_t sequence_ = 0;
    uint16_t simVersion_ = 0;
};

} // namespace kiv
