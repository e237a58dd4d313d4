/*
 * Reads an integer from a dialog's line edit; after a message about a bad entry the field gets the
 * focus back with its text selected, ready to be overtyped.
 */
#include "app/DialogFields.h"

#include <QLineEdit>
#include <QMessageBox>

namespace kiv {

namespace {

void Refuse(QLineEdit& field, const QString& message) {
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
    // A number too large for int, such as 99999999999, fails here and not at the range check.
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

} // namespace kiv
