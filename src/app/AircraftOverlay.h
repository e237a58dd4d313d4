#pragma once
// Paints the aircraft the link knows over the finished map image: each one's
// speed vector, symbol and labels, and the own aircraft's Fly-To distance
// and time in the bottom-right corner.

#include "app/LabelTextCache.h"
#include "link/AircraftPicture.h"

#include <QFont>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace kiv {

struct AircraftOverlay {
    std::vector<AircraftPicture> pictures;
    std::optional<std::string> flyToLabel;

    // Kept from painting to painting; the labels' layouts are the costly part.
    void Paint(QPainter& painter, const QFont& font, int width, int height);

private:
    LabelTextCache labels_;
};

} // namespace kiv
