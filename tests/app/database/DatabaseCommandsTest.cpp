// The Database, Search and Details dialogs in the running program, on a BGL
// file opened from the command line.

#include "app/database/DatabaseCommands.h"

#include "AppFixture.h"
#include "app/database/DatabaseDialog.h"
#include "app/database/DetailsDialog.h"
#include "app/database/SearchDialog.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "database/DetailsText.h"
#include "support/BglFixtures.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstring>

namespace kiv::test {
namespace {

// Each test opens the classic fixture file at start-up, queues handlers for the dialogs it expects
// and then runs a command or the details hook, which returns when the last dialog has closed. The
// handlers do the clicking meanwhile, and what they captured is checked afterwards.
class DatabaseCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        path = Bgl("scenery/classic.bgl", ClassicFixture());
        ASSERT_TRUE(Start({QString::fromStdString(path)}));
        // Installed after Start, so redraws asked for during start-up are not counted and a test's
        // count begins at 0.
        app->mapState().redraw = [this] { ++redraws; };
    }
    // Type and ident are both needed: the fixture has an NDB and a VOR called SEA. ADD_FAILURE is
    // used because a fatal ASSERT cannot stand in a function that returns a value; the caller
    // carries on with -1.
    int Find(NavaidType type, const char* ident) {
        for (size_t i = 0; i < doc().records.size(); ++i)
            if (doc().records[i].type == type && std::strcmp(doc().records[i].ident, ident) == 0)
                return static_cast<int>(i);
        ADD_FAILURE() << "no record " << ident;
        return -1;
    }
    static QStringList Lines(QWidget* dialog) {
        QStringList lines;
        auto* list = dialog->findChild<QListWidget*>("databaseList");
        for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
        return lines;
    }
    // Selects the line of `record` in a Database dialog.
    static void Select(QWidget* dialog, int record) {
        // The record's index is kept in the item's UserRole data, so the line is found without
        // depending on its text or its place in the list. The check at the end fails if the record
        // has no line or the dialog reports another one.
        auto* list = dialog->findChild<QListWidget*>("databaseList");
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == record) list->setCurrentRow(row);
        ASSERT_EQ(qobject_cast<DatabaseDialog*>(dialog)->selectedRecord(), record);
    }
    static void Click(QWidget* dialog, const char* button) {
        auto* found = dialog->findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    // A click that opens a modal dialog: made once the handler has returned.
    static void ClickLater(QWidget* dialog, const char* button) {
        // A direct click would stay inside click() until the nested dialog closed, with the
        // calling handler still running. The zero timer puts the click off to the event loop. The
        // button is the timer's context, so the click is dropped if the button is destroyed first.
        QTimer::singleShot(0, dialog->findChild<QPushButton*>(button), &QPushButton::click);
    }
    static QString DetailsOf(QWidget* dialog) {
        return dialog->findChild<QPlainTextEdit*>("detailsText")->toPlainText();
    }
    std::vector<int32_t>& route() { return app->mapState().plan.planRoute; }

    std::string path;
    int redraws = 0;
};

