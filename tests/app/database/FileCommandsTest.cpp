// The File menu's document commands driven as a user drives them: the list
// menus, the Create and Search dialogs, compiled lists, recent files, New.

#include "app/database/FileCommands.h"

#include "AppFixture.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainStatusBar.h"
#include "platform/Files.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace kiv::test {
namespace {

void ClickOk(QWidget* dialog) {
    // The box is looked up by type, without a name, so the dialog must hold a QDialogButtonBox
    // that has this standard button.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}
void ClickCancel(QWidget* dialog) {
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
}

// The Create dialog: types the name and presses OK (Cancel for an empty name).
std::function<void(QWidget*)> TypeListName(QString name, QString* initial = nullptr) {
    // The name is captured by value because the function runs later, when the dialog opens. The
    // pointer is kept as it is, so the string behind it must live until then.
    return [name, initial](QWidget* dialog) {
        ASSERT_EQ(dialog->windowTitle(), "Create new scenery list");
        auto* edit = dialog->findChild<QLineEdit*>("listName");
        ASSERT_NE(edit, nullptr);
        // Read before the field is overwritten, so it is the name the dialog itself proposed.
        if (initial != nullptr) *initial = edit->text();
        if (name.isEmpty()) return ClickCancel(dialog);
        edit->setText(name);
        ClickOk(dialog);
    };
}

// Gives each test three BGL files with one NDB apiece, so the record count equals the number of
// files loaded. The members keep the paths, which are also the lines the scenery lists contain.
class FileCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        a = Bgl("a.bgl", OneNdb(50, "AAA"));
        b = Bgl("b.bgl", OneNdb(51, "BBB"));
        c = Bgl("c.bgl", OneNdb(52, "CCC"));
    }
    // Asks the command table directly, so the answer is current even when the menu was not opened
    // again and its actions may still show an earlier state.
    bool Enabled(int id) { return frame().commands().Query(id).enabled; }
    std::string a, b, c;
};

TEST_F(FileCommandsTest, LoadsAListChosenInTheLoadSubmenu) {
    // List files have to exist before the File menu opens, since the submenus are filled at that
    // moment.
    home.Write("Kiv.lst", a + "\n");
    home.Write("alpha.lst", b + "\n");
    home.Write("beta.lst", b + "\n" + c + "\n");
    ASSERT_TRUE(Start());
    ShowPopup(cmd::kFileOpen);
    QMenu* load = frame().FindPopup(cmd::kLoadKivList);
    // Kiv.lst comes first and carries the mnemonic; the other lists follow. Only those others
    // count as extra lists, hence the 2 below.
    EXPECT_EQ(Texts(load), (QStringList{"K&iv.lst", "alpha.lst", "beta.lst"}));
    EXPECT_EQ(Texts(frame().FindPopup(cmd::kAddToListNew)),
              (QStringList{"&New", "-", "K&iv.lst", "alpha.lst", "beta.lst"}));
    EXPECT_EQ(Texts(frame().FindPopup(cmd::kSearchListNew)),
              (QStringList{"&New", "-", "K&iv.lst", "alpha.lst", "beta.lst"}));
    EXPECT_EQ(doc().extraListCount, 2);
    // Opening the menu again rebuilds, it does not add.
    ShowPopup(cmd::kFileOpen);
    // The submenu is looked up again after the rebuild, and its items are fetched only from here
    // on, so no pointer to a replaced action is used.
    load = frame().FindPopup(cmd::kLoadKivList);
    ASSERT_EQ(Texts(load).size(), 3);

    QAction* beta = Item(load, "beta.lst");
    ASSERT_NE(beta, nullptr);
    // With two extra lists, each kind of command takes two ids in a row, and loading is the third
    // kind: two blocks of 2 are skipped, then beta.lst at index 1 gives 1529.
    EXPECT_EQ(CommandIdOf(beta), 1524 + 2 * 2 + 1);
    beta->trigger();
    EXPECT_EQ(doc().sceneryListName, "beta.lst");
    // beta.lst names two files with one NDB each.
    EXPECT_EQ(doc().recordCount, 2);
    EXPECT_EQ(frame().windowTitle(), "Scenery List: beta.lst - Kiv");
    EXPECT_EQ(frame().statusText(), "2 files loaded, 2 items in database");
    // The progress display must be gone once loading has ended.
    EXPECT_FALSE(frame().mainStatusBar()->progressShown());

    Item(load, "K&iv.lst")->trigger();
    EXPECT_EQ(doc().sceneryListName, "Kiv.lst");
    EXPECT_EQ(frame().windowTitle(), "Scenery List: Kiv.lst - Kiv");
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
}

