#pragma once
// What the reader tests share: a database in a fresh program directory, a
// file written and read into it, and tables of damage with what the reader
// must give after each.

#include "scenery/BglReader.h"
#include "support/BglWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiv::test {

class BglReadTest : public ::testing::Test {
protected:
    // Writes `bytes` as `name` and reads it into the database as it stands.
    int ReadInto(const std::string& bytes, const std::string& name = "scenery.bgl") {
        dir.Write(name, bytes);
        return ReadBglFile(doc, dir.File(name));
    }
    // The same into an empty database.
    int Read(const std::string& bytes, const std::string& name = "scenery.bgl") {
        doc.ClearDatabase();
        return ReadInto(bytes, name);
    }
    std::vector<std::string> Idents() const { return Texts(&NavaidRecord::ident); }
    std::vector<std::string> Names() const { return Texts(&NavaidRecord::name); }

    // `width` (1, 2 or 4) little-endian bytes at `at` become `value`; the
    // records then read give `expected`.
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
        int width;
        std::vector<std::string> expected;
    };
    // Reads `file` once with each patch and compares the idents (or names) of the records.
    void ExpectPatchedReads(const std::string& file, const std::vector<Patch>& patches,
                            bool names = false) {
        for (const Patch& patch : patches) {
            std::string bytes = file;
            if (patch.width == 1) Poke8(bytes, patch.at, static_cast<uint8_t>(patch.value));
            if (patch.width == 2) Poke16(bytes, patch.at, static_cast<uint16_t>(patch.value));
            if (patch.width == 4) Poke32(bytes, patch.at, patch.value);
            ASSERT_EQ(Read(bytes), kBglRead) << patch.what;
            EXPECT_EQ(names ? Names() : Idents(), patch.expected) << patch.what;
        }
    }

    TempDir dir;
    RecordingNotifier notifier;
    CKivDoc doc{dir.path(), notifier};

private:
    template <size_t N> std::vector<std::string> Texts(char (NavaidRecord::*field)[N]) const {
        std::vector<std::string> texts;
        for (const NavaidRecord& record : doc.records) texts.emplace_back(record.*field);
        return texts;
    }
};

} // namespace kiv::test