TEST_F(DatabaseCommandsTest, DatabaseListsWhatTheMapShowsAndActsOnTheSelectedRecord) {
    const int sea = Find(NavaidType::Ndb, "SEA");
    QStringList lines, shownStatus;
    QString summary;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<DatabaseDialog*>(dialog), nullptr);
        lines = Lines(dialog);
        shownStatus << frame().statusText();
        Select(dialog, sea);
        Click(dialog, "center");
        // Sent twice to show that a duplicate is kept: the route checked below is {sea, sea}.
        Click(dialog, "sendToPlan");
        Click(dialog, "sendToPlan");
        ClickLater(dialog, "summarize");
    });
    // The summary box opens over the list, so its handler comes second; the third handler gets the
    // list again and closes it.
    modals.Then(PressOk(&summary));
    modals.Then([&](QWidget* dialog) { Click(dialog, "close"); });
    ASSERT_TRUE(frame().commands().Run(cmd::kDatabase));
    ASSERT_TRUE(modals.allHandled());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(",").toStdString();

    EXPECT_TRUE(lines.contains("NDB     SEA\t(385.5)\tSEATTLE")) << lines.join("|").toStdString();
    EXPECT_TRUE(lines.contains("VOR     SEA\t(114.15)\tSEATTLE")) << lines.join("|").toStdString();
    EXPECT_TRUE(lines.contains("Dynamic Scenery ")) << "listed whatever the options say";
    // ILS and markers are not shown on the map by default.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith("ILS")) << line.toStdString();
        EXPECT_FALSE(line.endsWith("marker")) << line.toStdString();
    }
    EXPECT_EQ(shownStatus, QStringList{""}) << "the status text is emptied once the list is full";
    EXPECT_EQ(app->mapState().viewport.centerLat, doc().records[static_cast<size_t>(sea)].lat);
    EXPECT_EQ(app->mapState().viewport.centerLon, doc().records[static_cast<size_t>(sea)].lon);
    // The exact comparisons above are with the stored record; this one allows 1e-4 degree, about
    // 11 m, for the rounding of positions in the file.
    EXPECT_NEAR(app->mapState().viewport.centerLat, 47.5, 1e-4);
    EXPECT_EQ(route(), (std::vector<int32_t>{sea, sea}));
    // One redraw comes from center and one from each of the two sends; summarize adds none.
    EXPECT_EQ(redraws, 3) << "the map is drawn afresh after each change";
    EXPECT_TRUE(
        summary.startsWith(QString("Currently displaying:\n") + QString::number(1) + " VORs\n"))
        << summary.toStdString();
    // The total must equal the number of lines listed, which ties the summary to what the dialog
    // shows.
    EXPECT_TRUE(summary.contains(QString::number(lines.size()) + " Total objects"))
        << summary.toStdString();
}

TEST_F(DatabaseCommandsTest, SearchListsTheMatchesAndSendsOneToThePlan) {
    const int nolla = Find(NavaidType::Ndb, "NOLLA");
    QStringList lines;
    std::string searchWhileListed;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<SearchDialog*>(dialog), nullptr);
        // Typed in lower case although the ident is NOLLA, so the match has to ignore case.
        dialog->findChild<QLineEdit*>("searchText")->setText("nolla");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    modals.Then([&](QWidget* dialog) {
        lines = Lines(dialog);
        // Read while the list is open, because the text is emptied by the time the command
        // returns.
        searchWhileListed = app->databaseCommands().searchText();
        Select(dialog, nolla);
        Click(dialog, "sendToPlan");
        Click(dialog, "close");
    });
    ASSERT_TRUE(frame().commands().Run(cmd::kSearch));
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(lines, QStringList{"NDB   NOLLA\t(1750.0)\tNOLLA"});
    EXPECT_EQ(searchWhileListed, "nolla");
    EXPECT_EQ(app->databaseCommands().searchText(), "") << "emptied afterwards";
    EXPECT_EQ(route(), std::vector<int32_t>{nolla});
    EXPECT_EQ(redraws, 1);
}

