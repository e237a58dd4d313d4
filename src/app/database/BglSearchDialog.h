#pragma once
// The Search for BGL files dialog: the folder to search, with a folder
// chooser, and how to search it.

#include "scenery/SceneryLists.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kiv {

class BglSearchDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's fields start from `options`; a directory as typed is
    // given back by options().
    BglSearchDialog(const QString& directory, const BglSearchOptions& options,
                    QWidget* parent = nullptr);
    QString directory() const;
    BglSearchOptions options() const;

private:
    void ChooseFolder();

    QLineEdit* directory_;
    QCheckBox* recurse_;
    QCheckBox* skip_;
    QCheckBox* afdOnly_;
};

} // namespace kiv
