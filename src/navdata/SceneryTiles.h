#pragma once
// The imported stations and airports as BGL files: the world cut into
// 15-degree squares, each square with anything in it one file named after
// its south-west corner ("n45w135.bgl"). Radio stations and markers go into
// the classic sections, which keep their names, ranges and variations;
// airports with their runways and weather frequencies into the AFD block,
// which keeps their ICAO codes.

#include "navdata/NavDataModel.h"
#include "scenery/BglWriter.h"

#include <string>
#include <vector>

namespace kiv::navdata {

inline constexpr double kTileDegrees = 15;

struct SceneryTile {
    std::string fileName;
    std::vector<const Station*> stations;
    std::vector<const Airport*> airports;
};

// Gives every localizer the point the scenery keeps for it — its antenna
// mirrored through the middle of its runway, so it lies on the approach
// side — and the variation of the nearest VOR (the files give none).
void PlaceLocalizers(NavData& data);

// The squares that hold anything, south-west first, west to east, then north.
std::vector<SceneryTile> SplitIntoTiles(const NavData& data);

bgl::BglWriter TileScenery(const SceneryTile& tile);

// The scenery's surface code (1 dirt, 2 concrete, 3 asphalt, 4 grass, 5
// gravel, 0 none of these) for apt.dat's.
int ScenerySurface(int aptSurface);

// "34R" for "16L": the runway's other end.
std::string ReciprocalRunway(const std::string& number);

} // namespace kiv::navdata
