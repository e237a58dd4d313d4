#include "plan/formats/FsPlanFile.h"

#include "plan/FlightPlan.h"
#include "plan/formats/FsCoordinate.h"
#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/Notifier.h"
#include "platform/TextLines.h"
#include "platform/TextScanner.h"

#include <cmath>

namespace kiv {

namespace {

// NameAfter silently cuts a longer name to these lengths; it is no reason to refuse the file.
constexpr size_t kDepartureNameLength = 49;
constexpr size_t kDestinationNameLength = 47;
constexpr size_t kAlternateNameLength = 49;
// Altitudes beyond this many feet are garbage, and would not fit whole metres.
constexpr double kLargestAltitude = 1e6;

// The plain part of a scanf pattern: a blank takes any run of white space,
// any other character only itself.
bool Match(TextScanner& in, std::string_view pattern) {
    // What matched before a mismatch stays consumed, so after false the caller has to give up on
    // this scanner. A blank in the pattern cannot fail, as it also accepts no white space at all.
    for (const char c : pattern) {
        if (c == ' ')
            in.SkipSpace();
        else if (!in.Literal(c))
            return false;
    }
    return true;
}

// "%s", whole.
std::optional<std::string> Word(TextScanner& in) {
    // Words end at white space, so a comma stays attached: "KSEA, A," yields "KSEA," and then
    // "A,". The limit equals the longest accepted line, so no word of such a line is cut.
    return in.Word(kFsMaxLineLength);
}

// Without a comma, find gives npos and substr returns the whole word.
std::string UpToComma(const std::string& word) {
    return word.substr(0, word.find(','));
}

// The letter is kept beside the value because the reader accepts any character there; Plausible
// needs it later to refuse one that is no hemisphere.
struct Coordinate {
    char letter = 0;
    double value = 0;
};

// "%c%d* %lf'"
std::optional<Coordinate> ReadCoordinate(TextScanner& in) {
    const auto letter = in.Char();
    if (!letter) return std::nullopt;
    // For "N47* 30.00'" the letter is N, the degrees are 47 and the minutes 30. The asterisk and
    // the closing quote are required, the blank between them is not.
    const auto degrees = in.Int();
    if (!degrees || !Match(in, "* ")) return std::nullopt;
    const auto minutes = in.Double();
    if (!minutes || !Match(in, "'")) return std::nullopt;
    return Coordinate{*letter, ParseFsCoordinate(*letter, *degrees, *minutes)};
}

struct Position {
    Coordinate latitude, longitude;
};

// "%c%d* %lf', %c%d* %lf'"
std::optional<Position> ReadPosition(TextScanner& in) {
    // The word read before leaves its blank behind, and Char would take that blank for the
    // hemisphere letter. The result can be ignored since a blank always matches.
    Match(in, " ");
    const auto latitude = ReadCoordinate(in);
    if (!latitude || !Match(in, ", ")) return std::nullopt;
    const auto longitude = ReadCoordinate(in);
    if (!longitude) return std::nullopt;
    return Position{*latitude, *longitude};
}

// ", +%lf" after a position, when the line has it.
std::optional<double> ReadAltitude(TextScanner in) {
    // The plus sign is required. The scanner is a copy, so the caller's position does not move
    // whether an altitude is found or not.
    if (!Match(in, ", +")) return std::nullopt;
    return in.Double();
}

// The rest of a waypoint line from the position on.
std::optional<FsPlanWaypoint> WaypointAt(TextScanner& in, int number, const std::string& ident,
                                         const std::string& kind) {
    const auto position = ReadPosition(in);
    if (!position) return std::nullopt;
    FsPlanWaypoint waypoint;
    waypoint.number = number;
    waypoint.ident = UpToComma(ident);
    // Only the first character counts, so the comma in "A," does no harm.
    waypoint.kind = kind.empty() ? 'I' : kind[0];
    waypoint.latitude = position->latitude.value;
    waypoint.longitude = position->longitude.value;
    // A waypoint without an altitude is accepted as 0, unlike the alternate, which is dropped
    // without one.
    waypoint.altitude = ReadAltitude(in).value_or(0);
    waypoint.latitudeLetter = position->latitude.letter;
    waypoint.longitudeLetter = position->longitude.letter;
    return waypoint;
}

// "waypoint.%d=%s %s <position>": the ident, then the type.
std::optional<FsPlanWaypoint> ShortForm(TextScanner in, int number) {
    // On a long line this fails at the third word, which is then read as a coordinate and has no
    // degrees after its first character.
    const auto ident = Word(in);
    const auto kind = ident ? Word(in) : std::nullopt;
    if (!kind) return std::nullopt;
    return WaypointAt(in, number, *ident, *kind);
}

// "waypoint.%d=%s %s %s %s %s <position>": the ident second, the type fifth.
std::optional<FsPlanWaypoint> LongForm(TextScanner in, int number) {
    std::string fields[5];
    // All five words must be there, though only the second and fifth are used; the others just
    // bring the scanner to the position.
    for (std::string& field : fields) {
        auto word = Word(in);
        if (!word) return std::nullopt;
        field = std::move(*word);
    }
    return WaypointAt(in, number, fields[1], fields[4]);
}

// "waypoint.%d=NAME WITH BLANKS, K, <position>": what the export writes for
// a waypoint known only by a name with blanks in it, which neither form
// above can read.
std::optional<FsPlanWaypoint> NamedForm(TextScanner in, int number) {
    // Everything up to the first comma is the name. For "LAKE POINT, I, N47* ..." the short form
    // takes "LAKE" and "POINT," as ident and type and then fails on "I,", while this one gets
    // "LAKE POINT" and 'I'.
    std::string ident;
    while (in.Peek() && *in.Peek() != ',') ident += *in.Char();
    while (!ident.empty() && ident.back() == ' ') ident.pop_back();
    while (!ident.empty() && ident.front() == ' ') ident.erase(0, 1);
    // A line that ends before any comma stops the loop too, and is caught here.
    if (ident.empty() || !in.Literal(',')) return std::nullopt;
    const auto kind = Word(in);
    if (!kind) return std::nullopt;
    return WaypointAt(in, number, ident, *kind);
}

bool StartsWith(std::string_view line, std::string_view head) {
    // substr stops at the end of the line, so a line shorter than `head` simply compares unequal.
    return line.substr(0, head.size()) == head;
}

// "key=%s": the rest of the line after "key=", when it holds a word.
std::optional<std::string> NameAfter(std::string_view line, std::string_view key, size_t length) {
    if (!StartsWith(line, key)) return std::nullopt;
    const std::string_view rest = line.substr(key.size());
    TextScanner in(rest);
    // Reading one character of a word only proves that the value is not blank. The text returned
    // is taken from `rest` itself, so blanks within the name survive.
    if (!in.Word(1)) return std::nullopt;
    return std::string(rest.substr(0, length));
}

// "cruising_altitude=%lf"
std::optional<int32_t> CruiseAltitude(std::string_view line) {
    constexpr std::string_view key = "cruising_altitude=";
    if (!StartsWith(line, key)) return std::nullopt;
    TextScanner in(line.substr(key.size()));
    const auto feet = in.Double();
    // The negated comparison also turns away NaN, which a plain "greater than" would let through
    // to the cast. Within the limit the cast cannot overflow; it drops the fraction, so 35000.9
    // gives 35000.
    if (!feet || !(std::fabs(*feet) <= kLargestAltitude)) return std::nullopt;
    return static_cast<int32_t>(*feet);
}

struct AlternateId {
    std::string ident;
    Position position;
    double altitude = 0;
};

// "alternate_id=%s %c%d* %lf', %c%d* %lf', +%lf", all of it.
std::optional<AlternateId> ReadAlternateId(std::string_view line) {
    TextScanner in(line);
    if (!Match(in, "alternate_id=")) return std::nullopt;
    const auto ident = Word(in);
    // Each part is read only when the one before it succeeded. If any is missing the line counts
    // as unknown and is skipped, and the plan still loads.
    const auto position = ident ? ReadPosition(in) : std::nullopt;
    const auto altitude = position ? ReadAltitude(in) : std::nullopt;
    if (!altitude) return std::nullopt;
    return AlternateId{UpToComma(*ident), *position, *altitude};
}

// A position the simulator could have written: hemisphere letters, a place
// on the globe and an altitude that fits whole metres.
bool Plausible(char latLetter, double lat, char lonLetter, double lon, double altitude) {
    // The letters must be capitals and the limits themselves are allowed. A NaN fails its
    // comparison and is refused as well.
    return (latLetter == 'N' || latLetter == 'S') && (lonLetter == 'E' || lonLetter == 'W') &&
           std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && std::fabs(altitude) <= kLargestAltitude;
}

} // namespace

std::optional<FsPlanWaypoint> ParseFsWaypointLine(std::string_view line) {
    TextScanner in(line);
    if (!Match(in, "waypoint.")) return std::nullopt;
    const auto number = in.Int();
    if (!number || !in.Literal('=')) return std::nullopt;
    // Each layout gets its own copy of the scanner, standing just after the equals sign. The named
    // form comes last because it accepts almost any text before the comma.
    if (auto waypoint = ShortForm(in, *number)) return waypoint;
    if (auto waypoint = LongForm(in, *number)) return waypoint;
    return NamedForm(in, *number);
}

std::optional<FsPlanFile> ReadFsPlanFile(std::string_view text, const std::string& path,
                                         Notifier& notifier) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || lines[0] != "[flightplan]") {
        notifier.Message(FormatCLocale(kNotFsPlanText, path.c_str()));
        return std::nullopt;
    }
    const auto refuse = [&](const char* message, size_t index) {
        notifier.Message(FormatCLocale(message, path.c_str(), static_cast<int>(index + 1)));
        return std::nullopt;
    };
    FsPlanFile plan;
    const struct {
        std::string_view key;
        size_t length;
        std::string* name;
    } names[] = {{"departure_name=", kDepartureNameLength, &plan.departureName},
                 {"destination_name=", kDestinationNameLength, &plan.destinationName},
                 {"alternate_name=", kAlternateNameLength, &plan.alternate.name}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.size() > kFsMaxLineLength) return refuse(kFsLineTooLongText, i);
        bool named = false;
        for (const auto& [key, length, name] : names) {
            if (auto value = NameAfter(line, key, length)) {
                *name = std::move(*value);
                named = true;
            }
        }
        if (named) continue;
        if (const auto feet = CruiseAltitude(line)) {
            plan.cruiseAltitude = *feet;
        } else if (const auto alternate = ReadAlternateId(line)) {
            const Position& at = alternate->position;
            if (!Plausible(at.latitude.letter, at.latitude.value, at.longitude.letter,
                           at.longitude.value, alternate->altitude))
                return refuse(kFsBadPositionText, i);
            plan.alternate.ident = alternate->ident;
            plan.alternate.latitude = alternate->position.latitude.value;
            plan.alternate.longitude = alternate->position.longitude.value;
            plan.alternate.altitude = alternate->altitude;
        } else if (StartsWith(line, "waypoint.")) {
            auto waypoint = ParseFsWaypointLine(line);
            if (!waypoint) return refuse(kFsBadWaypointText, i);
            if (!Plausible(waypoint->latitudeLetter, waypoint->latitude, waypoint->longitudeLetter,
                           waypoint->longitude, waypoint->altitude))
                return refuse(kFsBadPositionText, i);
            // Every line is still checked, but no more are kept than a plan can take
            // (and one to tell that there were more).
            if (plan.waypoints.size() <= kMaxRouteEntries)
                plan.waypoints.push_back(std::move(*waypoint));
        }
    }
    return plan;
}

} // namespace kiv
