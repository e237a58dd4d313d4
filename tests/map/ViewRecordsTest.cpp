/*
 * Checks which database records RecordsInView lists for a view and in what order. A record has to
 * lie in the view's box and its class has to be switched on, which ListedInView decides; with
 * planDataOnly it must also belong to the plan. The result holds record indexes in ascending
 * order, and a list that is too long is cut and reported through the notifier.
 */
#include "map/ViewRecords.h"

#include "database/KivDoc.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class ViewRecordsTest : public ::testing::Test {
protected:
    // The box is set directly, without a window size or a zoom level, so its edges are exact
    // numbers: latitude 40 to 50 and longitude 0 to 10.
    void SetUp() override {
        view.viewNorth = 50;
        view.viewSouth = 40;
        view.viewEast = 10;
        view.viewWest = 0;
    }
    // The default position is the middle of the box, so a record added without one is in view. The
    // return value is its index, which is what RecordsInView lists.
    int Add(NavaidType type, double lat = 45, double lon = 5) {
        doc.AddRecord(type, lat, lon, 0, 0, "ID", "name", 0, 0, 0, "");
        return doc.recordCount - 1;
    }

    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
    Viewport view;
    ViewOptions options;
};

// North and west are tested exactly on the edge and a thousandth of a degree beyond it, so a
// comparison that left out the edge would fail here.
TEST_F(ViewRecordsTest, TakesWhatLiesInTheBoxEdgesIncluded) {
    const int inside = Add(NavaidType::Vor);
    const int north = Add(NavaidType::Vor, 50, 5);
    const int west = Add(NavaidType::Vor, 45, 0);
    Add(NavaidType::Vor, 50.001, 5);
    Add(NavaidType::Vor, 45, -0.001);
    Add(NavaidType::Vor, 39.9, 5);
    Add(NavaidType::Vor, 45, 10.1);
    EXPECT_EQ(RecordsInView(doc, view, options, {}), (std::vector<int>{inside, north, west}));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ViewRecordsTest, EachClassFollowsItsShowOption) {
    struct Case {
        NavaidType type;
        // A pointer to the member lets one loop switch whichever option a row names. Runways, ATIS
        // and dynamic objects have no row option of their own and follow airports.
        bool ViewOptions::*option; // nullptr: always listed
    };
    const Case cases[] = {
        {NavaidType::Ndb, &ViewOptions::ndb},
        {NavaidType::Ils, &ViewOptions::ils},
        {NavaidType::Vor, &ViewOptions::vor},
        {NavaidType::Airport, &ViewOptions::airports},
        {NavaidType::Runway, &ViewOptions::airports},
        {NavaidType::Atis, &ViewOptions::airports},
        {NavaidType::DynamicObject, &ViewOptions::airports},
        {NavaidType::InnerMarker, &ViewOptions::markers},
        {NavaidType::MiddleMarker, &ViewOptions::markers},
        {NavaidType::OuterMarker, &ViewOptions::markers},
        {NavaidType::Waypoint, &ViewOptions::waypoints},
        {NavaidType::RouteSegment, &ViewOptions::routes},
        {NavaidType::GpsFix, nullptr},
        {NavaidType::DynamicScenery, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            // Fresh options in each pass keep a switch turned off for one class from affecting the
            // next.
            ViewOptions chosen;
            // Every option on but the one under test (which is as `on` says).
            chosen.ndb = chosen.ils = chosen.vor = chosen.airports = chosen.markers =
                chosen.waypoints = chosen.routes = true;
            if (c.option != nullptr) chosen.*c.option = on;
            EXPECT_EQ(ListedInView(c.type, chosen), c.option == nullptr || on)
                << static_cast<int>(c.type) << (on ? " on" : " off");
        }
    }
    EXPECT_FALSE(ListedInView(static_cast<NavaidType>(15), options));

    Add(NavaidType::Ils); // ils is off by default
    const int fix = Add(NavaidType::GpsFix);
    const int ndb = Add(NavaidType::Ndb);
    // The fix comes before the NDB because it was added first; the class has no influence on the
    // order.
    EXPECT_EQ(RecordsInView(doc, view, options, {}), (std::vector<int>{fix, ndb}));
}

// The plan's own order does not matter, and a record named twice is listed once.
TEST_F(ViewRecordsTest, PlanDataOnlyTakesOnlyThePlansRecords) {
    Add(NavaidType::Vor);
    const int second = Add(NavaidType::Vor);
    const int third = Add(NavaidType::Vor);
    Add(NavaidType::Vor, 0, 0); // in the plan, outside the box
    options.planDataOnly = true;
    EXPECT_TRUE(RecordsInView(doc, view, options, {}).empty());
    // The four records have the indexes 0 to 3, so the literal 3 is the one outside the box, and
    // 99 lies past the last record and must be skipped. What remains of 2, 3, 1, 2, 99 is 1 and 2.
    const std::vector<int32_t> plan{third, 3, second, third, 99};
    EXPECT_EQ(RecordsInView(doc, view, options, plan), (std::vector<int>{second, third}));
}

// GPS fixes have no option that could hide them, so all of them qualify.
TEST_F(ViewRecordsTest, MoreLinesThanAListBoxHoldsAreCutWithAMessage) {
    const int total = static_cast<int>(kViewListLineLimit) + 5;
    for (int i = 0; i < total; ++i) Add(NavaidType::GpsFix);
    const std::vector<int> shown = RecordsInView(doc, view, options, {});
    // One line more than the limit is kept. With 32770 records, five above the limit, the limit is
    // 32765 and 32766 lines are shown, the number the message gives.
    EXPECT_EQ(shown.size(), kViewListLineLimit + 1);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text,
              "The Windows 'ListBox' has run out of room\nOnly 32766 of 32770 items will be "
              "shown\nTry zooming in first");
}

} // namespace
} // namespace kiv
