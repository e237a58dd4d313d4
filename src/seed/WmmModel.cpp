/*
 * Evaluates the magnetic field's declination through GeographicLib, which loads its models from
 * files. The coefficients are first converted in memory to a metadata text and a binary block;
 * these are written to a temporary folder, loaded, and removed with the folder when Create
 * returns. From then on the queries work on the loaded model alone and do not change it.
 */
#include "seed/WmmModel.h"

#include "platform/ByteWriter.h"
#include "platform/Files.h"

#include <GeographicLib/MagneticCircle.hpp>
#include <GeographicLib/MagneticModel.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kiv {

namespace {

// Used twice and must agree: Create names the files after it, and GeographicLib looks for
// <name>.wmm and <name>.wmm.cof in the folder it is given.
constexpr const char* kModelName = "kivwmm";
// GeographicLib checks that the binary file starts with the metadata's ID, 8 characters.
constexpr const char* kModelId = "KIVWMM01";
constexpr double kReferenceRadius = 6371200; // metres, the WMM's geomagnetic reference radius

// A folder of our own under the system's temporary folder, removed on destruction.
class PrivateTempFolder {
public:
    PrivateTempFolder() {
        std::error_code ignored;
        std::string pattern =
            (std::filesystem::temp_directory_path(ignored) / "kiv-wmm-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the pattern is a writable copy. On
        // failure path_ stays empty, which tells Create that there is no folder and the destructor
        // that there is nothing to remove.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~PrivateTempFolder() {
        // The overload with an error code does not report a failed removal by throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder while the other object still uses it.
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One set of coefficients as GeographicLib stores it: N and M as 32-bit
// integers, then the cosine terms and the sine terms (no m = 0 sine terms),
// each in column-major order (m outer, n inner, n from m to N).
void AppendCoefficientSet(ByteWriter& out, const WmmCoefficients& model, bool rates) {
    const int degree = model.maxDegree;
    // Full squares filled with zeros: the terms start at degree 1, so the n = 0 value that the
    // format wants is written as 0.
    std::vector<double> g(static_cast<size_t>((degree + 1) * (degree + 1)), 0.0);
    std::vector<double> h(g.size(), 0.0);
    // One column per order m: for degree 12, n = 3 and m = 2 land at 2 * 13 + 3 = 29. There is no
    // range check, so each term must keep 0 <= m <= n <= maxDegree, as ParseWmmCoefficients
    // ensures.
    const auto at = [degree](int n, int m) { return static_cast<size_t>(m * (degree + 1) + n); };
    for (const WmmTerm& term : model.terms) {
        g[at(term.n, term.m)] = rates ? term.dg : term.g;
        h[at(term.n, term.m)] = rates ? term.dh : term.h;
    }
    out.i32(degree);
    out.i32(degree);
    // For degree 12 this writes 91 cosine terms, and the loop after it 78 sine terms.
    for (int m = 0; m <= degree; ++m)
        for (int n = m; n <= degree; ++n) out.f64(g[at(n, m)]);
    for (int m = 1; m <= degree; ++m)
        for (int n = m; n <= degree; ++n) out.f64(h[at(n, m)]);
}

std::string Number(double value) {
    char text[64];
    // Ten significant digits give 6371200 and 2025 without an exponent or trailing zeros.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

} // namespace

GeographicLibModelFiles ToGeographicLibFormat(const WmmCoefficients& coefficients) {
    GeographicLibModelFiles files;
    // With NumModels 1 and NumConstants 0 GeographicLib reads two coefficient sets, the field and
    // its yearly change, and these are the two appended below. An epoch of 2025 gives MinTime 2025
    // and MaxTime 2030.
    files.metadata = std::string("WMMF-1\n") + "Name " + kModelName + "\n" + "Description " +
                     coefficients.name + "\n" + "ReleaseDate " + coefficients.releaseDate + "\n" +
                     "Radius " + Number(kReferenceRadius) + "\n" + "Type Linear\n" + "Epoch " +
                     Number(coefficients.epoch) + "\n" + "DeltaEpoch " + Number(kWmmValidYears) +
                     "\n" + "NumModels 1\n" + "NumConstants 0\n" + "MinTime " +
                     Number(coefficients.epoch) + "\n" + "MaxTime " +
                     Number(coefficients.epoch + kWmmValidYears) + "\n" + "MinHeight -1000\n" +
                     "MaxHeight 850000\n" + "Normalization Schmidt\n" + "ID " + kModelId + "\n";
    ByteWriter out;
    out.raw(kModelId);
    // The field at the epoch, then its change per year.
    AppendCoefficientSet(out, coefficients, false);
    AppendCoefficientSet(out, coefficients, true);
    files.coefficients = out.take();
    return files;
}

WmmModel::WmmModel(std::unique_ptr<GeographicLib::MagneticModel> model, double epoch)
    : model_(std::move(model)), epoch_(epoch) {}

// Defined here because the header only declares MagneticModel, and unique_ptr needs the complete
// type to delete it.
WmmModel::~WmmModel() = default;

std::unique_ptr<WmmModel> WmmModel::Create(const WmmCoefficients& coefficients,
                                           std::string& error) {
    if (coefficients.maxDegree < 1 || coefficients.terms.empty()) {
        error = "the magnetic model has no coefficients";
        return nullptr;
    }
    return Create(ToGeographicLibFormat(coefficients), coefficients.epoch, error);
}

std::unique_ptr<WmmModel> WmmModel::Create(const GeographicLibModelFiles& files, double epoch,
                                           std::string& error) {
    // Lives until the function returns, so the files are there while the model loads and are
    // removed on every way out.
    const PrivateTempFolder folder;
    if (folder.path().empty()) {
        error = "no temporary folder for the magnetic model";
        return nullptr;
    }
    const std::string metadata = JoinPath(folder.path(), std::string(kModelName) + ".wmm");
    if (!WriteFileAtomically(metadata, files.metadata, &error) ||
        !WriteFileAtomically(metadata + ".cof", files.coefficients, &error))
        return nullptr;
    try {
        // The constructor reads both files into memory, so the model does not need the folder
        // afterwards.
        auto model = std::make_unique<GeographicLib::MagneticModel>(kModelName, folder.path());
        // make_unique cannot reach the private constructor, hence the plain new.
        return std::unique_ptr<WmmModel>(new WmmModel(std::move(model), epoch));
    } catch (const std::exception& e) {
        // GeographicLib reports a file it cannot read by throwing; we report by value.
        error = std::string("the magnetic model could not be loaded: ") + e.what();
        return nullptr;
    }
}

double WmmModel::Declination(double year, double lat, double lon, double height) const {
    // The field's east, north and up components in nT. Declination is the angle from north towards
    // east, so equal east and north parts give 45 degrees.
    double bx = 0, by = 0, bz = 0;
    (*model_)(year, lat, lon, height, bx, by, bz);
    double horizontal = 0, total = 0, declination = 0, inclination = 0;
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, horizontal, total, declination,
                                                  inclination);
    return declination;
}

std::vector<double> WmmModel::DeclinationsAlong(double year, double lat,
                                                const std::vector<double>& lons) const {
    // The circle does the work that depends on year, latitude and height once, leaving a shorter
    // sum for each longitude. Height 0 is the ellipsoid, as in Declination's default.
    const GeographicLib::MagneticCircle circle = model_->Circle(year, lat, 0);
    std::vector<double> result;
    result.reserve(lons.size());
    // Results keep the order of `lons`, repeated values included; an empty list gives an empty
    // result.
    for (double lon : lons) {
        double bx = 0, by = 0, bz = 0;
        circle(lon, bx, by, bz);
        double horizontal = 0, total = 0, declination = 0, inclination = 0;
        GeographicLib::MagneticModel::FieldComponents(bx, by, bz, horizontal, total, declination,
                                                      inclination);
        result.push_back(declination);
    }
    return result;
}

} // namespace kiv
