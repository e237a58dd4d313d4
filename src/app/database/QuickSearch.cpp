/*
 * Turns text typed in a toolbar field into a drop-down list of matching records and runs a
 * caller-supplied action on the chosen line. Each text change goes through Refresh, which gets
 * record numbers from the index, stores one in each row and passes on to ShowList and PlaceList.
 * Keys reach the list only through eventFilter, which sees the field's events first. A record
 * number holds only for the database the index was made from, so Act checks that before it uses
 * one.
 */
#include "app/database/QuickSearch.h"

#include "app/widgets/CoreText.h"
#include "database/KivDoc.h"

#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

namespace kiv {

namespace {

// Column 0 of a row carries its record number under this role; -1 marks a row that stands for no
// record.
constexpr int kRecordRole = Qt::UserRole;
constexpr int kColumns = 4;
// Lines the list shows before it scrolls; Page Up and Down move by one less.
constexpr int kShownLines = 12;
constexpr int kFieldWidth = 150;

} // namespace

// The list is a child of the window, not of this widget, because as a child here it would be
// clipped to the toolbar instead of dropping over the map.
QuickSearch::QuickSearch(CKivDoc& doc, Actions actions, QWidget* window)
    : QWidget(window), doc_(doc), actions_(std::move(actions)), field_(new QLineEdit(this)),
      list_(new QTreeWidget(window)), addToPlan_(new QAction("Add to Plan", list_)),
      window_(window) {
    setObjectName("quickSearch");
    field_->setObjectName("quickSearchField");
    field_->setPlaceholderText("Quick search");
    field_->setToolTip("Find an item by identifier, ICAO code or name (Ctrl+F)");
    field_->setClearButtonEnabled(true);
    field_->setFixedWidth(kFieldWidth);
    field_->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(field_);

    list_->setObjectName("quickSearchList");
    list_->setColumnCount(kColumns);
    list_->setHeaderLabels({"Type", "ID", "Name", "Position"});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The field keeps the keys while the list shows.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->hide();
    auto* center = new QAction("Center", list_);
    // Shown in the menu as a reminder; the field hears the keys.
    addToPlan_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // With this context the shortcut would need the focus on the list, which does not take it, so
    // Ctrl+Enter is left for eventFilter.
    addToPlan_->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(center);
    list_->addAction(addToPlan_);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(center, &QAction::triggered, this, &QuickSearch::CenterOnCurrent);
    connect(addToPlan_, &QAction::triggered, this, [this] { Act(actions_.addToPlan); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // CenterOnCurrent reads the current line, so the clicked one has to become current first.
        list_->setCurrentItem(item);
        CenterOnCurrent();
    });
    connect(field_, &QLineEdit::textChanged, this, &QuickSearch::Refresh);

    auto* find = new QAction("Quick search", window);
    find->setObjectName("quickSearchShortcut");
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    window->addAction(find);
    connect(find, &QAction::triggered, this, &QuickSearch::FocusField);
    // The window is watched for its size alone, which the list's place depends on.
    window->installEventFilter(this);
}

QuickSearch::~QuickSearch() {
    // The field and the window outlive this a little while they are taken down.
    field_->removeEventFilter(this);
    window_->removeEventFilter(this);
}

// Gives -1 both without a current line and on the "No matches" row.
int QuickSearch::currentRecord() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item != nullptr ? item->data(0, kRecordRole).toInt() : -1;
}

void QuickSearch::FocusField() {
    // Ctrl+F brings a hidden toolbar back rather than doing nothing.
    if (!field_->isVisible())
        if (auto* toolbar = qobject_cast<QToolBar*>(parentWidget())) toolbar->show();
    field_->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the next keystroke replaces it.
    field_->selectAll();
}

// Rebuilds the list from nothing on each change, so no row keeps a number from an earlier search.
// Text of blanks alone counts as empty and closes the list.
void QuickSearch::Refresh() {
    list_->clear();
    const QString text = field_->text();
    if (text.trimmed().isEmpty()) {
        list_->hide();
        return;
    }
    for (const int record : index_.Find(doc_, ToCoreText(text))) {
        const QuickSearchMatch match = index_.Describe(doc_, record);
        auto* item = new QTreeWidgetItem(
            QStringList{FromCoreText(match.type), FromCoreText(match.code),
                        FromCoreText(match.name), FromCoreText(match.position)});
        item->setData(0, kRecordRole, record);
        list_->addTopLevelItem(item);
    }
    if (list_->topLevelItemCount() > 0) {
        // The first match is made current so that Enter works at once, without pressing Down.
        list_->setCurrentItem(list_->topLevelItem(0));
    } else {
        auto* none = new QTreeWidgetItem(QStringList{"No matches"});
        // The -1 and the missing flags keep this row from being acted on: MoveCurrent and
        // CenterOnCurrent both stop at a negative record.
        none->setData(0, kRecordRole, -1);
        none->setFlags(Qt::NoItemFlags);
        list_->addTopLevelItem(none);
        // Spanning works only on an item already in a tree, so this follows addTopLevelItem.
        none->setFirstColumnSpanned(true);
    }
    // Must come before ShowList, since PlaceList adds up these column widths.
    for (int column = 0; column < kColumns; ++column) list_->resizeColumnToContents(column);
    ShowList();
}

