/*
 * Forwards to an inner transport, which Follow replaces when the shared endpoint's host, port or
 * kind has changed; only Open and FindFs6Window check for that.
 */
#include "link/flightgear/EndpointTransport.h"

#include "link/flightgear/MakeSimTransport.h"

namespace kiv {

// Members initialise in declared order: current_ reads through endpoint_, which must not be null,
// and inner_ needs current_.
EndpointTransport::EndpointTransport(std::shared_ptr<const Guarded<SimEndpoint>> endpoint)
    : endpoint_(std::move(endpoint)), current_(endpoint_->Get()),
      inner_(MakeSimTransport(current_)) {}

void EndpointTransport::Follow() {
    const SimEndpoint now = endpoint_->Get();
    if (now.host == current_.host && now.port == current_.port && now.kind == current_.kind) return;
    inner_->Close();
    current_ = now;
    inner_ = MakeSimTransport(current_);
}

bool EndpointTransport::FindFs6Window() {
    Follow();
    return inner_->FindFs6Window();
}

bool EndpointTransport::Open() {
    Follow();
    return inner_->Open();
}

} // namespace kiv
