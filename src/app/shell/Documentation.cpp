#include "app/shell/Documentation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

namespace kiv {

namespace {

// xdg-open that ends with a failure within this time found no program for
// the file. One that ends later ran the viewer itself until the user closed
// it: how that viewer ended is no reason to show the manual again.
constexpr qint64 kDesktopAnswerMs = 10000;

QStringList ManualCandidates() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(kManualFileName),
            QDir::cleanPath(
                programDir.filePath(QStringLiteral("../share/doc/kiv/") + kManualFileName))};
}

void Warn(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kiv"), text, QMessageBox::Ok, parent);
    box.exec();
}

// The one viewer window, whoever opened it.
QPointer<QTextBrowser>& Viewer() {
    static QPointer<QTextBrowser> viewer;
    return viewer;
}

bool OpenWithXdgOpen(const QString& xdgOpen, const QString& path) {
    // Without a parent: a viewer that xdg-open runs in the foreground may
    // outlive the program, and destroying the process object would kill it.
    auto* process = new QProcess;
    process->setProgram(xdgOpen);
    process->setArguments({path});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    auto started = std::make_shared<QElapsedTimer>();
    QObject::connect(process, &QProcess::finished, process,
                     [process, path, started](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         const bool failed = status != QProcess::NormalExit || exitCode != 0;
                         if (failed && started->elapsed() < kDesktopAnswerMs)
                             ShowManualWindow(path, QApplication::activeWindow());
                     });
    started->start();
    process->start();
    if (process->waitForStarted()) return true;
    delete process;
    return false;
}

} // namespace

QString ManualPath() {
    for (const QString& candidate : ManualCandidates()) {
        const QFileInfo file(candidate);
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}

bool OpenWithDesktop(const QString& path) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) return OpenWithXdgOpen(xdgOpen, path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ShowManualWindow(const QString& path, QWidget* parent) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Warn(parent, QStringLiteral("Could not open the user manual %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    file.close();
    QPointer<QTextBrowser>& viewer = Viewer();
    if (viewer == nullptr) {
        viewer = new QTextBrowser(parent);
        viewer->setObjectName(QStringLiteral("manualViewer"));
        viewer->setWindowFlag(Qt::Window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the main window ends the program even while the manual is open.
        viewer->setAttribute(Qt::WA_QuitOnClose, false);
        viewer->setOpenExternalLinks(true);
        viewer->resize(820, 720);
    }
    viewer->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    const QString title = viewer->documentTitle();
    viewer->setWindowTitle(title.isEmpty() ? QStringLiteral("Kiv") : title);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

void ShowManual(const QString& path, const std::function<bool(const QString&)>& openWithDesktop,
                QWidget* parent) {
    if (path.isEmpty()) {
        const QStringList places = ManualCandidates();
        Warn(parent,
             QStringLiteral("The user manual %1 is neither in %2 nor in %3.")
                 .arg(kManualFileName, QDir::toNativeSeparators(QFileInfo(places[0]).path()),
                      QDir::toNativeSeparators(QFileInfo(places[1]).path())));
        return;
    }
    if (openWithDesktop && openWithDesktop(path)) return;
    ShowManualWindow(path, parent);
}

} // namespace kiv
