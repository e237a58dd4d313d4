#pragma once
// When the fancy maps' last picture may be shown again instead of drawing
// them afresh. The picture itself (an image of this layer alone) belongs to
// the painter; this says which view it shows and whether that is still so.

#include "map/FancyMapFrame.h"

#include <optional>

namespace kiv {

// The view a picture of the fancy maps shows. Besides the center, the
// magnification and the projection, the surface size: a picture of another
// size is never shown, even if the resize that should free it went unnoticed.
struct FancyMapCacheKey {
    double centerLat = 0;
    double centerLon = 0;
    double magnification = 0;
    bool flatWorld = true;
    int width = 0;
    int height = 0;
    friend bool operator==(const FancyMapCacheKey&, const FancyMapCacheKey&) = default;
};

inline FancyMapCacheKey CacheKeyOf(const FancyMapFrame& frame) {
    return {frame.centerLat, frame.centerLon, static_cast<double>(frame.magnification),
            frame.flatWorld, frame.width,     frame.height};
}

class FancyMapCache {
public:
    // A kept picture shows exactly this view (printing never uses one).
    bool Matches(const FancyMapFrame& frame) const {
        return !frame.printing && key_ && *key_ == CacheKeyOf(frame);
    }
    // After a drawing: the picture of a complete screen drawing is kept (true),
    // any other frees the one kept before.
    bool KeepAfterDrawing(const FancyMapFrame& frame, bool complete) {
        key_.reset();
        if (frame.printing || !complete) return false;
        key_ = CacheKeyOf(frame);
        return true;
    }
    // On a resize of the view and whenever the settings change.
    void Free() { key_.reset(); }
    bool holdsPicture() const { return key_.has_value(); }

private:
    std::optional<FancyMapCacheKey> key_;
};

} // namespace kiv
