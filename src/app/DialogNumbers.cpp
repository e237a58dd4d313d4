/*
 * Checks number fields and hands the result back through a reference. ReadDoubleField and
 * ReadIntField parse the trimmed text, test it against inclusive limits and write value only when
 * both steps pass, so after false the caller's variable still holds what it had.
 */
#include "app/DialogNumbers.h"

#include "platform/CLocaleText.h"

#include <QLineEdit>
#include <QMessageBox>
#include <charconv>
#include <optional>
#include <string>

namespace kiv {

namespace {

// The whole text, blanks around it allowed, as a number in the "C" locale;
// nothing for anything else.
std::optional<double> ParseDouble(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    const char* begin = s.c_str();
    // from_chars takes no leading plus sign; the dialogs always did.
    if (!s.empty() && s.front() == '+') ++begin;
    const char* end = s.c_str() + s.size();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // All of the text must be used: 12abc stops at the a and is refused.
    if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void Refuse(QLineEdit* field, const QString& message) {
    QMessageBox::warning(field->window(), "Kiv", message);
    // The message box is modal, so the focus moves only after the user has closed it.
    field->setFocus();
    field->selectAll();
}

} // namespace

QString DoubleFieldText(double value) {
    // Fifteen significant digits show 0.1 as 0.1, where seventeen would give 0.10000000000000001.
    return QString::fromStdString(FormatCLocale("%.15g", value));
}

bool ReadDoubleField(QLineEdit* field, double min, double max, double& value) {
    const std::optional<double> parsed = ParseDouble(field->text());
    if (!parsed) {
        Refuse(field, "Please enter a number.");
        return false;
    }
    // nan parses but fails both comparisons, so the negated test refuses it.
    if (!(*parsed >= min && *parsed <= max)) {
        Refuse(field, QString("Please enter a number between %1 and %2.")
                          .arg(DoubleFieldText(min), DoubleFieldText(max)));
        return false;
    }
    value = *parsed;
    return true;
}

bool ReadIntField(QLineEdit* field, int min, int max, int& value) {
    bool ok = false;
    const int parsed = field->text().trimmed().toInt(&ok);
    if (!ok) {
        Refuse(field, "Please enter an integer.");
        return false;
    }
    if (parsed < min || parsed > max) {
        Refuse(field, QString("Please enter an integer between %1 and %2.").arg(min).arg(max));
        return false;
    }
    value = parsed;
    return true;
}

} // namespace kiv
