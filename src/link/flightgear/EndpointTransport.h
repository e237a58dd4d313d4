#pragma once
// A transport that follows the simulator chosen in the link options: each
// Open reaches the endpoint as it stands then, so a link thread that runs on
// picks up a new choice at its next connection.

#include "link/SimEndpoint.h"
#include "link/SimTransport.h"
#include "platform/Guarded.h"

#include <memory>

namespace kiv {

class EndpointTransport final : public SimTransport {
public:
    explicit EndpointTransport(std::shared_ptr<const Guarded<SimEndpoint>> endpoint);

    bool FindFs6Window() override;
    bool Open() override;
    uint16_t SimVersion() const override { return inner_->SimVersion(); }
    bool QueueRead(uint32_t offset, std::span<std::byte> destination) override {
        return inner_->QueueRead(offset, destination);
    }
    bool QueueWrite(uint32_t offset, std::span<const std::byte> data) override {
        return inner_->QueueWrite(offset, data);
    }
    bool Process() override { return inner_->Process(); }
    void Close() override { inner_->Close(); }

private:
    void Follow();

    std::shared_ptr<const Guarded<SimEndpoint>> endpoint_;
    SimEndpoint current_;
    std::unique_ptr<SimTransport> inner_;
};

} // namespace kiv
