#pragma once
// Small navigation data files in the X-Plane/FlightGear formats (nav.dat
// 810, fix.dat 600, awy.dat 640, apt.dat 1000), written by the tests from
// rows, plain or gzip-compressed.

#include <string>
#include <string_view>
#include <vector>

namespace kiv::test {

// The file as the package ships it: the origin line "I", the version line,
// the rows, "99". CR LF line ends.
std::string NavDataText(int version, const std::vector<std::string>& rows);

// Writes `contents` gzip-compressed to `path`; false when it cannot.
bool WriteGzipFile(const std::string& path, std::string_view contents);

// The rows of a little world around Seattle, with one airport, one VOR, one
// fix and one airway far away (London) for the box tests.
std::vector<std::string> SampleNavRows();
std::vector<std::string> SampleFixRows();
std::vector<std::string> SampleAwyRows();
std::vector<std::string> SampleAptRows();

// Navaids/nav.dat, fix.dat, awy.dat and Airports/apt.dat below `directory`
// from the sample rows, each with ".gz" and compressed when `gzip`; false
// when a file cannot be written.
bool WriteSampleNavData(const std::string& directory, bool gzip);

} // namespace kiv::test