void QuickSearch::ShowList() {
    QWidget* window = field_->window();
    // A floating toolbar is a window of its own: the list goes with it.
    if (list_->parentWidget() != window) list_->setParent(window);
    PlaceList();
    // setParent hides a widget, so a list that has just changed windows needs this even if it was
    // open before.
    list_->show();
    list_->raise();
}

// Sizes the list to its content within the window. With 30 matches, 18-pixel lines, a 24-pixel
// header and a frame of 2, the height is 2 + 24 + 12 * 18 = 242, or less if the window ends
// sooner. A 400-pixel list under a field at x = 700 in a 1000-pixel window moves left to 600.
void QuickSearch::PlaceList() {
    QWidget* window = list_->parentWidget();
    if (window == nullptr) return;
    // mapTo needs an ancestor of the field, which is why ShowList changes the parent before it
    // calls this.
    const QPoint below = field_->mapTo(window, QPoint(0, field_->height()));
    const int frame = 2 * list_->frameWidth();
    const int lines = list_->topLevelItemCount();
    int width = frame;
    for (int column = 0; column < kColumns; ++column) width += list_->columnWidth(column);
    if (lines > kShownLines) width += list_->verticalScrollBar()->sizeHint().width();
    width = std::min(std::max(width, field_->width()), window->width());
    // sizeHintForRow gives -1 when there is no row; the font height then stands in.
    const int lineHeight = std::max(list_->sizeHintForRow(0), fontMetrics().height());
    const int height = std::min(frame + list_->header()->sizeHint().height() +
                                    std::min(std::max(lines, 1), kShownLines) * lineHeight,
                                std::max(window->height() - below.y(), 0));
    // Kept inside the window: moved left when it would cross the right edge.
    const int x = std::max(0, std::min(below.x(), window->width() - width));
    list_->setGeometry(x, below.y(), width, height);
}

// Moves by `rows` and stops at either end without wrapping: from row 3 of 5, a step of 11 gives
// 14, clamped to 4. On a hidden list the key only opens it, with the first match current.
void QuickSearch::MoveCurrent(int rows) {
    if (list_->isHidden()) {
        // Down opens the list again after Enter closed it.
        if (!field_->text().trimmed().isEmpty()) Refresh();
        return;
    }
    const int lines = list_->topLevelItemCount();
    if (lines == 0 || currentRecord() < 0) return;
    const int row =
        std::clamp(list_->indexOfTopLevelItem(list_->currentItem()) + rows, 0, lines - 1);
    list_->setCurrentItem(list_->topLevelItem(row));
    list_->scrollToItem(list_->currentItem());
}

void QuickSearch::Act(const std::function<void(int)>& action) {
    // Loading a list renumbers the records: what the list shows means nothing any more.
    if (!index_.IsCurrent(doc_)) {
        Refresh();
        return;
    }
    const int record = currentRecord();
    // Calling an empty std::function would throw, so an action that was not supplied is skipped.
    if (record >= 0 && action) action(record);
}

// Enter, a click and the Center menu item all end here. Without a record it returns before hiding,
// so "No matches" stays on screen.
void QuickSearch::CenterOnCurrent() {
    if (currentRecord() < 0) return;
    Act(actions_.center);
    list_->hide();
}

// Returning true swallows an event, false lets the watched object handle it as usual.
bool QuickSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) {
        if (event->type() == QEvent::Resize && watched == list_->parentWidget() &&
            list_->isVisible())
            PlaceList();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down: MoveCurrent(1); return true;
        case Qt::Key_Up: MoveCurrent(-1); return true;
        case Qt::Key_PageDown: MoveCurrent(kShownLines - 1); return true;
        case Qt::Key_PageUp: MoveCurrent(1 - kShownLines); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Adding to the plan leaves the list open, so several records can be added in a row,
            // while centering closes it.
            if ((key->modifiers() & Qt::ControlModifier) != 0)
                Act(actions_.addToPlan);
            else
                CenterOnCurrent();
            return true;
        // In a floating toolbar the field's window is not a QMainWindow, so a second Escape does
        // nothing there.
        case Qt::Key_Escape:
            if (list_->isVisible()) {
                list_->hide();
            } else if (auto* main = qobject_cast<QMainWindow*>(field_->window())) {
                if (main->centralWidget() != nullptr) main->centralWidget()->setFocus();
            }
            return true;
        // Ordinary typing goes on to the field, whose textChanged then calls Refresh.
        default: return false;
        }
    }
    case QEvent::FocusIn:
        // Made now rather than at the first keystroke, which then answers at once.
        index_.Update(doc_);
        return false;
    // Clicking a line does not come through here, because the list takes no focus from the field.
    case QEvent::FocusOut:
        // The list's context menu takes the focus for a moment; anything else closes the list.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) list_->hide();
        return false;
    default: return false;
    }
}

} // namespace kiv
