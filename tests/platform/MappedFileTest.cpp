/*
 * Checks read-only mapping of files and access to the bytes through a bounds-checked reader.
 * Failures must leave the object closed, with a text and a kind that tells opening from mapping,
 * and the same object can be used again afterwards.
 */
#include "platform/MappedFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(MappedFile, MapsTheWholeFileReadOnly) {
    test::TempDir dir;
    dir.Write("scenery.bgl", std::string("\x01\x02\x03\x04\x05", 5));
    MappedFile file;
    ASSERT_TRUE(file.Open(dir.File("scenery.bgl"))) << file.error();
    EXPECT_EQ(file.size(), 5u);
    // Bytes 02 03 04 05 read little-endian. One offset further, the fourth byte would lie past the
    // end.
    EXPECT_EQ(file.reader().u32(1), 0x05040302u);
    EXPECT_FALSE(file.reader().u32(2).has_value());

    // Moving hands over the mapping: the source reports closed and the target reads the same
    // bytes.
    MappedFile moved = std::move(file);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(moved.reader().u8(4), 5);
}

TEST(MappedFile, AnEmptyFileMapsToNoBytes) {
    test::TempDir dir;
    dir.Write("empty.bgl", "");
    MappedFile file;
    ASSERT_TRUE(file.Open(dir.File("empty.bgl")));
    // mmap refuses a length of zero, yet an empty file must still open, with no bytes to read.
    EXPECT_EQ(file.size(), 0u);
    EXPECT_FALSE(file.reader().u8(0).has_value());
}

TEST(MappedFile, ReportsWhyAFileCannotBeMapped) {
    test::TempDir dir;
    MappedFile file;
    EXPECT_FALSE(file.Open(dir.File("missing.bgl")));
    EXPECT_FALSE(file.error().empty());
    EXPECT_FALSE(file.Open(dir.path()));
    EXPECT_EQ(file.error(), "is a directory");
    EXPECT_EQ(file.failure(), MappedFile::Failure::Open);
    EXPECT_FALSE(file.isOpen());
}

TEST(MappedFile, TellsAMappingFailureFromAnOpenFailure) {
    // A sysfs attribute opens as a regular file of 4096 bytes but cannot be mapped.
    const std::string unmappable = "/sys/devices/system/cpu/online";
    MappedFile file;
    if (file.Open(unmappable) || file.failure() == MappedFile::Failure::Open)
        GTEST_SKIP() << unmappable << " is not an unmappable file here";
    EXPECT_EQ(file.failure(), MappedFile::Failure::Map);
    EXPECT_FALSE(file.isOpen());
    test::TempDir dir;
    dir.Write("ok.bgl", "x");
    ASSERT_TRUE(file.Open(dir.File("ok.bgl")));
    // A successful Open also clears the failure kept from the attempt before.
    EXPECT_EQ(file.failure(), MappedFile::Failure::None);
}

} // namespace
} // namespace kiv
