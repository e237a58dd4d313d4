#pragma once
// The aircraft the link knows, drawn over the finished map image: each one's
// speed vector, symbol and labels, and the own aircraft's Fly-To distance
// and time in the bottom-right corner.
//
// The overlay keeps the window's picture, a copy of the map image with the
// aircraft on it, and draws by exclusive-or: a picture drawn a second time is
// gone and the map is as it was, whatever else was drawn over it meanwhile.
// So a new set of pictures only draws again the ones that changed (an
// aircraft that moved, turned, climbed, came or went), once to take the old
// picture away and once for the new one, and an update costs what changed,
// not the whole window. On white the pictures show in their own colours.

#include "app/overlay/StampCache.h"
#include "app/overlay/TextStamps.h"
#include "app/overlay/TouchedArea.h"
#include "link/AircraftList.h"
#include "link/AircraftPicture.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

class Viewport;

class AircraftOverlay {
public:
    // A new map image: nothing is drawn on it yet.
    void TakeMap(const QImage& map);
    // Shows these pictures and the Fly-To label instead of the ones shown
    // before; returns the part of the window that changed.
    QRegion Show(std::vector<AircraftPicture> pictures, std::optional<std::string> flyToLabel,
                 const QFont& font);

    // The map image with the aircraft on it.
    const QImage& image() const { return window_; }
    const std::vector<AircraftPicture>& pictures() const { return pictures_; }
    const std::optional<std::string>& flyToLabel() const { return flyToLabel_; }

    using SymbolKey = std::array<PictureLine, 3>; // relative to the aircraft's point
    struct KeyHash {
        size_t operator()(const SymbolKey& key) const;
    };

private:
    struct PlacedStamp {
        std::shared_ptr<const XorStamp> stamp;
        QPoint at;
    };
    // A picture made ready to draw: its colour, vector and stamps (labels,
    // then the symbol) where they go.
    struct Placed {
        size_t hash = 0;
        QRgb bits = 0;
        QLine vector;
        std::array<PlacedStamp, 4> stamps; // three labels and the symbol at most
        size_t stampCount = 0;
    };

    // The picture an aircraft most likely had before, when there is one;
    // it has been taken away, and its stamps may be taken over.
    struct Likely {
        const AircraftPicture* picture = nullptr;
        Placed* placed = nullptr;
    };
    Placed Place(const AircraftPicture& picture, size_t hash, const Likely& likely);
    std::optional<Placed> PlaceFlyToLabel(const std::optional<std::string>& label);
    std::shared_ptr<const XorStamp> LabelStamp(const std::string& text);
    // Draws the picture (a second time: takes it away) and notes where.
    void Draw(const Placed& placed, const XorTarget& target, TouchedArea& touched);

    QFont font_;
    TextStamps texts_;
    TouchedArea touched_;
    struct Scratch {
        std::vector<std::pair<size_t, size_t>> oldByHash; // hash, index; sorted
        std::vector<bool> kept;                           // per old picture
        std::vector<std::pair<size_t, size_t>> fresh;     // new pictures: index, hash
        std::vector<size_t> gone;                         // old pictures not kept
    } scratch_;
    QImage window_;
    std::vector<AircraftPicture> pictures_;
    std::vector<Placed> placed_;
    std::optional<std::string> flyToLabel_;
    std::optional<Placed> flyToPlaced_;
    StampCache<std::string> labels_;
    StampCache<SymbolKey, KeyHash> symbols_;
};

// The pictures of the shown aircraft where the viewport puts them, the
// followed one in black.
std::vector<AircraftPicture> PicturesOf(const AircraftList& shown, const Viewport& view,
                                        const std::optional<SourceAddress>& follow);

} // namespace kiv
