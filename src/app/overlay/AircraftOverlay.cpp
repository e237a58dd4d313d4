/*
 * Keeps the map image with the aircraft drawn into it by exclusive-or, so that drawing a picture a
 * second time takes it away and brings back the map beneath. TakeMap() supplies a clean map, and
 * each Show() then compares the new pictures with those on the image and touches only the
 * differences. For this to work, pictures_ and placed_ must run in parallel and describe exactly
 * what is on the image. Labels and symbols come as stamps from caches or from the picture they
 * replace, and the touched region goes back to the caller.
 */
#include "app/overlay/AircraftOverlay.h"

#include "app/widgets/CoreText.h"
#include "map/Viewport.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <functional>
#include <utility>

namespace kiv {

namespace {

constexpr QRgb kOtherAircraft = qRgb(192, 192, 255);
constexpr QRgb kFollowedAircraft = qRgb(0, 0, 0);
constexpr QRgb kFlyToLabel = qRgb(0, 0, 0);
constexpr int kSymbolPen = 3;

// Mixes one value into a running hash. The seed is shifted and added in, so the order of the
// values counts as well as the values.
size_t Combine(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

size_t Combine(size_t seed, const PictureLine& line) {
    // Going through unsigned keeps negative coordinates well defined and free of sign extension:
    // with a 32-bit int, -1 enters as 4294967295.
    for (int value : {line.x1, line.y1, line.x2, line.y2})
        seed = Combine(seed, static_cast<size_t>(static_cast<unsigned>(value)));
    return seed;
}

size_t HashOf(const AircraftPicture& picture) {
    const std::hash<std::string> text;
    // The symbol's lines are left out of the hash. That is harmless, because Show() compares the
    // pictures themselves before it accepts a match.
    size_t seed = Combine(static_cast<size_t>(picture.x), static_cast<size_t>(picture.y));
    seed = Combine(seed, picture.speedVector);
    seed = Combine(seed, text(picture.headingLabel));
    seed = Combine(seed, text(picture.altitudeLabel));
    if (picture.nameLabel) seed = Combine(seed, text(*picture.nameLabel));
    return Combine(seed, picture.followed ? 1 : 0);
}

// The symbol's lines from the aircraft's point: the symbol cache's key.
AircraftOverlay::SymbolKey RelativeSymbol(const AircraftPicture& picture) {
    // An aircraft at (100, 50) with a line end at (104, 47) gives (4, -3), so the same symbol has
    // the same key wherever it stands in the window.
    AircraftOverlay::SymbolKey symbol = picture.symbol;
    for (PictureLine& line : symbol)
        line = {line.x1 - picture.x, line.y1 - picture.y, line.x2 - picture.x, line.y2 - picture.y};
    return symbol;
}

XorStamp MakeSymbolStamp(const AircraftOverlay::SymbolKey& lines) {
    QRect box;
    for (const PictureLine& line : lines) box |= LineBox(QLine(line.x1, line.y1, line.x2, line.y2));
    // The box covers only the lines' course. The margin of one pen width on each side leaves room
    // for the thickness of the stroke, which would otherwise be cut off at the mask's edge.
    box.adjust(-kSymbolPen, -kSymbolPen, kSymbolPen, kSymbolPen);
    QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    // The lines may have negative coordinates; this moves the box's corner to the mask's (0, 0),
    // and the stamp gets the same corner to undo the shift when drawn.
    painter.translate(-box.left(), -box.top());
    painter.setPen(QPen(Qt::black, kSymbolPen));
    for (const PictureLine& line : lines) painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    // The painter must be finished with the image before the stamp is made from it.
    painter.end();
    return XorStamp(mask, box.topLeft());
}

} // namespace

size_t AircraftOverlay::KeyHash::operator()(const SymbolKey& key) const {
    size_t seed = 0;
    for (const PictureLine& line : key) seed = Combine(seed, line);
    return seed;
}

void AircraftOverlay::TakeMap(const QImage& map) {
    window_ = map; // shares the pixels until the first aircraft is drawn
    // The old pictures are forgotten and not drawn away, since the new image never held them;
    // drawing them would put them on it.
    pictures_.clear();
    placed_.clear();
    flyToLabel_.reset();
    flyToPlaced_.reset();
}

std::shared_ptr<const XorStamp> AircraftOverlay::LabelStamp(const std::string& text) {
    // The key is the text alone, without the font, which is why Show() empties this cache when the
    // font changes.
    return labels_.Get(text, [&] { return texts_.Make(FromCoreText(text)); });
}

// Works out where a picture's parts go and fetches their stamps, without drawing. The stamps go in
// as heading, altitude, name if there is one, then symbol; the reuse below relies on that order.
// The picture in likely must already be off the image, because its stamps may be moved out.
AircraftOverlay::Placed AircraftOverlay::Place(const AircraftPicture& picture, size_t hash,
                                               const Likely& likely) {
    Placed placed;
    placed.hash = hash;
    placed.bits = XorBits(picture.followed ? kFollowedAircraft : kOtherAircraft);
    const PictureLine& v = picture.speedVector;
    placed.vector = QLine(v.x1, v.y1, v.x2, v.y2);

    // The stamps of the picture this aircraft most likely had before serve
    // again where its texts and heading are the same (they mostly are); that
    // picture is taken away already, so they are taken over, not shared.
    const LabelTops tops = PlaceLabels(picture, texts_.height(), texts_.height());
    auto label = [&](const std::string& text, const std::string* before, int top) {
        // Labels stand at the same place in the old list as in the new one, so this slot also
        // finds the earlier stamp.
        const size_t slot = placed.stampCount;
        std::shared_ptr<const XorStamp> stamp = before && *before == text
                                                    ? std::move(likely.placed->stamps[slot].stamp)
                                                    : LabelStamp(text);
        // Centres the text on the aircraft: a label 40 wide at x 100 starts at 80.
        const QPoint at(picture.x - stamp->advance() / 2, top);
        placed.stamps[placed.stampCount++] = {std::move(stamp), at};
    };
    const AircraftPicture* was = likely.picture;
    label(picture.headingLabel, was ? &was->headingLabel : nullptr, tops.heading);
    label(picture.altitudeLabel, was ? &was->altitudeLabel : nullptr, tops.altitude);
    if (picture.nameLabel)
        label(*picture.nameLabel, was && was->nameLabel ? &*was->nameLabel : nullptr, tops.name);

    const SymbolKey symbol = RelativeSymbol(picture);
    // The symbol is the last stamp, at index 2 without a name label and 3 with one, so the old one
    // is found from the old count and not from the new slot.
    std::shared_ptr<const XorStamp> stamp =
        was && RelativeSymbol(*was) == symbol
            ? std::move(likely.placed->stamps[likely.placed->stampCount - 1].stamp)
            : symbols_.Get(symbol, [&] { return MakeSymbolStamp(symbol); });
    placed.stamps[placed.stampCount++] = {std::move(stamp), QPoint(picture.x, picture.y)};
    return placed;
}

std::optional<AircraftOverlay::Placed>
AircraftOverlay::PlaceFlyToLabel(const std::optional<std::string>& label) {
    if (!label) return std::nullopt;
    Placed placed;
    placed.bits = XorBits(kFlyToLabel);
    std::shared_ptr<const XorStamp> stamp = LabelStamp(*label);
    // Puts the label 2 pixels from the right and bottom edges: in a window 800 wide, a text 60
    // wide starts at x 738.
    const QPoint at(window_.width() - 2 - stamp->advance(), window_.height() - 2 - texts_.height());
    placed.stamps[placed.stampCount++] = {std::move(stamp), at};
    return placed;
}

// Serves both to show a picture and to take it away. Removal works only with the same stamps,
// places and colour bits as before, so a Placed must not be altered while it is on the image.
void AircraftOverlay::Draw(const Placed& placed, const XorTarget& target, TouchedArea& touched) {
    if (!placed.vector.isNull()) { // a standing aircraft has none
        XorThinLine(target, placed.vector, placed.bits);
        touched.AddLine(placed.vector);
    }
    for (size_t i = 0; i < placed.stampCount; ++i) {
        const PlacedStamp& stamp = placed.stamps[i];
        stamp.stamp->Draw(target, stamp.at, placed.bits);
        touched.Add(stamp.stamp->Box(stamp.at));
    }
}

QRegion AircraftOverlay::Show(std::vector<AircraftPicture> pictures,
                              std::optional<std::string> flyToLabel, const QFont& font) {
    TouchedArea& touched = touched_;
    touched.Reset(window_.rect());
    const XorTarget target(window_); // the first update after TakeMap copies the map here
    // The removal must come first, with the old stamps. Afterwards all lists are empty, so every
    // picture below counts as new.
    if (font != font_) {
        // Every picture goes and comes back in the new font.
        for (const Placed& old : placed_) Draw(old, target, touched);
        if (flyToPlaced_) Draw(*flyToPlaced_, target, touched);
        pictures_.clear();
        placed_.clear();
        flyToLabel_.reset();
        flyToPlaced_.reset();
        font_ = font;
        texts_.SetFont(font);
        labels_.Clear();
        symbols_.Clear();
    }

    // A picture equal to one shown before stays as it is drawn; every other
    // old one is drawn again (taken away) and every other new one drawn.
    Scratch& scratch = scratch_; // kept from update to update, with its room
    auto& oldByHash = scratch.oldByHash;
    oldByHash.clear();
    // Pairs of hash and index, sorted so that equal hashes stand together.
    for (size_t i = 0; i < placed_.size(); ++i) oldByHash.emplace_back(placed_[i].hash, i);
    std::sort(oldByHash.begin(), oldByHash.end());
    auto& kept = scratch.kept;
    kept.assign(placed_.size(), false);
    std::vector<Placed> placed(pictures.size());
    auto& fresh = scratch.fresh;
    fresh.clear();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const size_t hash = HashOf(pictures[i]);
        // Index 0 is the lowest possible, so the search lands on the first entry with this hash.
        auto same =
            std::lower_bound(oldByHash.begin(), oldByHash.end(), std::make_pair(hash, size_t{0}));
        // Passes over old pictures already claimed and those that merely share the hash. Two
        // identical new pictures therefore need two old ones; with just one, the second is drawn
        // as new.
        while (same != oldByHash.end() && same->first == hash &&
               (kept[same->second] || !(pictures_[same->second] == pictures[i])))
            ++same;
        if (same != oldByHash.end() && same->first == hash) {
            kept[same->second] = true;
            // The old slot is left moved-from, which is allowed because a kept index does not
            // enter the list of those to be taken away.
            placed[i] = std::move(placed_[same->second]);
        } else {
            fresh.emplace_back(i, hash);
        }
    }
    auto& gone = scratch.gone;
    gone.clear();
    for (size_t i = 0; i < placed_.size(); ++i)
        if (!kept[i]) gone.push_back(i);

