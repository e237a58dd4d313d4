#pragma once
// Number fields of the dialogs, checked as the dialogs always checked them
// when OK is pressed: a text that is not a number, or a number out of the
// field's range, gets a message and the focus goes back to the field.

#include <QString>

class QLineEdit;

namespace kiv {

// The text a double field shows ("%.15g").
QString DoubleFieldText(double value);

// False (after the message) when the field does not hold a number within min..max.
bool ReadDoubleField(QLineEdit* field, double min, double max, double& value);
bool ReadIntField(QLineEdit* field, int min, int max, int& value);

} // namespace kiv
