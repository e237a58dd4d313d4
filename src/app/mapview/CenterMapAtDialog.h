#pragma once
// Center Map At: a position in decimal degrees or in degrees, minutes and
// seconds, or the ident or ICAO code of a record. The numbers are shown
// rounded as a user types them (degrees to 6 decimals, seconds to 2).
// Typing into a field of one group selects that group; a double-click on any
// choice closes the dialog as OK.

#include "map/CenterMapAt.h"

#include <QDialog>
#include <functional>
#include <string_view>

class QLineEdit;
class QRadioButton;

namespace kiv {

class CenterMapAtDialog : public QDialog {
    Q_OBJECT
public:
    // `identKnown` tells whether an ident or ICAO code names a record; OK
    // refuses one that does not.
    using IdentKnown = std::function<bool(std::string_view)>;
    CenterMapAtDialog(const CenterMapAtValues& initial, IdentKnown identKnown,
                      QWidget* parent = nullptr);

    // What OK took (valid after exec() returned Accepted).
    const CenterMapAtValues& values() const { return values_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddField(const char* name, const QString& text, QRadioButton* choice);
    QRadioButton* AddChoice(const char* name, const char* text);
    bool ReadIdent(CenterMapAtValues& v);
    bool ReadFields();

    CenterMapAtValues values_;
    IdentKnown identKnown_;
    QLineEdit* ident_ = nullptr;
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
    QRadioButton* useIdent_ = nullptr;
};

} // namespace kiv
