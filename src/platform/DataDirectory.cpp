#include "platform/DataDirectory.h"

#include "platform/Files.h"

#include <cstdlib>
#include <unistd.h>

namespace kiv {

namespace {

// The folder of the running program, from /proc; empty when unknown.
std::string ExecutableDirectory() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no NUL and cuts a long path silently, so a completely filled buffer is treated
    // as unknown.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::string DataDirectory() {
    if (const char* chosen = std::getenv("KIV_DATA_DIR"); chosen != nullptr && *chosen != '\0')
        return IsDirectory(chosen) ? std::string(chosen) : std::string();
    // An installed program reads what was installed with it, even where the
    // source tree it was built from is still there.
    const std::string executable = ExecutableDirectory();
    if (!executable.empty()) {
        const std::string installed = executable + "/../share/kiv/data";
        if (IsDirectory(installed)) return installed;
    }
    if (IsDirectory(KIV_SOURCE_DATA_DIR)) return KIV_SOURCE_DATA_DIR;
    return {};
}

} // namespace kiv
