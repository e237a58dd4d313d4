/*
 * Runs a poll loop on one thread that carries client bytes to a shared flight model and the
 * answers back. Bytes read go into the client's input, HandleFrames cuts whole frames from it,
 * Handle takes the first as a hello and later ones as batches, and Reply queues the answer and
 * tries to send it at once. Clients share one model, one offset space and one clock, so a write by
 * one shows in the others' later reads. Handlers mark a client as closing, and Run removes it
 * after its pass over the clients. Listen must succeed before Run.
 */
#include "link/sim/FsimServer.h"

#include "link/SimProtocol.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <poll.h>

namespace kiv::fsim {

namespace {

constexpr size_t kMaxClients = 32;
constexpr int kPollMs = 100;
constexpr auto kIdleLimit = std::chrono::seconds(30);
// Answers waiting for a client that does not read: past this, nothing more is
// read from it until it has taken them.
constexpr size_t kMaxPendingOutput = 64 * 1024;

// Text beyond 255 characters is cut off, so a long simulator message reaches the console
// shortened.
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

} // namespace

// The clock starts here, so the first batch moves the model on by all the time since construction.
FsimServer::FsimServer(const FsimSettings& settings, Console console)
    : fs6Layout_(settings.fs6Layout), console_(std::move(console)), model_(settings.model),
      offsets_(settings.fs6Layout, settings.simVersion), clock_(std::chrono::steady_clock::now()) {}

bool FsimServer::Listen(const std::string& address, uint16_t port, std::string& error) {
    std::optional<TcpSocket> listener = TcpSocket::Listen(address, port, &error);
    if (!listener) return false;
    listener_ = std::move(*listener);
    return true;
}

void FsimServer::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) {
        // Rebuilt on each pass: entry 0 is the listener and entry i + 1 belongs to clients_[i].
        // The clients must therefore keep their places until the loop below has read the results.
        std::vector<pollfd> waits{{listener_.fd(), POLLIN, 0}};
        for (const Client& client : clients_) {
            // POLLOUT is asked for only with bytes waiting; an idle socket is nearly always
            // writable, and poll would return at once each time.
            const bool pending = client.sent < client.output.size();
            const auto events = static_cast<short>(
                (client.output.size() < kMaxPendingOutput ? POLLIN : 0) | (pending ? POLLOUT : 0));
            waits.push_back({client.socket.fd(), events, 0});
        }
        const int ready = ::poll(waits.data(), waits.size(), kPollMs);
        for (size_t i = 0; ready > 0 && i < clients_.size(); ++i) {
            Client& client = clients_[i];
            const short events = waits[i + 1].revents;
            if ((events & POLLOUT) != 0) Flush(client);
            // Reading comes before the hang-up check, so bytes that arrived just before the peer
            // closed are still handled.
            if ((events & POLLIN) != 0) {
                ReadFrom(client);
            } else if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                client.closing = true;
            }
            // Frames held back while the answers were full go on once they drain.
            if (!client.closing && client.output.empty()) HandleFrames(client);
        }
        const auto idleSince = std::chrono::steady_clock::now() - kIdleLimit;
        std::erase_if(clients_, [idleSince](const Client& client) {
            return client.closing || client.lastFrame < idleSince;
        });
        // Accepting comes last, as it changes clients_, and after the removal above, so that
        // places just freed are used before a connected client is pushed out.
        if (ready > 0 && waits[0].revents != 0) AcceptClients();
    }
}

void FsimServer::AcceptClients() {
    while (std::optional<TcpSocket> socket = listener_.Accept()) {
        if (clients_.size() >= kMaxClients) {
            // The place of the client silent longest: idle connections cannot
            // keep out one that has come to talk.
            const auto silent = std::min_element(
                clients_.begin(), clients_.end(),
                [](const Client& a, const Client& b) { return a.lastFrame < b.lastFrame; });
            clients_.erase(silent);
        }
        Client client;
        client.socket = std::move(*socket);
        clients_.push_back(std::move(client));
    }
}

void FsimServer::ReadFrom(Client& client) {
    std::array<std::byte, 4096> chunk;
    bool failed = false;
    const std::optional<size_t> got = client.socket.ReadSome(chunk, failed);
    // Zero bytes means the peer has closed; no value without a failure means there is nothing to
    // read now, and the client stays.
    if (failed || got == size_t{0}) {
        client.closing = true;
        return;
    }
    if (!got) return;
    client.input.insert(client.input.end(), chunk.begin(),
                        chunk.begin() + static_cast<ptrdiff_t>(*got));
    HandleFrames(client);
}

