#pragma once
// What the reader tests share: a file of the given rows written in a fresh
// folder and read back as the importer reads it.

#include "navdata/NavDataReaders.h"
#include "support/NavDataFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv::test {

class NavDataReadTest : public ::testing::Test {
protected:
    // Reads rows of `version` through `read`; the file's label is `label`.
    bool Read(bool (*read)(const navdata::NavDataFile&, navdata::NavData&, Notifier&), int version,
              const std::vector<std::string>& rows, const std::string& label = "test.dat") {
        dir.Write("test.dat", NavDataText(version, rows));
        const auto file =
            navdata::ReadNavDataFile(dir.File("test.dat"), label, {version}, notifier);
        if (!file) return false;
        return read(*file, data, notifier);
    }
    // The one message shown, or "" when there was none.
    std::string Message() const {
        return notifier.messages.size() == 1 ? notifier.messages[0].text : "";
    }

    TempDir dir;
    RecordingNotifier notifier;
    navdata::NavData data;
};

// Data rows start on line 4: the origin line, the version line and a blank line come first.
inline constexpr int kFirstRowLine = 4;

} // namespace kiv::test
