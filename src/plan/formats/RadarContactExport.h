#pragma once
// The plan as a Radar Contact (RC99) plan file (.apl), and its briefing file
// (.brf) in the simulator's adventure folder.

#include "plan/formats/FsFolders.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace kiv {

class CKivDoc;
class PlanTable;
class Notifier;

// kiv.ini [Plan]: the folder of the last Radar Contact file written.
inline constexpr const char* kLastRc99DirectoryKey = "lastRC99directory";

struct RadarContactBriefing {
    // Where the briefing goes (RadarContactBriefingFolder); empty: no briefing.
    std::string folder;
    // The text export of the plan, and the details text of a record. Either
    // may be left empty; its part of the briefing is then empty too.
    std::function<std::string()> planText;
    std::function<std::string(int recordIndex)> detailsText;
};

// Writes the .apl file to `path` (CR LF, replacing the file whole), stamped
// with `localTime`, then the briefing. False after telling the user why, the
// file then untouched; a briefing that cannot be written is skipped silently.
bool ExportRadarContact(CKivDoc& doc, const PlanTable& table, const std::string& path,
                        const std::tm& localTime, const RadarContactBriefing& briefing,
                        Notifier& notifier);

// FS2002's flights/fs2kadv, else FS2000's adv/other; empty when neither is known.
std::string RadarContactBriefingFolder(const FsFolders& folders);

// "Tuesday December 22, 2026 at 14:05:22", in English whatever the locale,
// because Radar Contact's files are read the same everywhere.
std::string RadarContactDate(const std::tm& localTime);

// The text with blanks trimmed at both ends and every double quote removed.
std::string StripQuotes(std::string_view text);

// A runway end as Radar Contact names it, its number and a designator digit
// (0 none, 1 left, 2 center, 3 right): the record's own end ("27L" gives
// "271", "09" gives "090") and the opposite end ("27L" gives "93").
std::string RadarContactRunwayId(std::string_view ident);
std::string RadarContactOppositeRunwayId(std::string_view ident);

} // namespace kiv
