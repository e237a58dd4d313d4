/*
 * Exchanges aircraft states with other copies over UDP, keeping what one run needs in a Session
 * that the object and its receiving thread own jointly. Starting fills the session completely
 * before publishing it under the mutex and launching the thread; the mutex guards only the
 * pointer. Outgoing states are encoded and sent on the caller's thread, while incoming datagrams
 * pass the own-copy filter and the decoder before they reach the aircraft lists. Stopping
 * unpublishes the session, then clears its flag and waits for the thread.
 */
#include "link/NetworkSharing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

namespace kiv {

namespace {

// Larger than any datagram of ours, so a longer one is seen for what it is.
constexpr size_t kReceiveBufferSize = 1024;

} // namespace

struct NetworkSharing::Session {
    UdpSocket receiver;
    UdpSocket sender;
    Ipv4Endpoint destination;
    uint16_t senderPort = 0;
    std::vector<uint32_t> localAddresses;
    std::shared_ptr<AircraftLists> lists;
    int receiveWaitMs = 0;
    // Kept apart from the object's running_: a thread that outlives the stop limit still sees
    // false here after a later StartNetwork has set running_ again.
    std::atomic<bool> running{true};

    bool FromThisCopy(Ipv4Endpoint from) const {
        if (from.port != senderPort) return false;
        return IsLoopbackAddress(from.address) ||
               std::find(localAddresses.begin(), localAddresses.end(), from.address) !=
                   localAddresses.end();
    }
};

std::optional<AircraftEntry> AircraftFromDatagram(std::span<const std::byte> datagram,
                                                  Ipv4Endpoint from) {
    const std::optional<AircraftState> state = DecodeAircraftState(ByteReader(datagram));
    if (!state || !OnTheGlobe(*state)) return std::nullopt;
    return AircraftEntry{*state, NetworkSource(from.address, from.port), 0};
}

NetworkSharing::NetworkSharing(std::shared_ptr<AircraftLists> lists, SharingTimings timings)
    : lists_(std::move(lists)), timings_(timings) {}

NetworkSharing::~NetworkSharing() {
    StopNetwork();
}

bool NetworkSharing::StartNetwork(const std::string& address, uint16_t port) {
    if (running_) return true;
    const std::optional<uint32_t> destination = ParseIpv4(address);
    std::optional<std::vector<uint32_t>> local = LocalIpv4Addresses();
    std::optional<UdpSocket> receiver = UdpSocket::Open();
    std::optional<UdpSocket> sender = UdpSocket::Open();
    // The sockets are still locals here, so a failed start leaves session_ and running_ untouched.
    if (!destination || !local || !receiver || !sender) return false;
    if (!receiver->EnableBroadcast() || !receiver->EnableAddressReuse() ||
        !receiver->Bind({0, port}))
        return false;
    // Port 0 lets the system choose; the number FromThisCopy compares with can be read back only
    // after this bind.
    if (!sender->EnableBroadcast() || !sender->Bind({0, 0})) return false;
    const std::optional<Ipv4Endpoint> sending = sender->LocalEndpoint();
    if (!sending) return false;

    auto session = std::make_shared<Session>();
    session->receiver = std::move(*receiver);
    session->sender = std::move(*sender);
    session->destination = {*destination, port};
    session->senderPort = sending->port;
    session->localAddresses = std::move(*local);
    session->lists = lists_;
    session->receiveWaitMs = timings_.receiveWaitMs;
    {
        std::lock_guard lock(sessionMutex_);
        session_ = session;
    }
    running_ = true;
    receiver_.Start([session] { NetReceiveThread(session); },
                    std::chrono::milliseconds(timings_.stopLimitMs));
    return true;
}

void NetworkSharing::StopNetwork() {
    if (!running_) return;
    running_ = false;
    std::shared_ptr<Session> session;
    {
        std::lock_guard lock(sessionMutex_);
        // The move empties session_, so a later SendState finds null and returns, while one
        // already holding its copy keeps the sockets alive until it is done.
        session = std::move(session_);
    }
    session->running = false;
    receiver_.JoinWithin(std::chrono::milliseconds(timings_.stopLimitMs));
}

std::shared_ptr<NetworkSharing::Session> NetworkSharing::CurrentSession() const {
    std::lock_guard lock(sessionMutex_);
    return session_;
}

void NetworkSharing::SendState(const AircraftState& state) {
    const std::shared_ptr<Session> session = CurrentSession();
    if (!session) return;
    const auto datagram = EncodeAircraftState(state);
    session->sender.SendTo(datagram, session->destination, true);
}

std::optional<Ipv4Endpoint> NetworkSharing::SenderEndpoint() const {
    const std::shared_ptr<Session> session = CurrentSession();
    if (!session) return std::nullopt;
    return Ipv4Endpoint{0, session->senderPort};
}

void NetworkSharing::NetReceiveThread(const std::shared_ptr<Session>& session) {
    std::array<std::byte, kReceiveBufferSize> buffer;
    while (session->running) {
        const UdpSocket::Wait wait = session->receiver.WaitReadable(session->receiveWaitMs);
        if (wait == UdpSocket::Wait::Failed) {
            // A failed wait may return at once; the pause keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(session->receiveWaitMs));
            continue;
        }
        if (wait != UdpSocket::Wait::Readable) continue;
        Ipv4Endpoint from;
        const std::optional<size_t> length = session->receiver.ReceiveFrom(buffer, from);
        // The size check also keeps the span below within the buffer.
        if (!length || *length > buffer.size()) continue;
        if (session->FromThisCopy(from)) continue;
        const std::optional<AircraftEntry> entry =
            AircraftFromDatagram(std::span(buffer.data(), *length), from);
        if (entry) session->lists->AddIncoming(*entry);
    }
}

} // namespace kiv
