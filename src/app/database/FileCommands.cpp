/*
 * Carries out the File menu and the scenery list commands, and builds the parts of the menus that
 * depend on the disk. Most list commands work on the list named in doc_.sceneryListName: the menu
 * items first set that name, then call AddCurrentFile(), Search() or Load(), and the name stays
 * set for later commands. The list menus and recent files are rebuilt each time the File menu is
 * about to open, together with the ids that the extra lists answer to.
 */
#include "app/database/FileCommands.h"

#include "app/database/BglSearchDialog.h"
#include "app/database/CreateListDialog.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "app/widgets/CoreText.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "scenery/OpenDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace kiv {

namespace {

// Doubled because Qt takes a single & in a menu text as the mark of a shortcut key.
QString MenuText(const std::string& coreText) {
    return FromCoreText(coreText).replace('&', QStringLiteral("&&"));
}

} // namespace

FileCommands::FileCommands(CKivDoc& doc, CMainFrame& frame)
    : QObject(&frame), doc_(doc), frame_(frame),
      recent_(JoinPath(doc.programDirectory(), kSettingsFileName)),
      searchDirectory_(QDir::homePath()) {
    Bind();
    connect(&frame_, &CMainFrame::popupAboutToShow, this, [this](QMenu* popup) {
        // The File menu: its list menus and its recent files follow the disk.
        if (popup == frame_.FindPopup(cmd::kFileOpen)) {
            RebuildListMenus();
            RebuildRecentFiles(popup);
        }
    });
    connect(&frame_, &CMainFrame::filesDropped, this, [this](const QStringList& paths) {
        std::vector<std::string> files;
        for (const QString& path : paths) files.push_back(ToCorePath(path));
        CMainFrame::LongWork work(frame_, static_cast<int>(files.size()));
        LoadDroppedFiles(doc_, files);
    });
}

void FileCommands::Bind() {
    using namespace cmd;
    CommandTable& commands = frame_.commands();
    // Shared by the Add commands that have fixed ids; the extra lists make the same check in
    // RebuildListMenus().
    const auto fileOpen = [this](CommandUi& ui) { ui.enabled = !doc_.currentFile.empty(); };

    commands.Bind(kFileNew, [this] { NewDocument(); });
    commands.Bind(kFileOpen, [this] { ChooseAndOpen(); });
    // The offset from kFileMru is the place in the recent list: kFileMru + 2 means the third entry
    // and is enabled once there are three.
    commands.BindRange(
        kFileMru, RecentFileList::kSize,
        [this](int id) { OpenRecent(static_cast<size_t>(id - kFileMru)); },
        [this](int id, CommandUi& ui) {
            ui.enabled = static_cast<size_t>(id - kFileMru) < recent_.entries().size();
        });

    commands.Bind(
        kAddToListNew,
        [this] {
            if (AskNewListName()) AddCurrentFile();
        },
        fileOpen);
    commands.Bind(
        kAddToKivList,
        [this] {
            // This stays the current list afterwards, so a later plain Add, Search or Load uses it
            // too.
            doc_.sceneryListName = kDefaultListName;
            AddCurrentFile();
        },
        fileOpen);
    commands.Bind(
        kAddCurrentFile, [this] { AddCurrentFile(); }, fileOpen);
    commands.Bind(kSearchListNew, [this] {
        if (AskNewListName()) Search();
    });
    commands.Bind(kSearchKivList, [this] {
        doc_.sceneryListName = kDefaultListName;
        Search();
    });
    commands.Bind(kSearchBglFiles, [this] { Search(); });
    // Loading offers only a list that is there; adding and searching make it.
    commands.Bind(
        kLoadKivList,
        [this] {
            doc_.sceneryListName = kDefaultListName;
            Load();
        },
        [this](CommandUi& ui) {
            ui.enabled = FileExists(JoinPath(doc_.programDirectory(), kDefaultListName));
        });
    commands.Bind(kLoadSceneryList, [this] { Load(); });

    commands.Bind(
        kCompiledSave, [this] { doc_.SaveCompiledList(); },
        [this](CommandUi& ui) {
            // Save needs the state 0 and a list name, Delete the state 1; with any other value
            // both are disabled.
            ui.enabled = doc_.compiledListCurrent == 0 && !doc_.sceneryListName.empty();
        });
    commands.Bind(
        kCompiledDelete, [this] { doc_.DeleteCompiledList(); },
        [this](CommandUi& ui) { ui.enabled = doc_.compiledListCurrent == 1; });
}

