/*
 * Centres a note on the base background and rewrites its whole text for each count, starting from
 * 0 until a caller gives another.
 */
#include "app/MapPlaceholder.h"

namespace kiv {

MapPlaceholder::MapPlaceholder(QWidget* parent) : QLabel(parent) {
    setObjectName("mapPlaceholder");
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(320, 200);
    ShowDatabaseSize(0);
}

void MapPlaceholder::ShowDatabaseSize(int records) {
    setText(QString("The map appears here.\n\nThe database holds %1 items.").arg(records));
}

} // namespace kiv
