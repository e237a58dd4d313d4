/*
 * Reads numbers from dialog fields and turns bad input away. The checked readers parse, then test
 * the range, and send both failures through one helper, so an empty result means the user has
 * already been told.
 */
#include "app/widgets/DialogFields.h"

#include "platform/CLocaleText.h"
#include "platform/FiniteNumber.h"

#include <QLineEdit>
#include <QMessageBox>
#include <string>

namespace kiv {

namespace {

// The whole text, blanks around it allowed, as a finite number in the C
// locale; nothing for anything else.
std::optional<double> ParseReal(const QString& text) {
    return ParseFiniteNumber(text.toStdString());
}

void Refuse(QLineEdit& field, const QString& message) {
    // The box blocks until it is closed; only then does the field take the focus, with its text
    // selected.
    QMessageBox::warning(field.window(), QStringLiteral("Kiv"), message);
    field.setFocus();
    field.selectAll();
}

} // namespace

QString IntegerRangeMessage(int lowest, int highest) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(lowest).arg(highest);
}

std::optional<int> CheckedInteger(QLineEdit& field, int lowest, int highest) {
    bool isNumber = false;
    // An empty text, "1.5" and a number too large for int all fail here and get the message
    // without a range.
    const int value = field.text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        Refuse(field, QStringLiteral("Please enter an integer."));
        return std::nullopt;
    }
    if (value < lowest || value > highest) {
        Refuse(field, IntegerRangeMessage(lowest, highest));
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseRealField(const QString& text) {
    return ParseReal(text);
}

QString RealFieldText(double value) {
    // Fifteen digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
    return QString::fromStdString(FormatCLocale("%.15g", value));
}

std::optional<double> CheckedReal(QLineEdit& field, double lowest, double highest) {
    const std::optional<double> value = ParseReal(field.text());
    if (!value) {
        Refuse(field, QStringLiteral("Please enter a number."));
        return std::nullopt;
    }
    if (!IsFiniteWithin(*value, lowest, highest)) {
        Refuse(field, QStringLiteral("Please enter a number between %1 and %2.")
                          .arg(RealFieldText(lowest), RealFieldText(highest)));
        return std::nullopt;
    }
    return value;
}

} // namespace kiv
