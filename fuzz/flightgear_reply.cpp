// What FlightGear's property server says back to FlightGearTransport (through
// PropertyConnection) on one loopback connection. The first byte of the input
// picks the peer: even, it sends the rest at once and hangs up; odd, it
// answers every "get" line with the next line of the rest, a line "=" standing
// for the marker the client last set (so that the fuzzer can reach past the
// markers), and hangs up when the lines run out or the marker's own "get" is
// answered with something else (the client would wait for it for ever). The transport opens and
// does two batches that read the position and the traffic and write the pause.

#include "FuzzSupport.h"
#include "LoopbackPeer.h"
#include "link/FsuipcOffsets.h"
#include "link/flightgear/FlightGearTransport.h"

#include <array>
#include <cmath>
#include <cstring>
#include <poll.h>
#include <thread>

namespace kiv::fuzz {

namespace {

constexpr std::string_view kSyncSet = "set /sim/kiv/sync ";
constexpr std::string_view kSyncGet = "get /sim/kiv/sync";

void SendText(TcpSocket& connection, std::string_view text) {
    connection.SendAll(std::as_bytes(std::span(text.data(), text.size())),
                       DeadlineIn(kNetworkWaitMs)); // fails when the client hung up first
}

void AnswerLineByLine(TcpSocket& connection, std::string_view script) {
    std::string received, marker;
    std::array<std::byte, 4096> buffer;
    for (;;) {
        size_t end;
        while ((end = received.find('\n')) != std::string::npos) {
            std::string line = received.substr(0, end);
            received.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(kSyncSet, 0) == 0) marker = line.substr(kSyncSet.size());
            if (line.rfind("get ", 0) != 0) continue;
            if (script.empty()) return; // nothing more to say: hang up
            const size_t cut = script.find('\n');
            std::string answer(script.substr(0, cut));
            script = cut == std::string_view::npos ? std::string_view{} : script.substr(cut + 1);
            if (answer == "=") answer = marker;
            SendText(connection, answer + "\r\n");
            // The client says nothing more until it has its marker: without
            // it the exchange is over.
            if (line == kSyncGet && answer != marker) return;
        }
        // The client waits for our answers only: it must not go quiet on us.
        KIV_FUZZ_CHECK(PollFor(connection.fd(), POLLIN, kNetworkWaitMs) != 0);
        bool failed = false;
        const std::optional<size_t> got = connection.ReadSome(buffer, failed);
        if (failed || got == size_t{0}) return;
        if (got) received.append(reinterpret_cast<const char*>(buffer.data()), *got);
    }
}

void AnswerOnce(TcpSocket& listener, std::string_view input) {
    TcpSocket connection = AcceptPeer(listener);
    if (!input.empty() && (static_cast<unsigned char>(input[0]) & 1) != 0)
        AnswerLineByLine(connection, input.substr(1));
    else
        SendText(connection, input.empty() ? input : input.substr(1));
    HangUpAndDrain(connection);
}

float FloatAt(std::span<const std::byte> bytes, size_t at) {
    float value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A batch reading the position, the version and the traffic and writing the
// pause. Failed, it leaves the destinations as they were; done, the traffic
// it gives is on the globe.
void SendBatch(FlightGearTransport& transport) {
    std::array<std::byte, fsuipc::kPositionSize> position;
    std::array<std::byte, fsuipc::kVersionSize> version;
    std::vector<std::byte> header(fsuipc::kTrafficHeaderSize), slots(fsuipc::kTrafficSlotsSize);
    for (std::span<std::byte> d : {std::span<std::byte>(position), std::span<std::byte>(version),
                                   std::span<std::byte>(header), std::span<std::byte>(slots)})
        std::fill(d.begin(), d.end(), std::byte{0xA5});
    const std::array<std::byte, 2> pause{std::byte{1}, std::byte{0}};
    KIV_FUZZ_CHECK(transport.QueueRead(fsuipc::kDefaultLayout.latitude, position) &&
                   transport.QueueWrite(fsuipc::kPauseOffset, pause) &&
                   transport.QueueRead(fsuipc::kServerVersionOffset, version) &&
                   transport.QueueRead(fsuipc::kTrafficHeaderOffset, header) &&
                   transport.QueueRead(fsuipc::kTrafficSlotsOffset, slots));
    if (!transport.Process()) {
        for (std::span<std::byte> d :
             {std::span<std::byte>(position), std::span<std::byte>(version),
              std::span<std::byte>(header), std::span<std::byte>(slots)})
            for (const std::byte b : d) KIV_FUZZ_CHECK(b == std::byte{0xA5});
        return;
    }
    uint16_t used;
    std::memcpy(&used, header.data() + fsuipc::kTrafficCountAt, sizeof used);
    KIV_FUZZ_CHECK(used <= fsuipc::kTrafficSlotCount);
    for (size_t i = 0; i < used; ++i) {
        const size_t at = i * fsuipc::kTrafficSlotSize;
        const float lat = FloatAt(slots, at + fsuipc::kSlotLatitudeAt);
        const float lon = FloatAt(slots, at + fsuipc::kSlotLongitudeAt);
        KIV_FUZZ_CHECK(std::isfinite(lat) && std::fabs(lat) <= 90);
        KIV_FUZZ_CHECK(std::isfinite(lon) && std::fabs(lon) <= 180);
        KIV_FUZZ_CHECK(std::isfinite(FloatAt(slots, at + fsuipc::kSlotAltitudeAt)));
    }
}

// The answers of one batch: the own aircraft's twelve values, the sixteen
// traffic nodes' "valid" (`validNodes` of them there), the marker, then the
// seven fields of each valid node and the marker, then the flush's marker.
std::string BatchAnswers(int validNodes) {
    std::string text = "47.45\n-122.31\n1200\n90\n120\n15\nfalse\ndg-heading-hold\n0\n270\n"
                       "altitude-hold\n9000\n";
    for (int n = 0; n < 16; ++n) text += n < validNodes ? "true\n" : "-ERR no such node\n";
    text += "=\n";
    for (int n = 0; n < validNodes; ++n)
        text += std::to_string(100 + n) + "\nN12" + std::to_string(n) + "\n47." +
                std::to_string(n) + "\n-122.2\n3000\n180\n140\n";
    if (validNodes > 0) text += "=\n";
    return text + "=\n";
}

} // namespace

std::vector<std::string> Seeds() {
    const std::string open = "2020.3.1\n=\n";
    return {"I" + open + BatchAnswers(2) + BatchAnswers(0),
            "I" + open + BatchAnswers(8),
            "I" + open + "47.45\n-122.31\n",
            "I" + open + BatchAnswers(1) + "nan\n1e999\n",
            "R2020.3.1\r\nkiv-sync-1\r\n",
            "R-ERR unknown command\r\n"};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    TcpSocket& listener = fuzz::LoopbackListener();
    std::thread peer(fuzz::AnswerOnce, std::ref(listener), fuzz::Text(data, size));
    {
        PropertyTimings timings;
        timings.connectMs = fuzz::kNetworkWaitMs;
        timings.replyMs = fuzz::kNetworkWaitMs;
        FlightGearTransport transport({"127.0.0.1", listener.LocalPort()}, timings);
        if (transport.Open()) {
            fuzz::SendBatch(transport);
            fuzz::SendBatch(transport);
        }
    }
    peer.join();
    return 0;
}
