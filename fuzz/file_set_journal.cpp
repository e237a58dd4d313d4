// The journal of an interrupted set of replacements (FileSet), found by the
// next start in the program directory (RecoverInterruptedWrites).

#include "FuzzSupport.h"
#include "platform/FileSet.h"
#include "platform/Files.h"

namespace kiv::fuzz {

std::vector<std::string> Seeds() {
    const std::string& folder = FreshFolder();
    const std::string a = JoinPath(folder, "World.wpt"), b = JoinPath(folder, "World.lst");
    std::string journal = "kiv journal 1\n";
    for (const std::string& path : {a, b})
        journal += path + ".kivtmp-AbC123" + std::string(1, '\0') + path + std::string(1, '\0');
    return {journal, "kiv journal 1\n", journal.substr(0, journal.size() - 5)};
}

} // namespace kiv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string& folder = fuzz::FreshFolder();
    // The files a journal of the seeds names, and one it must never touch.
    for (const char* name : {"World.wpt", "World.lst", "kiv.ini"})
        fuzz::WriteFile(JoinPath(folder, name), std::string("old ") + name);
    for (const char* name : {"World.wpt.kivtmp-AbC123", "World.lst.kivtmp-AbC123"})
        fuzz::WriteFile(JoinPath(folder, name), std::string("new ") + name);
    fuzz::WriteFile(JoinPath(folder, "World.lst.kivjournal"), fuzz::Text(data, size));
    RecoverInterruptedWrites(folder);
    // The journal is gone, whatever it held, and only a temporary ever
    // replaces the file it is named after.
    KIV_FUZZ_CHECK(!FileExists(JoinPath(folder, "World.lst.kivjournal")));
    KIV_FUZZ_CHECK(ReadWholeFile(JoinPath(folder, "kiv.ini")) == std::string("old kiv.ini"));
    for (const char* name : {"World.wpt", "World.lst"}) {
        const std::optional<std::string> text = ReadWholeFile(JoinPath(folder, name));
        KIV_FUZZ_CHECK(text == "old " + std::string(name) ||
                       text == "new " + std::string(name) + ".kivtmp-AbC123");
    }
    return 0;
}