TEST_F(FileCommandsTest, AddingToAListNeedsOneOpenFile) {
    // An empty list file is enough to get a menu entry. As the only extra list it makes each block
    // of ids one long, so 1524 adds to it, and 1525 and 1526 search into it and load it.
    home.Write("other.lst", "");
    ASSERT_TRUE(Start());
    ShowPopup(cmd::kFileOpen);
    const int addToOther = 1524;
    for (int id : {cmd::kAddToListNew, cmd::kAddToKivList, cmd::kAddCurrentFile, addToOther})
        EXPECT_FALSE(Enabled(id)) << id;
    // Searching and loading do not depend on an open file, unlike the adding commands above.
    for (int id : {cmd::kSearchListNew, cmd::kSearchKivList, 1525, 1526})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(cmd::kLoadKivList)) << "there is no Kiv.lst to load yet";

    ASSERT_TRUE(app->fileCommands().OpenFile(QString::fromStdString(a)));
    // Opening the menu again brings its actions up to date with the file that is now open.
    ShowPopup(cmd::kFileOpen);
    QAction* other = Item(frame().FindPopup(cmd::kAddToListNew), "other.lst");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isEnabled());
    other->trigger();
    // The path is written as it is, with a CR LF line end.
    EXPECT_EQ(home.Read("other.lst"), a + "\r\n");
    Action(cmd::kAddToKivList)->trigger();
    EXPECT_EQ(home.Read("Kiv.lst"), a + "\r\n");
    EXPECT_TRUE(Enabled(cmd::kLoadKivList)) << "adding made Kiv.lst";

    // A loaded list is no single open file.
    Item(frame().FindPopup(cmd::kLoadKivList), "K&iv.lst")->trigger();
    // Loading Kiv.lst replaced the single open file, even though the list names just one. The
    // popup is shown again because the checks below read the actions and not the command table.
    ShowPopup(cmd::kFileOpen);
    EXPECT_FALSE(Action(cmd::kAddToKivList)->isEnabled());
    EXPECT_FALSE(Item(frame().FindPopup(cmd::kAddToListNew), "other.lst")->isEnabled());
}

TEST_F(FileCommandsTest, TheCreateDialogsNameBecomesTheList) {
    home.Write("Mine.lst", "");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(app->fileCommands().OpenFile(QString::fromStdString(a)));
    struct Case {
        QString typed;
        std::string listFile; // "" when no list is made
        QString message;
    };
    // A name without an extension gets .lst, one that has it in capitals stays as typed, a name
    // already in use is refused with a message, and an empty name stands for Cancel. The second
    // case still finds the same path in its new list, so making the first list must leave the
    // opened file available for adding.
    for (const auto& [typed, listFile, message] :
         {Case{"Yours", "Yours.lst", ""}, Case{"Theirs.LST", "Theirs.LST", ""},
          Case{"Mine.lst", "", "Mine.lst already exists!"}, Case{"", "", ""}}) {
        // Taken anew in each round, because the successful cases change the list name: the refused
        // and canceled ones must keep Theirs.LST.
        const std::string before = doc().sceneryListName;
        QString initial;
        modals.messages.clear();
        // The handler has to be queued before the trigger, since the dialog runs within it and the
        // checks right after rely on it being closed.
        modals.Then(TypeListName(typed, &initial));
        Action(cmd::kAddToListNew)->trigger();
        ASSERT_TRUE(modals.allHandled()) << typed.toStdString();
        EXPECT_EQ(initial, "Untitled.lst");
        if (listFile.empty()) {
            EXPECT_EQ(doc().sceneryListName, before) << typed.toStdString();
        } else {
            EXPECT_EQ(doc().sceneryListName, listFile);
            EXPECT_EQ(home.Read(listFile), a + "\r\n");
        }
        // Compares the whole list of messages, so an unexpected box in a successful or canceled
        // case fails as well.
        EXPECT_EQ(modals.messages, message.isEmpty() ? QStringList{} : QStringList{message})
            << typed.toStdString();
    }
    EXPECT_EQ(home.Read("Mine.lst"), "") << "an existing list is left as it was";
}

