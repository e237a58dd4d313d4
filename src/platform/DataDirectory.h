#pragma once
// The folder of the data files that ship with the program (the demo scenery,
// the magnetic model's coefficients): $KIV_DATA_DIR when set, else the
// installed share/kiv/data beside the program's bin/ folder (/usr/bin/kiv
// reads /usr/share/kiv/data), else the source tree's data/ folder the
// program was built from, while it exists (the programs of the build tree).
// Read only: the program copies from it into the program directory.

#include <string>

namespace kiv {

// An empty string when none of the candidates is a folder.
std::string DataDirectory();

} // namespace kiv
