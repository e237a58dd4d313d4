#include "link/flightgear/PropertyConnection.h"

#include <cstring>

namespace kiv {

namespace {

// A property of our own: set to a fresh number and read back last in every
// Get, so that the answers that belong to it are found whatever came before.
constexpr const char* kSyncProperty = "/sim/kiv/sync";
// A reply line longer than this is no property value: the peer is not
// FlightGear, or is broken.
constexpr size_t kLongestLine = 64 * 1024;

bool OneLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

bool PropertyConnection::Open(const std::string& host, uint16_t port, std::string* error) {
    Close();
    std::optional<TcpSocket> socket = TcpSocket::Connect(host, port, timings_.connectMs, error);
    if (!socket) return false;
    socket_ = std::move(*socket);
    // Raw data mode; the version that follows proves the peer is FlightGear.
    pending_ = "data\r\n";
    const auto version = Get({"/sim/version/flightgear"});
    if (!version || !version->front()) {
        if (error) *error = host + ":" + std::to_string(port) + " does not answer as FlightGear";
        Close();
        return false;
    }
    return true;
}

void PropertyConnection::Close() {
    socket_.Close();
    pending_.clear();
    received_.clear();
}

bool PropertyConnection::Set(const std::string& path, const std::string& value) {
    if (!OneLine(path) || !OneLine(value)) return false;
    pending_ += "set " + path + " " + value + "\r\n";
    return true;
}

bool PropertyConnection::Run(const std::string& command) {
    if (!OneLine(command)) return false;
    pending_ += "run " + command + "\r\n";
    return true;
}

bool PropertyConnection::Flush() {
    if (pending_.empty()) return socket_.valid();
    // The marker's answer comes after every command before it has been done.
    return Get({}).has_value();
}

bool PropertyConnection::Send(const std::string& text) {
    if (!socket_.valid()) return false;
    if (socket_.SendAll(std::as_bytes(std::span(text.data(), text.size())),
                        DeadlineIn(timings_.replyMs)))
        return true;
    Close();
    return false;
}

std::optional<std::vector<std::optional<std::string>>>
PropertyConnection::Get(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (!OneLine(path)) return std::nullopt;
    const std::string marker = "kiv-sync-" + std::to_string(++sync_);
    std::string commands = std::move(pending_);
    pending_.clear();
    commands += "set " + std::string(kSyncProperty) + " " + marker + "\r\n";
    for (const std::string& path : paths) commands += "get " + path + "\r\n";
    commands += "get " + std::string(kSyncProperty) + "\r\n";
    if (!Send(commands)) return std::nullopt;

    // The answers are the lines just before the marker's; anything earlier
    // (a late answer, a reply to a set) is passed over.
    const Deadline deadline = DeadlineIn(timings_.replyMs);
    std::vector<std::string> lines;
    for (;;) {
        std::optional<std::string> line = ReadLine(deadline);
        if (!line) {
            Close();
            return std::nullopt;
        }
        if (*line == marker && lines.size() >= paths.size()) break; // no value looks like it
        lines.push_back(std::move(*line));
        if (lines.size() > paths.size() + 1000) { // never the marker: not our peer
            Close();
            return std::nullopt;
        }
    }
    std::vector<std::optional<std::string>> values;
    values.reserve(paths.size());
    for (size_t i = lines.size() - paths.size(); i < lines.size(); ++i) {
        if (lines[i].rfind("-ERR", 0) == 0)
            values.emplace_back(std::nullopt);
        else
            values.emplace_back(std::move(lines[i]));
    }
    return values;
}

std::optional<std::string> PropertyConnection::ReadLine(Deadline deadline) {
    for (;;) {
        const size_t end = received_.find('\n');
        if (end != std::string::npos) {
            std::string line = received_.substr(0, end);
            received_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (received_.size() > kLongestLine) return std::nullopt;
        if (!socket_.WaitReadable(deadline)) return std::nullopt;
        std::byte buffer[4096];
        bool failed = false;
        const std::optional<size_t> got = socket_.ReadSome(buffer, failed);
        if (failed || (got && *got == 0)) return std::nullopt; // broken or closed
        if (got) received_.append(reinterpret_cast<const char*>(buffer), *got);
    }
}

} // namespace kiv
