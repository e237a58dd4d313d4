#pragma once
// The lines of Flight Shop's import files, each ended by "\n": kiv.n (NDBs
// and VORs) and kiv.a (airports), 123 columns; kiv.r (runways and their ILS),
// 80 columns; kiv.e (ILS that serve no runway), free form.

#include "database/NavaidRecord.h"
#include "export/RunwayEnds.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

enum class FlightShopFile { Navaids, Airports, Runways };

// The texts every kiv.n and kiv.a line carries, already cut to their room
// (ARTCC 12 characters, state 2).
struct FlightShopDefaults {
    std::string artcc;
    std::string state;
};

FlightShopDefaults CutDefaults(std::string_view artcc, std::string_view state);

// The three heading lines: tens ruler, units ruler, column names.
std::string FlightShopHeadings(FlightShopFile file);

// An NDB or a VOR; `variation` in degrees, west positive.
std::string NavaidLine(const NavaidRecord& navaid, double variation,
                       const FlightShopDefaults& defaults);
std::string AirportLine(const NavaidRecord& airport, std::string_view ident, double variation,
                        const FlightShopDefaults& defaults);
// The frequencies (MHz) of the ILS serving each end, when one does.
std::string RunwayLine(std::string_view airportIdent, const NavaidRecord& runway,
                       const RunwayEnds& ends, std::optional<double> firstIls,
                       std::optional<double> secondIls);

// kiv.e: the count line, then one line per ILS left over.
std::string LeftoverIlsHeader(int leftOver, int total);
std::string LeftoverIlsLine(const NavaidRecord& ils);

} // namespace kiv
