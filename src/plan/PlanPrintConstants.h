#pragma once
// The printed plan's page geometry, in printer units of 1/1440 inch.

namespace kiv {

inline constexpr int kPrintUnitsPerInch = 1440;
inline constexpr int kPrintFontHeight = 200;    // Arial, 10 points
inline constexpr int kPrintLeftMargin = 72;     // where the first column's text starts
inline constexpr int kPrintColumnPadding = 144; // added to every column's widest text
inline constexpr int kPrintHeaderGap = 20;      // between the two header lines
inline constexpr int kPrintRuleGap = 20;        // between a rule and the text next to it

inline constexpr const char* kPlanPrintDocumentName = "KivPlan.doc";
inline constexpr const char* kPlanPrintFontFamily = "Arial";

} // namespace kiv