TEST_F(FileCommandsTest, CompiledListItemsFollowTheListsState) {
    home.Write("Kiv.lst", a + "\n" + b + "\n");
    ASSERT_TRUE(Start());
    QAction* save = Action(cmd::kCompiledSave);
    QAction* remove = Action(cmd::kCompiledDelete);
    // Showing the popup that holds this item refreshes the enabled state of its actions. The test
    // repeats this before each group of checks.
    ShowPopup(cmd::kCompiledSave);
    EXPECT_FALSE(save->isEnabled()) << "no list loaded";
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(Action(cmd::kCompiledImport)->isEnabled());

    Action(cmd::kLoadKivList)->trigger();
    ShowPopup(cmd::kCompiledSave);
    // Saving needs a loaded list, deleting needs a compiled file, and there is none so far.
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    save->trigger();
    // The compiled file is named after the list with .c added.
    EXPECT_TRUE(FileExists(home.File("Kiv.lst.c")));
    ShowPopup(cmd::kCompiledSave);
    EXPECT_FALSE(save->isEnabled()) << "disabled right after a save";
    EXPECT_TRUE(remove->isEnabled());

    // The second load comes from the compiled list: the BGL files are not read.
    home.SetAge("Kiv.lst", 60);
    // With this file moved away, reading the list itself could not yield both records. Two records
    // and no message therefore show that the compiled list was used.
    std::filesystem::rename(a, a + ".away");
    Action(cmd::kLoadKivList)->trigger();
    EXPECT_EQ(doc().recordCount, 2);
    EXPECT_TRUE(modals.messages.isEmpty()) << modals.messages.join("|").toStdString();
    std::filesystem::rename(a + ".away", a);

    remove->trigger();
    EXPECT_FALSE(FileExists(home.File("Kiv.lst.c")));
    // Without the compiled file the items are back in the state they had before the save.
    ShowPopup(cmd::kCompiledSave);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(FileCommandsTest, SearchAddsTheFilesWithNavaidsOfTheChosenFolder) {
    // This file holds no navaids, so the checked skipWithoutNavaids option has to leave it out of
    // the count and the list.
    Bgl("sub/empty.bgl", BglWriter{});
    ASSERT_TRUE(Start());
    QString shownDirectory;
    modals.Then([&](QWidget* dialog) {
        ASSERT_EQ(dialog->windowTitle(), "Search for BGL files");
        auto* directory = dialog->findChild<QLineEdit*>("searchDirectory");
        shownDirectory = directory->text();
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("recurse")->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("skipWithoutNavaids")->isChecked());
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("afdOnly")->isChecked());
        // Narrows the search to the subfolder, which keeps the three files of the fixture out of
        // the result.
        directory->setText(QString::fromStdString(scenery.path() + "/sub"));
        ClickOk(dialog);
    });
    // Created after the handler is queued but before the trigger, so it is there when the search
    // runs. It lies one folder deeper and is found only because recurse is checked.
    Bgl("sub/deeper/x.bgl", OneNdb(40, "XXX"));
    Action(cmd::kSearchKivList)->trigger();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_FALSE(shownDirectory.isEmpty());
    EXPECT_EQ(modals.messages, QStringList{"1 new files found and added to scenery list Kiv.lst"});
    EXPECT_EQ(home.Read("Kiv.lst"), scenery.File("sub/deeper/x.bgl") + "\r\n");
    // The search writes to the list file without loading it, so the database stays untitled.
    EXPECT_EQ(frame().windowTitle(), "Untitled - Kiv");
    // "Ready" ended the search; the map drawn afresh after it shows its center.
    EXPECT_TRUE(frame().statusText().startsWith("center:")) << frame().statusText().toStdString();
}

TEST_F(FileCommandsTest, TheSearchDialogComesBackAsEnteredAfterAnInvalidFolder) {
    ASSERT_TRUE(Start());
    const QString missing = QString::fromStdString(scenery.File("not-there"));
    // Three windows are expected in this order: the search dialog, the message about the folder,
    // then the search dialog again. The handlers are used in the order they were queued.
    modals.Then([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("searchDirectory")->setText(missing);
        // Both boxes are set to the opposite of their defaults, so a second dialog that fell back
        // to the defaults would be noticed.
        dialog->findChild<QCheckBox*>("recurse")->setChecked(false);
        dialog->findChild<QCheckBox*>("afdOnly")->setChecked(true);
        ClickOk(dialog);
    });
    modals.Then(PressOk());
    QString again;
    // The starting values are the opposite of what is expected, so the checks fail if the last
    // handler never stores anything.
    bool recurse = true, afdOnly = false;
    modals.Then([&](QWidget* dialog) {
        again = dialog->findChild<QLineEdit*>("searchDirectory")->text();
        recurse = dialog->findChild<QCheckBox*>("recurse")->isChecked();
        afdOnly = dialog->findChild<QCheckBox*>("afdOnly")->isChecked();
        ClickCancel(dialog);
    });
    Action(cmd::kSearchKivList)->trigger();
    ASSERT_TRUE(modals.allHandled());
    EXPECT_EQ(again, missing);
    EXPECT_FALSE(recurse);
    EXPECT_TRUE(afdOnly);
    // Canceling the second dialog must leave no list file behind and the probe mode switched off.
    EXPECT_FALSE(FileExists(home.File("Kiv.lst")));
    EXPECT_EQ(doc().probeMode, 0);
}

