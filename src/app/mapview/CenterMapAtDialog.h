#pragma once
// Center Map At: a position in decimal degrees or in degrees, minutes and
// seconds. Typing into a field of one group selects that group; a
// double-click on either choice closes the dialog as OK.

#include "map/CenterMapAt.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kiv {

class CenterMapAtDialog : public QDialog {
    Q_OBJECT
public:
    explicit CenterMapAtDialog(const CenterMapAtValues& initial, QWidget* parent = nullptr);

    // What OK took (valid after exec() returned Accepted).
    const CenterMapAtValues& values() const { return values_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddField(const char* name, const QString& text, bool dms);
    bool ReadFields();

    CenterMapAtValues values_;
    QLineEdit* latitude_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QLineEdit* latDegrees_ = nullptr;
    QLineEdit* latMinutes_ = nullptr;
    QLineEdit* latSeconds_ = nullptr;
    QLineEdit* lonDegrees_ = nullptr;
    QLineEdit* lonMinutes_ = nullptr;
    QLineEdit* lonSeconds_ = nullptr;
    QRadioButton* useDecimal_ = nullptr;
    QRadioButton* useDms_ = nullptr;
};

} // namespace kiv
