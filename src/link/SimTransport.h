#pragma once
// The client side of the simulator's offset interface: what CFlightSimLink
// needs from whatever carries its reads and writes (the network bridge, later
// a FlightGear bridge or the Windows IPC client). One transport serves one
// link object on one thread at a time.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kiv {

class SimTransport {
public:
    virtual ~SimTransport() = default;

    // Whether the simulator that answers now keeps its values at the FS6MAIN
    // alternative offsets. Asked once, when a link object is made.
    virtual bool FindFs6Window() = 0;

    // Reaches the simulator and checks its versions (server no older than
    // 0x19980005, simulator word marked 0xFADE). False when there is none.
    virtual bool Open() = 0;
    // The simulator version number (low half of the word at 0x3308) of the
    // open connection; 0 when not open.
    virtual uint16_t SimVersion() const = 0;

    // Queue a read into `destination` (filled by the next successful Process)
    // or a write of `data` (copied at once). False, with nothing queued, when
    // the item would take the batch past 0x7F00 bytes or leave the offset space.
    virtual bool QueueRead(uint32_t offset, std::span<std::byte> destination) = 0;
    virtual bool QueueWrite(uint32_t offset, std::span<const std::byte> data) = 0;

    // Sends the queued batch and fills every queued read. The queue is empty
    // afterwards whether it worked or not; on failure no destination changes.
    virtual bool Process() = 0;

    virtual void Close() = 0;
};

} // namespace kiv
