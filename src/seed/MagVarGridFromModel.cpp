/*
 * Computes a world grid of magnetic declination from a coefficient file and writes it to the
 * program directory. WriteMagVarGridFromModel parses the text, builds the model from the
 * coefficients and turns the date into a decimal year; ComputeMagVarGrid then samples the model at
 * whole degrees. Each step needs the result of the one before, and the write comes last, so an
 * earlier failure leaves the old grid alone.
 */
#include "seed/MagVarGridFromModel.h"

#include "database/MagVarGrid.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "seed/WmmModel.h"

#include <cstdio>

namespace kiv {

std::vector<uint16_t> ComputeMagVarGrid(const WmmModel& model, double year) {
    // The same longitudes serve every row, so they are built once: column 180 is -180, column 359
    // is -1.
    std::vector<double> lons;
    lons.reserve(kMagVarColumns);
    // Column c holds longitude c east; columns 180..359 are the western longitudes.
    for (size_t column = 0; column < kMagVarColumns; ++column)
        lons.push_back(column < 180 ? static_cast<double>(column)
                                    : static_cast<double>(column) - 360.0);
    std::vector<uint16_t> grid(kMagVarWords, 0);
    for (size_t row = 0; row < kMagVarRows; ++row) {
        const double lat = static_cast<double>(row) - 90.0;
        const std::vector<double> east = model.DeclinationsAlong(year, lat, lons);
        // The model is asked along a parallel, but the grid is stored by column, each running from
        // south to north. With 181 rows, 45 north 10 west is row 135 of column 350, word 350 * 181
        // + 135 = 63485.
        for (size_t column = 0; column < kMagVarColumns; ++column)
            grid[column * kMagVarRows + row] = MagVarWordFromEastDegrees(east[column]);
    }
    return grid;
}

bool WriteMagVarGridFromModel(const std::string& programDirectory,
                              const std::string& coefficientFile, const CalendarDate& date,
                              Notifier& notifier) {
    const std::optional<std::string> text = ReadWholeFile(coefficientFile);
    if (!text) {
        notifier.Message("Could not read the magnetic model " + coefficientFile,
                         MessageIcon::Error);
        return false;
    }
    std::string error;
    const std::optional<WmmCoefficients> coefficients = ParseWmmCoefficients(*text, error);
    if (!coefficients) {
        notifier.Message(coefficientFile + ": " + error, MessageIcon::Error);
        return false;
    }
    const std::unique_ptr<WmmModel> model = WmmModel::Create(*coefficients, error);
    if (!model) {
        notifier.Message(error, MessageIcon::Error);
        return false;
    }
    const double year = DecimalYear(date);
    // The end is exclusive: for an epoch of 2025.0 and five years, 2029-12-31 passes and
    // 2030-01-01 warns. The grid is computed either way.
    if (year < coefficients->epoch || year >= coefficients->epoch + kWmmValidYears) {
        // snprintf cuts the text to fit, however long the model's name is.
        char warning[200];
        std::snprintf(warning, sizeof warning,
                      "%s is valid from %.1f to %.1f; the magnetic variation for %04d-%02d-%02d "
                      "is an extrapolation",
                      coefficients->name.c_str(), coefficients->epoch,
                      coefficients->epoch + kWmmValidYears, date.year, date.month, date.day);
        notifier.Message(warning, MessageIcon::Warning);
    }
    const std::string path = JoinPath(programDirectory, kMagVarFileName);
    if (!WriteFileAtomically(path, MagVarFileBytes(ComputeMagVarGrid(*model, year)), nullptr,
                             &error)) {
        notifier.WriteFailed(path, error);
        return false;
    }
    return true;
}

} // namespace kiv
