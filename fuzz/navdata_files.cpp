// The navigation data files of the import (nav.dat, fix.dat, awy.dat,
// apt.dat), plain or gzip-compressed: every reader on every input, then the
// scenery built from whatever was read.

#include "FuzzSupport.h"
#include "navdata/NavDataReaders.h"
#include "navdata/SceneryTiles.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "support/NavDataFixtures.h"

namespace kiv::fuzz {

std::vector<std::string> Seeds() {
    using namespace test;
    std::vector<std::string> seeds = {
        NavDataText(810, SampleNavRows()), NavDataText(600, SampleFixRows()),
        NavDataText(640, SampleAwyRows()), NavDataText(1000, SampleAptRows())};
    const std::string packed = FreshFolder() + "/packed.gz";
    if (WriteGzipFile(packed, seeds[3])) {
        if (const auto bytes = ReadWholeFile(packed)) seeds.push_back(*bytes);
    }
    return seeds;
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    using namespace kiv::navdata;
    const std::string path = fuzz::FreshFolder() + "/input.dat";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    RecordingNotifier notifier;
    const auto file = ReadNavDataFile(path, "input.dat", {810, 600, 640, 1000}, notifier);
    KIV_FUZZ_CHECK(file.has_value() == notifier.messages.empty());
    if (!file) return 0;
    NavData navdata;
    for (const auto read : {ReadNavDat, ReadFixDat, ReadAwyDat, ReadAptDat}) {
        notifier.messages.clear();
        const bool ok = read(*file, navdata, notifier);
        // A refusal always says why, naming the file.
        KIV_FUZZ_CHECK(ok == notifier.messages.empty());
        KIV_FUZZ_CHECK(ok || notifier.messages[0].text.rfind("input.dat line ", 0) == 0);
    }
    PlaceLocalizers(navdata);
    for (const SceneryTile& tile : SplitIntoTiles(navdata))
        KIV_FUZZ_CHECK(!TileScenery(tile).Build().bytes.empty());
    return 0;
}
