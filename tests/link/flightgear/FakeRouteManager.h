#pragma once
// FlightGear's route manager as the tests need it, behind a
// FakePropertyServer: the ends set through their properties, waypoints
// through the command property ("@CLEAR", "@DELETEn", "@INSERTn:spec",
// "@ACTIVATE", or a spec "IDENT@ALT" / "LON,LAT@ALT" appended at the end,
// after the destination too, as FlightGear does), and the route it holds
// published as route/num and route/wp[n]/{id,latitude-deg,longitude-deg,altitude-ft}.

#include "FakePropertyServer.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::test {

class FakeRouteManager {
public:
    struct Entry {
        std::string id;
        double lat = 0, lon = 0;
        double altitude = -9999.9;
        int role = 0; // 0 waypoint, 1 departure, 2 destination
    };
    using Place = std::pair<double, double>; // lat, lon

    // Installs itself as the server's set handler: make it after the server
    // and before any client connects.
    explicit FakeRouteManager(FakePropertyServer& server);

    std::map<std::string, Place> airports; // by ICAO code
    std::map<std::string, Place> navaids;  // by ident
    std::vector<Entry> entries;
    bool active = false;

private:
    void Changed(FakePropertyServer::Properties& properties, const std::string& path,
                 const std::string& value);
    void Input(const std::string& command);
    bool Parse(const std::string& spec, Entry& entry) const;
    void SetEnd(int role, const std::string& icao);
    void SetRunway(int role, const std::string& runway);
    void Publish(FakePropertyServer::Properties& properties) const;
};

} // namespace kiv::test
