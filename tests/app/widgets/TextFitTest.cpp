// Sizes taken from the texts they must show.

#include "app/widgets/TextFit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(FitToText, ALineEditShowsItsTextWholeAndNeverShrinks) {
    // The texts run from an empty one to 120 wide letters, so the width must follow the text and
    // not a fixed size.
    for (const QString& text :
         {QString(), QStringLiteral("W"), QStringLiteral("Save the current plan as a STAR named:"),
          QString(120, QLatin1Char('M'))}) {
        QLineEdit field(text);
        FitToText(field, text);
        // The field's own margins are two pixels on either side of the text.
        EXPECT_GE(field.minimumWidth(), field.fontMetrics().horizontalAdvance(text) + 4)
            << text.toStdString();
    }
    QLineEdit wide;
    // One letter needs far less than 900, so the larger minimum that was already set has to stay.
    wide.setMinimumWidth(900);
    FitToText(wide, "W");
    EXPECT_EQ(wide.minimumWidth(), 900);
}

TEST(FitTitle, TakesTheTitleAndKeepsTheLayoutsMinimum) {
    struct Case {
        const char* title;
        int fieldWidth;
    };
    // In the first case the title needs more room than the field of 40; in the second the field of
    // 700 outweighs the title "W". The minimum has to cover both.
    for (const auto& [title, fieldWidth] :
         {Case{"Create Standard Approach Route", 40}, Case{"W", 700}}) {
        QWidget window;
        window.setWindowTitle(title);
        auto* field = new QLineEdit(&window);
        field->setMinimumWidth(fieldWidth);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        FitTitle(window);
        QFont bold = window.font();
        bold.setBold(true);
        EXPECT_GE(window.minimumWidth(), QFontMetrics(bold).horizontalAdvance(title)) << title;
        EXPECT_GE(window.minimumWidth(), layout->totalMinimumSize().width()) << title;
        window.show();
        // Qt holds the window at its minimum size against this resize. The empty wait lets the
        // layout run before the field is measured.
        window.resize(10, 10);
        QTest::qWait(0);
        EXPECT_GE(field->width(), fieldWidth) << title << ": the field is not squeezed";
    }
}

TEST(FitToLines, ATextShowsEveryLineWholeAndInView) {
    QPlainTextEdit text;
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    // Eight line breaks make nine lines, the last six of them empty, and the height check below
    // counts them all.
    text.setPlainText("VOR\nLongitude:  122.300000 W (122 18' 0.00\" W)\nFile: x.bgl\n\n\n\n\n\n");
    FitToLines(text);
    // The text gets exactly the minimum size that FitToLines set, so a minimum that is too small
    // shows up as a scroll bar or a short viewport.
    text.resize(text.minimumSize());
    text.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
    QTest::qWait(20);
    EXPECT_GE(text.viewport()->width(),
              text.fontMetrics().horizontalAdvance("Longitude:  122.300000 W (122 18' 0.00\" W)"));
    EXPECT_GE(text.viewport()->height(), 9 * text.fontMetrics().lineSpacing());
    EXPECT_FALSE(text.verticalScrollBar()->isVisible());
    EXPECT_FALSE(text.horizontalScrollBar()->isVisible());
}

} // namespace
} // namespace kiv::test
