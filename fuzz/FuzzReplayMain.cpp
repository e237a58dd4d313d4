// The main of a target in the ordinary builds: every file named, and every
// file of every folder named, goes through the target once, in name order.
// A missing folder counts as empty (a target without regression inputs).

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& argument) {
    std::vector<fs::path> inputs;
    std::error_code error;
    if (fs::is_directory(argument, error)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(argument, error))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else if (fs::exists(argument, error)) {
        inputs.push_back(argument);
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0)
        return kiv::fuzz::WriteSeeds(argv[2]) ? 0 : 1;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... | --write-seeds FOLDER\n", argv[0]);
        return 2;
    }
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& input : InputsOf(argv[i])) {
            std::ifstream in(input, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            if (!in.good() && !in.eof()) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            std::vector<uint8_t> copy(bytes.begin(), bytes.end()); // a buffer of its exact size
            LLVMFuzzerTestOneInput(copy.data(), copy.size());
            ++replayed;
        }
    }
    std::printf("%s: %zu inputs replayed\n", fs::path(argv[0]).filename().c_str(), replayed);
    return replayed > 0 ? 0 : 1;
}
