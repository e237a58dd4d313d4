/*
 * Pins down the texts and images that the plan list shows for its rows. A row's kind is either the
 * index of a record, whose type then selects the text, format or image, or a negative number for a
 * pseudo row, which has fixed texts. PlanCellText gives a column's text as the list shows it, and
 * GetCellText gives it trimmed and limited in length. Most tests push handmade rows straight into
 * the table; the wind test builds a route and recomputes it, because the direction shown depends
 * on the variation.
 */
#include "plan/PlanCellText.h"

#include "PlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

class PlanCellTextTest : public PlanFixture {
protected:
    // The position is copied along with the index because an airport's ident is looked up by
    // position.
    PlanLeg RowOf(int record) {
        PlanLeg row;
        row.kind = record;
        row.latitude = doc.records[static_cast<size_t>(record)].lat;
        row.longitude = doc.records[static_cast<size_t>(record)].lon;
        return row;
    }
    int AddWith(NavaidType type, const std::string& ident, const std::string& name,
                double frequency = 0) {
        doc.AddRecord(type, 10, 20, 0, frequency, ident, name, 0, 0, 0, "");
        // Relies on AddRecord appending, which makes the new record the last one; indexing it then
        // spares a rebuild of all type indexes.
        const int index = static_cast<int>(doc.records.size()) - 1;
        doc.IndexNewRecord(index);
        return index;
    }
};

TEST_F(PlanCellTextTest, TypeTextsOfEveryKind) {
    // Record types and pseudo rows share one range of numbers here, positive and negative. 0 and
    // 15 lie just outside the types and must give an empty string, not a null pointer, which
    // EXPECT_STREQ would tell apart.
    const std::pair<int, const char*> cases[] = {
        {1, "NDB"},     {2, "ILS"},      {3, "VOR"},       {4, "Airport"}, {5, "Marker"},
        {6, "Marker"},  {7, "Marker"},   {8, "Airport"},   {9, "GPS fix"}, {10, "ATIS"},
        {11, "DYNOBJ"}, {12, "DYNSCN"},  {13, "Waypoint"}, {14, "Route"},  {-1, "TOC"},
        {-2, "BOD"},    {-3, "TOC/BOD"}, {0, ""},          {15, ""}};
    for (const auto& [kind, text] : cases) EXPECT_STREQ(TypeText(kind), text) << kind;
}

TEST_F(PlanCellTextTest, LocationIdentAndFrequencyOfEachRecordKind) {
    struct Case {
        NavaidType type;
        const char* ident;
        const char* name;
        double frequency;
        const char* location;
        const char* id;
        const char* freq;
    };
    // The types use their fields differently. Markers ignore the name and ident of the record, as
    // the MM and x entry shows, and leave their 75 out; a runway's 2 is not shown as a frequency;
    // ATIS supplies its own ident; and the dynamic types repeat their name in the frequency
    // column. The blank at the end of their ident is part of the text.
    const Case cases[] = {
        {NavaidType::Ndb, "SE", "SEATTLE", 385.5, "SEATTLE", "SE", "385.50"},
        {NavaidType::Ils, "ISEA", "RWY 16L", 110.3, "ILS - RWY 16L", "ISEA", "110.30"},
        {NavaidType::Vor, "SEA", "SEATTLE", 116.8, "SEATTLE", "SEA", "116.80"},
        {NavaidType::InnerMarker, "", "", 75, "Inner marker", "", ""},
        {NavaidType::MiddleMarker, "MM", "x", 75, "Middle marker", "", ""},
        {NavaidType::OuterMarker, "", "", 75, "Outer marker", "", ""},
        {NavaidType::Runway, "16L", "", 2, "Runway 16L", "16L", ""},
        {NavaidType::GpsFix, "12", "FIX", 0, "FIX", "12", ""},
        {NavaidType::Atis, "", "SEA ATIS", 127.85, "SEA ATIS", "ATIS", "127.85"},
        {NavaidType::DynamicObject, "", "objects.bgl", 0, "objects.bgl", "Dynamic Object ",
         "objects.bgl"},
        {NavaidType::DynamicScenery, "", "dyn.bgl", 0, "dyn.bgl", "Dynamic Scenery ", "dyn.bgl"},
        {NavaidType::Waypoint, "PAINE", "PAINE", 0, "PAINE", "PAINE", ""},
        {NavaidType::RouteSegment, "V23", "V23", 0, "V23", "V23", ""},
    };
    for (const Case& c : cases) {
        const PlanLeg row = RowOf(AddWith(c.type, c.ident, c.name, c.frequency));
        EXPECT_EQ(LocationText(doc, row), c.location) << c.location;
        EXPECT_EQ(IdentText(doc, row), c.id) << c.location;
        EXPECT_EQ(FrequencyText(doc, row), c.freq) << c.location;
    }
}

