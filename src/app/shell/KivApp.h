#pragma once
// The application: reads the command line, finds the program directory,
// makes the document and the main window and opens a BGL file given on the
// command line. With the print switch it prints that file's map instead and
// ends, without a window.
//
//   kiv [--home DIR] [FILE.bgl]
//   kiv [--home DIR] --print FILE.bgl [--pdf OUT.pdf]      (also /p, -p)

#include <QStringList>
#include <memory>
#include <string>

namespace kiv {

class CKivDoc;
class CKivView;
class CMainFrame;
class DatabaseCommands;
class FileCommands;
class PrintCommands;
class LinkUi;
class PlanWindowCommands;
struct MapState;
class QtNotifier;
class ViewOptionCommands;

class CKivApp {
public:
    CKivApp();
    ~CKivApp();
    CKivApp(const CKivApp&) = delete;
    CKivApp& operator=(const CKivApp&) = delete;

    // Start-up. False when the program ends at once, with `exitCode`: after
    // --help, for a command line it cannot use, when the file it names
    // cannot be opened, and after printing (exit code 0 when the page was
    // printed). A QApplication must exist.
    bool InitInstance(const QStringList& arguments, int& exitCode);

    CKivDoc& document() { return *doc_; }
    CMainFrame& frame() { return *frame_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    DatabaseCommands& databaseCommands() { return *databaseCommands_; }
    MapState& mapState() { return *mapState_; }
    CKivView& view() { return *view_; }
    ViewOptionCommands& viewOptionCommands() { return *viewOptionCommands_; }
    // The printer that Print Setup sets up, for every printing of the program.
    PrintCommands& printCommands() { return *printCommands_; }
    LinkUi& linkUi() { return *linkUi_; }
    PlanWindowCommands& planWindowCommands() { return *planWindowCommands_; }

private:
    // The print switch: the file opened as File > Open does, its map printed
    // as File > Print prints it, on the default printer without the dialog
    // (into `pdf` when given). No window and no link: the document and the
    // map's state with kiv.ini's view options are all it takes. False, after
    // a message, when the file cannot be opened or the page not printed.
    bool PrintFile(const std::string& programDirectory, const QString& file, const QString& pdf);
    // The document, the main window with its map view, and the commands of
    // every menu, each bound to what it works on.
    void MakeDocumentAndWindows(const std::string& programDirectory);
    void BindPlanWindowHooks();

    std::unique_ptr<QtNotifier> notifier_;
    std::unique_ptr<CKivDoc> doc_;
    std::unique_ptr<MapState> mapState_; // lives as long as the frame
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<LinkUi> linkUi_;                   // stops before the map window goes
    FileCommands* fileCommands_ = nullptr;             // owned by the frame
    DatabaseCommands* databaseCommands_ = nullptr;     // owned by the frame
    CKivView* view_ = nullptr;                         // owned by the frame
    ViewOptionCommands* viewOptionCommands_ = nullptr; // owned by the frame
    PrintCommands* printCommands_ = nullptr;           // owned by the frame
    PlanWindowCommands* planWindowCommands_ = nullptr; // owned by the frame
};

} // namespace kiv
