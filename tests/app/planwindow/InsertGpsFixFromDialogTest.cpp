// "Insert a GPS Fix From": a fix at a heading and distance from a navaid,
// as the map's right drag opens it.

#include "app/planwindow/InsertGpsFixFromDialog.h"

#include "AppFixture.h"
#include "app/mapview/MapState.h"
#include "app/widgets/CoreText.h"
#include "geo/CoordinateText.h"
#include "geo/Geodesy.h"
#include "plan/GpsFix.h"
#include "plan/GpsFixFromNavaid.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>

namespace kiv::test {
namespace {

// Checks the dialog against the core class GpsFixFromNavaid: both get the same navaid position,
// heading and distance, and their texts and coordinates must agree. The first test goes through
// the map's hook and a modal dialog, while the others build the dialog directly and show it
// without blocking. Fields are found by object name, so the helpers Text, Type and Click depend on
// those names. The fixture adds one VOR to the document, and its record number is the origin in
// all the tests.
class InsertGpsFixFromDialogTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        WaitForFirstDrawing();
        app->mapState().redraw = [this] { ++redraws; };
        doc().AddRecord(NavaidType::Vor, 45.0, 7.0, 300, 116.8, "TOR", "TORINO", 0, 0, 0, "");
        // The number is the last index, which holds only because the record has just been
        // appended. IndexNewRecord needs it, so the order of these lines matters.
        vor = static_cast<int>(doc().records.size()) - 1;
        doc().IndexNewRecord(vor);
    }
    MapState& state() { return app->mapState(); }

    // ASSERT works only in functions returning void, so a missing child is noted with EXPECT and
    // null is returned. The name in the message tells which one was absent.
    template <class T> static T* Child(QWidget& dialog, const char* name) {
        T* child = dialog.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Looks for a label first and then for an edit field, so a test need not know which of the two
    // shows a value.
    static QString Text(QWidget& dialog, const char* name) {
        if (auto* label = dialog.findChild<QLabel*>(name)) return label->text();
        if (auto* edit = dialog.findChild<QLineEdit*>(name)) return edit->text();
        ADD_FAILURE() << "no field " << name;
        return {};
    }
    static void Type(QWidget& dialog, const char* name, const QString& text) {
        QLineEdit* field = Child<QLineEdit>(dialog, name);
        // With everything selected the first key replaces the old text, and the field is not
        // emptied in between.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static void Click(QWidget& dialog, const char* name) {
        // The common base class finds push buttons and tool buttons alike.
        Child<QAbstractButton>(dialog, name)->click();
    }
    static void Ok(QWidget& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    // The core's computation for the same heading and distance (its own
    // fix number is of no interest).
    GpsFixFromNavaid Expected(double heading, double distance) {
        // The coordinates repeat those of the VOR added in SetUp and must be changed together with
        // them.
        GpsFixFromNavaid expected(doc(), 45.0, 7.0, heading, distance);
        return expected;
    }

    int vor = -1;
    int redraws = 0;
};

TEST_F(InsertGpsFixFromDialogTest, TheRightDragOpensItWithTheMeasuredHeadingAndDistance) {
    // A point 42.6 nm away on a true course of about 60 degrees.
    double lat = 45.0, lon = 7.0;
    // Starts at the navaid and moves lat and lon in place to the end of the drag.
    OffsetPosition(42.64, 60.3, lat, lon);
    // The expected values come from measuring back, not from 42.64 and 60.3, since the dialog too
    // gets only the two end points.
    const DistanceAndCourse measured = GreatCircleDistanceAndCourse(45.0, 7.0, lat, lon);
    QString heading, distance, reverse, details, latitude, name;
    modals.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<InsertGpsFixFromDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        heading = Text(*dialog, "heading");
        distance = Text(*dialog, "distance");
        reverse = Text(*dialog, "reverseHeading");
        latitude = Text(*dialog, "latitude");
        name = Text(*dialog, "fixName");
        details = Child<QPlainTextEdit>(*dialog, "originDetails")->toPlainText();
        Ok(*dialog);
    });
    ASSERT_TRUE(state().insertGpsFixFrom);
    // Returns only after the queued handler has pressed OK, so the captured strings are filled
    // from here on.
    state().insertGpsFixFrom(vor, lat, lon);
    ASSERT_TRUE(modals.allHandled());

