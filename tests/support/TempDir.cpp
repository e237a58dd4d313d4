/*
 * Creates a uniquely named folder, offers byte-exact file access by name inside it, and deletes
 * the tree when the object goes away.
 */
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kiv::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kiv-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overloads keep filesystem errors from throwing out of the destructor.
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them removable first.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(std::string_view name, std::string_view contents) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TempDir::SetAge(std::string_view name, int seconds) const {
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds);
    // Throws if the file doesn't exist, so write it first.
    std::filesystem::last_write_time(File(name), when);
}

} // namespace kiv::test
