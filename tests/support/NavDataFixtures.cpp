/*
 * Supplies navigation data rows and wraps them in the header and end line of their format, then
 * writes them as plain or gzip files. The four row lists describe one small world and refer to
 * each other by identifier and position, so a change to a fix or an airport may need the same
 * change in another list. Writing goes from rows to complete text to file, and both file forms
 * receive the same text.
 */
#include "support/NavDataFixtures.h"

#include "platform/ProgramDirectory.h"

#include <fstream>
#include <zlib.h>

namespace kiv::test {

std::string NavDataText(int version, const std::vector<std::string>& rows) {
    // Three lines come before the first row: the origin mark, the version and a blank one. With no
    // rows the text is just these and the closing 99.
    std::string text = "I\r\n" + std::to_string(version) +
                       " Version - test data, free software under the GNU General Public "
                       "License.\r\n\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text + "99\r\n";
}

bool WriteGzipFile(const std::string& path, std::string_view contents) {
    gzFile out = gzopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    // gzwrite returns 0 on error, so the count must equal the full size. The result is kept rather
    // than returned at once because gzclose must still run, and it can itself fail while flushing
    // the last data.
    const bool written = gzwrite(out, contents.data(), static_cast<unsigned>(contents.size())) ==
                         static_cast<int>(contents.size());
    return gzclose(out) == Z_OK && written;
}

// SEA stands in two rows, 3 and 12, at slightly different positions, so a lookup by identifier
// alone can meet both.
std::vector<std::string> SampleNavRows() {
    return {
        "2  47.39083333 -122.58461111    417   362  25    0.0 TCM  MC CHORD NDB",
        "3  47.43536111 -122.30961111    354 11680 130   19.0 SEA  SEATTLE VORTAC",
        "3  51.30361111 -000.44722222    200 11530 130   -1.0 OCK  OCKHAM VOR-DME",
        "4  47.42939200 -122.30805600    338 11030  18     180.343 ISNQ KSEA 16L ILS-cat-I",
        "6  47.46081700 -122.30939400    425 11030  10  300180.343 ISNQ KSEA 16L GS",
        "7  47.56700000 -122.30500000    400     0   0     180.343 ---- KSEA 16L OM",
        "8  47.47223300 -122.31102500    433     0   0     180.343 ---- KSEA 16L MM",
        "9  47.46627200 -122.31091400    433     0   0     180.337 ---- KSEA 16C IM",
        "12  47.43569722 -122.30999167    354 11680 130    0.0 SEA  SEATTLE VORTAC",
        "13  47.50000000 -122.20000000    100 10910  25    0.0 ZZD  LONE DME",
    };
}

std::vector<std::string> SampleFixRows() {
    return {
        " 47.437500 -122.308333 KARLO",
        " 47.900000 -122.100000 PAINE",
        " 51.500000 -000.100000 LONDN",
    };
}

// KARLO, PAINE and LONDN repeat the positions of the fix rows exactly. XRAYS and PARIS occur only
// here, as airway ends without a fix row.
std::vector<std::string> SampleAwyRows() {
    return {
        "KARLO  47.437500 -122.308333 PAINE  47.900000 -122.100000 1 020 180 V23",
        "PAINE  47.900000 -122.100000 XRAYS  49.900000 -121.000000 2 180 450 J1-J501",
        "LONDN  51.500000 -000.100000 PARIS  48.850000 002.350000 2 245 460 UL9",
    };
}

// Rows belong to the airport header (code 1 or 17) above them, so their order matters. Runways
// come in two forms, code 100 and code 10. Each code 100 row is two adjacent literals joined into
// one string; a comma between them would split the row.
std::vector<std::string> SampleAptRows() {
    return {
        "1      433 1 0 KSEA Seattle Tacoma Intl",
        "100   46.02   2   1 0.00 1 3 0 16L  47.46379733 -122.30775222    0.00   46.02 3  2 1 1 "
        "34R  47.43117533 -122.30804122    0.00  121.92 3  8 1 0",
        "110   2 0.00 134.10 taxiway",
        "111  47.44000000 -122.30000000",
        "14   47.45572596 -122.30139282  242 0 ATC Tower",
        "50 11800 ATIS",
        "54 11990 TWR",
        "1       18 0 0 S50 Auburn Muni",
        "10  47.32774200 -122.22670300 16x 163.19  3400 0.0 0.0    75 121121  4 0 2 0.25 0",
        "10  47.32700000 -122.22600000 xxx 163.19   500 0.0 0.0    30 121121  1 0 2 0.25 0",
        "17      100 0 0 WA99 Harborview Heliport",
        "102 H1   47.60450000 -122.32350000 0.00 20.12 20.12 1 0 0 0.00 0",
        "1       83 1 0 EGLL London Heathrow",
        "100   50.00   1   1 0.00 1 3 0 09L  51.47750000 -000.48500000    0.00   0.00 3  2 1 1 "
        "27R  51.47750000 -000.43300000    0.00    0.00 3  8 1 0",
    };
}

bool WriteSampleNavData(const std::string& directory, bool gzip) {
    if (!CreateDirectories(directory + "/Navaids") || !CreateDirectories(directory + "/Airports"))
        return false;
    const auto write = [&](const std::string& name, const std::string& text) {
        if (gzip) return WriteGzipFile(directory + "/" + name + ".gz", text);
        std::ofstream out(directory + "/" + name, std::ios::binary);
        out << text;
        return static_cast<bool>(out);
    };
    // The chain stops at the first failure, so later files are then not written while earlier ones
    // remain.
    return write("Navaids/nav.dat", NavDataText(810, SampleNavRows())) &&
           write("Navaids/fix.dat", NavDataText(600, SampleFixRows())) &&
           write("Navaids/awy.dat", NavDataText(640, SampleAwyRows())) &&
           write("Airports/apt.dat", NavDataText(1000, SampleAptRows()));
}

} // namespace kiv::test
