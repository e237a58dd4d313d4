#pragma once
// The two ends of a runway as Flight Shop lists them (the lower number
// first), and which end an ILS serves.

#include "database/NavaidRecord.h"

namespace kiv {

struct RunwayEnd {
    int number;
    char designator; // 'L', 'R', 'C', or ' ' for none
    int heading;     // degrees true, truncated
};

struct RunwayEnds {
    RunwayEnd first, second;
};

// From the runway's ident (its leading number, then a designator letter as
// its second or third character) and its heading (extra2). A number above
// 18 is turned round, so the first end is always the lower number.
RunwayEnds RunwayEndsOf(const NavaidRecord& runway);

enum class IlsEnd { None, First, Second };

// The end `ils` serves: it must lie within 3 nm of the runway center, about
// half the runway's length (extra3, feet) from it, with its localizer
// (extra2) pointing at the center within 5 degrees and along one end within 5.
IlsEnd ServedEnd(const NavaidRecord& runway, const RunwayEnds& ends, const NavaidRecord& ils);

} // namespace kiv
