/*
 * Makes one BGL file the whole database. A trial open comes first, so an unreadable path leaves
 * the old data alone; after that the database is cleared, the file read, and the waypoint files,
 * type indexes and airport names follow.
 */
#include "scenery/OpenDocument.h"

#include "platform/Files.h"
#include "scenery/BglReader.h"

#include <unistd.h>

namespace kiv {

namespace {

bool CanBeRead(const std::string& path) {
    const int fd = OpenFileForReading(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace

bool OnOpenDocument(CKivDoc& doc, const std::string& path, int* readResult) {
    if (!CanBeRead(path)) {
        doc.notifier().Message("Could not open " + path + "\n");
        if (readResult != nullptr) *readResult = kBglCannotOpen;
        return false;
    }
    // The type indexes go too: the reader's variation lookups must not find
    // records of the database being replaced.
    doc.ClearDatabase();
    if (doc.views.resetZoom) doc.views.resetZoom();
    doc.currentFile = path;
    doc.sourceFiles.push_back(path);
    // A bad result is passed on but does not stop the steps below, as the old database is already
    // gone.
    const int result = ReadBglFile(doc, path);
    if (readResult != nullptr) *readResult = result;
    if (doc.views.setTitle) doc.views.setTitle(path);
    doc.waypointFilesLoaded = 0;
    doc.LoadWaypointRouteFiles();
    doc.RebuildTypeIndexes();
    doc.LoadAirportNames();
    if (doc.views.zoomToFit) doc.views.zoomToFit();
    doc.compiledListCurrent = 0;
    return true;
}

} // namespace kiv