bool FileCommands::OpenFile(const QString& path) {
    bool opened = false;
    {
        // The inner braces end the long work before the recent list is changed.
        CMainFrame::LongWork work(frame_);
        opened = OnOpenDocument(doc_, ToCorePath(path));
    }
    // Only a file that did open is remembered; OpenRecent() relies on this.
    if (opened) recent_.Add(ToCorePath(path));
    return opened;
}

void FileCommands::NewDocument() {
    CMainFrame::LongWork work(frame_);
    doc_.OnNewDocument();
    // No single file is open any more: the Add commands must not add the
    // file that was open before.
    doc_.currentFile.clear();
    frame_.SetDocumentTitle("Untitled");
}

void FileCommands::LoadList(const std::string& name) {
    doc_.sceneryListName = name;
    Load();
}

void FileCommands::ChooseAndOpen() {
    // Starts in the folder of the first recent file, or in the home folder when there is none.
    QString start = QDir::homePath();
    if (!recent_.entries().empty())
        start = QFileInfo(QFile::decodeName(recent_.entries().front().c_str())).absolutePath();
    // Scenery from Windows installations often has upper-case names.
    const QString path =
        QFileDialog::getOpenFileName(&frame_, "Open", start, "(*.bgl *.BGL *.Bgl);;All Files (*)");
    if (!path.isEmpty()) OpenFile(path);
}

void FileCommands::OpenRecent(size_t index) {
    // The list may be shorter than the range of ids bound for it.
    if (index >= recent_.entries().size()) return;
    // Copied out first, because opening the file can change the recent list.
    const QString path = QFile::decodeName(recent_.entries()[index].c_str());
    // A file that cannot be opened any more leaves the list.
    if (!OpenFile(path)) recent_.Remove(index);
}

void FileCommands::RebuildRecentFiles(QMenu* fileMenu) {
    // Deleting an action also takes it out of the menu.
    for (QAction* action : recentActions_) delete action;
    recentActions_.clear();
    // This fixed item marks the place of the recent files. It shows only while there are none, and
    // stays in the menu hidden so that the entries can be put before it.
    QAction* placeholder = frame_.commands().Action(cmd::kFileMru);
    const auto& entries = recent_.entries();
    placeholder->setVisible(entries.empty());
    for (size_t i = 0; i < entries.size(); ++i) {
        // The first entry reads "&1" and its path. The path goes in last, so a "%1" within it is
        // not taken for a place to fill.
        const QString text = QString("&%1 %2").arg(i + 1).arg(MenuText(entries[i]));
        QAction* action =
            frame_.commands().MakeDynamic(cmd::kFileMru + static_cast<int>(i), text, fileMenu);
        action->setStatusTip(placeholder->statusTip());
        fileMenu->insertAction(placeholder, action);
        recentActions_.push_back(action);
    }
}

// The menu is found by its first item, which stays in place while the rest is made anew: where
// asked for, a separator and the Kiv.lst item, then one item per extra list.
void FileCommands::FillListMenu(int firstId, bool separator, ListAction action,
                                const std::vector<std::string>& lists) {
    QMenu* menu = frame_.FindPopup(firstId);
    if (menu == nullptr) return;
    const QList<QAction*> items = menu->actions();
    // Everything but the first item goes; the fixed ones come back in order.
    for (qsizetype i = 1; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        // removeAction() only detaches. Separators and the menu's own items are deleted here so
        // they do not pile up at each opening, while an action with an id and another parent lives
        // on to be added again.
        if (CommandIdOf(items[i]) == 0 || items[i]->parent() == menu) delete items[i];
    }
    if (separator) {
        // Needs the Kiv.lst command to have the id right after the first item's.
        menu->addSeparator();
        menu->addAction(frame_.commands().Action(firstId + 1)); // the Kiv.lst item
    }
    const int count = static_cast<int>(lists.size());
    for (int g = 0; g < count; ++g)
        menu->addAction(frame_.commands().MakeDynamic(
            ListCommandId(action, g, count), MenuText(lists[static_cast<size_t>(g)]), menu));
}

