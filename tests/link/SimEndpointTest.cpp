/*
 * Tests how the simulator's host, port and kind are read from an ini file and written back. Each
 * case writes its own file and parses it through a new ProfileFile, so nothing carries over
 * between cases.
 */
#include "link/SimEndpoint.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SimEndpoint, ViewKeysWithDefaultsForWhatIsMissingOrUnusable) {
    using enum SimulatorKind;
    struct Case {
        std::string ini;
        std::string host;
        uint16_t port;
        SimulatorKind kind;
    };
    // Section and key names match in any case, and both line endings work. A port of 0 or above
    // 65535, an empty host or an unknown simulator falls back to its default. The default port
    // follows the kind: 99999 gives 5401 under flightgear, while 70000 gives 47748 without it.
    for (const auto& [ini, host, port, kind] :
         {Case{"", "127.0.0.1", 47748, Fsim},
          Case{"[View]\r\nsimHost=sim.local\r\nsimPort=5000\r\n", "sim.local", 5000, Fsim},
          Case{"[view]\nSIMPORT=6000\n", "127.0.0.1", 6000, Fsim},
          Case{"[View]\nsimHost=\nsimPort=70000\n", "127.0.0.1", 47748, Fsim},
          Case{"[View]\nsimPort=0\n", "127.0.0.1", 47748, Fsim},
          Case{"[Plan]\nsimPort=5000\n", "127.0.0.1", 47748, Fsim},
          // FlightGear's property server has a port of its own.
          Case{"[View]\nsimulator=flightgear\n", "127.0.0.1", 5401, FlightGear},
          Case{"[View]\nsimulator=flightgear\nsimPort=99999\n", "127.0.0.1", 5401, FlightGear},
          Case{"[View]\nsimulator=bridge\nsimPort=5000\n", "127.0.0.1", 5000, Bridge},
          Case{"[View]\nsimulator=xplane\n", "127.0.0.1", 47748, Fsim}}) {
        test::TempDir dir;
        dir.Write("kiv.ini", ini);
        const SimEndpoint endpoint = ReadSimEndpoint(ProfileFile(dir.File("kiv.ini")));
        EXPECT_EQ(endpoint.host, host) << ini;
        EXPECT_EQ(endpoint.port, port) << ini;
        EXPECT_EQ(endpoint.kind, kind) << ini;
    }
}

TEST(SimEndpoint, WrittenKeysReadBack) {
    test::TempDir dir;
    ProfileFile profile(dir.File("kiv.ini"));
    const SimEndpoint written{"fg.local", 5500, SimulatorKind::FlightGear};
    ASSERT_TRUE(WriteSimEndpoint(written, profile));
    // Read through a second object, so the values must have reached the file.
    const SimEndpoint read = ReadSimEndpoint(ProfileFile(dir.File("kiv.ini")));
    EXPECT_EQ(read.host, written.host);
    EXPECT_EQ(read.port, written.port);
    EXPECT_EQ(read.kind, written.kind);
}

} // namespace
} // namespace kiv