void FsimServer::HandleFrames(Client& client) {
    // Frames are handled as soon as they are whole, so the buffer holds no
    // more than what one read brought and the beginning of the next frame;
    // while the client's answers are full, the rest waits.
    size_t used = 0;
    // The limit is checked before a frame, not after: at 65,535 queued bytes one more frame is
    // answered, whatever its answer's size, and at 65,536 handling stops.
    while (!client.closing && client.output.size() < kMaxPendingOutput &&
           client.input.size() - used >= simproto::kLengthSize) {
        const std::optional<uint32_t> length =
            simproto::DecodeLength(std::span<const std::byte, simproto::kLengthSize>(
                client.input.data() + used, simproto::kLengthSize));
        if (!length) {
            Reply(client, simproto::EncodeError(0, simproto::ErrorCode::Malformed,
                                                "frame length out of range"));
            client.closing = true;
            break;
        }
        if (client.input.size() - used < simproto::kLengthSize + *length) break;
        const std::vector<std::byte> body(
            client.input.begin() + static_cast<ptrdiff_t>(used + simproto::kLengthSize),
            client.input.begin() + static_cast<ptrdiff_t>(used + simproto::kLengthSize + *length));
        used += simproto::kLengthSize + *length;
        // Only a whole frame counts as a sign of life; a client trickling bytes of an unfinished
        // one still runs into the idle limit.
        client.lastFrame = std::chrono::steady_clock::now();
        Handle(client, ByteReader(body));
    }
    client.input.erase(client.input.begin(), client.input.begin() + static_cast<ptrdiff_t>(used));
}

void FsimServer::Handle(Client& client, const ByteReader& body) {
    using simproto::ErrorCode;
    if (!client.greeted) {
        const std::optional<simproto::Hello> hello = simproto::DecodeHello(body);
        if (!hello) {
            Reply(client, simproto::EncodeError(0, ErrorCode::Malformed, "expected a hello"));
            client.closing = true;
        } else if (hello->version != simproto::kProtocolVersion) {
            Reply(client,
                  simproto::EncodeError(0, ErrorCode::Version, "protocol version not spoken here"));
            client.closing = true;
        } else {
            const uint32_t flags = fs6Layout_ ? simproto::kFlagFs6Layout : 0;
            Reply(client, simproto::EncodeWelcome({simproto::kProtocolVersion, flags}));
            client.greeted = true;
        }
        return;
    }
    const simproto::BatchDecoding decoded = simproto::DecodeBatch(body);
    if (decoded.malformed) {
        Reply(client,
              simproto::EncodeError(decoded.sequence, ErrorCode::Malformed, "malformed batch"));
        client.closing = true;
        return;
    }
    // The frame was readable but its content is refused, so unlike a malformed batch this leaves
    // the connection open.
    if (!decoded.request) {
        Reply(client, simproto::EncodeError(decoded.sequence, ErrorCode::Rejected,
                                            "item outside the offsets or batch too large"));
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The clock is common to all clients: batches at 0.2 s from one and 0.5 s from another advance
    // the model by 0.2 and then 0.3 s. It moves on during a pause too, so paused time is not
    // caught up afterwards. Publish must follow Advance and precede Serve, or the reads would
    // return old values.
    model_.Advance(std::chrono::duration<double>(now - clock_).count());
    clock_ = now;
    offsets_.Publish(model_);
    BatchEffects effects;
    const std::vector<std::byte> reads = offsets_.Serve(decoded.request->batch, model_, effects);
    // Shown before the answer goes out, as a simulator would have shown it by then.
    Report(effects);
    Reply(client, simproto::EncodeResult(decoded.sequence, reads));
}

void FsimServer::Reply(Client& client, const std::vector<std::byte>& frame) {
    client.output.insert(client.output.end(), frame.begin(), frame.end());
    Flush(client);
}

// Sends what the socket takes and remembers the rest: of 1000 bytes with 600 taken, the next call
// starts at byte 600.
void FsimServer::Flush(Client& client) {
    if (client.sent >= client.output.size()) return;
    const std::optional<size_t> taken =
        client.socket.SendSome(std::span(client.output).subspan(client.sent));
    if (!taken) {
        client.closing = true;
        return;
    }
    client.sent += *taken;
    // Sent bytes stay in the queue until all are gone, so they count towards kMaxPendingOutput
    // until then.
    if (client.sent == client.output.size()) {
        client.output.clear();
        client.sent = 0;
    }
}

void FsimServer::Report(const BatchEffects& effects) {
    // Calling an empty std::function would throw.
    if (!console_) return;
    const OwnAircraftValues& own = model_.own;
    if (effects.positionWritten)
        console_(Format("moved to %.6f %.6f", own.latitude, own.longitude));
    if (effects.message)
        console_(
            Format("message (%d s): %s", effects.message->seconds, effects.message->text.c_str()));
    if (effects.pauseChanged) console_(own.paused ? "paused" : "running");
    if (effects.autopilotChanged) {
        const Autopilot& ap = model_.autopilot;
        console_(Format("autopilot master %s, heading hold %s at %.0f mag, altitude hold %s at "
                        "%.0f ft",
                        OnOff(ap.master), OnOff(ap.headingHold), ap.heading, OnOff(ap.altitudeHold),
                        ap.altitude));
    }
}

} // namespace kiv::fsim
