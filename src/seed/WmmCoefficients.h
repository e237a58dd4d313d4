#pragma once
// The World Magnetic Model's coefficient file (WMM.COF): a header line with
// the epoch, the model's name and its release date, then one line per degree
// n and order m with g(n,m), h(n,m) in nT and their yearly changes in nT/year,
// ended by a line of nines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

struct WmmTerm {
    int n = 0, m = 0;
    double g = 0, h = 0;   // nT at the epoch
    double dg = 0, dh = 0; // nT per year
};

struct WmmCoefficients {
    double epoch = 0;        // decimal year, e.g. 2025.0
    std::string name;        // "WMM-2025"
    std::string releaseDate; // as the header gives it, e.g. "11/13/2024"
    int maxDegree = 0;
    // Every (n, m) with 1 <= n <= maxDegree and 0 <= m <= n, each exactly once.
    std::vector<WmmTerm> terms;
};

// The coefficients of the text, or nothing with the reason in `error` (a
// missing header, a malformed line, an (n, m) out of range or given twice,
// an incomplete set).
std::optional<WmmCoefficients> ParseWmmCoefficients(std::string_view text, std::string& error);

// The model's validity, epoch to epoch + five years.
inline constexpr double kWmmValidYears = 5.0;

} // namespace kiv
