// "Insert a GPS fix" from the main menu, at the map center.

#include "app/planwindow/InsertGpsFixDialog.h"

#include "AppFixture.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "plan/GpsFix.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace kiv::test {
namespace {

// Runs the real menu command in a started application and checks the record it leaves in the
// document. The tests pass RunCommand a lambda that acts as the user while the dialog is open;
// whatever must outlive the dialog is copied into captured locals. The record, its entry in the
// fix index, the plan route and the viewport are then compared once the command has returned. The
// fixture first moves the map to a known center, because the new fix takes its position from
// there.
class InsertGpsFixDialogTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        WaitForFirstDrawing();
        // Replaced only after the first drawing, so the counter leaves out the start-up redraws.
        app->mapState().redraw = [this] { ++redraws; };
        state().viewport.ZoomIn();
        state().viewport.CenterAt(10.5, 20.25);
    }
    MapState& state() { return app->mapState(); }

    // Runs the menu command; `act` gets the dialog while it is open.
    void RunCommand(const std::function<void(InsertGpsFixDialog&)>& act) {
        // Queued before the command runs, because the open modal dialog holds up Run until
        // something closes it. An ASSERT that fails in here leaves only this lambda, not the test.
        modals.Then([act](QWidget* modal) {
            auto* dialog = qobject_cast<InsertGpsFixDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            act(*dialog);
            // An `act` that only reads the fields leaves the dialog open; without this reject the
            // command would not return.
            if (dialog->isVisible()) dialog->reject();
        });
        ASSERT_TRUE(frame().commands().Run(cmd::kInsertGpsFix));
        // Shows that the dialog did open. Otherwise `act` would not have run and the captured
        // strings would just be empty.
        EXPECT_TRUE(modals.allHandled());
    }
    static void Type(QLineEdit* field, const QString& text) {
        field->clear();
        // Key strokes rather than setText, so that the field treats the text as a user's input.
        QTest::keyClicks(field, text);
    }
    bool IndexedAsFix(int record) const {
        const auto& fixes = app->document().gpsFixIndex;
        return std::find(fixes.begin(), fixes.end(), record) != fixes.end();
    }

    int redraws = 0;
};

