#pragma once

#include "database/KivDoc.h"

#include <string>

namespace kiv {

// A three-letter ident for an airport that has none, counting down from
// "ZZZ" with the document's generatedIdentCounter, which then grows by one.
// The counter outlives every export, so each export goes on where the last
// one stopped.
std::string NextGeneratedIdent(CKivDoc& doc);

} // namespace kiv
