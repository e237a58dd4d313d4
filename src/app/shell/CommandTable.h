#pragma once
// Command routing of the main window: every command id has one QAction (the
// menu item, the toolbar button and the accelerator share it), a handler and
// an update handler that enables and checks it. A command without a handler
// stays disabled, so a menu item can be in place before the code behind it.
// Ranges of ids serve the menu items that are made at run time (the scenery
// lists, the plan lines, the aircraft).
//
// User-interface thread only.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace kiv {

struct MenuNode;

// What an update handler says about its command.
struct CommandUi {
    bool enabled = true;
    std::optional<bool> checked; // a check mark, shown pressed on the toolbar
};

class CommandTable : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CommandUi&)>;
    using RangeHandler = std::function<void(int id)>;
    using RangeUpdateHandler = std::function<void(int id, CommandUi&)>;

    explicit CommandTable(QObject* parent = nullptr);

    // The action of a command: the text before the tab becomes its text, the
    // part after it its shortcut, the prompt its status tip and tool tip.
    QAction* Declare(int id, const QString& text, const QString& prompt);
    QAction* Declare(const MenuNode& command);
    QAction* Action(int id) const;

    // Gives a command its handlers (replacing earlier ones). Without an
    // update handler the command is always enabled and never checked.
    void Bind(int id, Handler run, UpdateHandler update = {});
    void Unbind(int id);
    bool IsBound(int id) const;
    // Ids first .. first + count - 1; a range bound again with the same first
    // id replaces the old one.
    void BindRange(int first, int count, RangeHandler run, RangeUpdateHandler update = {});
    // An action for an item made at run time, routed through its range.
    QAction* MakeDynamic(int id, const QString& text, QObject* owner);

    // Runs the command when it has a handler and its update handler enables
    // it; then brings every action up to date. False when nothing ran.
    bool Run(int id);
    CommandUi Query(int id) const;

    void Update(QAction* action) const;
    void UpdateAll() const;
    void UpdateMenu(const QMenu* menu) const;

signals:
    void commandRan(int id);

private:
    struct Binding {
        Handler run;
        UpdateHandler update;
    };
    struct Range {
        int first = 0;
        int count = 0;
        RangeHandler run;
        RangeUpdateHandler update;
    };
    const Range* FindRange(int id) const;
    void Connect(QAction* action, int id);

    std::map<int, QAction*> actions_;
    std::map<int, Binding> bindings_;
    std::vector<Range> ranges_;
};

// The command id an action carries (0 for none).
int CommandIdOf(const QAction* action);

} // namespace kiv
