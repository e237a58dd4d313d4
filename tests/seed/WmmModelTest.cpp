/*
 * Checks the declinations computed from the shipped coefficients, and the form in which
 * GeographicLib loads them. Accuracy is measured against a file of published values; other tests
 * compare the model with itself, along a circle of latitude and over the years. The last ones
 * check the metadata text and the binary coefficients made by ToGeographicLibFormat, then damage
 * them to see that Create answers with a null pointer and a message.
 */
#include "seed/WmmModel.h"

#include "platform/Files.h"
#include "platform/TextLines.h"
#include "platform/TextScanner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// After a failed read or parse this returns an empty set, which Create refuses, so the callers
// stop at their own ASSERT.
WmmCoefficients ShippedCoefficients() {
    const std::optional<std::string> text = ReadWholeFile(KIV_TEST_WMM_COF);
    EXPECT_TRUE(text) << KIV_TEST_WMM_COF;
    std::string error;
    const std::optional<WmmCoefficients> model = ParseWmmCoefficients(text.value_or(""), error);
    EXPECT_TRUE(model) << error;
    return model.value_or(WmmCoefficients{});
}

struct TestValue {
    double year, heightKm, lat, lon, declination;
};

// The model's published test values: year, height above the ellipsoid in km,
// geodetic latitude and longitude, declination, then further components.
std::vector<TestValue> PublishedTestValues() {
    std::vector<TestValue> values;
    const std::optional<std::string> text = ReadWholeFile(KIV_TEST_WMM_VALUES);
    EXPECT_TRUE(text) << KIV_TEST_WMM_VALUES;
    for (const std::string& line : SplitLines(text.value_or(""))) {
        if (line.empty() || line[0] == '#') continue;
        TextScanner scanner(line);
        // Each call takes the next number of the line, and declarators are initialised from left
        // to right, so the order of these names must stay the order of the columns.
        const auto year = scanner.Double(), height = scanner.Double(), lat = scanner.Double(),
                   lon = scanner.Double(), declination = scanner.Double();
        // A bad line fails the test but does not end the loop, so one run reports every such line.
        if (!year || !height || !lat || !lon || !declination) {
            ADD_FAILURE() << "unreadable test value line: " << line;
            continue;
        }
        values.push_back({*year, *height, *lat, *lon, *declination});
    }
    return values;
}

TEST(WmmModel, GivesThePublishedDeclinationsToAHundredthOfADegree) {
    std::string error;
    const std::unique_ptr<WmmModel> model = WmmModel::Create(ShippedCoefficients(), error);
    ASSERT_TRUE(model) << error;
    const std::vector<TestValue> values = PublishedTestValues();
    // A short or empty file would otherwise let the loop below pass with little or nothing
    // compared.
    ASSERT_GE(values.size(), 30u); // three epochs, each ten points
    for (const TestValue& v : values) {
        // The file gives heights in kilometres, while Declination takes metres.
        EXPECT_NEAR(model->Declination(v.year, v.lat, v.lon, v.heightKm * 1000), v.declination,
                    0.01)
            << v.year << " " << v.lat << " " << v.lon << " " << v.heightKm;
    }
}

TEST(WmmModel, AlongACircleOfLatitudeGivesWhatSinglePointsGive) {
    std::string error;
    const std::unique_ptr<WmmModel> model = WmmModel::Create(ShippedCoefficients(), error);
    ASSERT_TRUE(model) << error;
    // The longitudes are unevenly spaced, so the results cannot depend on a fixed step.
    const std::vector<double> lons{-180, -121.5, 0, 45, 179};
    const std::vector<double> along = model->DeclinationsAlong(2026.5, 47, lons);
    ASSERT_EQ(along.size(), lons.size());
    for (size_t i = 0; i < lons.size(); ++i)
        EXPECT_NEAR(along[i], model->Declination(2026.5, 47, lons[i]), 1e-9) << lons[i];
}

TEST(WmmModel, TheSecularChangeMovesTheFieldYearByYear) {
    std::string error;
    const std::unique_ptr<WmmModel> model = WmmModel::Create(ShippedCoefficients(), error);
    ASSERT_TRUE(model) << error;
    // Seattle's declination drifts by a few hundredths of a degree a year:
    // half-way through the model's span it lies between its two ends.
    const double start = model->Declination(2025.0, 47.45, -122.3);
    const double middle = model->Declination(2027.5, 47.45, -122.3);
    const double end = model->Declination(2030.0, 47.45, -122.3);
    EXPECT_GT(start, 14.0);
    EXPECT_LT(start, 16.5);
    // A model that ignored the year would pass the midpoint check below, so the two ends must
    // differ.
    EXPECT_NE(start, end);
    // Declination is an angle worked out from the field's components. Even when these change
    // evenly with time it does not change quite evenly, hence the tolerance.
    EXPECT_NEAR(middle, (start + end) / 2, 0.01);
}

TEST(WmmModel, TheCoefficientsBecomeGeographicLibFilesWithMatchingIds) {
    const GeographicLibModelFiles files = ToGeographicLibFormat(ShippedCoefficients());
    // A search with rfind from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(files.metadata.rfind("WMMF-1\n", 0), 0u);
    EXPECT_NE(files.metadata.find("Epoch 2025\n"), std::string::npos);
    EXPECT_NE(files.metadata.find("MaxTime 2030\n"), std::string::npos);
    // The ID, two sets (field and yearly change) of N, M, 91 cosine and 78 sine terms.
    const size_t set = 8 + (91 + 78) * 8;
    // Degree 12 has 13 * 14 / 2 = 91 cosine terms, and leaving out the 13 of order 0 gives 78 sine
    // terms. A set is 8 + 169 * 8 = 1360 bytes, and the whole is 2728.
    ASSERT_EQ(files.coefficients.size(), 8 + 2 * set);
    // The first eight bytes of the coefficients are the ID, and the metadata has to name the same
    // one for the pair to load.
    EXPECT_NE(files.metadata.find("ID " + files.coefficients.substr(0, 8) + "\n"),
              std::string::npos);
}

TEST(WmmModel, AModelThatCannotLoadIsReportedNotThrown) {
    const GeographicLibModelFiles good = ToGeographicLibFormat(ShippedCoefficients());
    GeographicLibModelFiles truncated = good;
    // This cuts off the last eight-byte value, while the other copy keeps its length but no longer
    // matches the ID in its metadata.
    truncated.coefficients.resize(good.coefficients.size() - 8);
    GeographicLibModelFiles otherId = good;
    otherId.coefficients[0] = '#';
    for (const GeographicLibModelFiles& files : {truncated, otherId}) {
        std::string error;
        EXPECT_EQ(WmmModel::Create(files, 2025.0, error), nullptr);
        EXPECT_NE(error.find("could not be loaded"), std::string::npos) << error;
    }
    std::string error;
    // An empty set is refused with a message of its own, different from that of a failed load.
    EXPECT_EQ(WmmModel::Create(WmmCoefficients{}, error), nullptr);
    EXPECT_NE(error.find("no coefficients"), std::string::npos) << error;
}

} // namespace
} // namespace kiv
