/*
 * Chooses the program's folder from the option or the environment, strips trailing slashes and
 * creates each folder of the path that does not exist.
 */
#include "platform/ProgramDirectory.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace kiv {

namespace {

// getenv returns null for an unset variable, which must not reach std::string. Unset and empty
// thus look the same, and the next choice is tried.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Starting at 1 passes over the leading slash of an absolute path. "/a/b" makes "/a" in the
    // loop and "/a/b" after it.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        // EEXIST is accepted because another process may create the folder between the test and
        // mkdir.
        if (!IsDirectory(parent) && ::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    if (!IsDirectory(path) && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    // EEXIST also arises when a plain file has this name, so the final test decides.
    return IsDirectory(path);
}

std::optional<std::string> ResolveProgramDirectory(const std::string& homeOption,
                                                   std::string& error) {
    std::string path = homeOption;
    if (path.empty()) path = FromEnvironment("KIV_HOME");
    if (path.empty()) {
        const std::string dataHome = FromEnvironment("XDG_DATA_HOME");
        const std::string home = FromEnvironment("HOME");
        if (!dataHome.empty())
            path = dataHome + "/kiv";
        else if (!home.empty())
            path = home + "/.local/share/kiv";
        else {
            error = "no program directory: set KIV_HOME or give --home DIR";
            return std::nullopt;
        }
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!CreateDirectories(path)) {
        error = "cannot create the program directory " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return path;
}

} // namespace kiv
