/*
 * Checks which folder is chosen as the program directory and that it is created, parents included.
 * The order is the option, then KIV_HOME, then kiv below XDG_DATA_HOME, then .local/share/kiv
 * below HOME. The first test removes or adds one source at a time to uncover the next.
 */
#include "platform/ProgramDirectory.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kiv {
namespace {

// A path that cannot be looked up counts as no directory.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // The old value is copied because a later setenv may invalidate the pointer from getenv. Only
    // the pointer to the name is kept, so pass a literal or something that outlives this object. A
    // null value removes the variable.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undone in reverse, so a name set twice ends with its first saved value. KIV_HOME is set
        // twice below: the later entry holds the from-env path, the earlier one the real original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(ResolveProgramDirectory, HomeOptionThenKivHomeThenUserDataFolder) {
    test::TempDir dir;
    ScopedEnvironment environment;
    environment.Set("KIV_HOME", dir.File("from-env").c_str());
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("HOME", dir.File("user").c_str());
    std::string error;

    // The trailing slash is dropped from the result.
    EXPECT_EQ(ResolveProgramDirectory(dir.File("option/deep/"), error), dir.File("option/deep"));
    EXPECT_TRUE(IsDirectory(dir.File("option/deep")));

    EXPECT_EQ(ResolveProgramDirectory("", error), dir.File("from-env"));
    EXPECT_TRUE(IsDirectory(dir.File("from-env")));

    environment.Set("KIV_HOME", nullptr);
    EXPECT_EQ(ResolveProgramDirectory("", error), dir.File("user/.local/share/kiv"));
    EXPECT_TRUE(IsDirectory(dir.File("user/.local/share/kiv")));

    environment.Set("XDG_DATA_HOME", dir.File("data").c_str());
    EXPECT_EQ(ResolveProgramDirectory("", error), dir.File("data/kiv"));
}

TEST(ResolveProgramDirectory, ReportsAPathThatCannotBeAFolder) {
    test::TempDir dir;
    dir.Write("plain-file", "x");
    std::string error;
    EXPECT_FALSE(ResolveProgramDirectory(dir.File("plain-file"), error).has_value());
    EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
    // Nothing can be created below a plain file, so this fails as well.
    EXPECT_FALSE(ResolveProgramDirectory(dir.File("plain-file/below"), error).has_value());
}

} // namespace
} // namespace kiv
