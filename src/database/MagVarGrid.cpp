// The magnetic variation grid of the navaid database: lookups, the cache file
// magvar.kiv, and the grid taken from a declination file.

#include "database/MagVarGrid.h"

#include "database/KivDoc.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>

namespace kiv {

std::optional<size_t> MagVarWordIndex(double lat, double lon) {
    if (!std::isfinite(lat) || !std::isfinite(lon)) return std::nullopt;
    // Latitudes beyond the poles use the polar row rather than reading outside the grid.
    const double row = std::clamp(std::floor(lat + 0.5), -90.0, 90.0);
    const double column = std::fmod(std::fmod(std::floor(lon + 0.5), 360.0) + 360.0, 360.0);
    return static_cast<size_t>(column) * kMagVarRows + static_cast<size_t>(row + 90);
}

double MagVarWordToWestPositive(uint16_t word) {
    double degrees = word * 360.0 / 65536;
    if (degrees > 180) degrees -= 360;
    return degrees == 0 ? 0.0 : -degrees; // no "-0.00" in printed values
}

uint16_t MagVarWordFromEastDegrees(double east) {
    if (!std::isfinite(east)) return 0;                           // no direction: no variation
    const double turns = east / 360.0 - std::floor(east / 360.0); // 0 <= turns < 1
    return static_cast<uint16_t>(static_cast<uint32_t>(std::lround(turns * 65536.0)) & 0xFFFF);
}

std::string MagVarFileBytes(const std::vector<uint16_t>& grid) {
    std::string file(2 * grid.size(), '\0');
    for (size_t i = 0; i < grid.size(); ++i) {
        file[2 * i] = static_cast<char>(grid[i] & 0xFF);
        file[2 * i + 1] = static_cast<char>(grid[i] >> 8);
    }
    return file;
}

double CKivDoc::MagneticVariation(double lat, double lon) {
    if (magVarLoaded == 1 && magVarGrid.size() == kMagVarWords) {
        const std::optional<size_t> index = MagVarWordIndex(lat, lon);
        return index ? MagVarWordToWestPositive(magVarGrid[*index]) : 0.0;
    }
    const int vor = FindNearest(lat, lon, NavaidType::Vor);
    return vor != kNoRecord ? RecordAt(vor)->extra1 : 0.0;
}

void CKivDoc::LoadMagVarCache() {
    if (magVarLoaded == 1) return;
    magVarLoaded = 0;
    const std::optional<std::string> contents =
        ReadWholeFile(JoinPath(programDirectory_, kMagVarFileName));
    // A short file is not a table: the nearest-VOR rule serves, and the file stays as it is.
    if (!contents || contents->size() < kMagVarFileBytes) return;
    const ByteReader reader(std::as_bytes(std::span(*contents)));
    magVarGrid.assign(kMagVarWords, 0);
    for (size_t i = 0; i < kMagVarWords; ++i) magVarGrid[i] = *reader.u16(2 * i);
    magVarLoaded = 1;
}

bool CKivDoc::StoreMagVarGrid(ByteReader section) {
    if (!section.has(kMagVarSectionHeader, kMagVarFileBytes)) return false;
    magVarGrid.assign(kMagVarWords, 0);
    for (size_t i = 0; i < kMagVarWords; ++i)
        magVarGrid[i] = *section.u16(kMagVarSectionHeader + 2 * i);
    // Not being able to cache the grid is not reported: it serves until the program ends.
    WriteFileAtomically(JoinPath(programDirectory_, kMagVarFileName), MagVarFileBytes(magVarGrid));
    magVarLoaded = 1;
    return true;
}

} // namespace kiv
