#pragma once
// The ACS-GPS program (.prg): five lines for every row of the plan list,
// TOC and BOD rows included: name, description, longitude, latitude, blank.

#include <string>

namespace kiv {

class CKivDoc;
class PlanTable;

// "KSEA-KPDX": the first and last rows' IDs when both have one (and the
// list has two rows at least); else empty.
std::string ProposedAcsGpsName(CKivDoc& doc, const PlanTable& table);
// "E 122* 18.60m": a hemisphere letter, whole degrees and minutes.
std::string AcsGpsCoordinate(double degrees, char positive, char negative);
// The program's text, with "\n" line ends.
std::string AcsGpsContents(CKivDoc& doc, const PlanTable& table);
// Any number of rows; false after "Could not open %s" when the file cannot be written.
bool ExportAcsGps(CKivDoc& doc, const PlanTable& table, const std::string& path);

} // namespace kiv