TEST_F(PlanCellTextTest, PseudoRowsAndAirports) {
    PlanLeg toc;
    toc.kind = kTopOfClimbRow;
    // 8999.5 + 0.5 = 9000, so half a foot rounds up in the ident as well.
    toc.altitude = 8999.5;
    EXPECT_EQ(LocationText(doc, toc), "top of climb");
    EXPECT_EQ(IdentText(doc, toc), "9000ft");
    toc.kind = kBeginDescentRow;
    EXPECT_EQ(LocationText(doc, toc), "beginning of descent");
    toc.kind = kTopOfClimbBeginDescentRow;
    EXPECT_EQ(LocationText(doc, toc), "top climb/begin descent");
    EXPECT_EQ(FrequencyText(doc, toc), "");

    // An airport's ID is the ICAO code found for its position, empty when none is.
    const PlanLeg named = RowOf(AddWith(NavaidType::Airport, "KSEA", "SEATTLE TACOMA"));
    EXPECT_EQ(IdentText(doc, named), "KSEA");
    // Placed far from the KSEA record at 10, 20: the code is looked up by position, and this
    // airport should find none.
    doc.AddRecord(NavaidType::Airport, -40, 100, 0, 0, "", "NOWHERE", 0, 0, 0, "");
    doc.IndexNewRecord(static_cast<int>(doc.records.size()) - 1);
    EXPECT_EQ(IdentText(doc, RowOf(static_cast<int>(doc.records.size()) - 1)), "");
}

TEST_F(PlanCellTextTest, NumberColumnsInTheirFormats) {
    PlanLeg row = RowOf(AddWith(NavaidType::Vor, "V", "V"));
    row.heading = 5.4;
    row.legDistance = 12.36;
    row.totalDistance = 112.04;
    row.legTime = 0.05001;
    row.totalTime = 61.26;
    row.legFuel = 3.99;
    row.totalFuel = 1234.56;
    // Printing 98.5 directly with no decimals would usually round the tie to the even number, 98;
    // the column has to show 99.
    row.altitude = 98.5; // adding 0.5 and truncating rounds it up
    row.windSpeed = 14.49;
    // The row is stored by hand and no Recompute follows, since that would build the rows anew
    // from the route.
    table.legs.push_back(row);
    const std::pair<PlanColumn, const char*> cases[] = {
        {PlanColumn::Head, "5"},           {PlanColumn::Dist, "12.4"},
        {PlanColumn::TotalDist, "112.0"},  {PlanColumn::Ete, "0.1"},
        {PlanColumn::TotalTime, "61.3"},   {PlanColumn::Fuel, "4.0"},
        {PlanColumn::TotalFuel, "1234.6"}, {PlanColumn::Alt, "99"},
        {PlanColumn::WindVel, "14"},       {PlanColumn::Type, "VOR"}};
    for (const auto& [column, text] : cases)
        EXPECT_EQ(GetCellText(doc, table, 0, column), text) << PlanColumnHeader(column);
    // The list itself keeps the heading's blanks.
    EXPECT_EQ(PlanCellText(doc, table, 0, PlanColumn::Head), "  5");
    // The table has only row 0, so this asks for a row past the end, which gives an empty text.
    EXPECT_EQ(GetCellText(doc, table, 1, PlanColumn::Location), "");
    EXPECT_STREQ(PlanColumnHeader(PlanColumn::WindDir), "Wind Dir");
    EXPECT_STREQ(PlanColumnHeader(PlanColumn::TotalFuel), "Total");
}

