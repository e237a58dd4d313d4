#pragma once
// The small dialogs of one field under one line of text: Set Transition
// (141) and Set Flight Track Density (140) with a whole number in a range,
// Set Title (130) with a text of limited length. OK refuses a number outside
// the range and keeps the dialog open.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace kiv {

class OneFieldDialog : public QDialog {
    Q_OBJECT
public:
    OneFieldDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    // A number field from lowest to highest, filled with `value`.
    void SetInteger(int value, int lowest, int highest);
    // A text field of at most maxLength characters, filled with `text`.
    void SetText(const QString& text, int maxLength);

    int integer() const { return integer_; } // after OK of a number field
    QString text() const;

    void accept() override;

private:
    QLabel* label_;
    QLineEdit* field_;
    bool numeric_ = false;
    int lowest_ = 0;
    int highest_ = 0;
    int integer_ = 0;
};

} // namespace kiv
