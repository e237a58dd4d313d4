#pragma once
// What the navaid labels say, by the "id" and "freq" options. Frequencies are
// written with "%6.2f" whatever the desktop's locale.

#include "database/NavaidRecord.h"
#include "map/ViewOptions.h"

#include <cstring>
#include <string>

namespace kiv {

// The text of a record's ident or name field, which need not end in a NUL.
template <size_t N> std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// One line: "IDT (113.90)", "IDT" or "113.90".
std::string SimpleLabelText(const ViewOptions& options, const NavaidRecord& record);

// The boxed label of NDBs and VORs: name over "113.90 IDT", name over ident,
// or the frequency alone; name and ident without leading blanks.
struct BoxedLabelLines {
    std::string first, second;
    bool twoLines = false;
};
BoxedLabelLines BoxedLabelText(const ViewOptions& options, const NavaidRecord& record);

// "ATIS 121.50", "ATIS" or "121.50".
std::string AtisLabelText(const ViewOptions& options, double frequency);

} // namespace kiv
