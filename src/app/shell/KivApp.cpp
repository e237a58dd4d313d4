#include "app/shell/KivApp.h"

#include "app/database/DatabaseCommands.h"
#include "app/database/FileCommands.h"
#include "app/export/ExportCommands.h"
#include "app/link/FlightGearPlanCommand.h"
#include "app/link/LinkUi.h"
#include "app/mapview/KivView.h"
#include "app/mapview/MapPrinting.h"
#include "app/mapview/MapState.h"
#include "app/mapview/MapViewCommands.h"
#include "app/mapview/PrintCommands.h"
#include "app/mapview/ViewOptionCommands.h"
#include "app/planwindow/GpsFixInsertion.h"
#include "app/planwindow/InsertGpsFixDialog.h"
#include "app/planwindow/PlanWindowCommands.h"
#include "app/shell/MainFrame.h"
#include "app/shell/QtNotifier.h"
#include "app/shell/RecentFileList.h"
#include "app/shell/SeedProgress.h"
#include "app/widgets/CoreText.h"
#include "database/KivDoc.h"
#include "navdata/InstallDemo.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"
#include "scenery/OpenDocument.h"
#include "seed/SeedProgramDirectory.h"
#include "settings/ViewSettingsStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <optional>
#include <string>

namespace kiv {

CKivApp::CKivApp() : notifier_(std::make_unique<QtNotifier>()) {}

CKivApp::~CKivApp() {
    // The link's workers post to the map window: they stop first. The
    // frame's commands refer to the document: the frame goes next.
    linkUi_.reset();
    frame_.reset();
    mapState_.reset();
    doc_.reset();
}

namespace {

// What the command line asks for, or the exit code when the program ends at once.
struct CommandLine {
    QString home;
    QString file; // empty: none
    bool print = false;
    QString pdf; // with print: the PDF file printed into instead of the default printer
};

// The print switch as Windows programs spell it, /p in either case, and -P
// become --print; the value of --home or --pdf stays what it is.
QStringList WithPrintSwitchesSpelledOut(QStringList arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--home" || arguments[i] == "--pdf") {
            ++i;
            continue;
        }
        const QString lower = arguments[i].toLower();
        if (lower == "/p" || lower == "-p") arguments[i] = "--print";
    }
    return arguments;
}

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Kiv: navaid map and flight planner for flight simulators\n\n"
        "  kiv [--home DIR] [FILE.bgl]\n"
        "  kiv [--home DIR] --print FILE.bgl [--pdf OUT.pdf]   (also /p FILE.bgl)");
    parser.addHelpOption();
    const QCommandLineOption home("home",
                                  "The program directory (default $KIV_HOME, else "
                                  "~/.local/share/kiv).",
                                  "DIR");
    parser.addOption(home);
    const QCommandLineOption print(
        {"p", "print"},
        "Open FILE.bgl, print its map on the default printer without the print dialog, and end.");
    parser.addOption(print);
    const QCommandLineOption pdf(
        "pdf", "With --print: print into this PDF file instead of the default printer.", "OUT.pdf");
    parser.addOption(pdf);
    parser.addPositionalArgument("file", "A BGL scenery file to open as the database.",
                                 "[FILE.bgl]");
    const auto refuse = [&parser, &exitCode](const QString& error) {
        std::fprintf(stderr, "kiv: %s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        exitCode = 2;
        return std::nullopt;
    };
    if (!parser.parse(WithPrintSwitchesSpelledOut(arguments))) return refuse(parser.errorText());
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        exitCode = 0;
        return std::nullopt;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return refuse("Only one file can be opened.");
    if (parser.isSet(print) && files.isEmpty())
        return refuse("--print needs the BGL file to print.");
    if (parser.isSet(pdf) && !parser.isSet(print)) return refuse("--pdf goes with --print.");
    return CommandLine{parser.value(home), files.isEmpty() ? QString() : files.front(),
                       parser.isSet(print), parser.value(pdf)};
}

// The first start makes what a fresh program directory lacks (the magnetic
// variation grid, the maps) before the document and the map read them;
// later starts find it all there. KIV_NO_SEED leaves the directory as it is
// (for the tests of an empty one). True when the demo was installed now.
bool SeedFirstStart(const std::string& programDirectory, QtNotifier& notifier) {
    if (!qEnvironmentVariableIsEmpty("KIV_NO_SEED")) return false;
    const std::string demoList = JoinPath(programDirectory, kDemoListName);
    const bool hadDemo = FileExists(demoList);
    SeedProgress progress(notifier);
    SeedProgramDirectory(programDirectory, DataDirectory(), progress);
    return !hadDemo && FileExists(demoList);
}

} // namespace

