/*
 * Lists records as lines of text and runs the caller's actions on the selected one. Each list item
 * carries its record index, which selectedRecord() reads and RunOnSelected() passes to the action.
 * The dialog changes no data itself, so what a button does depends on the functions given in
 * Actions.
 */
#include "app/database/DatabaseDialog.h"

#include "app/widgets/CoreText.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv {

namespace {

// The item data slot that holds the record index; writing and reading must use the same one.
constexpr int kRecordRole = Qt::UserRole;

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Otherwise a button with the focus would take the Enter key; this way Enter goes to Close,
    // the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

DatabaseDialog::DatabaseDialog(const RecordListing& listing, Actions actions, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), counts_(listing.counts),
      actions_(std::move(actions)) {
    setObjectName("databaseDialog");
    setWindowTitle("Database");
    list_->setObjectName("databaseList");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true); // tens of thousands of lines
    list_->setMinimumSize(440, 320);
    for (const ListLine& line : listing.lines) {
        auto* item = new QListWidgetItem(FromCoreText(line.text));
        // The lines are sorted, so a row number is no record index: the first row may well carry
        // record 812.
        item->setData(kRecordRole, line.recordIndex);
        list_->addItem(item);
    }

    auto* details = Button("Details", "details", this);
    auto* sendToPlan = Button("Send to Plan", "sendToPlan", this);
    auto* center = Button("Center", "center", this);
    auto* summarize = Button("Summarize", "summarize", this);
    auto* close = Button("Close", "close", this);
    close->setDefault(true);
    // Shared by the button and the double click. It wraps the action because RunOnSelected()
    // passes only the index, while showDetails also needs this dialog as the parent.
    const auto showDetails = [this] {
        RunOnSelected([this](int record) {
            if (actions_.showDetails) actions_.showDetails(record, this);
        });
    };
    connect(details, &QPushButton::clicked, this, showDetails);
    connect(list_, &QListWidget::itemDoubleClicked, this, showDetails);
    connect(sendToPlan, &QPushButton::clicked, this,
            [this] { RunOnSelected(actions_.sendToPlan); });
    connect(center, &QPushButton::clicked, this, [this] { RunOnSelected(actions_.center); });
    connect(summarize, &QPushButton::clicked, this, [this] {
        // Uses the counts copied in the constructor and needs no selection.
        if (actions_.summarize) actions_.summarize(counts_);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {details, sendToPlan, center, summarize}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0);
    layout->addLayout(buttons, 0, 1);
}

int DatabaseDialog::selectedRecord() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Single selection allows one item at most, so the first is the selected one.
    return selected.isEmpty() ? -1 : selected.front()->data(kRecordRole).toInt();
}

void DatabaseDialog::RunOnSelected(const std::function<void(int)>& action) {
    const int record = selectedRecord();
    // Both checks matter: -1 stands for no selection, and calling an empty std::function throws.
    if (record >= 0 && action) action(record);
}

} // namespace kiv
