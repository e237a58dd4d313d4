/*
 * Gives the targets their scratch folder, file writing, seed output, a bounded poll and the
 * failure exit. The folder is a function-local static behind FreshFolder and AbsentFolder: it is
 * made on the first call to either and removed by its destructor at normal exit. Trouble with the
 * scratch files aborts the process, since an input run without its files would prove nothing,
 * while WriteSeeds reports failure to its caller.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace kiv::fuzz {

namespace {

namespace fs = std::filesystem;

// The process's own folder, made on first use and removed at exit.
class ProcessFolder {
public:
    ProcessFolder() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // mkdtemp writes the final name over the six X's in place, so it needs a writable string.
        std::string pattern = (base / "kiv-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kiv fuzz: mkdtemp");
            std::abort();
        }
        root_ = pattern;
        work_ = root_ + "/home";
        absent_ = root_ + "/absent";
    }
    // Not reached after abort, so the folder of a failed run stays on disk.
    ~ProcessFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    const std::string& Fresh() {
        std::error_code error;
        fs::remove_all(work_, error);
        // create_directory also returns false when the folder is still there, so a removal that
        // failed is caught here too.
        if (!fs::create_directory(work_, error)) {
            std::fprintf(stderr, "kiv fuzz: cannot make %s: %s\n", work_.c_str(),
                         error.message().c_str());
            std::abort();
        }
        return work_;
    }
    const std::string& absent() const { return absent_; }

private:
    std::string root_;
    std::string work_;
    std::string absent_;
};

ProcessFolder& Folder() {
    static ProcessFolder folder;
    return folder;
}

} // namespace

const std::string& FreshFolder() {
    return Folder().Fresh();
}

const std::string& AbsentFolder() {
    return Folder().absent();
}

void WriteFile(const std::string& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Closing flushes the buffered bytes, so a write that fails only now still shows in the test
    // below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "kiv fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void SetAge(const std::string& path, int seconds) {
    const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
    std::error_code error;
    fs::last_write_time(path, when, error);
    if (error) {
        std::fprintf(stderr, "kiv fuzz: cannot date %s\n", path.c_str());
        std::abort();
    }
}

// Whatever `directory` held is deleted, so it must not name a folder with anything else in it.
bool WriteSeeds(const std::string& directory) {
    std::error_code error;
    fs::remove_all(directory, error);
    fs::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "kiv fuzz: cannot make %s: %s\n", directory.c_str(),
                     error.message().c_str());
        return false;
    }
    const std::vector<std::string> seeds = Seeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(directory + "/seed-" + std::to_string(i), std::ios::binary);
        out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
        if (!out) return false;
    }
    return true;
}

// The deadline is fixed once and the time left is worked out again each round: a 5000 ms wait
// interrupted after 1000 goes on for at most 4000. Time left is held at 0 or more because poll
// takes a negative time-out as waiting for ever.
short PollFor(int fd, short events, int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, events, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        // May hold POLLERR or POLLHUP, which poll reports without being asked.
        if (ready > 0) return wait.revents;
        // An error other than an interruption gives 0, the same as a time-out.
        if (ready == 0 || errno != EINTR) return 0;
    }
}

void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "kiv fuzz: %s:%d: property broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

} // namespace kiv::fuzz
