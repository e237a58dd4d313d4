/*
 * Carries batches of offset reads and writes to a simulator server over TCP. Open shakes hands and
 * checks the versions; QueueRead and QueueWrite then collect a batch, and Process sends it as one
 * numbered frame and copies the reply into the queued destinations. These are spans into the
 * caller's memory, which must stay valid until Process or Close. A refused batch leaves the
 * connection open, while lasting silence or a broken stream closes it, and Process then fails
 * until Open succeeds again.
 */
#include "link/NetworkTransport.h"

#include "link/FsuipcOffsets.h"
#include "link/SimProtocol.h"

#include <algorithm>
#include <array>
#include <thread>

namespace kiv {

namespace {

// Silent leaves the stream at a frame boundary, so sending again is possible. After Broken that
// boundary is lost or the connection has failed, and the socket has to be given up.
enum class Received { Frame, Silent, Broken };

// One frame's body. Silent only when not a byte of it came before the
// deadline; a frame cut off half-way leaves the stream unusable.
Received ReceiveFrame(TcpSocket& socket, Deadline deadline, std::vector<std::byte>& body) {
    std::array<std::byte, simproto::kLengthSize> prefix;
    size_t got = 0;
    const TcpSocket::ReadStatus status = socket.ReadExact(prefix, deadline, got);
    // The count tells a quiet peer from a cut-off one: with 0 bytes read the next frame is still
    // whole, but after 1 byte a new read would start inside the prefix.
    if (status == TcpSocket::ReadStatus::TimedOut && got == 0) return Received::Silent;
    if (status != TcpSocket::ReadStatus::Done) return Received::Broken;
    const std::optional<uint32_t> length = simproto::DecodeLength(prefix);
    if (!length) return Received::Broken;
    body.resize(*length);
    // Prefix and body share one deadline, so a slow body gets no extra time.
    if (socket.ReadExact(body, deadline, got) != TcpSocket::ReadStatus::Done)
        return Received::Broken;
    return Received::Frame;
}

} // namespace

NetworkTransport::NetworkTransport(SimEndpoint endpoint, NetworkTimings timings)
    : endpoint_(std::move(endpoint)), timings_(timings) {}

// Works on a local connection and hands it over only after the welcome is accepted, so a failure
// leaves socket and flags unchanged. Connecting has its own limit; the hello and the welcome then
// share one reply deadline.
bool NetworkTransport::Handshake(TcpSocket& socket, uint32_t& flags) const {
    std::optional<TcpSocket> connection =
        TcpSocket::Connect(endpoint_.host, endpoint_.port, timings_.connectMs);
    if (!connection) return false;
    const Deadline deadline = DeadlineIn(timings_.replyMs);
    if (!connection->SendAll(simproto::EncodeHello(simproto::kProtocolVersion), deadline))
        return false;
    std::vector<std::byte> body;
    if (ReceiveFrame(*connection, deadline, body) != Received::Frame) return false;
    const std::optional<simproto::Welcome> welcome = simproto::DecodeWelcome(ByteReader(body));
    if (!welcome || welcome->version != simproto::kProtocolVersion) return false;
    flags = welcome->flags;
    socket = std::move(*connection);
    return true;
}

// Judges by a flag in the server's welcome. The probe is a connection of its own, so an open
// socket_ and its queued batch are untouched; an unreachable server also gives false.
bool NetworkTransport::FindFs6Window() {
    TcpSocket probe;
    uint32_t flags = 0;
    return Handshake(probe, flags) && (flags & simproto::kFlagFs6Layout) != 0;
}

bool NetworkTransport::Open() {
    // Drops anything queued earlier, so the first batch holds just the two version reads. It also
    // zeroes simVersion_, which stays 0 unless both versions are accepted.
    Close();
    uint32_t flags = 0;
    if (!Handshake(socket_, flags)) return false;
    std::array<std::byte, fsuipc::kVersionSize> serverWord{};
    std::array<std::byte, fsuipc::kVersionSize> simWord{};
    if (!QueueRead(fsuipc::kServerVersionOffset, serverWord) ||
        !QueueRead(fsuipc::kSimVersionOffset, simWord) || !Process()) {
        Close();
        return false;
    }
    const uint32_t server = *ByteReader(serverWord).u32(0);
    const uint32_t sim = *ByteReader(simWord).u32(0);
    if (!fsuipc::AcceptServerVersions(server, sim)) {
        Close();
        return false;
    }
    // The low 16 bits are kept: 0x12340008 would give 0x0008.
    simVersion_ = static_cast<uint16_t>(sim & 0xFFFF);
    return true;
}

bool NetworkTransport::QueueRead(uint32_t offset, std::span<std::byte> destination) {
    // Checked on the full size_t, before the cast below could cut a huge size down to a small one.
    if (destination.size() > fsuipc::kOffsetSpaceSize) return false;
    if (!batch_.AddRead(offset, static_cast<uint32_t>(destination.size()))) return false;
    // Added only once the batch has taken the read, so destinations_ keeps the same entries and
    // order as the reads in batch_.
    destinations_.push_back(destination);
    return true;
}

bool NetworkTransport::QueueWrite(uint32_t offset, std::span<const std::byte> data) {
    return batch_.AddWrite(offset, data);
}

// Skips answers to other sequence numbers under one deadline, so stale frames do not lengthen the
// wait. It reads the expected size from batch_, which must therefore stay uncleared until it
// returns.
NetworkTransport::Answer NetworkTransport::AwaitResult(uint32_t sequence,
                                                       std::vector<std::byte>& data) {
    const Deadline deadline = DeadlineIn(timings_.replyMs);
    std::vector<std::byte> body;
    for (;;) {
        const Received received = ReceiveFrame(socket_, deadline, body);
        if (received == Received::Silent) return Answer::Silent;
        if (received == Received::Broken) return Answer::Broken;
        const ByteReader reader(body);
        const std::optional<simproto::Kind> kind = simproto::KindOf(reader);
        if (kind == simproto::Kind::Result) {
            const std::optional<simproto::BatchResult> result = simproto::DecodeResult(reader);
            if (!result) return Answer::Broken;
            // Repeated sends share a number, so a late answer to the first send of batch 7 also
            // satisfies the second. The spare answer that follows is skipped here while batch 8
            // waits.
            if (result->sequence != sequence) continue; // the late answer to an earlier send
            // Process cuts the data up by the destinations' sizes, so a shorter reply would make
            // it read past the end.
            if (result->data.size() != batch_.readBytes()) return Answer::Broken;
            data.assign(result->data.bytes().begin(), result->data.bytes().end());
            return Answer::Result;
        }
        if (kind == simproto::Kind::Error) {
            const std::optional<simproto::ErrorReply> error = simproto::DecodeError(reader);
            if (!error) return Answer::Broken;
            if (error->sequence != sequence) continue;
            // A rejection is a complete frame, so the stream is still in step and the connection
            // can be kept.
            return error->code == simproto::ErrorCode::Rejected ? Answer::Refused : Answer::Broken;
        }
        return Answer::Broken;
    }
}

bool NetworkTransport::Process() {
    bool answered = false;
    if (socket_.valid()) {
        const uint32_t sequence = ++sequence_;
        const std::vector<std::byte> frame = simproto::EncodeBatch(sequence, batch_);
        std::vector<std::byte> data;
        Answer answer = Answer::Silent;
        // Only silence leads to another send; a result, a refusal or a broken stream ends the
        // loop. With sends at 3, a silent server gets the frame three times with two gaps between.
        for (int send = 0; send < timings_.sends && answer == Answer::Silent; ++send) {
            if (send > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(timings_.retryGapMs));
            answer = socket_.SendAll(frame, DeadlineIn(timings_.replyMs))
                         ? AwaitResult(sequence, data)
                         : Answer::Broken;
        }
        if (answer == Answer::Result) {
            // The reply holds the read data back to back in queue order: reads of 4, 2 and 8 bytes
            // are taken from positions 0, 4 and 6.
            size_t at = 0;
            for (std::span<std::byte> destination : destinations_) {
                std::copy_n(data.begin() + static_cast<ptrdiff_t>(at), destination.size(),
                            destination.begin());
                at += destination.size();
            }
            answered = true;
        } else if (answer != Answer::Refused) {
            // Silent through every send, or the stream is out of step: start afresh.
            socket_.Close();
        }
    }
    // Cleared on failure too, so the next batch starts empty and no span is kept after the
    // caller's buffers may have gone. A caller that wants to retry must queue everything again.
    batch_.Clear();
    destinations_.clear();
    return answered;
}

void NetworkTransport::Close() {
    socket_.Close();
    batch_.Clear();
    destinations_.clear();
    simVersion_ = 0;
}

} // namespace kiv