bool CKivApp::InitInstance(const QStringList& arguments, int& exitCode) {
    const std::optional<CommandLine> commandLine = ParseCommandLine(arguments, exitCode);
    if (!commandLine) return false;

    std::string error;
    const std::optional<std::string> programDirectory =
        ResolveProgramDirectory(ToCorePath(commandLine->home), error);
    if (!programDirectory) {
        QMessageBox::critical(nullptr, "Kiv", FromCoreText(error));
        exitCode = 1;
        return false;
    }
    const bool demoInstalledNow = SeedFirstStart(*programDirectory, *notifier_);
    if (commandLine->print) {
        exitCode = PrintFile(*programDirectory, commandLine->file, commandLine->pdf) ? 0 : 1;
        return false;
    }

    MakeDocumentAndWindows(*programDirectory);
    BindPlanWindowHooks();
    view_->setFocus();
    frame_->show();

    if (commandLine->file.isEmpty()) {
        fileCommands_->NewDocument();
        // A new user sees the demo region at once; loading a list zooms to it.
        if (demoInstalledNow) fileCommands_->LoadList(kDemoListName);
    } else if (!fileCommands_->OpenFile(commandLine->file)) {
        // As with any start-up failure, the program ends.
        exitCode = 1;
        return false;
    }
    exitCode = 0;
    return true;
}

bool CKivApp::PrintFile(const std::string& programDirectory, const QString& file,
                        const QString& pdf) {
    doc_ = std::make_unique<CKivDoc>(programDirectory, *notifier_);
    mapState_ = std::make_unique<MapState>(programDirectory, *notifier_);
    const std::string settingsPath = JoinPath(programDirectory, kSettingsFileName);
    ReadViewSettings(ProfileFile(settingsPath), mapState_->options);
    mapState_->viewport.flatWorld = mapState_->options.flatWorld;
    if (!OnOpenDocument(*doc_, ToCorePath(file))) return false;
    RecentFileList(settingsPath).Add(ToCorePath(file));

    QPrinter printer(QPrinter::HighResolution);
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    } else if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        notifier_->Message("There is no default printer to print the map on.",
                           MessageIcon::Warning);
        return false;
    }
    // What opening the file shows, fitted to the page rather than to a window.
    Viewport& view = mapState_->viewport;
    view.TakeSurfaceSize(printer.width(), printer.height(), false);
    view.ZoomToFit(doc_->records);
    if (RenderMapPage(printer, *doc_, *mapState_)) return true;
    const QString target = pdf.isEmpty() ? printer.printerName() : pdf;
    notifier_->Message("Could not print the map on " + ToCoreText(target), MessageIcon::Warning);
    return false;
}

void CKivApp::MakeDocumentAndWindows(const std::string& programDirectory) {
    doc_ = std::make_unique<CKivDoc>(programDirectory, *notifier_);
    mapState_ = std::make_unique<MapState>(programDirectory, *notifier_);
    frame_ = std::make_unique<CMainFrame>();
    notifier_->SetFrame(frame_.get());
    fileCommands_ = new FileCommands(*doc_, *frame_);
    new ExportCommands(*doc_, *frame_, *mapState_); // owned by the frame
    new FlightGearPlanCommand(*doc_, *frame_, *mapState_);
    databaseCommands_ = new DatabaseCommands(*doc_, *mapState_, *frame_);
    viewOptionCommands_ = new ViewOptionCommands(*mapState_, *doc_, *frame_, *fileCommands_);
    planWindowCommands_ = new PlanWindowCommands(*doc_, *mapState_, *frame_, *databaseCommands_,
                                                 *viewOptionCommands_);
    doc_->views.setTitle = [this](const std::string& title) {
        frame_->SetDocumentTitle(FromCoreText(title));
    };
    auto* view = view_ = new CKivView(*doc_, *mapState_, *frame_);
    frame_->SetMapView(
        view, {[view] { return view->drawingInProgress(); }, [view] { view->RequestRedraw(); }});
    BindMapViewCommands(frame_->commands(), *doc_, *mapState_, frame_.get());
    printCommands_ = new PrintCommands(frame_->commands(), *doc_, *mapState_, frame_.get());
    BindGpsFixCommands(frame_->commands(), *doc_, *mapState_, frame_.get());
    linkUi_ = std::make_unique<LinkUi>(*doc_, *mapState_, *frame_, *view, *viewOptionCommands_,
                                       *notifier_);
}

// The plan window prints with the program's printer and flies with its link.
void CKivApp::BindPlanWindowHooks() {
    PlanWindowHooks& planHooks = planWindowCommands_->hooks;
    planHooks.printer = [this] { return &printCommands_->printer(); };
    planHooks.insertGpsFix = [this] { InsertGpsFixAtMapCenter(frame_.get(), *doc_, *mapState_); };
    // The link stops before the frame goes: the window asks it only while it is there.
    planHooks.flyToLine = [this](int line) {
        if (linkUi_) linkUi_->flyToLine(line);
    };
    planHooks.simConnected = [this] { return linkUi_ && linkUi_->simConnected(); };
}

} // namespace kiv
