// WMM.COF, the magnetic model's coefficients, read when magvar.kiv is made
// from the model; a file that reads is also evaluated.

#include "FuzzSupport.h"
#include "database/MagVarGrid.h"
#include "seed/WmmCoefficients.h"
#include "seed/WmmModel.h"

#include <cmath>

namespace kiv::fuzz {
std::vector<std::string> Seeds() {
    const std::string header = "    2025.0            WMM-2025     2024.866        11/13/2024\r\n";
    const std::string terms = "  1  0  -29351.8       0.0       12.0        0.0\r\n"
                              "  1  1   -1410.8    4545.4        9.7      -21.5\r\n"
                              "  2  0   -2556.6       0.0      -11.6        0.0\n"
                              "  2  1    2951.1   -3133.6       -5.2      -27.7\n"
                              "  2  2    1649.3    -815.1       -8.0      -12.1\n";
    const std::string end = "999999999999999999999999999999999999999999999999\n";
    // The four seeds are a full degree 2 model, the same without its closing line of nines, a
    // degree 1 model and one with huge values. The first two term rows are 50 characters each with
    // their line ends, so substr(0, 100) keeps exactly the two degree 1 rows.
    return {header + terms + end, header + terms, header + terms.substr(0, 100) + end,
            header + "  1  0  1e300 0 1e300 0\n  1  1 -1e300 1e300 0 0\n" + end};
}
} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    std::string error;
    const std::optional<WmmCoefficients> model =
        ParseWmmCoefficients(fuzz::Text(data, size), error);
    if (!model) {
        KIV_FUZZ_CHECK(!error.empty());
        return 0;
    }
    KIV_FUZZ_CHECK(model->maxDegree >= 1);
    // Degree n has n + 1 terms, m from 0 to n, and degrees start at 1, so the sum is N(N+3)/2: 2
    // terms for degree 1, 5 for degree 2.
    KIV_FUZZ_CHECK(model->terms.size() ==
                   static_cast<size_t>(model->maxDegree * (model->maxDegree + 3) / 2));
    for (const WmmTerm& term : model->terms)
        KIV_FUZZ_CHECK(term.n >= 1 && term.n <= model->maxDegree && term.m >= 0 &&
                       term.m <= term.n);
    // A model that parsed must also be accepted here, so a null result counts as a failure.
    const std::unique_ptr<WmmModel> wmm = WmmModel::Create(*model, error);
    KIV_FUZZ_CHECK(wmm != nullptr);
    // The latitudes include both poles and the equator, at one fixed longitude.
    for (const double lat : {-90.0, -45.5, 0.0, 60.0, 90.0}) {
        const double declination = wmm->Declination(model->epoch + 1, lat, -122.5);
        // Whatever the coefficients, the grid's word is a word.
        const uint16_t word = MagVarWordFromEastDegrees(declination);
        KIV_FUZZ_CHECK(std::fabs(MagVarWordToWestPositive(word)) <= 180);
    }
    return 0;
}
