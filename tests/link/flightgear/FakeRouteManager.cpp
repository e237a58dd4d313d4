/*
 * Plays the route manager by reacting to each property a client sets: Changed picks the action,
 * the action edits entries, and Publish writes the result back as properties. This happens on the
 * server's thread with its properties locked, before any later command is answered, so a client
 * that reads next sees the new route. The public maps and entries have no lock of their own, so
 * tests touch them while no client is sending.
 */
#include "FakeRouteManager.h"

#include "platform/CLocaleText.h"

#include <algorithm>

namespace kiv::test {

namespace {
const std::string kBase = "/autopilot/route-manager/";
}

// The handler keeps a pointer to this object, so no client may set anything once it is gone. Put
// does not run the handler, which is why the empty route's count is written by hand.
FakeRouteManager::FakeRouteManager(FakePropertyServer& server) {
    server.OnSet([this](FakePropertyServer::Properties& properties, const std::string& path,
                        const std::string& value) { Changed(properties, path, value); });
    server.Put(kBase + "route/num", "0");
}

void FakeRouteManager::Changed(FakePropertyServer::Properties& properties, const std::string& path,
                               const std::string& value) {
    if (path.rfind(kBase, 0) != 0) return;
    const std::string name = path.substr(kBase.size());
    if (name == "input")
        Input(value);
    else if (name == "departure/airport")
        SetEnd(1, value);
    else if (name == "destination/airport")
        SetEnd(2, value);
    else if (name == "departure/runway")
        SetRunway(1, value);
    else if (name == "destination/runway")
        SetRunway(2, value);
    else
        return;
    // Publish writes straight into the map, so it does not set off the handler again.
    Publish(properties);
}

// "SEA@9000" looks up SEA and takes 9000 as altitude; "-122.6,45.9@9000" has the longitude first
// and needs no lookup. Without "@" the entry keeps its -9999.9, and a number that can't be read
// becomes 0. False means an unknown ident, and the callers then add nothing.
bool FakeRouteManager::Parse(const std::string& spec, Entry& entry) const {
    const size_t at = spec.rfind('@');
    const std::string place = spec.substr(0, at);
    if (at != std::string::npos)
        entry.altitude = ScanDoubleCLocale(spec.substr(at + 1)).value_or(0);
    const size_t comma = place.find(',');
    if (comma != std::string::npos) {
        entry.lon = ScanDoubleCLocale(place.substr(0, comma)).value_or(0);
        entry.lat = ScanDoubleCLocale(place.substr(comma + 1)).value_or(0);
        entry.id = "coords";
        return true;
    }
    const auto found = navaids.find(place);
    if (found == navaids.end()) return false;
    entry.id = place;
    entry.lat = found->second.first;
    entry.lon = found->second.second;
    return true;
}

void FakeRouteManager::Input(const std::string& command) {
    Entry entry;
    if (command == "@CLEAR") {
        // Only plain waypoints go; the departure and destination stay until they are set again.
        std::erase_if(entries, [](const Entry& e) { return e.role == 0; });
    } else if (command == "@ACTIVATE") {
        active = true;
    } else if (command.rfind("@DELETE", 0) == 0) {
        const size_t index = std::stoul(command.substr(7));
        if (index < entries.size()) entries.erase(entries.begin() + static_cast<ptrdiff_t>(index));
    } else if (command.rfind("@INSERT", 0) == 0) {
        const size_t colon = command.find(':');
        // In "@INSERT2:SEA@9000" the colon is at 8, so the index is the one character "2". An
        // index past the end is brought down to the size and so appends.
        const size_t index = std::min(std::stoul(command.substr(7, colon - 7)), entries.size());
        if (Parse(command.substr(colon + 1), entry))
            entries.insert(entries.begin() + static_cast<ptrdiff_t>(index), entry);
    } else if (Parse(command, entry)) {
        entries.push_back(entry);
    }
}

// The old end goes before the lookup, so an unknown code leaves the route without that end.
void FakeRouteManager::SetEnd(int role, const std::string& icao) {
    std::erase_if(entries, [role](const Entry& e) { return e.role == role; });
    const auto found = airports.find(icao);
    if (found == airports.end()) return;
    Entry end{icao, found->second.first, found->second.second, -9999.9, role};
    if (role == 1)
        entries.insert(entries.begin(), end);
    else
        entries.push_back(end);
}

// Cutting at the dash lets a later runway replace the first: "KSEA-16L" becomes "KSEA-34R". With
// no entry for the role nothing happens, so the airport has to be set before its runway.
void FakeRouteManager::SetRunway(int role, const std::string& runway) {
    for (Entry& e : entries)
        if (e.role == role) e.id = e.id.substr(0, e.id.find('-')) + "-" + runway;
}

// The old route/ properties are dropped first; otherwise a route cut from five entries to three
// would still show wp[3] and wp[4].
void FakeRouteManager::Publish(FakePropertyServer::Properties& properties) const {
    std::erase_if(properties,
                  [](const auto& p) { return p.first.rfind(kBase + "route/", 0) == 0; });
    properties[kBase + "route/num"] = std::to_string(entries.size());
    properties[kBase + "active"] = active ? "true" : "false";
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string wp = kBase + "route/wp[" + std::to_string(i) + "]/";
        properties[wp + "id"] = entries[i].id;
        properties[wp + "latitude-deg"] = FormatCLocale("%.7f", entries[i].lat);
        properties[wp + "longitude-deg"] = FormatCLocale("%.7f", entries[i].lon);
        properties[wp + "altitude-ft"] = FormatCLocale("%.1f", entries[i].altitude);
    }
}

} // namespace kiv::test
