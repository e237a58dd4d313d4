#pragma once
// The fancy maps: world coastlines, islands, lakes, rivers, canals and
// political boundaries from the line files (*.cbd) in the program directory,
// drawn beneath the navaids. Each of the 64 line categories has its colour
// and the magnification below which it is not drawn; long segments are
// thinned out at low magnification. The files are mapped and read on every
// drawing that cannot reuse the last picture. The view makes one and owns it.
//
// A painter uses it like this:
//   const FancyMapFrame frame = FancyMapFrameOf(view, printing, forceBlackPrinting);
//   if (fancyMaps.cache.Matches(frame)) { show the kept picture; return; }
//   MapStrokes strokes = fancyMaps.DrawFancyMaps(frame, stop);
//   stroke them (onto a picture of this layer alone);
//   if (fancyMaps.cache.KeepAfterDrawing(frame, strokes.complete)) keep that picture;
//   else drop any picture kept before.

#include "map/FancyMapCache.h"
#include "map/FancyMapFrame.h"
#include "map/FancyMapSettings.h"
#include "map/MapStrokes.h"
#include "platform/Notifier.h"

#include <functional>
#include <string>

namespace kiv {

class CFancyMaps {
public:
    // Sees whether any *.cbd file is there (loaded) and reads Kiv.vis.
    CFancyMaps(std::string programDirectory, Notifier& notifier);

    // Shown while loaded and "showFancyMaps" are both on. Every line file
    // in name order: the world's outline in black, then the segments whose
    // category reaches this magnification (all with showAll) and whose box
    // can show, each in its category's colour (black when printing with
    // forceBlackPrinting). `stop` is asked between segments and within long
    // ones; when it says yes the drawing ends early, not complete. Files that
    // cannot be read are reported and passed over.
    MapStrokes DrawFancyMaps(const FancyMapFrame& frame, const std::function<bool()>& stop = {});

    // Kiv.vis. A missing file is reported ("Kiv.vis file not found, using
    // defaults"), the styles become the defaults and the file is written at
    // once. A damaged one is reported and changes nothing. Both return false
    // when the settings did not come from the file.
    bool ReadKivVis();
    // Atomically, CR LF; a failure is reported and returns false.
    bool WriteKivVis();

    // OK of the Map Options dialog (151): stores its two fields, writes
    // Kiv.vis and frees the picture. The caller redraws the view.
    bool ApplyMapOptions(int decimation, bool showAll);
    // OK (or the close box) of the Set Map Options dialog (152) for one
    // category index; nothing for an index outside 0..63.
    void SetCategoryStyle(int index, const CategoryStyle& style);

    const std::string& programDirectory() const { return programDirectory_; }

    // --- members, as the object model names them ------------------------------
    FancyMapSettings settings; // styles, decimation, showAll and the last flat-world flag
    bool loaded = false;       // a *.cbd file is there: the commands are offered
    FancyMapCache cache;

private:
    std::string KivVisPath() const;

    std::string programDirectory_;
    Notifier& notifier_;
};

} // namespace kiv