// ILS is hidden on the map by default and the Database listing leaves it out, yet a search for
// ISEA lists it: searching goes past the map's display options.
TEST_F(DatabaseCommandsTest, SearchIgnoresTheClassesTheMapHides) {
    QStringList lines;
    modals.Then([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("searchText")->setText("ISEA");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    modals.Then([&](QWidget* dialog) {
        lines = Lines(dialog);
        Click(dialog, "close");
    });
    frame().commands().Run(cmd::kSearch);
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(lines, QStringList{"ILS      ISEA\t(109.50)\tSEATTLE-TACOMA ILS 16L"});
}

TEST_F(DatabaseCommandsTest, ASearchCancelledOrEmptyListsNothing) {
    // The first round cancels the dialog, the second accepts it with no text typed. No handler is
    // queued for a list, so a Database dialog that did open would be rejected by ModalDriver and
    // noted in unexpected, which is checked below.
    for (const bool accept : {false, true}) {
        modals.Then([accept](QWidget* dialog) {
            auto* search = qobject_cast<QDialog*>(dialog);
            ASSERT_NE(search, nullptr);
            accept ? search->accept() : search->reject();
        });
        frame().commands().Run(cmd::kSearch);
        ASSERT_TRUE(modals.allHandled());
    }
    EXPECT_TRUE(modals.unexpected.isEmpty()) << "no Database dialog opened";
    EXPECT_TRUE(route().empty());
}

TEST_F(DatabaseCommandsTest, TheMapsDetailsHookShowsTheRecordsDetails) {
    const int sea = Find(NavaidType::Ndb, "SEA");
    std::string built;
    BuildDetailsText(doc(), sea, built);
    QString shown;
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<DetailsDialog*>(dialog), nullptr);
        shown = DetailsOf(dialog);
        Click(dialog, "sendToPlan");
    });
    ASSERT_TRUE(app->mapState().showDetails);
    app->mapState().showDetails(sea);
    ASSERT_TRUE(modals.allHandled());
    // The file keeps positions to about half a metre.
    EXPECT_TRUE(shown.startsWith(" NDB\n Id: SEA\n Full name: SEATTLE\n Frequency: 385.5 KHz\n"
                                 " Latitude:  47.50000"))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromStdString("\n File: " + path))) << shown.toStdString();
    // The text box gives its line ends as \n where BuildDetailsText writes \r\n, so the built text
    // is converted before comparing.
    EXPECT_EQ(shown, QString::fromStdString(built).replace("\r\n", "\n"));
    EXPECT_EQ(route(), std::vector<int32_t>{sea}) << "Send to Plan sends and closes";
}

TEST_F(DatabaseCommandsTest, DetailsFromTheListCentersTheMapAndClosesBackToTheList) {
    const int vor = Find(NavaidType::Vor, "SEA");
    QWidget* list = nullptr;
    QWidget* detailsParent = nullptr;
    bool listOpenAfterDetails = false;
    modals.Then([&](QWidget* dialog) {
        list = dialog;
        Select(dialog, vor);
        ClickLater(dialog, "details");
    });
    modals.Then([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<DetailsDialog*>(dialog), nullptr);
        detailsParent = dialog->parentWidget();
        EXPECT_TRUE(DetailsOf(dialog).startsWith(" VOR\n Id: SEA\n"));
        Click(dialog, "center");
    });
    modals.Then([&](QWidget* dialog) {
        // The third dialog handled is compared by address with the first: the same widget shows
        // that center closed the details and left the list open.
        listOpenAfterDetails = dialog == list;
        Click(dialog, "close");
    });
    frame().commands().Run(cmd::kDatabase);
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(detailsParent, list);
    EXPECT_TRUE(listOpenAfterDetails);
    EXPECT_EQ(app->mapState().viewport.centerLat, doc().records[static_cast<size_t>(vor)].lat);
    // The one redraw comes from center; opening the details and closing the list cause none.
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(route().empty());
}

TEST_F(DatabaseCommandsTest, ADynamicObjectsDetailsAreItsFileAndItCannotBeSentOrCentered) {
    int dynamic = -1;
    // The record is picked by type alone, where Find would need an ident. The loop ends with the
    // index of the last dynamic object, and -1 remains if the fixture has none.
    for (size_t i = 0; i < doc().records.size(); ++i)
        if (doc().records[i].type == NavaidType::DynamicObject) dynamic = static_cast<int>(i);
    ASSERT_GE(dynamic, 0);
    QString shown;
    bool sendEnabled = true, centerEnabled = true;
    modals.Then([&](QWidget* dialog) {
        shown = DetailsOf(dialog);
        sendEnabled = dialog->findChild<QPushButton*>("sendToPlan")->isEnabled();
        centerEnabled = dialog->findChild<QPushButton*>("center")->isEnabled();
        Click(dialog, "close");
    });
    app->mapState().showDetails(dynamic);
    ASSERT_TRUE(modals.allHandled());
    // The file line is the whole text here, without the line break that precedes it in an NDB's
    // details.
    EXPECT_EQ(shown, QString::fromStdString(" File: " + path));
    EXPECT_FALSE(sendEnabled);
    EXPECT_FALSE(centerEnabled);
}

} // namespace
} // namespace kiv::test