TEST_F(PlanCellTextTest, WindDirectionShowsWhatWasTypedAtAnyVariation) {
    for (double variation : {-16.0, 0.0, 20.5}) {
        // Removes the VORs of the previous round, which would otherwise lie at the same positions
        // with the old variation.
        doc.ClearDatabase();
        // A VOR's extra1 is its variation, which holds where it is the nearest VOR.
        const int v = Add(NavaidType::Vor, 10, 10, 0, "V", "V", variation);
        // Both VORs carry the same variation, so it does not matter which of them is nearest to a
        // point of the leg.
        const int w = Add(NavaidType::Vor, 10, 11, 0, "W", "W", variation);
        SetRoute({v, w});
        // 0 and 359 are the values that a shift by the variation can carry across north, and 20.5
        // makes the shifted direction a fraction. The cell must still show the whole number typed,
        // never -1 or 360.
        for (int typed : {0, 90, 179, 180, 270, 359}) {
            plan.planWinds[v] = WindEntry{25, typed};
            // A changed wind reaches the rows only through a rebuild, so this comes before each
            // reading.
            Recompute();
            EXPECT_EQ(GetCellText(doc, table, 0, PlanColumn::WindDir), std::to_string(typed))
                << typed << " at " << variation;
            EXPECT_EQ(GetCellText(doc, table, 0, PlanColumn::WindVel), "25");
        }
    }
}

TEST_F(PlanCellTextTest, CellsAreTrimmedAndCutTo100Characters) {
    const PlanLeg row = RowOf(AddWith(NavaidType::Ndb, "N", "N", 5.0));
    // The text is six characters wide with leading blanks; GetCellText below takes them off.
    EXPECT_EQ(FrequencyText(doc, row), "  5.00");
    table.legs.push_back(row);
    EXPECT_EQ(GetCellText(doc, table, 0, PlanColumn::Freq), "5.00");
    // In fixed notation 1e120 has 121 digits before the decimal point, enough to run into the
    // limit.
    table.legs[0].legDistance = 1e120;
    EXPECT_EQ(GetCellText(doc, table, 0, PlanColumn::Dist).size(), 100u);
}

TEST_F(PlanCellTextTest, RowImagesByKindProcedureAndFlyToTarget) {
    struct Case {
        int32_t kind; // a NavaidType, or a pseudo row's kind
        int image;
    };
    const Case cases[] = {
        {int32_t(NavaidType::Vor), 2},
        {int32_t(NavaidType::Ndb), 3},
        {int32_t(NavaidType::Airport), 4},
        {int32_t(NavaidType::Runway), 4},
        {int32_t(NavaidType::Waypoint), 5},
        {int32_t(NavaidType::InnerMarker), 6},
        {int32_t(NavaidType::MiddleMarker), 6},
        {int32_t(NavaidType::OuterMarker), 6},
        {int32_t(NavaidType::Ils), 7},
        {int32_t(NavaidType::RouteSegment), 8},
        {int32_t(NavaidType::GpsFix), 9},
        {kTopOfClimbRow, 10},
        {kBeginDescentRow, 11},
        {kTopOfClimbBeginDescentRow, 12},
        {int32_t(NavaidType::Atis), 0},
        {int32_t(NavaidType::DynamicObject), 0},
        {int32_t(NavaidType::DynamicScenery), 0},
    };
    // Types become records and the row gets the record's index, while pseudo kinds are stored as
    // they are. Rows are added in the order of cases, so one index serves for both below.
    for (const Case& c : cases) {
        PlanLeg leg;
        leg.kind = c.kind >= 0 ? AddWith(static_cast<NavaidType>(c.kind), "X", "X") : c.kind;
        table.legs.push_back(leg);
    }
    for (size_t row = 0; row < std::size(cases); ++row) {
        const int r = static_cast<int>(row);
        EXPECT_EQ(PlanRowImage(doc, table, r, -1), cases[row].image) << "kind " << cases[row].kind;
        // The last argument is the row of the Fly-To target, -1 for none. Its image replaces even
        // the 0 of kinds that have no image of their own.
        EXPECT_EQ(PlanRowImage(doc, table, r, r), 1) << "the Fly-To target, whatever its kind";
        // Record 7 is an outer marker here, so the image depends on the mark being set, not on the
        // record it names.
        table.legs[row].procedureAirport = 7; // in a DP or STAR
        // Images 2 to 12 have counterparts at 13 to 23 for rows in a procedure: a VOR's 2 becomes
        // 13. 0 must stay 0, as adding 11 would give the image of a BOD row.
        const int inProcedure = cases[row].image == 0 ? 0 : cases[row].image + 11;
        EXPECT_EQ(PlanRowImage(doc, table, r, -1), inProcedure) << "kind " << cases[row].kind;
        EXPECT_LT(inProcedure, kPlanRowImageCount);
    }
    EXPECT_EQ(PlanRowImage(doc, table, static_cast<int>(std::size(cases)), -1), 0) << "no row";
}

} // namespace
} // namespace kiv
