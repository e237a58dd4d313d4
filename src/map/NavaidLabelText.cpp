/*
 * Builds label strings from the id and freq options and a record's fields. The three public
 * functions test the options in the same order, both, then id alone, and otherwise fall back to
 * the frequency, so a label still has text when both options are off.
 */
#include "map/NavaidLabelText.h"

#include "platform/CLocaleText.h"

namespace kiv {

namespace {

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Frequency(double frequency) {
    // The width of 6 pads on the left: 113.9 gives "113.90", while 99.5 gives " 99.50" with a
    // leading blank.
    return FormatCLocale("%6.2f", frequency);
}

} // namespace

std::string SimpleLabelText(const ViewOptions& options, const NavaidRecord& record) {
    const std::string ident = FieldText(record.ident);
    if (options.id && options.freq)
        return FormatCLocale("%s (%6.2f)", ident.c_str(), record.frequency);
    if (options.id) return ident;
    return Frequency(record.frequency);
}

BoxedLabelLines BoxedLabelText(const ViewOptions& options, const NavaidRecord& record) {
    const std::string name = WithoutLeadingBlanks(FieldText(record.name));
    const std::string ident = WithoutLeadingBlanks(FieldText(record.ident));
    // The ident has lost its leading blanks by now, so exactly one blank separates it from the
    // frequency.
    if (options.id && options.freq)
        return {name, FormatCLocale("%6.2f %s", record.frequency, ident.c_str()), true};
    if (options.id) return {name, ident, true};
    return {Frequency(record.frequency), {}, false};
}

std::string AtisLabelText(const ViewOptions& options, double frequency) {
    if (options.id && options.freq) return FormatCLocale("ATIS %6.2f", frequency);
    if (options.id) return "ATIS";
    return Frequency(frequency);
}

} // namespace kiv
