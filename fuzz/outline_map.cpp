// A simple outline map file (*.map) of the program directory: read by
// CKivDoc::LoadOutlineMaps when the document is made, then drawn by
// DrawOutlineMaps in every view the layer serves.

#include "FuzzSupport.h"
#include "StrokeChecks.h"
#include "database/KivDoc.h"
#include "database/OutlineMapWriter.h"
#include "map/OutlineMaps.h"
#include "platform/Files.h"

namespace kiv::fuzz {

std::vector<std::string> Seeds() {
    const std::vector<std::pair<double, double>> coast = {
        {47.6, -122.4}, {47.5, -122.3}, {47.4, -122.35}, {47.3, -122.5}, {47.2, -122.6}};
    const std::vector<std::pair<double, double>> dateLine = {
        {-16, 179.5}, {-16.5, -179.8}, {-17, 179.9}, {-17.2, -179.5}};
    const std::vector<std::pair<double, double>> corners = {
        {90, 180}, {-90, -180}, {0, 0}, {89.999, -179.999}};
    const std::string all = WriteOutlineMap(OutlinePolylines({coast, dateLine, corners}));
    return {all, WriteOutlineMap(OutlinePolylines({coast})), all.substr(0, all.size() - 3), ""};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    fuzz::WriteFile(JoinPath(folder, "world.map"), fuzz::Text(data, size));
    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    // Every whole pair is a point, in file order; a broken last pair is none.
    KIV_FUZZ_CHECK(doc.outlineMapsLoaded == 1);
    KIV_FUZZ_CHECK(doc.outlinePoints.size() == size / 8 * 2);
    for (const Viewport& view : fuzz::CheckedViews())
        fuzz::CheckStrokes(DrawOutlineMaps(doc.outlinePoints, view), view.drawWidth,
                           view.drawHeight);
    return 0;
}
