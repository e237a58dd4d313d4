#pragma once
// Sizes that follow the texts a window must show, taken from the fonts'
// metrics, so that no title, prompt or field is cut at any font size or
// scale factor.

class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace kiv {

// The width a window needs for its whole title in the title bar: the title
// in a bold face of the window's font (window managers draw titles bold and
// no larger), and room for the window manager's icon and buttons, a few
// title heights.
int TitleBarWidth(const QWidget& window);
// Makes the window at least as wide as its title needs; call it once the
// title and the layout are set.
void FitTitle(QWidget& window);

// A line edit at least wide enough to show `text` whole (a read-only prompt).
void FitToText(QLineEdit& field, const QString& text);
// A read-only text at least wide and tall enough to show every line of its
// text whole, without wrapping or scrolling.
void FitToLines(QPlainTextEdit& text);

} // namespace kiv
