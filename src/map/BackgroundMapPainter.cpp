// The background maps' places in the drawing: the outline maps of the *.map
// files and the fancy maps of the *.cbd files. Their readers and their
// drawing come with those maps; until then these layers draw nothing, and
// the rest of the map is drawn over the world outline as it will be over them.

#include "map/MapPainters.h"

namespace kiv {

bool PaintOutlineMaps(const FrameContext&) {
    return true;
}

bool PaintFancyMaps(const FrameContext&) {
    return true;
}

} // namespace kiv
