// The main window: status bar, bars shown and hidden, the About box, the
// manual, the map window's slot and closing while work goes on.

#include "app/shell/MainFrame.h"

#include "ModalDriver.h"
#include "app/shell/AboutDialog.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::ModalDriver;

TEST(CMainFrame, StatusBarHasTheMessagePaneAndTheThreeLockIndicators) {
    CMainFrame frame;
    frame.show();
    EXPECT_EQ(frame.statusText(), "Ready");
    MainStatusBar* bar = frame.mainStatusBar();
    for (const char* name : {"messagePane", "indicatorCaps", "indicatorNum", "indicatorScroll"})
        EXPECT_NE(bar->findChild<QLabel*>(name), nullptr) << name;
    // No X display here: every lock reads as off.
    for (int id : {cmd::kIndicatorCaps, cmd::kIndicatorNum, cmd::kIndicatorScroll})
        EXPECT_EQ(bar->indicatorText(id), "") << id;

    frame.SetStatusText("Loading /x.bgl");
    EXPECT_EQ(bar->findChild<QLabel*>("messagePane")->text(), "Loading /x.bgl");
}

// Qt keeps override cursors on a stack. The null pointer expected at the end means the stack is
// empty, so each cursor set by the two works was taken back.
TEST(CMainFrame, LongWorkShowsAProgressBarThatItsStatusTextsMoveOn) {
    CMainFrame frame;
    frame.show();
    MainStatusBar* bar = frame.mainStatusBar();
    EXPECT_FALSE(bar->progressShown());
    {
        // The braces are part of the test: the work lasts as long as this object, and the checks
        // after the block need its destructor to have run.
        CMainFrame::LongWork work(frame, 3);
        EXPECT_TRUE(bar->progressShown());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Four texts go to a work of three steps. One step for each text would end at 4, so the
        // expected 3 shows that the value stops at the end while the pane still takes the last
        // text.
        for (const char* text : {"Loading a", "Loading b", "Loading c", "3 files loaded"})
            frame.ShowLongWorkStatus(text);
        EXPECT_EQ(bar->progressValue(), 3) << "never beyond its end";
        EXPECT_EQ(frame.statusText(), "3 files loaded");
        {
            // This nested work is given no step count, and its end must leave the outer work's
            // progress bar standing.
            CMainFrame::LongWork inner(frame);
            EXPECT_TRUE(frame.longWorkRunning());
        }
        EXPECT_TRUE(bar->progressShown()) << "the outer work still runs";
    }
    EXPECT_FALSE(bar->progressShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CMainFrame, ToolbarAndStatusBarCommandsHideAndShowTheBarsWithCheckMarks) {
    CMainFrame frame;
    frame.show();
    struct Case {
        int id;
        QWidget* bar;
    };
    // The frame was shown first because isVisible() is false for a child of a hidden window. The
    // second trigger has to undo the first, in the bar and in the check mark.
    for (auto [id, bar] : {Case{cmd::kViewToolbar, frame.toolbar()},
                           Case{cmd::kViewStatusBar, frame.mainStatusBar()}}) {
        QAction* action = frame.commands().Action(id);
        EXPECT_TRUE(action->isChecked()) << id;
        action->trigger();
        EXPECT_FALSE(bar->isVisible()) << id;
        EXPECT_FALSE(action->isChecked()) << id;
        action->trigger();
        EXPECT_TRUE(bar->isVisible()) << id;
        EXPECT_TRUE(action->isChecked()) << id;
    }
}

TEST(CMainFrame, AboutBoxShowsTheVersionAndTheBuildDate) {
    CMainFrame frame;
    ModalDriver modals;
    QString caption, version, built;
    bool readOnly = false, hasIcon = false;
    // The handler is queued before the command runs, since the box is modal and holds trigger()
    // until it closes. It copies the texts out while the widgets exist and then clicks Ok to let
    // trigger() return.
    modals.Then([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        version = dialog->findChild<QLabel*>("aboutVersion")->text();
        hasIcon = !dialog->findChild<QLabel*>("aboutIcon")->pixmap().isNull();
        auto* edit = dialog->findChild<QLineEdit*>("aboutBuildDate");
        built = edit->text();
        readOnly = edit->isReadOnly();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    frame.commands().Action(cmd::kAppAbout)->trigger();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(caption, "About Kiv");
    EXPECT_EQ(version, "Kiv version 3.1 beta");
    EXPECT_TRUE(hasIcon);
    EXPECT_TRUE(readOnly);
    // "Aug 10 2003  08:18:59" (the compiler pads a one-digit day with a blank)
    EXPECT_TRUE(QRegularExpression(R"(^[A-Z][a-z]{2} [ \d]\d \d{4}  \d\d:\d\d:\d\d$)")
                    .match(built)
                    .hasMatch())
        << built.toStdString();
}

TEST(CMainFrame, ViewDocumentationOpensTheManualBesideTheProgram) {
    CMainFrame frame;
    QStringList opened;
    // The hook takes the place of a real viewer: it keeps the path and reports success.
    frame.openDocument = [&](const QString& path) {
        opened << path;
        return true;
    };
    frame.commands().Action(cmd::kViewDocumentation)->trigger();
    ASSERT_EQ(opened.size(), 1);
    const QFileInfo manual(opened.front());
    EXPECT_TRUE(manual.isFile());
    EXPECT_EQ(manual.fileName(), "manual.html");
    // The program's folder is resolved through symbolic links before the comparison, so the frame
    // has to hand over a resolved path too.
    EXPECT_EQ(manual.absolutePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
}

TEST(CMainFrame, ExitClosesTheWindow) {
    CMainFrame frame;
    frame.show();
    frame.commands().Action(cmd::kAppExit)->trigger();
    EXPECT_FALSE(frame.isVisible());
}

TEST(CMainFrame, AMapViewTakesTheEmptySlotsPlace) {
    CMainFrame frame;
    ASSERT_NE(frame.mapView(), nullptr);
    EXPECT_EQ(frame.mapView()->objectName(), "mapSlot");
    auto* view = new QWidget;
    frame.SetMapView(view, {});
    EXPECT_EQ(frame.mapView(), view);
}

TEST(CMainFrame, ClosingWhileTheMapDrawsWaitsForTheDrawAndThenCloses) {
    CMainFrame frame;
    frame.show();
    // A draw that stops a while after it is told to.
    bool drawing = true;
    int redrawRequests = 0;
    // The first callback answers whether a draw is in progress, the second just counts its calls.
    frame.SetMapView(new QWidget, {[&] { return drawing; }, [&] { ++redrawRequests; }});
    frame.close();
    EXPECT_TRUE(frame.isVisible()) << "the draw runs on";
    EXPECT_GE(redrawRequests, 1);
    QTest::qWait(100);
    EXPECT_TRUE(frame.isVisible());
    drawing = false;
    // close() is not called again: the frame must remember the first request and act on it once
    // the callback returns false.
    QTRY_VERIFY_WITH_TIMEOUT(!frame.isVisible(), 2000);
}

TEST(CMainFrame, ClosingDuringLongWorkStopsTheWorkThenCloses) {
    CMainFrame frame;
    frame.show();
    {
        CMainFrame::LongWork work(frame);
        EXPECT_FALSE(frame.closeRequested());
        // During work the request is only noted: closeRequested() turns true and the window stays
        // up until the LongWork object is gone.
        frame.close();
        EXPECT_TRUE(frame.isVisible());
        EXPECT_TRUE(frame.closeRequested()) << "the work's pumps now report a quit";
    }
    QTRY_VERIFY_WITH_TIMEOUT(!frame.isVisible(), 2000);
}

TEST(CMainFrame, TheTitleShowsTheDocumentsTitle) {
    CMainFrame frame;
    EXPECT_EQ(frame.windowTitle(), "Untitled - Kiv");
    // The window title carries the " - Kiv" ending, while documentTitle() gives the text back as
    // it was set.
    frame.SetDocumentTitle("Scenery List: Kiv.lst");
    EXPECT_EQ(frame.windowTitle(), "Scenery List: Kiv.lst - Kiv");
    EXPECT_EQ(frame.documentTitle(), "Scenery List: Kiv.lst");
}

TEST(CMainFrame, CommandsOfLaterWorkAreInTheMenuButDisabled) {
    CMainFrame frame;
    using namespace cmd;
    // The test binds no handler to these, and Action() must still return them. Binding one enables
    // it, as the toolbar's test does with kShowVor.
    for (int id : {kZoomIn, kZoomOut, kFilePrint, kFilePrintSetup, kShowVor, kDatabase, kLink,
                   kMoveTo, kCompiledImport, kCompiledExport, kExportFlightShop, kExtractFs200x,
                   kSaveOptions, kFlyToNone, kFollowLocal}) {
        const QAction* action = frame.commands().Action(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->isEnabled()) << id;
    }
    for (int id : {kAppAbout, kAppExit, kViewDocumentation, kViewToolbar, kViewStatusBar})
        EXPECT_TRUE(frame.commands().Action(id)->isEnabled()) << id;
}

} // namespace
} // namespace kiv
