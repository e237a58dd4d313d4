#include "BglSeeds.h"

#include "support/BglFixtures.h"

namespace kiv::fuzz {

std::vector<std::string> BglSeeds() {
    using namespace test;
    BglWriter both = ClassicFixture();
    const BglWriter afd = AfdFixture();
    both.afd = afd.afd;
    both.afdTag = true;
    both.objectData.insert(both.objectData.end(), afd.objectData.begin(), afd.objectData.end());
    // A full grid is 130 kB, which would make every input that long; a short
    // one still takes the reader down the declination-file path.
    BglWriter declination;
    declination.magVarGrid.assign(16, 1000);
    return {ClassicFixture().Build().bytes, afd.Build().bytes, both.Build().bytes,
            declination.Build().bytes};
}

} // namespace kiv::fuzz