    const double roundedHeading = std::trunc(measured.course + 0.5);
    // The heading is rounded but the distance is cut to a tenth: 60.3 + 0.5 gives 60, and 42.64
    // gives 426.4, then 426, then 42.6. A distance of 42.68 would show 42.6 as well.
    const double cutDistance = std::trunc(measured.metres / 1852 * 10) / 10;
    EXPECT_EQ(heading.toDouble(), roundedHeading);
    EXPECT_EQ(distance.toDouble(), cutDistance);
    // Adding 180 needs no wrap at a heading near 60. The text is trimmed because it may be padded
    // with spaces.
    EXPECT_EQ(reverse.trimmed().toDouble(), roundedHeading + 180);
    EXPECT_TRUE(details.contains("TORINO")) << details.toStdString();
    // The raw course and distance go in here, not the rounded values above; the shown latitude and
    // name and the stored position must match what the core makes of them.
    const GpsFixFromNavaid expected = Expected(measured.course, measured.metres / 1852);
    EXPECT_EQ(latitude, FromCoreText(expected.latitudeText()));
    EXPECT_EQ(name, FromCoreText(expected.name()));
    const NavaidRecord& fix = doc().records.back();
    EXPECT_EQ(fix.type, NavaidType::GpsFix);
    EXPECT_DOUBLE_EQ(fix.lat, expected.lat());
    EXPECT_DOUBLE_EQ(fix.lon, expected.lon());
    EXPECT_TRUE(state().plan.planRoute.empty());
    EXPECT_GT(redraws, 0);
}

TEST_F(InsertGpsFixFromDialogTest, TypedHeadingAndDistanceMoveTheFixAndSendToPlanAddsIt) {
    InsertGpsFixFromDialog dialog(doc(), state(), vor, 10, 5);
    dialog.show();
    Type(dialog, "heading", "45");
    Type(dialog, "distance", "30.5");
    // Begins at the dialog's own 10 degrees and 5 nm and applies the two changes in the order they
    // were typed.
    const GpsFixFromNavaid expected = [&] {
        GpsFixFromNavaid e = Expected(10, 5);
        e.SetHeading(45);
        e.SetDistance(30.5);
        return e;
    }();
    EXPECT_EQ(Text(dialog, "latitude"), FromCoreText(expected.latitudeText()));
    EXPECT_EQ(Text(dialog, "longitude"), FromCoreText(expected.longitudeText()));
    EXPECT_EQ(Text(dialog, "fixName"), FromCoreText(expected.name()));
    // Typed after the heading and distance, because the proposed name has just been seen to follow
    // the position.
    Type(dialog, "fixName", "MY FIX");
    Type(dialog, "fixIdent", "MYFIX7");
    // The sixth character is not taken.
    EXPECT_EQ(Text(dialog, "fixIdent"), "MYFIX");
    Click(dialog, "sendToPlan");
    EXPECT_FALSE(dialog.isVisible());
    // The dialog is a local object, so it can still be asked for its record after it has closed.
    ASSERT_EQ(dialog.createdRecord(), static_cast<int>(doc().records.size()) - 1);
    const NavaidRecord& fix = doc().records.back();
    EXPECT_DOUBLE_EQ(fix.lat, expected.lat());
    EXPECT_DOUBLE_EQ(fix.lon, expected.lon());
    EXPECT_STREQ(fix.name, "MY FIX");
    EXPECT_STREQ(fix.ident, "MYFIX");
    EXPECT_EQ(state().plan.planRoute, std::vector<int32_t>{dialog.createdRecord()});
}

