#pragma once
// The laid-out texts of the aircraft labels, kept from one painting to the
// next: most labels read the same as before (a callsign, a steady altitude
// or heading), and laying a text out costs far more than drawing it. The
// cache forgets everything when the font changes or it grows past its limit.

#include <QFont>
#include <QStaticText>
#include <string>
#include <unordered_map>

class QPainter;

namespace kiv {

class LabelTextCache {
public:
    // Draws `text` centred on x with its top at `top`, in the painter's font.
    void Draw(QPainter& painter, const std::string& text, int x, int top);

private:
    QFont font_;
    std::unordered_map<std::string, QStaticText> texts_;
};

} // namespace kiv
