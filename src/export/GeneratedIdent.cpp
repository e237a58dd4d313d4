/*
 * Reads the counter as three base-26 digits: 27 gives ZYY, and 17576 wraps to ZZZ.
 */
#include "export/GeneratedIdent.h"

namespace kiv {

std::string NextGeneratedIdent(CKivDoc& doc) {
    const int n = doc.generatedIdentCounter++;
    const auto letter = [](int steps) { return static_cast<char>('Z' - steps % 26); };
    return {letter(n / 676), letter(n / 26), letter(n)};
}

} // namespace kiv
