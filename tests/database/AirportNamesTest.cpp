/*
 * Tests the list of airport codes with positions: parsing its text, encoding it to the binary
 * companion, decoding that, and how CKivDoc picks between the two files. Companion builds the
 * expected bytes by hand, so that encoder and decoder are each held against the layout and not
 * only against each other. Names turns entries into comparable values. The fixture's tests write
 * the files into a temporary folder and look at what the document loaded.
 */
#include "database/AirportNames.h"

#include "database/KivDoc.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::TempDir;

struct Name {
    std::string code;
    float lat, lon;
    bool operator==(const Name&) const = default;
};

// googletest finds this by argument lookup and prints names with it when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Name& name) {
    return out << name.code << " " << name.lat << " " << name.lon;
}

std::vector<Name> Names(const std::vector<AirportNameEntry>& entries) {
    std::vector<Name> names;
    for (const AirportNameEntry& entry : entries) {
        // A full field must still end in a zero byte, or making a string from entry.icao below
        // would read past the array.
        EXPECT_EQ(entry.icao[sizeof(entry.icao) - 1], '\0');
        names.push_back({entry.icao, entry.lat, entry.lon});
    }
    return names;
}

// Copies the integer in the machine's own byte order, with no conversion.
void AppendInt(std::string& bytes, int32_t value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}

void AppendFloat(std::string& bytes, float value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}

// airports.dat.c as its table gives it: count, then length, code and two floats each.
std::string Companion(const std::vector<Name>& names) {
    std::string bytes;
    AppendInt(bytes, static_cast<int32_t>(names.size()));
    for (const Name& name : names) {
        AppendInt(bytes, static_cast<int32_t>(name.code.size()));
        bytes += name.code;
        AppendFloat(bytes, name.lat);
        AppendFloat(bytes, name.lon);
    }
    return bytes;
}

std::optional<std::vector<AirportNameEntry>> Decode(const std::string& bytes) {
    return DecodeAirportNames(ByteReader(std::as_bytes(std::span(bytes))));
}

TEST(ParseAirportNames, ReadsEntriesUntilOneIsIncomplete) {
    struct Case {
        std::string text;
        std::vector<Name> names;
    };
    // The third case stops at BAD, which has one number instead of two, so the complete EGLL line
    // after it is not read either. In the fourth the 40-letter code is cut to 31 letters and its
    // numbers are still read.
    for (const auto& [text, names] : {
             Case{"; ICAO codes\nKSEA 47.5 -12.5\n", {{"KSEA", 47.5f, -12.5f}}},
             Case{"KSEA\t47.5-12.5\r\nEGLL 51.47 -0.45",
                  {{"KSEA", 47.5f, -12.5f}, {"EGLL", 51.47f, -0.45f}}},
             Case{"KSEA 47.5 -12.5\nBAD 1\nEGLL 1 2\n", {{"KSEA", 47.5f, -12.5f}}},
             Case{std::string(40, 'C') + " 1 2", {{std::string(31, 'C'), 1, 2}}},
             Case{"", {}},
         })
        EXPECT_EQ(Names(ParseAirportNames(text)), names) << text;
}

TEST(AirportNamesCompanion, RoundTripsAndRefusesWhatItCannotHold) {
    const std::vector<Name> names{{"KSEA", 47.5f, -12.5f}, {"X", 1, 2}};
    const std::string bytes = Companion(names);
    EXPECT_EQ(EncodeAirportNames(ParseAirportNames("KSEA 47.5 -12.5\nX 1 2\n")), bytes);
    ASSERT_TRUE(Decode(bytes));
    EXPECT_EQ(Names(*Decode(bytes)), names);

    // Every proper prefix must fail, even the one of 20 bytes, which holds the KSEA entry whole:
    // the count of 2 promises another.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(Decode(bytes.substr(0, cut))) << cut;
    std::string negativeCount;
    AppendInt(negativeCount, -1);
    std::string hugeCount;
    AppendInt(hugeCount, 1 << 30);
    std::string negativeLength;
    AppendInt(negativeLength, 1);
    AppendInt(negativeLength, -4);
    // These 16 bytes leave enough data after the length, so that the length itself is what gets
    // refused.
    negativeLength.append(16, '\0');
    for (const std::string& bad :
         {negativeCount, hugeCount, negativeLength, Companion({{std::string(32, 'C'), 1, 2}})})
        EXPECT_FALSE(Decode(bad));
    EXPECT_TRUE(Decode(Companion({{std::string(31, 'C'), 1, 2}}))) << "31 characters fit";
}

class LoadAirportNamesTest : public ::testing::Test {
protected:
    TempDir home;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
};

TEST_F(LoadAirportNamesTest, ReadsTheTextOncePerRunAndCompilesIt) {
    home.Write("airports.dat", "; codes\r\nKSEA 47.45 -122.31\r\n");
    doc.OnNewDocument();
    EXPECT_EQ(doc.airportNamesLoaded, 1);
    EXPECT_EQ(Names(doc.airportNames), (std::vector<Name>{{"KSEA", 47.45f, -122.31f}}));
    EXPECT_EQ(home.Read("airports.dat.c"), Companion({{"KSEA", 47.45f, -122.31f}}));
    std::string icao;
    EXPECT_TRUE(doc.FindAirportIcao(icao, 47.45, -122.31, kPositionOnly));
    EXPECT_EQ(icao, "KSEA");

    home.Write("airports.dat", "EGLL 51.47 -0.45\n");
    doc.OnNewDocument();
    EXPECT_EQ(Names(doc.airportNames), (std::vector<Name>{{"KSEA", 47.45f, -122.31f}}))
        << "read once per run";
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(LoadAirportNamesTest, PrefersANewerCompanionUnlessItIsUnreadable) {
    home.Write("airports.dat", "KSEA 47.5 -12.5\n");
    home.Write("airports.dat.c", Companion({{"EGLL", 51.5f, -0.5f}}));
    // Makes the text older than the companion, so that the companion is the one to be read.
    home.SetAge("airports.dat", 100);
    doc.LoadAirportNames();
    EXPECT_EQ(Names(doc.airportNames), (std::vector<Name>{{"EGLL", 51.5f, -0.5f}}));

    CKivDoc second(home.path(), notifier);
    // Ten bytes end within the code: 4 for the count, 4 for the length, then EG. A fresh document
    // is needed, since doc has already loaded its names.
    home.Write("airports.dat.c", Companion({{"EGLL", 51.5f, -0.5f}}).substr(0, 10));
    second.LoadAirportNames();
    EXPECT_EQ(Names(second.airportNames), (std::vector<Name>{{"KSEA", 47.5f, -12.5f}}));
    EXPECT_EQ(home.Read("airports.dat.c"), Companion({{"KSEA", 47.5f, -12.5f}}))
        << "rewritten from the text";
}

TEST_F(LoadAirportNamesTest, WithoutTheTextNothingIsLoaded) {
    home.Write("airports.dat.c", Companion({{"EGLL", 51.5f, -0.5f}}));
    doc.LoadAirportNames();
    EXPECT_EQ(doc.airportNamesLoaded, 0);
    EXPECT_TRUE(doc.airportNames.empty()) << "a companion without its text is not used";
    EXPECT_TRUE(notifier.messages.empty());
}

} // namespace
} // namespace kiv
