#pragma once
// The readers of the four navigation data files. Each appends to `data` what
// the importer uses and passes over the rows it has no use for; at the first
// line it cannot read it shows a message naming the file and the line and
// returns false (what it appended before then stays in `data`).

#include "navdata/NavDataFile.h"
#include "navdata/NavDataModel.h"

namespace kiv::navdata {

inline constexpr int kNavDatVersion = 810;
inline constexpr int kFixDatVersion = 600;
inline constexpr int kAwyDatVersion = 640;
// apt.dat versions whose airport, runway and frequency rows the reader knows.
inline constexpr std::initializer_list<int> kAptDatVersions = {810, 850, 1000, 1050, 1100, 1130};

// NDBs (row 2), VORs (3), localizers (4 ILS, 5 alone) and markers (7, 8, 9);
// glide slopes and DMEs add nothing.
bool ReadNavDat(const NavDataFile& file, NavData& data, Notifier& notifier);
// Fixes: latitude, longitude, name.
bool ReadFixDat(const NavDataFile& file, NavData& data, Notifier& notifier);
// Segments between two fixes, once for each airway of the hyphen-joined list.
bool ReadAwyDat(const NavDataFile& file, NavData& data, Notifier& notifier);
// Land airports (row 1) and seaplane bases (16), each with its land runways
// (10 in the old form, 100 in the new), elevation, ICAO code and recorded
// weather frequencies (50, 1050). Heliports (17) are left out.
bool ReadAptDat(const NavDataFile& file, NavData& data, Notifier& notifier);

} // namespace kiv::navdata