TEST_F(InsertGpsFixFromDialogTest, SpinsStepADegreeOrAMileAndKeepTheirRanges) {
    InsertGpsFixFromDialog dialog(doc(), state(), vor, 0.2, 0.5);
    dialog.show();
    EXPECT_EQ(Text(dialog, "heading"), "0");
    EXPECT_EQ(Text(dialog, "reverseHeading"), "180");
    // One below 0 wraps to 359, and the reverse heading wraps too: 359 + 180 = 539, less 360 is
    // 179.
    Click(dialog, "headingSpinDown");
    EXPECT_EQ(Text(dialog, "heading"), "359");
    EXPECT_EQ(Text(dialog, "reverseHeading"), "179");
    // Up to exactly 360, which stays; from there up is 1.
    Click(dialog, "headingSpinUp");
    EXPECT_EQ(Text(dialog, "heading"), "360");
    // Enters the same value by keyboard, so that the step from 360 to 1 is also checked from typed
    // text.
    Type(dialog, "heading", "360");
    Click(dialog, "headingSpinUp");
    EXPECT_EQ(Text(dialog, "heading"), "1");
    // The distance stops at 0.
    Click(dialog, "distanceSpinDown");
    EXPECT_EQ(Text(dialog, "distance"), "0");
    Click(dialog, "distanceSpinUp");
    Click(dialog, "distanceSpinUp");
    EXPECT_EQ(Text(dialog, "distance"), "2");
    // The spins end at heading 1 and distance 2, and a fix computed afresh from these must match,
    // so no trace of the steps may remain.
    const GpsFixFromNavaid expected = [&] {
        GpsFixFromNavaid e = Expected(1, 2);
        return e;
    }();
    EXPECT_EQ(Text(dialog, "latitude"), FromCoreText(expected.latitudeText()));
    EXPECT_EQ(Text(dialog, "fixName"), FromCoreText(expected.name()));
}

TEST_F(InsertGpsFixFromDialogTest, OkRefusesAHeadingOrDistanceOutOfRange) {
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"heading", "400", "Please enter a number between 0 and 360."},
        {"heading", "east", "Please enter a number."},
        {"distance", "-3", "Please enter a number between 0 and 5400."},
        {"distance", "3000", "The fix would lie beyond the pole."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Heading 0 matters for the last case: from 45 degrees north the pole is 45 * 60 = 2700 nm
        // away, so 3000 is within the 5400 limit and still too far.
        InsertGpsFixFromDialog dialog(doc(), state(), vor, 0, 10);
        dialog.show();
        // Read anew in each round, because every round ends by adding a record.
        const size_t before = doc().records.size();
        // The message list belongs to the fixture and would still hold the previous round's text,
        // which the comparison with a single message would not accept.
        modals.messages.clear();
        Type(dialog, c.field, c.text);
        Ok(dialog);
        EXPECT_EQ(modals.messages, QStringList{c.message});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(doc().records.size(), before);
        // A refused OK leaves the record number at -1, which means none was created.
        EXPECT_EQ(dialog.createdRecord(), -1);
        // Put right, the same dialog goes through.
        Type(dialog, "heading", "90");
        // Both fields are typed again, whichever of them was wrong, so one sequence serves all the
        // cases.
        Type(dialog, "distance", "12");
        Ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(doc().records.size(), before + 1);
    }
}

// The navaid's details show every line whole, unwrapped and in view.
TEST_F(InsertGpsFixFromDialogTest, ShowsEveryLineOfTheDetailsWhole) {
    InsertGpsFixFromDialog dialog(doc(), state(), vor, 60, 42.6);
    dialog.show();
    // Widths and scroll bars are settled only once the window is laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* details = Child<QPlainTextEdit>(dialog, "originDetails");
    const QStringList lines = details->toPlainText().split('\n');
    // Guards the loop below, which would pass without checking anything if the details were nearly
    // empty.
    ASSERT_GE(lines.size(), 5);
    const QFontMetrics metrics = details->fontMetrics();
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), details->viewport()->width())
            << line.toStdString();
    // The document counts lines as laid out, so a wrapped line would make this number larger than
    // the count of line breaks suggests.
    EXPECT_EQ(details->document()->lineCount(), lines.size()) << "no line wraps";
    EXPECT_FALSE(details->verticalScrollBar()->isVisible()) << "every line in view";
}

TEST_F(InsertGpsFixFromDialogTest, TheFieldsSayTheirUnitsAndLimits) {
    InsertGpsFixFromDialog dialog(doc(), state(), vor, 60, 42.6);
    struct Case {
        const char* field;
        std::vector<const char*> says;
    };
    for (const auto& [field, says] : {
             Case{"heading", {"True course", "degrees"}},
             Case{"reverseHeading", {"back to the navaid", "degrees"}},
             Case{"distance", {"nautical miles"}},
             Case{"fixName", {"26 characters", "empty"}},
             Case{"fixIdent", {"5 characters", "empty"}},
         }) {
        // Looked up as plain widgets, because the helper should not depend on whether a field is a
        // label or an edit.
        const QString tip = Child<QWidget>(dialog, field)->toolTip();
        for (const char* text : says)
            EXPECT_TRUE(tip.contains(text)) << field << ": " << tip.toStdString();
    }
}

} // namespace
} // namespace kiv::test
