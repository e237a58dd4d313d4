#pragma once
// What the middle of the main window shows until the map view is there: a
// note saying so and how many items the database holds.

#include <QLabel>

namespace kiv {

class MapPlaceholder : public QLabel {
    Q_OBJECT
public:
    explicit MapPlaceholder(QWidget* parent = nullptr);
    void ShowDatabaseSize(int records);
};

} // namespace kiv
