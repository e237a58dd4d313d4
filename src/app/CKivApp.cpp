/*
 * Starts the program and takes it down again. InitInstance reads the command line, settles the
 * program directory, builds the document, the map state, the frame and the command objects in that
 * order, as each needs the ones before it, then opens the named file or a new document. When it
 * returns false the program should end with exitCode: 0 after help, 2 for a bad command line, 1
 * for a failed start.
 */
#include "app/CKivApp.h"

#include "app/CMainFrame.h"
#include "app/CoreText.h"
#include "app/FileCommands.h"
#include "app/MapPlaceholder.h"
#include "app/MapState.h"
#include "app/QtNotifier.h"
#include "app/ViewOptionCommands.h"
#include "database/KivDoc.h"
#include "platform/ProgramDirectory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMessageBox>
#include <cstdio>

namespace kiv {

CKivApp::CKivApp() : notifier_(std::make_unique<QtNotifier>()) {}

CKivApp::~CKivApp() {
    // The frame's commands refer to the document: the frame goes first.
    frame_.reset();
    // The view option commands hold the map state as well, so it too has to outlast the frame.
    mapState_.reset();
    doc_.reset();
}

bool CKivApp::InitInstance(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Kiv: navaid map and flight planner for flight simulators");
    parser.addHelpOption();
    const QCommandLineOption home("home",
                                  "The program directory (default $KIV_HOME, else "
                                  "~/.local/share/kiv).",
                                  "DIR");
    parser.addOption(home);
    parser.addPositionalArgument("file", "A BGL scenery file to open as the database.",
                                 "[FILE.bgl]");
    // parse() only reports, where process() would end the program itself on an error or on --help.
    // Two file names are no error to the parser, so its errorText is empty then and the text below
    // stands in.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error =
            parser.errorText().isEmpty() ? "Only one file can be opened." : parser.errorText();
        std::fprintf(stderr, "kiv: %s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        exitCode = 2;
        return false;
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        exitCode = 0;
        return false;
    }

    std::string error;
    const std::optional<std::string> programDirectory =
        ResolveProgramDirectory(ToCorePath(parser.value(home)), error);
    if (!programDirectory) {
        QMessageBox::critical(nullptr, "Kiv", FromCoreText(error));
        exitCode = 1;
        return false;
    }

    doc_ = std::make_unique<CKivDoc>(*programDirectory, *notifier_);
    mapState_ = std::make_unique<MapState>(*programDirectory, *notifier_);
    frame_ = std::make_unique<CMainFrame>();
    // The document and the map state were built before this, so anything they report while being
    // constructed reaches a notifier that has no frame yet.
    notifier_->SetFrame(frame_.get());
    fileCommands_ = new FileCommands(*doc_, *frame_);
    viewOptionCommands_ = new ViewOptionCommands(*mapState_, *doc_, *frame_, *fileCommands_);
    doc_->views.setTitle = [this](const std::string& title) {
        frame_->SetDocumentTitle(FromCoreText(title));
    };
    // Until the map view is there, its placeholder tells how big the database is.
    QObject::connect(&frame_->commands(), &CommandTable::commandRan, frame_.get(), [this] {
        // The cast gives null once the map view is no placeholder, and the handler then does
        // nothing. With the frame as context object, the connection ends when the frame is
        // destroyed.
        if (auto* placeholder = qobject_cast<MapPlaceholder*>(frame_->mapView()))
            placeholder->ShowDatabaseSize(doc_->recordCount);
    });
    frame_->show();

    if (parser.positionalArguments().isEmpty()) {
        fileCommands_->NewDocument();
    } else if (!fileCommands_->OpenFile(parser.positionalArguments().front())) {
        // As with any start-up failure, the program ends.
        exitCode = 1;
        return false;
    }
    if (auto* placeholder = qobject_cast<MapPlaceholder*>(frame_->mapView())) {
        placeholder->ShowDatabaseSize(doc_->recordCount);
        // No map window draws yet to run the start-up block: it runs here once.
        mapState_->startupBlock();
    }
    exitCode = 0;
    return true;
}

} // namespace kiv
