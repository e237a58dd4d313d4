// Linked into the libFuzzer build of every target: `--write-seeds DIR` writes
// the seeds and ends the process before libFuzzer reads its own flags.

#include "FuzzSupport.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc >= 3 && std::strcmp((*argv)[1], "--write-seeds") == 0)
        std::exit(kiv::fuzz::WriteSeeds((*argv)[2]) ? 0 : 1);
    return 0;
}