TEST_F(FileCommandsTest, RecentFilesOpenFromTheFileMenuAndVanishedOnesLeaveIt) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(app->fileCommands().OpenFile(QString::fromStdString(a)));
    ASSERT_TRUE(app->fileCommands().OpenFile(QString::fromStdString(b)));
    QMenu* file = ShowPopup(cmd::kFileOpen);
    const QStringList texts = Texts(file);
    // The placeholder entry gives way to the real ones once a file has been opened.
    EXPECT_FALSE(texts.contains("Recent File"));
    // The newest file comes first: b was opened last, so it is number 1 and a is number 2.
    const QString first = QString("&1 ") + QString::fromStdString(b);
    const QString second = QString("&2 ") + QString::fromStdString(a);
    ASSERT_TRUE(texts.contains(first) && texts.contains(second)) << texts.join("|").toStdString();
    EXPECT_EQ(texts.indexOf(second), texts.indexOf(first) + 1);

    Item(file, second)->trigger();
    EXPECT_EQ(doc().currentFile, a);
    // Opening a again moves it to the front without adding a second entry.
    EXPECT_EQ(app->fileCommands().recentFiles().entries(), (std::vector<std::string>{a, b}));

    std::filesystem::remove(b);
    file = ShowPopup(cmd::kFileOpen);
    // After the move b is number 2. Its file is gone by now, but the entry stays in the menu until
    // someone tries to open it.
    Item(file, QString("&2 ") + QString::fromStdString(b))->trigger();
    EXPECT_EQ(modals.messages, QStringList{QString::fromStdString("Could not open " + b)});
    EXPECT_EQ(app->fileCommands().recentFiles().entries(), std::vector<std::string>{a});
    EXPECT_EQ(doc().currentFile, a) << "the database is untouched";
}

TEST_F(FileCommandsTest, NewEmptiesTheDatabase) {
    // The file is given as a start argument, so there is a record for New to remove.
    ASSERT_TRUE(Start({QString::fromStdString(a)}));
    ASSERT_EQ(doc().recordCount, 1);
    Action(cmd::kFileNew)->trigger();
    EXPECT_EQ(doc().recordCount, 0);
    EXPECT_EQ(doc().currentFile, "");
    EXPECT_EQ(frame().windowTitle(), "Untitled - Kiv");
}

TEST_F(FileCommandsTest, FilesDroppedOnTheWindowLoadAsAListOfTheirOwn) {
    ASSERT_TRUE(Start());
    // The drag events keep only a pointer to this object, so it has to live until both have been
    // delivered.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(QString::fromStdString(c))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, which is why the events can be
    // locals and be checked on the next line.
    QCoreApplication::sendEvent(&frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame(), &drop);
    EXPECT_EQ(doc().recordCount, 2);
    EXPECT_EQ(frame().windowTitle(), "Scenery List: Dropped.lst - Kiv");
    EXPECT_EQ(frame().statusText(), "2 files loaded, 2 items in database");
    // The name appears in the title only; dropping files must not write a list to the home folder.
    EXPECT_FALSE(FileExists(home.File("Dropped.lst")));

    QMimeData text;
    // Plain text without file URLs has to be turned away as soon as it enters the window.
    text.setText("not a file");
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(FileCommandsTest, CtrlOOffersBglFilesAndOpensTheChosenOne) {
    ASSERT_TRUE(Start());
    // Shortcuts work only in the active window, so the test waits for activation before it sends a
    // key.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QStringList filters;
    modals.Then(
        ChooseFile(QString::fromStdString(scenery.path()), QString::fromStdString(b), &filters));
    QTest::keyClick(&frame(), Qt::Key_O, Qt::ControlModifier);
    // Lets the event loop run until the handler has dealt with the file dialog, as that need not
    // have happened when the key click returns.
    QTRY_VERIFY(modals.allHandled());
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.front().contains("*.bgl")) << filters.front().toStdString();
    EXPECT_EQ(doc().currentFile, b);
    EXPECT_EQ(frame().windowTitle().toStdString(), b + " - Kiv");

    // The file dialog may have taken the activation away, so it is asked for again before the next
    // shortcut.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(doc().recordCount, 0);
    EXPECT_EQ(frame().windowTitle().toStdString(), "Untitled - Kiv");
}

} // namespace
} // namespace kiv::test
