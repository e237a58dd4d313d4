#pragma once
// magvar.kiv computed from the World Magnetic Model instead of taken from the
// simulator's declination file: the declination on the ellipsoid at every
// whole degree of latitude (-90..90) and longitude, in the grid's order and
// word encoding (database/MagVarGrid.h).

#include "seed/CalendarDate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv {

class Notifier;
class WmmModel;

// The kMagVarWords words of the grid for a decimal year.
std::vector<uint16_t> ComputeMagVarGrid(const WmmModel& model, double year);

// The coefficient file as it ships in the data folder.
inline constexpr const char* kWmmCoefficientFile = "WMM.COF";

// Reads the coefficients from `coefficientFile`, computes the grid for `date`
// and writes magvar.kiv into `programDirectory`. A date outside the model's
// five years is computed all the same, with a warning; any failure is told
// through `notifier`, and an existing magvar.kiv then stays as it was.
bool WriteMagVarGridFromModel(const std::string& programDirectory,
                              const std::string& coefficientFile, const CalendarDate& date,
                              Notifier& notifier);

} // namespace kiv
