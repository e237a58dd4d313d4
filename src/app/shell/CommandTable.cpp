/*
 * Routes command ids to handlers and keeps the matching actions enabled and checked to suit. A
 * triggered action calls Run, which asks Query whether the command is enabled, calls the handler,
 * refreshes the declared actions and emits commandRan. Query and Run look at single bindings
 * first, then at ranges. Declaring a command and binding its handler may come in either order,
 * since both refresh the action.
 */
#include "app/shell/CommandTable.h"

#include "app/shell/MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kiv {

int CommandIdOf(const QAction* action) {
    if (action == nullptr) return 0;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

CommandTable::CommandTable(QObject* parent) : QObject(parent) {}

// Declaring an id again changes the same QAction, so menus and toolbars that hold it keep a valid
// pointer.
QAction* CommandTable::Declare(int id, const QString& text, const QString& prompt) {
    QAction* action = Action(id);
    if (action == nullptr) {
        action = new QAction(this);
        actions_[id] = action;
        Connect(action, id);
    }
    // For "&Open...", a tab and "Ctrl+O", the text is "&Open...", the shortcut Ctrl+O and, when
    // the prompt has no second line, the tool tip "Open...".
    const qsizetype tab = text.indexOf('\t');
    action->setText(tab < 0 ? text : text.left(tab));
    if (tab >= 0) action->setShortcut(QKeySequence(text.mid(tab + 1)));
    // "Status text\nTool tip": the status bar shows the first line, the tool
    // tip the second, or the item's text without its mnemonic when there is none.
    const qsizetype newline = prompt.indexOf('\n');
    action->setStatusTip(newline < 0 ? prompt : prompt.left(newline));
    QString tip = newline < 0 ? action->text() : prompt.mid(newline + 1);
    action->setToolTip(tip.remove('&').trimmed());
    Update(action);
    return action;
}

QAction* CommandTable::Declare(const MenuNode& command) {
    return Declare(command.id, QString::fromLatin1(command.text),
                   QString::fromLatin1(command.prompt));
}

QAction* CommandTable::Action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandTable::Connect(QAction* action, int id) {
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
}

void CommandTable::Bind(int id, Handler run, UpdateHandler update) {
    bindings_[id] = Binding{std::move(run), std::move(update)};
    if (QAction* action = Action(id)) Update(action);
}

void CommandTable::Unbind(int id) {
    bindings_.erase(id);
    if (QAction* action = Action(id)) Update(action);
}

bool CommandTable::IsBound(int id) const {
    return bindings_.count(id) != 0 || FindRange(id) != nullptr;
}

void CommandTable::BindRange(int first, int count, RangeHandler run, RangeUpdateHandler update) {
    for (Range& range : ranges_)
        if (range.first == first) {
            range = Range{first, count, std::move(run), std::move(update)};
            return;
        }
    ranges_.push_back(Range{first, count, std::move(run), std::move(update)});
}

const CommandTable::Range* CommandTable::FindRange(int id) const {
    // The end is exclusive: first 100 and count 3 cover 100, 101 and 102. Where ranges overlap,
    // the earlier entry in ranges_ wins.
    for (const Range& range : ranges_)
        if (id >= range.first && id < range.first + range.count) return &range;
    return nullptr;
}

// The action isn't entered in actions_, so UpdateAll passes it by; UpdateMenu refreshes it when
// given the menu that holds it.
QAction* CommandTable::MakeDynamic(int id, const QString& text, QObject* owner) {
    auto* action = new QAction(text, owner);
    Connect(action, id);
    Update(action);
    return action;
}

CommandUi CommandTable::Query(int id) const {
    CommandUi ui;
    if (const auto found = bindings_.find(id); found != bindings_.end()) {
        if (found->second.update) found->second.update(ui);
        return ui;
    }
    if (const Range* range = FindRange(id)) {
        if (range->update) range->update(id, ui);
        return ui;
    }
    // An id with neither a binding nor a range is disabled, which also makes Run refuse it.
    ui.enabled = false;
    return ui;
}

bool CommandTable::Run(int id) {
    if (!Query(id).enabled) {
        UpdateAll(); // a checkable action may have toggled itself
        return false;
    }
    if (const auto found = bindings_.find(id); found != bindings_.end() && found->second.run) {
        // The handler may rebind its own command: run a copy.
        const Handler run = found->second.run;
        run();
    } else if (const Range* range = FindRange(id); range != nullptr && range->run) {
        // Copied too, because a BindRange call from the handler may overwrite this entry or move
        // the vector's storage.
        const RangeHandler run = range->run;
        run(id);
    } else {
        return false;
    }
    UpdateAll();
    emit commandRan(id);
    return true;
}

void CommandTable::Update(QAction* action) const {
    const int id = CommandIdOf(action);
    if (id == 0) return;
    const CommandUi ui = Query(id);
    action->setEnabled(ui.enabled);
    if (ui.checked) {
        // setChecked has no effect on an action that isn't checkable, so this comes first; below,
        // the mark is cleared before the action stops being checkable. Neither call emits
        // triggered, so no command runs from here.
        action->setCheckable(true);
        action->setChecked(*ui.checked);
    } else if (action->isCheckable()) {
        action->setChecked(false);
        action->setCheckable(false);
    }
}

void CommandTable::UpdateAll() const {
    for (const auto& [id, action] : actions_) Update(action);
}

void CommandTable::UpdateMenu(const QMenu* menu) const {
    // Items that open a submenu are skipped here; separators carry no id, so Update leaves them
    // alone.
    for (QAction* action : menu->actions())
        if (action->menu() == nullptr) Update(action);
}

} // namespace kiv
