// The map printed from the main window's File menu: to PDF, looked at as an
// image, and the three commands' dialogs.

#include "app/mapview/MapPrinting.h"

#include "AppFixture.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "plan/PlanTable.h"
#include "support/RunCommand.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kiv::test {
namespace {

// Judges a printed map by its pixels: the page goes through RenderMapPage into a PDF, pdftoppm
// turns that into a PNG, and the pixels are sorted into these counts. The fixture starts the
// application with three VORs fitted into view, so the page has something to count. One test
// prints twice, before and after switching forceBlackPrinting off, and needs pdfinfo and pdftoppm
// to be runnable. The other runs the three print commands and rejects each dialog as it comes up.
struct Colours {
    int dark = 0;  // black-ish
    int blue = 0;  // the VORs' pen
    int red = 0;   // the plan's pen
    int other = 0; // anything not white
};

class MapPrintingTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        WaitForFirstDrawing();
        for (int i = 0; i < 3; ++i) {
            doc().AddRecord(NavaidType::Vor, 45.0 + i * 0.4, 7.0 + i * 0.5, 0, 113.0 + i,
                            "V" + std::to_string(i), "VOR " + std::to_string(i), 0, 0, 0, "");
            // The new record is the last one, so its index has to be taken before another is
            // added.
            vors.push_back(static_cast<int>(doc().records.size()) - 1);
            doc().IndexNewRecord(vors.back());
        }
        // Fitting comes after the loop so that all three positions, from 45.0/7.0 to 45.8/8.0,
        // count.
        state().viewport.ZoomToFit(doc().records);
    }
    MapState& state() { return app->mapState(); }

    // Prints the map to a one-page PDF and counts its colours at 72 dpi.
    Colours PrintedColours() {
        const std::string pdf = home.File("map.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(QString::fromStdString(pdf));
        // EXPECT rather than ASSERT throughout, because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(RenderMapPage(printer, doc(), state()));
        const CommandRun info = RunCommand("pdfinfo '" + pdf + "'");
        EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
        // With -singlefile no page number is added to the name, so the output is exactly the
        // map.png loaded below.
        const CommandRun png =
            RunCommand("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + home.File("map") + "'");
        EXPECT_EQ(png.exitCode, 0) << png.err;
        const QImage image(QString::fromStdString(home.File("map.png")));
        EXPECT_FALSE(image.isNull());
        Colours colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 235 && c.green() > 235 && c.blue() > 235) continue;
                ++colours.other;
                // The classes can overlap: (10, 10, 80) counts as dark and also as blue.
                if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++colours.dark;
                // Thin lines come out pale: a clear cast is enough.
                if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60) ++colours.blue;
                if (c.red() - c.green() > 60 && c.red() - c.blue() > 60) ++colours.red;
            }
        return colours;
    }

    std::vector<int> vors;
};

TEST_F(MapPrintingTest, APrintedPageHasTheMapInBlackWithThePlanStillRed) {
    PlanTable table;
    state().plan.planRoute = {vors[0], vors[1], vors[2]};
    table.RecomputePlan(doc(), state().plan);
    state().plan.planWindow = &table; // the plan is drawn while its window is open
    const int screenWidth = state().viewport.drawWidth;
    const Colours black = PrintedColours();
    EXPECT_GT(black.other, 200);
    EXPECT_GT(black.dark, 20);
    // No blue pixel at all may remain, while the other counts only need a minimum.
    EXPECT_EQ(black.blue, 0);
    EXPECT_GT(black.red, 20);
    // The window's own view keeps its fit.
    EXPECT_EQ(state().viewport.drawWidth, screenWidth);

    state().options.forceBlackPrinting = false;
    const Colours coloured = PrintedColours();
    EXPECT_GT(coloured.blue, 5);
    EXPECT_GT(coloured.red, 20);
    // The table is a local of this test, so the pointer must not survive into the fixture's
    // teardown.
    state().plan.planWindow = nullptr;
}

TEST_F(MapPrintingTest, PrintPreviewAndPrintSetupOpenTheirDialogsAndACancelledPrintPrintsNothing) {
    QStringList opened;
    const auto close = [&opened](QWidget* modal) {
        opened << modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    };
    // Queued before the command, so that a handler is already waiting when the dialog opens.
    modals.Then(close);
    ASSERT_TRUE(frame().commands().Run(cmd::kFilePrintPreview));
    modals.Then(close);
    ASSERT_TRUE(frame().commands().Run(cmd::kFilePrintSetup));
    modals.Then(close);
    ASSERT_TRUE(frame().commands().Run(cmd::kFilePrint));
    EXPECT_EQ(opened, (QStringList{"QPrintPreviewDialog", "QPageSetupDialog", "QPrintDialog"}));
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(",").toStdString();
}

} // namespace
} // namespace kiv::test