void FileCommands::RebuildListMenus() {
    const std::vector<std::string> lists = ExtraSceneryLists(doc_.programDirectory());
    FillListMenu(cmd::kAddToListNew, true, ListAction::AddCurrentFile, lists);
    FillListMenu(cmd::kSearchListNew, true, ListAction::Search, lists);
    // No separator here, as the first item is the Kiv.lst one already.
    FillListMenu(cmd::kLoadKivList, false, ListAction::Load, lists);
    // Must be the count the menu ids were just made with, since both functions below decode by it.
    doc_.extraListCount = static_cast<int>(lists.size());
    frame_.commands().BindRange(
        kFirstListCommand, 3 * doc_.extraListCount,
        [this](int id) {
            const std::optional<ListCommand> command = DecodeListCommand(id, doc_.extraListCount);
            if (!command) return;
            // The lists as they are now: one may have come or gone since the menu opened.
            const std::vector<std::string> now = ExtraSceneryLists(doc_.programDirectory());
            if (now.empty()) return;
            // The remainder keeps the index in range when lists have gone: index 3 with 2 lists
            // left becomes 1.
            doc_.sceneryListName = now[static_cast<size_t>(command->list) % now.size()];
            Run(command->action);
        },
        [this](int id, CommandUi& ui) {
            const std::optional<ListCommand> command = DecodeListCommand(id, doc_.extraListCount);
            // Only adding needs an open file; searching and loading are offered for every list.
            ui.enabled = command && (command->action != ListAction::AddCurrentFile ||
                                     !doc_.currentFile.empty());
        });
}

void FileCommands::Run(ListAction action) {
    switch (action) {
    case ListAction::AddCurrentFile: AddCurrentFile(); break;
    case ListAction::Search: Search(); break;
    case ListAction::Load: Load(); break;
    }
}

bool FileCommands::AskNewListName() {
    CreateListDialog dialog(&frame_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // No name comes back when the one typed is turned down. As after Cancel, the list name then
    // stays as it was and the callers do nothing more.
    const std::optional<std::string> name = NewSceneryListName(doc_, ToCorePath(dialog.name()));
    if (!name) return false;
    doc_.sceneryListName = *name;
    return true;
}

void FileCommands::AddCurrentFile() {
    // Without an open file nothing happens, whatever the menu state said.
    if (doc_.currentFile.empty()) return;
    AddCurrentFileToList(doc_);
}

void FileCommands::Search() {
    for (;;) {
        BglSearchDialog dialog(searchDirectory_, searchOptions_, &frame_);
        if (dialog.exec() != QDialog::Accepted) return;
        // Stored before the search, so the next dialog, in this loop or at a later command, starts
        // from these values. Cancel returns earlier and keeps the former ones.
        searchDirectory_ = dialog.directory();
        searchOptions_ = dialog.options();
        // Begun only once the dialog has closed, and ended at the close of each round, before the
        // dialog shows again.
        CMainFrame::LongWork work(frame_);
        // An invalid directory has been reported: the dialog comes back as it was.
        if (SearchForBglFiles(doc_, searchOptions_).validDirectory) return;
    }
}

void FileCommands::Load() {
    const std::string listPath = JoinPath(doc_.programDirectory(), doc_.sceneryListName);
    // The list file is read here just for its number of entries, which the long work is given;
    // LoadSceneryList() does the loading.
    CMainFrame::LongWork work(frame_, static_cast<int>(ReadSceneryListFile(listPath).size()));
    LoadSceneryList(doc_);
}

} // namespace kiv
