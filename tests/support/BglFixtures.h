#pragma once
// Small BGL files with every record kind of one layout, for the tests that
// need a realistic file rather than one record: the classic layout of the
// older simulators and the AFD layout of the newer ones.

#include "support/BglWriter.h"

namespace kiv::test {

// NDB, ATIS, VOR and ILS, markers and an airport, named airports, object
// data with two runways between filler bytes, dynamic objects and scenery.
BglWriter ClassicFixture();
// An AFD block (an airport directory with runways, an ILS, markers, ATIS and
// an entry the reader skips; a VOR directory with a VOR/DME pair; an NDB
// directory), an NDB object outside it and a copy of the directory's NDB.
BglWriter AfdFixture();

} // namespace kiv::test
