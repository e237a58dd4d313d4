#pragma once
// The data validation of the dialogs, as the framework's dialog data exchange
// does it: a field without a whole number, or with one outside its range, is
// refused with the framework's message, and the focus goes back to the field
// with its text selected so that the user can type the number again.

#include <QString>
#include <optional>

class QLineEdit;

namespace kiv {

// "Please enter an integer." / "Please enter an integer between 1 and 600."
QString IntegerRangeMessage(int lowest, int highest);

// The field's number when it lies within lowest..highest; otherwise the
// message box, the focus on the field and nothing.
std::optional<int> CheckedInteger(QLineEdit& field, int lowest, int highest);
// The same for a real number, written in the C locale ("Please enter a number
// between -90 and 90.").
std::optional<double> CheckedReal(QLineEdit& field, double lowest, double highest);

// A field's text as a real number in the C locale, blanks around it allowed;
// nothing for any other text. Says nothing to the user.
std::optional<double> ParseRealField(const QString& text);

// The text a real-number field shows ("%.15g", C locale).
QString RealFieldText(double value);

} // namespace kiv
