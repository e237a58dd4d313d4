// The printed flight plan, printed to PDF and read back with pdftotext.

#include "app/planwindow/PlanPrinting.h"

#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanCellText.h"
#include "plan/PlanTable.h"
#include "platform/Notifier.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

// Each test stores navaids with Add, puts the indexes it returns into plan.planRoute, and reads
// the printed table back. The order of the fields matters: doc and pdf are built from home, and
// doc from notifier as well, so those two must stay declared before them.
class PlanPrintingTest : public ::testing::Test {
protected:
    int Add(NavaidType type, double lat, double lon, const std::string& ident,
            const std::string& name, double frequency = 0) {
        doc.AddRecord(type, lat, lon, 0, frequency, ident, name, 0, 0, 0, "");
        // The new record sits at the end, so its index is the size less one; that index is what
        // planRoute holds.
        const int index = static_cast<int>(doc.records.size()) - 1;
        doc.IndexNewRecord(index);
        return index;
    }
    // Prints the table to a PDF and gives its pages' text.
    QStringList PrintedPages() {
        // RenderPlanPages gets the table and not the plan, so a route set by a test reaches the
        // paper only through this call.
        table.RecomputePlan(doc, plan);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(QString::fromStdString(pdf));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns the pages.
        EXPECT_TRUE(RenderPlanPages(printer, doc, table));
        // -layout keeps the columns of a row on one text line, which the tests rely on to find
        // both ends of a leg together.
        const CommandRun run = RunCommand("pdftotext -layout '" + pdf + "' -");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // pdftotext ends each page with a form feed, so two pages split into three pieces.
        // Dropping the blank last piece makes the size of the list the number of pages.
        QStringList pages = QString::fromStdString(run.out).split('\f');
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    FlightPlan plan;
    PlanTable table;
    std::string pdf = home.File("plan.pdf");
};

TEST_F(PlanPrintingTest, TwoWaypointsPrintOneLegWithItsCoursesAndReciprocals) {
    const int west = Add(NavaidType::Vor, 20.0, 30.0, "WES", "WESTERN VOR", 112.3);
    const int east = Add(NavaidType::Ndb, 20.0, 30.5, "EA", "EASTERN NDB", 385.0);
    plan.planRoute = {west, east};
    const QStringList pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char* header : {"From", "ID", "To", "Course", "Mag Crs", "Distance", "ETE", "Fuel",
                               "Freq", "(recip)", "Total"})
        EXPECT_TRUE(page.contains(header)) << header;
    // One double line: from the VOR to the NDB, due east (true 90, back 270).
    const QStringList lines = page.split('\n', Qt::SkipEmptyParts);
    int legLine = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains("WESTERN VOR") && lines[i].contains("EASTERN NDB")) legLine = i;
    // Stops here when no line names both stations, since -1 would be used as an index below.
    ASSERT_GE(legLine, 0) << page.toStdString();
    // Splitting into words makes contains compare whole words: "EA" is not found in "EASTERN", nor
    // "90" in "190".
    const QStringList first = lines[legLine].simplified().split(' ');
    const QStringList second = lines[legLine + 1].simplified().split(' ');
    EXPECT_TRUE(first.contains("WES"));
    EXPECT_TRUE(first.contains("EA"));
    EXPECT_TRUE(first.contains("90"));
    EXPECT_TRUE(second.contains("112.30"));
    EXPECT_TRUE(second.contains("385.00"));
    EXPECT_TRUE(second.contains("(270)"));
    // Row 1 is the second waypoint, whose cells describe the leg that leads to it. The magnetic
    // course is read from the table, so the test holds no variation of its own.
    const std::string head = GetCellText(doc, table, 1, PlanColumn::Head);
    const int magnetic = std::stoi(head);
    EXPECT_TRUE(first.contains(QString::number(magnetic)));
    // The reciprocal stays within the circle: 88 gives 268, 200 gives 20.
    EXPECT_TRUE(
        second.contains(QString("(%1)").arg(magnetic < 180 ? magnetic + 180 : magnetic - 180)));
    EXPECT_TRUE(
        first.contains(QString::fromStdString(GetCellText(doc, table, 1, PlanColumn::Dist))));
}

TEST_F(PlanPrintingTest, ALongPlanGoesOnToASecondPageThatRepeatsTheHeader) {
    // Sixty points a quarter of a degree apart on one meridian, from latitude 10 to 24.75, make 59
    // legs, which is more than one page holds.
    for (int i = 0; i < 60; ++i)
        plan.planRoute.push_back(Add(NavaidType::Vor, 10.0 + i * 0.25, 40.0,
                                     "V" + std::to_string(i), "POINT " + std::to_string(i), 113.0));
    const QStringList pages = PrintedPages();
    ASSERT_GE(pages.size(), 2);
    // Every leg printed once, in order, the header on every page; a leg
    // runs north, so its true course is 0 with 180 as reciprocal.
    int nextLeg = 1;
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("From") && page.contains("Mag Crs") && page.contains("(recip)"))
            << page.toStdString();
        for (const QString& line : page.split('\n')) {
            // The space after the number keeps "POINT 1 " from matching "POINT 10". The counter
            // moves on only when the awaited leg is found, so a missing leg holds it back to the
            // end.
            const QString want = QString("POINT %1 ").arg(nextLeg - 1);
            const QString to = QString("POINT %1 ").arg(nextLeg);
            if (line.contains(want) && line.contains(to)) ++nextLeg;
        }
        EXPECT_TRUE(page.contains("(180)"));
    }
    // Starting at 1 and counting 59 legs ends at 60.
    EXPECT_EQ(nextLeg, 60);
    EXPECT_TRUE(pages[1].contains("POINT 59"));
    EXPECT_FALSE(pages[0].contains("POINT 59"));

    // One page as an image: ruled (dark rows across the page), not empty.
    const CommandRun png = RunCommand("pdftoppm -png -r 60 -f 2 -l 2 -singlefile '" + pdf + "' '" +
                                      home.File("p2") + "'");
    ASSERT_EQ(png.exitCode, 0) << png.err;
    // -singlefile leaves the page number out of the name, so page 2 is in p2.png.
    QImage image(QString::fromStdString(home.File("p2.png")));
    ASSERT_FALSE(image.isNull());
    int ruledRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        // At 60 dots per inch an A4 page is about 496 pixels wide, so a row counts as ruled with
        // more than 165 pixels darker than gray 160.
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        ruledRows += dark > image.width() / 3 ? 1 : 0;
    }
    EXPECT_GT(ruledRows, 5);
}

// A single waypoint has no leg. The missing file shows that the refusal comes before any painting,
// as QPrinter makes its file when a painter begins on it.
TEST_F(PlanPrintingTest, AOneRowPlanPrintsNothing) {
    plan.planRoute = {Add(NavaidType::Vor, 1, 1, "ONE", "ONLY")};
    table.RecomputePlan(doc, plan);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_FALSE(RenderPlanPages(printer, doc, table));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
} // namespace kiv::test
