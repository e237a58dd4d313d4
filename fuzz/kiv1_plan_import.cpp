// A plan text of the program's version 1.x (ImportKivOnePlan): a count, the
// entries, and the scenery list they refer to, which is loaded as the
// database. The list's lines name files relative to the working directory,
// which is the input's folder, where the fixture BGL lies: inputs stay valid
// from one process to the next.

#include "DatabaseChecks.h"
#include "FuzzSupport.h"
#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "plan/formats/KivOnePlan.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "support/BglFixtures.h"

#include <cstdlib>
#include <unistd.h>

namespace kiv::fuzz {

namespace {

constexpr const char* kFixtureName = "fixture.bgl";

// The working directory is the input's folder while the input is read, and
// what it was before afterwards (libFuzzer reads the next inputs by the
// names it was given).
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        if (::getcwd(before_, sizeof before_) == nullptr || ::chdir(folder.c_str()) != 0)
            std::abort();
    }
    ~InFolder() {
        if (::chdir(before_) != 0) std::abort();
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    char before_[4096];
};

const std::string& FixtureBytes() {
    static const std::string bytes = test::ClassicFixture().Build().bytes;
    return bytes;
}

} // namespace

std::vector<std::string> Seeds() {
    const std::string list = std::string(kFixtureName) + "\r\n";
    return {"4\r\n3 0\r\n-1 47.25 -121.5 5\r\n" + list, "2\n-1 10 20\n-1 11 21\n" + list,
            "4\n0 99999 -7 1\n" + list, "3\n1 2 -1 91 0\n" + list + "none.bgl\n", "1\n0\n"};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    const fuzz::InFolder inFolder(folder);
    fuzz::WriteFile(JoinPath(folder, fuzz::kFixtureName), fuzz::FixtureBytes());
    const std::string path = JoinPath(folder, "old.pln");
    fuzz::WriteFile(path, fuzz::Text(data, size));

    SilentNotifier notifier;
    CKivDoc doc(folder, notifier);
    doc.AddRecord(NavaidType::Vor, 47, -122, 0, 116.8, "SEA", "SEATTLE", 0, 0, 0, "");
    doc.RebuildTypeIndexes();
    FlightPlan plan;
    plan.planRoute = {0, 0};
    PlanTable table;
    plan.planWindow = &table;
    if (!ImportKivOnePlan(doc, plan, table, path)) {
        // Refused: the database and the route as they were.
        KIV_FUZZ_CHECK((plan.planRoute == std::vector<int32_t>{0, 0}));
        KIV_FUZZ_CHECK(doc.records.size() == 1);
        return 0;
    }
    KIV_FUZZ_CHECK(plan.planRoute.size() <= kMaxRouteEntries);
    for (int32_t index : plan.planRoute)
        KIV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < doc.records.size());
    fuzz::CheckDatabase(doc);
    return 0;
}
