#pragma once
// The printed flight plan as a ruled table: one leg per double line, nine
// columns with two-line headers, column widths from the widest texts and the
// pages the legs fall on. Everything here is in printer units (1/1440 inch)
// with y growing upwards from the top of the printable area, so lines go down
// with negative y. Drawing it is the caller's.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class CKivDoc;
class PlanTable;

inline constexpr int kPrintColumnCount =
    9; // From, ID, To, ID, Course, Mag Crs, Distance, ETE, Fuel

struct PrintedLeg {
    std::array<std::string, kPrintColumnCount> line1;
    std::array<std::string, kPrintColumnCount> line2;
};

// The header words of column `column`, line 1 and line 2 ("ID", "Freq").
std::string_view PrintHeaderLine1(int column);
std::string_view PrintHeaderLine2(int column);

// The reciprocal of a course in whole degrees: 270 gives 90, 90 gives 270.
int ReciprocalCourse(int course);

// The legs of the table: leg r runs from row r - 1 to row r, r from 1 on.
// The texts are the list's cells, the true course computed afresh.
std::vector<PrintedLeg> BuildPrintedLegs(CKivDoc& doc, const PlanTable& table);

// A text's width in printer units in the printing font.
using MeasureText = std::function<int(std::string_view)>;

// Every column's width: its widest header word and cell text plus the
// padding; the two lines of a column share it.
std::array<int, kPrintColumnCount> PrintColumnWidths(CKivDoc& doc, const PlanTable& table,
                                                     const std::vector<PrintedLeg>& legs,
                                                     const MeasureText& measure);

struct PrintedLine {
    int x1, y1, x2, y2;
};
struct PrintedText {
    int x, y; // top-left
    std::string text;
};
struct PrintedPage {
    std::vector<PrintedText> texts;
    std::vector<PrintedLine> lines;
    int firstLeg = 0; // into the legs, inclusive
    int lastLeg = 0;  // exclusive
};

// The pages: the header on each, as many legs as fit below it (at least
// one per page), the rules and the frame. `lineHeight` is the font's height
// with its external leading; `pageHeight` the printable height in units.
std::vector<PrintedPage> LayOutPlanPages(const std::vector<PrintedLeg>& legs,
                                         const std::array<int, kPrintColumnCount>& widths,
                                         int lineHeight, int pageHeight);

} // namespace kiv
