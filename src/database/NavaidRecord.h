#pragma once
// The 112-byte record of every database item. The same bytes, padding
// included, are the stored form of the compiled scenery list, so the layout
// is checked field by field below. Padding is always zero.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kiv {

enum class NavaidType : int16_t {
    Ndb = 1,
    Ils = 2,
    Vor = 3,
    Airport = 4,
    InnerMarker = 5,
    MiddleMarker = 6,
    OuterMarker = 7,
    Runway = 8,
    GpsFix = 9,
    Atis = 10,
    DynamicObject = 11,
    DynamicScenery = 12,
    Waypoint = 13,
    RouteSegment = 14,
};

inline constexpr int kNavaidTypeCount = 14;
inline constexpr size_t kIdentLength = 5; // characters, plus the terminating NUL
inline constexpr size_t kNameLength = 30;

// The text of a type in the details view ("NDB", "Inner marker", ...); "" for
// a code outside 1..14.
std::string_view NavaidTypeName(NavaidType type);

struct NavaidRecord {
    NavaidType type{};
    uint8_t padding0[6]{};
    double lat = 0;
    double lon = 0;
    int32_t altitude = 0; // metres
    uint8_t padding1[4]{};
    double frequency = 0; // MHz for VOR, ILS, ATIS; kHz for NDB; runway surface code
    char ident[kIdentLength + 1]{};
    char name[kNameLength + 1]{};
    uint8_t padding2[3]{};
    double extra1 = 0;
    double extra2 = 0;
    double extra3 = 0;
    int16_t fileIndex = 0;
    uint8_t padding3[6]{};
};

static_assert(std::is_standard_layout_v<NavaidRecord> &&
              std::is_trivially_copyable_v<NavaidRecord>);
static_assert(sizeof(NavaidRecord) == 112);
static_assert(offsetof(NavaidRecord, type) == 0);
static_assert(offsetof(NavaidRecord, lat) == 8);
static_assert(offsetof(NavaidRecord, lon) == 16);
static_assert(offsetof(NavaidRecord, altitude) == 24);
static_assert(offsetof(NavaidRecord, frequency) == 32);
static_assert(offsetof(NavaidRecord, ident) == 40);
static_assert(offsetof(NavaidRecord, name) == 46);
static_assert(offsetof(NavaidRecord, extra1) == 80);
static_assert(offsetof(NavaidRecord, extra2) == 88);
static_assert(offsetof(NavaidRecord, extra3) == 96);
static_assert(offsetof(NavaidRecord, fileIndex) == 104);

// An ICAO name from airports.dat: 32-byte NUL-terminated text and a position.
struct AirportNameEntry {
    char icao[32]{};
    float lat = 0;
    float lon = 0;
};

static_assert(sizeof(AirportNameEntry) == 40 && std::is_trivially_copyable_v<AirportNameEntry>);

// An NDB already taken from the AFD block of the file being read.
struct SeenNdb {
    double frequency;
    double lat;
    double lon;
};

static_assert(sizeof(SeenNdb) == 24);

} // namespace kiv
