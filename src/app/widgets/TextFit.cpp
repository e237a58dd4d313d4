#include "app/widgets/TextFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <algorithm>

namespace kiv {

namespace {

// The window manager's icon, up to three buttons (minimise, maximise,
// close), the gaps between them and the title's own margins, in title
// heights (each button is about one title height wide and high).
constexpr int kTitleBarAllowance = 8;
// The line edit's own margin on each side of its text (QLineEdit keeps 2).
constexpr int kLineEditTextMargin = 2;

int LineEditWidthFor(const QLineEdit& field, int textWidth) {
    const QMargins text = field.textMargins();
    const QMargins contents = field.contentsMargins();
    const int inner = textWidth + 2 * kLineEditTextMargin + text.left() + text.right() +
                      contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QSize size = field.style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(inner, field.fontMetrics().height()), &field);
    return size.width();
}

} // namespace

int TitleBarWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarAllowance * metrics.height();
}

void FitTitle(QWidget& window) {
    // A minimum set by hand replaces the layout's: it takes the layout's too.
    int width = std::max(window.minimumWidth(), TitleBarWidth(window));
    if (const QLayout* layout = window.layout())
        width = std::max(width, layout->totalMinimumSize().width());
    window.setMinimumWidth(width);
}

void FitToText(QLineEdit& field, const QString& text) {
    const int width = LineEditWidthFor(field, field.fontMetrics().horizontalAdvance(text));
    field.setMinimumWidth(std::max(field.minimumWidth(), width));
}

void FitToLines(QPlainTextEdit& text) {
    const QFontMetrics metrics = text.fontMetrics();
    const QStringList lines = text.toPlainText().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    // Besides the text: the document's margin on both sides, the frame, the
    // cursor and a character's width so that the last one is not clipped,
    // and room for the other scroll bar, which the text edit may show for a
    // moment while it settles and then keeps when a dimension is just
    // enough. One line more than the text has: it scrolls by whole lines.
    const int scrollBar = text.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &text);
    const int frame =
        static_cast<int>(2 * text.document()->documentMargin()) + 2 * text.frameWidth();
    const int width = widest + frame + text.contentsMargins().left() +
                      text.contentsMargins().right() + text.cursorWidth() +
                      metrics.averageCharWidth() + scrollBar;
    const int height =
        frame + static_cast<int>(lines.size() + 1) * metrics.lineSpacing() + scrollBar;
    text.setMinimumSize(std::max(text.minimumWidth(), width),
                        std::max(text.minimumHeight(), height));
}

} // namespace kiv
