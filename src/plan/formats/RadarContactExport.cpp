/*
 * Builds a Radar Contact plan as text and writes it, then a briefing in a folder the caller chose.
 * ExportRadarContact is the entry: it collects the rows and both end airports into an FsPlanEnds,
 * has AplText turn them into "name = value" lines, and calls WriteBriefing once the plan file is
 * on disk. AplText leaves the ATIS search and the runway lists to AtisLine and RunwayLines, and
 * RunwayLines names the runway ends with the two public id functions. The text is put together
 * with "\n" line ends and converted to CR LF just before writing.
 */
#include "plan/formats/RadarContactExport.h"

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "plan/PlanTable.h"
#include "plan/formats/FsPlanEnds.h"
#include "plan/formats/FsPlanTexts.h"
#include "platform/CLocaleText.h"
#include "platform/Files.h"
#include "platform/Notifier.h"
#include "platform/TextLines.h"

#include <cmath>

namespace kiv {

namespace {

constexpr const char* kDashedLine =
    "; ----------------------------------------------------------------------\n";
// An ATIS this close to an airport is the airport's.
constexpr double kAtisMetres = 50000;

// Indexed by tm_wday, which counts from Sunday as 0, as tm_mon counts from January as 0 for the
// months below; the order of both tables must stay.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Trims the space character alone, so a tab at either end stays, and a text of nothing but blanks
// becomes empty. The result points into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The designator letter that counts for the runway id: the last L, else the
// last C, else the last R; npos when there is none.
size_t DesignatorAt(std::string_view id) {
    for (const char letter : {'L', 'C', 'R'})
        if (const size_t at = id.rfind(letter); at != std::string_view::npos) return at;
    return std::string_view::npos;
}

// The remainder keeps the sign of its operand in C++, hence the second step: -10 gives 350, while
// 360 gives 0.
int Wrap360(int degrees) {
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// Truncates rather than rounds: 100 m is 328.08 ft and gives 328.
int Feet(int metres) {
    return static_cast<int>(metres / kMetresPerFoot);
}

// The "%d" lines of an ATIS frequency, when one is near the airport.
std::string AtisLine(CKivDoc& doc, const char* key, const NavaidRecord& airport) {
    const int atis = doc.FindNearest(airport.lat, airport.lon, NavaidType::Atis);
    if (atis == kNoRecord) return "";
    const NavaidRecord& station = *doc.RecordAt(atis);
    // Written as a negated "less than" so that a distance that is not a number also counts as too
    // far.
    if (!(GreatCircleMetres(airport.lat, airport.lon, station.lat, station.lon) < kAtisMetres))
        return "";
    // Hundredths as a whole number: 127.85 becomes 12785. The 0.4 makes up for a product that
    // lands just below the whole number, which the cast would otherwise cut down by one.
    return FormatCLocale("    %s = %d\n", key, static_cast<int>(station.frequency * 100 + 0.4));
}

// Both ends of every runway of the airport but its helipads, longest first.
std::string RunwayLines(CKivDoc& doc, char prefix, const FsExportRow& end, bool withIls) {
    // Helipads are dropped before the numbering starts, because the count of runways kept here
    // also decides the numbers of the opposite ends. An "h" or "H" anywhere in the ident marks a
    // helipad.
    std::vector<int> runways;
    for (const int runway : RunwaysLongestFirst(doc, end.record)) {
        const std::string ident = RecordText(doc.RecordAt(runway)->ident);
        if (ident.find_first_of("hH") == std::string::npos) runways.push_back(runway);
    }
    double variation = doc.MagneticVariation(end.latitude, end.longitude);
    variation += variation < 0 ? -0.5 : 0.5;

    std::string text;
    const int count = static_cast<int>(runways.size());
    for (int k = 1; k <= count; ++k) {
        const int runway = runways[static_cast<size_t>(k - 1)];
        const NavaidRecord& strip = *doc.RecordAt(runway);
        const std::string ident = RecordText(strip.ident);
        const int heading = Wrap360(static_cast<int>(strip.extra2 + variation));
        const int trueHeading = static_cast<int>(strip.extra2);
        // Without withIls both stay kNoRecord and no search is made, so the departure runways get
        // no freq line.
        int lowIls = kNoRecord, highIls = kNoRecord;
        if (withIls) doc.FindIlsForRunway(runway, lowIls, highIls, {});

        // Writes the lines of one end. It is called twice per runway, with the strip's own ident
        // and headings and then with the opposite ones.
        const auto endLines = [&](int number, const std::string& id, int endHeading,
                                  int endTrueHeading) {
            std::string lines;
            const auto line = [&](const char* field, const std::string& value) {
                lines += FormatCLocale("    %c_runway_%d_%s = %s\n", prefix, number, field,
                                       value.c_str());
            };
            line("id", id);
            line("heading", FormatCLocale("%d", endHeading));
            line("latitude", FormatCLocale("%lf", strip.lat));
            line("longitude", FormatCLocale("%lf", strip.lon));
            line("altitude", FormatCLocale("%d", Feet(strip.altitude)));
            // The ILS is chosen by the true heading of the end, not the magnetic one: a strip of
            // true heading 270 takes highIls for its own end, and lowIls for the other end at 90.
            const int ils = endTrueHeading < 180 ? lowIls : highIls;
            if (withIls && ils != kNoRecord)
                line("freq", FormatCLocale("%.2lf", doc.RecordAt(ils)->frequency));
            return lines;
        };
        text += endLines(k, RadarContactRunwayId(ident), heading, trueHeading);
        // Opposite ends are numbered after all the own ends. With two runways, the first has
        // numbers 1 and 3 and the second 2 and 4.
        text += endLines(k + count, RadarContactOppositeRunwayId(ident), Wrap360(heading + 180),
                         (trueHeading + 180) % 360);
    }
    return text;
}

std::string BaseName(const std::string& path) {
    // Both kinds of slash count as separators; a path without one is returned whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AplText(CKivDoc& doc, const PlanTable& table, const FsPlanEnds& ends,
                    const std::string& path, const std::tm& localTime) {
    const NavaidRecord& departure = *doc.RecordAt(ends.departure().record);
    const NavaidRecord& destination = *doc.RecordAt(ends.destination().record);
    const char* from = ends.departureIcao.c_str();
    const char* to = ends.destinationIcao.c_str();
    const int highest = HighestAltitude(table);
    // Index of the destination row. The code below also reads the row before it, so there must be
    // at least two rows.
    const size_t last = ends.rows.size() - 1;

    std::string text = kDashedLine;
    text += "; Generated by Kiv on " + RadarContactDate(localTime) + "\n";
    text += kDashedLine;
    text += "\n";
    text += FormatCLocale("ARRIVAL_ID = \"%s\"\n", to);
    const std::string hold =
        WithoutTrailingBlanks(RecordText(doc.RecordAt(ends.rows[last - 1].record)->ident));
    // A row before the destination whose ident is blank leaves the HOLD_ID line out altogether.
    if (!hold.empty()) text += FormatCLocale("HOLD_ID = \"%s\"\n", hold.c_str());
    text += FormatCLocale("DEPARTURE_ID = \"%s\"\n", from);
    text += "\n";
    text += kDashedLine;
    text += "; Begin Kiv Generated variables\n";
    text += kDashedLine;
    text += "GET_FLIGHT_PLAN:\n";
    text += FormatCLocale("    Title \"!RC99 %s to %s (filename: %s)\"\n", from, to,
                          BaseName(path).c_str());
    // The names stand inside a quoted string here, so a double quote within one would end it
    // early; StripQuotes removes them.
    text += FormatCLocale("    Description \"%s to %s, %.0lf nm at FL%d\"\n",
                          StripQuotes(RecordText(departure.name)).c_str(),
                          StripQuotes(RecordText(destination.name)).c_str(),
                          ends.destination().leg->totalDistance, highest / 1000);
    text += "\n";
    text += "    flight_planner = 5\n";
    text += "    heading_deviation = 15\n";
    text += "    altitude_deviation = 200\n";
    text += "    speed_deviation = 15\n";
    text += FormatCLocale("    filed_altitude = %d\n", highest / 10);
    text += FormatCLocale("    departure_elevation = %d\n", Feet(departure.altitude));
    text += FormatCLocale("    arrival_elevation = %d\n", Feet(destination.altitude));
    text += AtisLine(doc, "departure_atis_freq", departure);
    text += AtisLine(doc, "arrival_atis_freq", destination);
    // Checkpoints are the rows strictly between the two airports. Five rows make last 4 and the
    // count 3, which must agree with the loop below running from 1 to 3.
    text += FormatCLocale("    number_of_checkpoints = %d\n", static_cast<int>(last) - 1);
    text += FormatCLocale("    departure_latitude = %lf\n", ends.departure().latitude);
    text += FormatCLocale("    departure_longitude = %lf\n", ends.departure().longitude);
    text += FormatCLocale("    arrival_latitude = %lf\n", ends.destination().latitude);
    text += FormatCLocale("    arrival_longitude = %lf\n", ends.destination().longitude);
    for (size_t i = 1; i < last; ++i) {
        const FsExportRow& row = ends.rows[i];
        const NavaidRecord& record = *doc.RecordAt(row.record);
        const int n = static_cast<int>(i);
        text += FormatCLocale("    checkpoint_%d_latitude = %lf\n", n, row.latitude);
        text += FormatCLocale("    checkpoint_%d_longitude = %lf\n", n, row.longitude);
        text += FormatCLocale("    checkpoint_%d_altitude = %d\n", n,
                              static_cast<int>(row.leg->altitude / 10));
        // Other types of record get no freq line, even if their frequency field holds something.
        if (record.type == NavaidType::Ndb || record.type == NavaidType::Vor)
            text += FormatCLocale("    checkpoint_%d_freq = %0.2lf\n", n, record.frequency);
        // Rounded to the nearest degree before wrapping, so a course of 359.6 is written as 0 and
        // not 360.
        text += FormatCLocale("    checkpoint_%d_heading = %d\n", n,
                              Wrap360(static_cast<int>(row.leg->course + 0.5)));
    }
    text += RunwayLines(doc, 'd', ends.departure(), false);
    text += RunwayLines(doc, 'a', ends.destination(), true);
    // Ends the GET_FLIGHT_PLAN block opened above; no line end follows it.
    text += "RETURN";
    return text;
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

void WriteBriefing(const FsPlanEnds& ends, const std::string& path,
                   const RadarContactBriefing& briefing) {
    // Leaves before either callback runs, so without a folder no briefing text is built.
    if (briefing.folder.empty()) return;
    std::string name = BaseName(path);
    // The briefing takes the plan file's name with its last extension replaced: "trip.apl" gives
    // "trip.brf". A name without a dot is kept whole.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    std::string text = briefing.planText ? briefing.planText() : "";
    for (const FsExportRow* end : {&ends.departure(), &ends.destination()}) {
        const std::string details = briefing.detailsText ? briefing.detailsText(end->record) : "";
        text += "\n" + details + "\n";
    }
    // The callbacks may hand over text that already has CR LF. Dropping each CR first leaves plain
    // "\n" ends for ToCrLf to convert.
    WriteFileAtomically(JoinPath(briefing.folder, name + ".brf"),
                        ToCrLf(WithoutCarriageReturns(std::move(text))));
}

} // namespace

bool ExportRadarContact(CKivDoc& doc, const PlanTable& table, const std::string& path,
                        const std::tm& localTime, const RadarContactBriefing& briefing,
                        Notifier& notifier) {
    // Runs before anything is written, so a plan that is refused here leaves an existing file
    // alone.
    const auto ends = CollectFsPlanEnds(doc, table, StripQuotes, notifier);
    if (!ends) return false;
    notifier.Status(kRadarContactStatusText);
    std::string error;
    const bool written = WriteFileAtomically(
        path, ToCrLf(AplText(doc, table, *ends, path, localTime)), nullptr, &error);
    // Set before the result is looked at, so the status line is restored after a failure as well.
    notifier.Status("Ready");
    if (!written) {
        notifier.WriteFailed(path, error, MessageIcon::None);
        return false;
    }
    // Comes last because the briefing belongs to a plan file that exists. Its outcome does not
    // change the result.
    WriteBriefing(*ends, path, briefing);
    return true;
}

std::string RadarContactBriefingFolder(const FsFolders& folders) {
    if (!folders.fs2002.empty()) return JoinPath(JoinPath(folders.fs2002, "flights"), "fs2kadv");
    if (!folders.fs2000.empty()) return JoinPath(JoinPath(folders.fs2000, "adv"), "other");
    return "";
}

std::string RadarContactDate(const std::tm& t) {
    // The double remainder keeps the index inside the table even for a negative field: a tm_wday
    // of -1 gives 6, Saturday. tm_mon is treated alike with 12.
    const int weekday = ((t.tm_wday % 7) + 7) % 7;
    const int month = ((t.tm_mon % 12) + 12) % 12;
    return FormatCLocale("%s %s %02d, %d at %02d:%02d:%02d", kWeekdays[weekday], kMonths[month],
                         t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string StripQuotes(std::string_view text) {
    // Blanks are trimmed before the quotes go, so blanks just inside a pair of quotes remain.
    std::string out(Trimmed(text));
    std::erase(out, '"');
    return out;
}

std::string RadarContactRunwayId(std::string_view ident) {
    std::string id(Trimmed(ident));
    // The digit takes the letter's place within the id, so "09C" becomes "092"; an id with no
    // designator has "0" appended instead.
    const size_t at = DesignatorAt(id);
    if (at == std::string::npos) return id + "0";
    id[at] = id[at] == 'L' ? '1' : id[at] == 'C' ? '2' : '3';
    return id;
}

std::string RadarContactOppositeRunwayId(std::string_view ident) {
    const std::string_view id = Trimmed(ident);
    int number = 0;
    // Reads the leading digits and stops at the first other character. The limit of 1000 keeps a
    // long run of digits from overflowing; an ident without digits counts as 0.
    for (size_t i = 0; i < id.size() && id[i] >= '0' && id[i] <= '9' && number < 1000; ++i)
        number = number * 10 + (id[i] - '0');
    // Half a turn is 18 runway numbers. "18" would come out as 0 and is turned into 36, so "18R"
    // gives 36 and, as right becomes left, "361". No leading zero is written.
    int opposite = (number + 18) % 36;
    if (opposite == 0) opposite = 36;
    const size_t at = DesignatorAt(id);
    const char digit = at == std::string_view::npos ? '0'
                       : id[at] == 'L'              ? '3'
                       : id[at] == 'C'              ? '2'
                                                    : '1';
    return FormatCLocale("%d%c", opposite, digit);
}

} // namespace kiv