TEST_F(InsertGpsFixDialogTest, OkAddsTheFixAtTheMapCenterWithWhatWasTyped) {
    const GeoPoint center = state().viewport.BoxCenter();
    // The old count is also the index of the record to come: with 100 records before, the new one
    // is number 100.
    const size_t before = doc().records.size();
    QString shownName, shownIdent;
    RunCommand([&](InsertGpsFixDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Insert a GPS fix");
        // The proposals have to be read before Type overwrites them.
        shownName = dialog.nameField()->text();
        shownIdent = dialog.identField()->text();
        Type(dialog.nameField(), "HOLDING POINT");
        Type(dialog.identField(), "HP1");
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(shownName.toStdString(), FormatFixName(center.lat, center.lon));
    EXPECT_FALSE(shownIdent.isEmpty());
    // Fatal, because back() would otherwise be some older record and the checks below would
    // mislead.
    ASSERT_EQ(doc().records.size(), before + 1);
    const NavaidRecord& fix = doc().records.back();
    EXPECT_EQ(fix.type, NavaidType::GpsFix);
    EXPECT_DOUBLE_EQ(fix.lat, center.lat);
    EXPECT_DOUBLE_EQ(fix.lon, center.lon);
    EXPECT_STREQ(fix.name, "HOLDING POINT");
    EXPECT_STREQ(fix.ident, "HP1");
    EXPECT_TRUE(IndexedAsFix(static_cast<int>(before)));
    // OK only creates the fix; putting it in the route is left to the Send to Plan button.
    EXPECT_TRUE(state().plan.planRoute.empty());
    EXPECT_GT(redraws, 0);
}

TEST_F(InsertGpsFixDialogTest, SendToPlanAlsoPutsTheFixInThePlanAndCancelUsesUpTheNumber) {
    QString firstIdent;
    RunCommand([&](InsertGpsFixDialog& dialog) {
        firstIdent = dialog.identField()->text();
        dialog.sendToPlanButton()->click();
    });
    const int sent = static_cast<int>(doc().records.size()) - 1;
    ASSERT_EQ(state().plan.planRoute, std::vector<int32_t>{sent});
    // Left as proposed, the fields give the position's name and the number.
    EXPECT_EQ(QString(doc().records.back().ident), firstIdent);
    const GeoPoint center = state().viewport.BoxCenter();
    EXPECT_EQ(std::string(doc().records.back().name), FormatFixName(center.lat, center.lon));

    const size_t before = doc().records.size();
    QString cancelledIdent, nextIdent;
    RunCommand([&](InsertGpsFixDialog& dialog) {
        cancelledIdent = dialog.identField()->text();
        // If the first dialog proposed 7, this one proposes 8 and gives it up, and the next must
        // propose 9.
        dialog.reject();
    });
    EXPECT_EQ(doc().records.size(), before);
    RunCommand([&](InsertGpsFixDialog& dialog) { nextIdent = dialog.identField()->text(); });
    // Consecutive numbers, the cancelled one skipped.
    EXPECT_EQ(cancelledIdent.toInt(), firstIdent.toInt() + 1);
    // toInt gives 0 for text that is no number, so three unreadable idents would fail here instead
    // of passing as equal.
    EXPECT_EQ(nextIdent.toInt(), firstIdent.toInt() + 2);
}

TEST_F(InsertGpsFixDialogTest,
       NamesAndIdentsLongerThanTheFieldsCannotBeTypedAndEmptyOnesAreFilled) {
    RunCommand([&](InsertGpsFixDialog& dialog) {
        Type(dialog.nameField(), QString(40, 'N'));
        Type(dialog.identField(), "ABCDEFGH");
        // Of 40 typed letters 26 stay, and of ABCDEFGH the first five.
        EXPECT_EQ(dialog.nameField()->text(), QString(26, 'N'));
        EXPECT_EQ(dialog.identField()->text(), "ABCDE");
        dialog.nameField()->clear();
        dialog.identField()->clear();
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const NavaidRecord& fix = doc().records.back();
    // Compared with the name for the stored position, so the filled-in name and the coordinates
    // must agree.
    EXPECT_EQ(std::string(fix.name), FormatFixName(fix.lat, fix.lon));
    EXPECT_GT(std::string(fix.ident).size(), 0u);
}

TEST_F(InsertGpsFixDialogTest, InTheGlobeViewTheFixGoesToTheGlobesCenter) {
    state().viewport.SetFlatWorld(false);
    state().viewport.CenterAt(-33.5, 151.0);
    RunCommand([&](InsertGpsFixDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // In this view the expected position is the viewport's own center, not BoxCenter as in the
    // flat map tests.
    EXPECT_DOUBLE_EQ(doc().records.back().lat, state().viewport.centerLat);
    EXPECT_DOUBLE_EQ(doc().records.back().lon, state().viewport.centerLon);
    // Ties the result to the requested latitude; the two checks above would also hold if CenterAt
    // had done nothing.
    EXPECT_NEAR(doc().records.back().lat, -33.5, 1e-9);
}

TEST_F(InsertGpsFixDialogTest, TheFieldsSayHowLongTheyMayBeAndWhatEmptyGives) {
    RunCommand([&](InsertGpsFixDialog& dialog) {
        const QString name = dialog.nameField()->toolTip();
        const QString ident = dialog.identField()->toolTip();
        EXPECT_TRUE(name.contains("26 characters") && name.contains("position"))
            << name.toStdString();
        EXPECT_TRUE(ident.contains("5 characters") && ident.contains("number"))
            << ident.toStdString();
    });
}

} // namespace
} // namespace kiv::test
