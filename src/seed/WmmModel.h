#pragma once
// The World Magnetic Model evaluated by GeographicLib's MagneticModel, fed
// with our WMM.COF coefficients converted into GeographicLib's own data
// format (a metadata file and a binary coefficient file, written into a
// private temporary folder that is removed once the model is loaded).

#include "seed/WmmCoefficients.h"

#include <memory>
#include <string>
#include <vector>

namespace GeographicLib {
class MagneticModel;
}

namespace kiv {

class WmmModel {
public:
    // The model, or nullptr with the reason in `error`.
    static std::unique_ptr<WmmModel> Create(const WmmCoefficients& coefficients,
                                            std::string& error);
    // The same from files already in GeographicLib's format (below).
    static std::unique_ptr<WmmModel> Create(const struct GeographicLibModelFiles& files,
                                            double epoch, std::string& error);
    ~WmmModel();
    WmmModel(const WmmModel&) = delete;
    WmmModel& operator=(const WmmModel&) = delete;

    // Declination in degrees, east positive, at a decimal year, a geodetic
    // latitude and longitude (degrees) and a height above the WGS84 ellipsoid (metres).
    double Declination(double year, double lat, double lon, double height = 0) const;

    // The declination on the ellipsoid along the circle of latitude `lat`, at each longitude of
    // `lons` in turn (faster than one call each).
    std::vector<double> DeclinationsAlong(double year, double lat,
                                          const std::vector<double>& lons) const;

    double epoch() const { return epoch_; }

private:
    WmmModel(std::unique_ptr<GeographicLib::MagneticModel> model, double epoch);

    std::unique_ptr<GeographicLib::MagneticModel> model_;
    double epoch_;
};

// GeographicLib's files for the coefficients: the metadata text of
// "<name>.wmm" and the bytes of "<name>.wmm.cof". Exposed for the tests.
struct GeographicLibModelFiles {
    std::string metadata;
    std::string coefficients;
};
GeographicLibModelFiles ToGeographicLibFormat(const WmmCoefficients& coefficients);

} // namespace kiv
