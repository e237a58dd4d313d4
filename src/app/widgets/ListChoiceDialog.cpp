/*
 * Fills a list widget from the given names and places it above the OK and Cancel buttons. Double
 * click and OK both end in the virtual accept(), so a subclass that overrides it handles both ways
 * of choosing.
 */
#include "app/widgets/ListChoiceDialog.h"

#include "app/widgets/CoreText.h"
#include "app/widgets/TextFit.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace kiv {

ListChoiceDialog::ListChoiceDialog(const QString& title, const QString& listName,
                                   const std::vector<std::string>& items, int selected,
                                   QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(title);
    list_->setObjectName(listName);
    for (const std::string& item : items) list_->addItem(FromCoreText(item));
    // The row can be checked only once the items are in; with 3 items, -1 or 3 selects nothing.
    if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    FitTitle(*this);
}

} // namespace kiv
