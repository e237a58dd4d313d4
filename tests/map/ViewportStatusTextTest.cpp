#include "ViewportFixture.h"
#include "map/Viewport.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::ShownViewport;

TEST(UpdateStatusText, CenterInDegreesAndDmsAndTheFlatWorldsSize) {
    struct Case {
        bool flat;
        int zoom;
        double lat, lon;
        const char* expected;
    };
    for (const auto& [flat, zoom, lat, lon, expected] :
         {Case{true, 1, 51.5, -0.25,
               "center: 51.500000, -0.250000 (51 30' 0\"N, 0 15' 0\"W),  size: 21602 by 10801 nm"},
          Case{false, 1, 51.5, -0.25, "center: 51.500000, -0.250000 (51 30' 0\"N, 0 15' 0\"W)"},
          // 33/64 of a degree: 30 minutes and 56.25 seconds, shown as 56.
          Case{true, 3, -45.515625, 170.25,
               "center:-45.515625,  170.250000 (45 30' 56\"S, 170 15' 0\"E),  size: 5400 by 2700 "
               "nm"},
          Case{false, 3, -45.515625, 170.25,
               "center:-45.515625,  170.250000 (45 30' 56\"S, 170 15' 0\"E)"},
          Case{true, 1, 0, 0,
               "center: 0.000000,  0.000000 (0 0' 0\"N, 0 0' 0\"E),  size: 21602 by 10801 nm"}}) {
        Viewport view = ShownViewport(800, 400, flat);
        view.CenterAt(lat, lon);
        while (view.zoomLevel < zoom) view.ZoomIn();
        EXPECT_EQ(view.UpdateStatusText(), expected);
    }
}

TEST(UpdateStatusText, FlatWorldShowsTheBoxCenterAndTheGlobeItsProjectionCenter) {
    for (bool flat : {true, false}) {
        Viewport view = ShownViewport(800, 400, flat);
        view.CenterAt(51.5, -0.25);
        // Box and center part as Zoom To Fit leaves them at level 1 in the globe view.
        view.viewNorth = 90;
        view.viewSouth = -90;
        view.viewEast = 180;
        view.viewWest = -180;
        const std::string text = view.UpdateStatusText();
        EXPECT_EQ(text.rfind(
                      flat ? "center: 0.000000,  0.000000 (" : "center: 51.500000, -0.250000 (", 0),
                  0u)
            << text;
    }
}

TEST(CursorPositionText, ThePositionUnderThePointOnlyWhereThereIsOne) {
    struct Case {
        bool flat;
        int width, height, x, y;
        std::optional<std::string> expected;
    };
    for (const auto& [flat, width, height, x, y, expected] :
         {Case{true, 800, 400, 400, 200, "  0.000000,    0.000000"},
          Case{true, 800, 400, 200, 100, " 45.000000,  -90.000000"},
          // The map's corner is on it; the flat world of a wide window goes on
          // beyond the date line, where no position is.
          Case{true, 800, 400, 800, 400, "-90.000000,  180.000000"},
          Case{true, 800, 200, 0, 100, std::nullopt},
          Case{true, 800, 200, 200, 100, "  0.000000, -180.000000"},
          // The globe: its center, and a corner off it.
          Case{false, 800, 400, 400, 200, "  0.000000,    0.000000"},
          Case{false, 800, 400, 0, 0, std::nullopt}}) {
        const Viewport view = ShownViewport(width, height, flat);
        EXPECT_EQ(CursorPositionText(view, x, y), expected)
            << flat << " " << width << "x" << height << " at " << x << ", " << y;
    }
}

} // namespace
} // namespace kiv
