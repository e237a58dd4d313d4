/*
 * Checks the two layers below the row readers. ReadNavDataFile opens a plain or gzip file, finds
 * the version line, compares it with the accepted versions and returns the lines with the index
 * where data starts, or reports one message and returns nothing. NavDataLine then splits one of
 * those lines into words and checks each as it is read, keeping an error text with the label and
 * line number.
 */
#include "navdata/NavDataFile.h"

#include "support/NavDataFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace navdata;
using namespace test;

TEST(NavDataFile, ReadsGzipAndPlainAlike) {
    TempDir dir;
    const std::string text = NavDataText(810, {"2 1 2 0 300 25 0.0 AB NAME"});
    dir.Write("plain.dat", text);
    ASSERT_TRUE(WriteGzipFile(dir.File("packed.dat.gz"), text));
    RecordingNotifier notifier;
    const auto plain = ReadNavDataFile(dir.File("plain.dat"), "plain", {810}, notifier);
    const auto packed = ReadNavDataFile(dir.File("packed.dat.gz"), "packed", {810}, notifier);
    ASSERT_TRUE(plain && packed);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(*packed->text, text);
    EXPECT_EQ(plain->lines, packed->lines);
    EXPECT_EQ(packed->version, 810);
    // firstData is the index right after the version line. In text made by NavDataText that is a
    // blank line, and the first row comes after it.
    EXPECT_EQ(packed->lines[packed->firstData], "");
    EXPECT_EQ(packed->lines[packed->firstData + 1], "2 1 2 0 300 25 0.0 AB NAME");
}

TEST(NavDataFile, FindsTheVersionBehindAnyOriginLine) {
    struct Case {
        const char* text;
        size_t firstData;
    };
    // FlightGear's nav.dat starts with an empty line where the others have "I".
    for (const auto& [text, firstData] :
         {Case{"I\r\n810 Version\r\n", 2}, Case{"A\n810 Version - x\n", 2},
          Case{"\r\n810 Version\r\n", 2}, Case{"810 Version\n", 1}, Case{"I\n 810\n", 2}}) {
        TempDir dir;
        dir.Write("nav.dat", text);
        RecordingNotifier notifier;
        const auto file = ReadNavDataFile(dir.File("nav.dat"), "nav.dat", {810}, notifier);
        ASSERT_TRUE(file) << text;
        EXPECT_EQ(file->firstData, firstData) << text;
    }
}

TEST(NavDataFile, RefusesOtherVersionsMissingAndDamagedFiles) {
    TempDir dir;
    // 1100 is a version that other readers accept, but it is not in the list given here.
    dir.Write("new.dat", "I\n1100 Version\n99\n");
    dir.Write("text.dat", "I\nhello\n");
    dir.Write("empty.dat", "");
    // The data begins like a gzip file, so it is taken for one, and the bytes after that cannot be
    // unpacked.
    std::string damaged = "\x1f\x8b\x08";
    damaged += std::string(40, '\x55');
    dir.Write("damaged.dat.gz", damaged);
    struct Case {
        const char* name;
        // A std::string, because the message for the missing file contains a path known only at
        // run time.
        std::string message;
    };
    for (const auto& [name, message] : {
             Case{"new.dat", "Navaids/nav.dat line 2: not a navigation data file of version 810 "
                             "or 850"},
             Case{"text.dat", "Navaids/nav.dat line 2: not a navigation data file of version "
                              "810 or 850"},
             Case{"empty.dat", "Navaids/nav.dat line 1: not a navigation data file of version "
                               "810 or 850"},
             Case{"missing.dat",
                  "Navaids/nav.dat: cannot be opened (" + dir.File("missing.dat") + ")"},
         }) {
        RecordingNotifier notifier;
        EXPECT_FALSE(ReadNavDataFile(dir.File(name), "Navaids/nav.dat", {810, 850}, notifier));
        ASSERT_EQ(notifier.messages.size(), 1u) << name;
        EXPECT_EQ(notifier.messages[0].text, message);
    }
    RecordingNotifier notifier;
    EXPECT_FALSE(ReadNavDataFile(dir.File("damaged.dat.gz"), "x.gz", {810}, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    // Only the beginning is compared; the reason after the label is left open.
    EXPECT_EQ(notifier.messages[0].text.rfind("x.gz: ", 0), 0u) << notifier.messages[0].text;
}

TEST(NavDataLine, ChecksEveryWordItReads) {
    NavDataFile file;
    file.label = "fix.dat";
    file.lines = {"", "  91.5  -122.25   NAME  with  gaps ", "1e999 abc -181 +4"};
    NavDataLine good(file, 1);
    double value = 0;
    int integer = 0;
    EXPECT_EQ(good.size(), 5u);
    // rest gives the text from a word to the end of the line with its inner gaps unchanged and the
    // outer blanks removed. A word past the end is empty, not an error.
    EXPECT_EQ(good.rest(2), "NAME  with  gaps");
    EXPECT_EQ(good.word(9), "");
    EXPECT_TRUE(good.Longitude(1, value));
    EXPECT_DOUBLE_EQ(value, -122.25);
    EXPECT_TRUE(good.error().empty());
    EXPECT_FALSE(good.Latitude(0, value));
    EXPECT_EQ(good.error(), "fix.dat line 2: latitude 91.5 is out of range");
    EXPECT_FALSE(good.Number(7, "range", value));
    EXPECT_EQ(good.error(), "fix.dat line 2: latitude 91.5 is out of range"); // the first stays

    struct Case {
        size_t word;
        std::string message;
    };
    for (const auto& [word, message] :
         {Case{0, "fix.dat line 3: elevation \"1e999\" is not a number"},
          Case{1, "fix.dat line 3: elevation \"abc\" is not a number"},
          Case{5, "fix.dat line 3: elevation is missing"}}) {
        // Each case needs a new line object, because the first error would hide the later ones.
        NavDataLine bad(file, 2);
        EXPECT_FALSE(bad.Integer(word, "elevation", integer));
        EXPECT_EQ(bad.error(), message);
    }
    NavDataLine bad(file, 2);
    EXPECT_FALSE(bad.Longitude(2, value));
    EXPECT_EQ(bad.error(), "fix.dat line 3: longitude -181 is out of range");
    // The result speaks only for the word just read: it is true although the longitude before it
    // failed. A plus sign is accepted.
    EXPECT_TRUE(bad.Integer(3, "plus", integer));
    EXPECT_EQ(integer, 4);
}

} // namespace
} // namespace kiv
