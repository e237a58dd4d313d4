#pragma once

namespace kiv {

// How an export ended.
enum class ExportOutcome {
    Written,   // every file written
    Cancelled, // the user cancelled; the files hold what was done so far
    Quit,      // the user quit the program; no file was touched
    Failed,    // a file could not be written (the user has been told)
};

} // namespace kiv
