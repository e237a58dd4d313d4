#include "link/SimEndpoint.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SimEndpoint, ViewKeysWithDefaultsForWhatIsMissingOrUnusable) {
    struct Case {
        std::string ini;
        std::string host;
        uint16_t port;
    };
    for (const auto& [ini, host, port] :
         {Case{"", "127.0.0.1", 47748},
          Case{"[View]\r\nsimHost=sim.local\r\nsimPort=5000\r\n", "sim.local", 5000},
          Case{"[view]\nSIMPORT=6000\n", "127.0.0.1", 6000},
          Case{"[View]\nsimHost=\nsimPort=70000\n", "127.0.0.1", 47748},
          Case{"[View]\nsimPort=0\n", "127.0.0.1", 47748},
          Case{"[Plan]\nsimPort=5000\n", "127.0.0.1", 47748}}) {
        test::TempDir dir;
        dir.Write("kiv.ini", ini);
        const SimEndpoint endpoint = ReadSimEndpoint(ProfileFile(dir.File("kiv.ini")));
        EXPECT_EQ(endpoint.host, host) << ini;
        EXPECT_EQ(endpoint.port, port) << ini;
    }
}

} // namespace
} // namespace kiv