    // The lists keep their order, so the n-th old picture that went and the
    // n-th new one are mostly the same aircraft, moved. Its old picture is
    // taken away just before the new one is drawn, which finds those pixels
    // still in the cache (any order gives the same pixels).
    for (size_t n = 0; n < std::max(gone.size(), fresh.size()); ++n) {
        // Stays empty once the old pictures run out: with 3 gone and 5 fresh, the last two take
        // their stamps from the caches.
        Likely likely;
        if (n < gone.size()) {
            Draw(placed_[gone[n]], target, touched);
            // These pointers hold because pictures_ and placed_ are not replaced until the end of
            // the update.
            likely = {&pictures_[gone[n]], &placed_[gone[n]]};
        }
        if (n < fresh.size()) {
            const auto [i, hash] = fresh[n];
            placed[i] = Place(pictures[i], hash, likely);
            Draw(placed[i], target, touched);
        }
    }

    // After TakeMap() or a font change the stored label is empty, so a label that is wanted counts
    // as changed and is drawn again.
    if (flyToLabel != flyToLabel_) {
        if (flyToPlaced_) Draw(*flyToPlaced_, target, touched);
        flyToPlaced_ = PlaceFlyToLabel(flyToLabel);
        if (flyToPlaced_) Draw(*flyToPlaced_, target, touched);
    }

    // The new lists become the record of what is on the image, which the next update needs to take
    // pictures away.
    pictures_ = std::move(pictures);
    placed_ = std::move(placed);
    flyToLabel_ = std::move(flyToLabel);
    return touched.Region();
}

// Turns the shown aircraft into window pictures in the same order, on which the pairing of old and
// new in Show() depends. Without a followed address, none is marked as followed.
std::vector<AircraftPicture> PicturesOf(const AircraftList& shown, const Viewport& view,
                                        const std::optional<SourceAddress>& follow) {
    PictureFrame frame;
    frame.flatWorld = view.flatWorld;
    // One latitude serves the whole view: edges at 50 and 40 give 45.
    frame.middleLatitude = (view.viewNorth + view.viewSouth) / 2;
    std::vector<AircraftPicture> pictures;
    pictures.reserve(shown.size());
    for (const AircraftEntry& entry : shown) {
        // Longitude comes first in this call.
        const WindowPoint at = view.LatLonToWindow(entry.state.longitude, entry.state.latitude);
        frame.x = at.x;
        frame.y = at.y;
        pictures.push_back(MakeAircraftPicture(entry, frame, follow && *follow == entry.source));
    }
    return pictures;
}

} // namespace kiv
