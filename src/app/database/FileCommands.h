#pragma once
// The document's commands of the File menu: opening a BGL file (also from the
// recent-file list and the command line), a new empty database, the scenery
// lists with their menus of list files, the BGL search and the compiled
// lists.

#include "app/shell/RecentFileList.h"
#include "database/KivDoc.h"
#include "scenery/SceneryLists.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace kiv {

class CMainFrame;

class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(CKivDoc& doc, CMainFrame& frame);

    // File > Open of one BGL file; false when it could not be opened (the
    // core has said why).
    bool OpenFile(const QString& path);
    void NewDocument();
    // Loads the scenery list of that name, as its Load menu item does.
    void LoadList(const std::string& name);
    RecentFileList& recentFiles() { return recent_; }

private:
    void Bind();
    void ChooseAndOpen();
    void OpenRecent(size_t index);
    void RebuildListMenus();
    void RebuildRecentFiles(QMenu* fileMenu);
    void FillListMenu(int firstId, bool separator, ListAction action,
                      const std::vector<std::string>& lists);
    // The Create dialog; true when doc.sceneryListName is the new list's name.
    bool AskNewListName();
    void AddCurrentFile();
    void Search();
    void Load();
    void Run(ListAction action);

    CKivDoc& doc_;
    CMainFrame& frame_;
    RecentFileList recent_;
    QString searchDirectory_;
    BglSearchOptions searchOptions_;
    QList<QAction*> recentActions_;
};

} // namespace kiv
