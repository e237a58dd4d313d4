#pragma once
// A connection to FlightGear's property server (fgfs --telnet=PORT) in its
// raw data mode: lines end in CR LF, "get PATH" answers with the value on a
// line of its own (or a line beginning "-ERR"), "set PATH VALUE" and
// "run COMMAND" answer nothing. Every wait has a time limit, so a silent
// simulator never hangs the caller; after a failure the connection is
// closed and must be opened again.

#include "link/TcpSocket.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv {

struct PropertyTimings {
    int connectMs = 2000;
    int replyMs = 2000; // for all the answers of one Get
};

class PropertyConnection {
public:
    explicit PropertyConnection(PropertyTimings timings = {}) : timings_(timings) {}

    bool Open(const std::string& host, uint16_t port, std::string* error = nullptr);
    bool IsOpen() const { return socket_.valid(); }
    void Close();

    // The values of `paths` in order, one round trip for all of them; a
    // property the simulator does not have gives nothing. Nothing at all when
    // the connection failed.
    std::optional<std::vector<std::optional<std::string>>>
    Get(const std::vector<std::string>& paths);
    // Queued and sent with the next Get or Flush, which return once the
    // simulator has done them. Values and paths with a
    // line break in them are refused (false), as they would end the command.
    bool Set(const std::string& path, const std::string& value);
    bool Run(const std::string& command);
    bool Flush();

private:
    bool Send(const std::string& text);
    std::optional<std::string> ReadLine(Deadline deadline);

    PropertyTimings timings_;
    TcpSocket socket_;
    std::string pending_;  // commands not yet sent
    std::string received_; // bytes after the last line read
    unsigned sync_ = 0;    // the marker value of the last Get
};

} // namespace kiv
