#pragma once
// The far end the network targets play on a loopback port of this process:
// one listener for every input, one connection accepted per input, and the
// hang-up after the input has been said, which waits (within the network
// wait) for the client to hang up in turn — a client that does not is a
// finding.

#include "link/TcpSocket.h"

namespace kiv::fuzz {

// Listening on 127.0.0.1, on a port the system picked, for the process's life.
TcpSocket& LoopbackListener();
// The client's connection, which must come within the network wait.
TcpSocket AcceptPeer(TcpSocket& listener);
// Stops sending and reads until the client has closed its side.
void HangUpAndDrain(TcpSocket& connection);

} // namespace kiv::fuzz
