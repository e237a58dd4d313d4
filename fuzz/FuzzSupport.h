#pragma once
// What every fuzz target shares. A target is one file fuzz/<what_it_reads>.cpp
// that defines LLVMFuzzerTestOneInput and kiv::fuzz::Seeds; it is built twice:
// with libFuzzer (KIV_FUZZ=ON, clang) and, in the ordinary builds, with a main
// that replays its seeds and regression inputs (FuzzReplayMain.cpp). Either
// build writes its seeds with `<target> --write-seeds DIR`.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kiv::fuzz {

// The target's starting inputs, made with the test writers.
std::vector<std::string> Seeds();

// Writes Seeds() into `directory` (emptied first) as seed-0, seed-1, ...
bool WriteSeeds(const std::string& directory);

inline std::span<const std::byte> Bytes(const uint8_t* data, size_t size) {
    return std::as_bytes(std::span(data, size));
}
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
inline void Append(std::string& out, std::span<const std::byte> bytes) {
    for (const std::byte b : bytes) out.push_back(static_cast<char>(b));
}

// A folder of this process (in /dev/shm where there is one, so that the
// flushes of atomic writes cost nothing), emptied on every call: the program
// directory of one input. Removed when the process ends normally.
const std::string& FreshFolder();
// A path inside FreshFolder()'s parent that never exists: a program
// directory with nothing in it that cannot be written to either.
const std::string& AbsentFolder();

// Writes the bytes as they are; aborts when the file cannot be written.
void WriteFile(const std::string& path, std::string_view contents);
// Makes `path` last written `seconds` ago, so a companion written now is newer.
void SetAge(const std::string& path, int seconds);

// How long the network targets wait for their peer: far longer than any
// input takes, so that reaching it is a finding.
inline constexpr int kNetworkWaitMs = 5000;

// poll() on one descriptor: its revents, or 0 when nothing came within
// `milliseconds`. Signals do not cut the wait short (libFuzzer's time-out
// watchdog raises SIGALRM every second).
short PollFor(int fd, short events, int milliseconds);

// A property of the reader that must hold for every input: prints what
// failed and aborts, which both builds report as a finding.
[[noreturn]] void Fail(const char* what, const char* file, int line);
#define KIV_FUZZ_CHECK(condition)                                                                  \
    ((condition) ? static_cast<void>(0) : ::kiv::fuzz::Fail(#condition, __FILE__, __LINE__))

} // namespace kiv::fuzz
