#pragma once
// The classic sections of a BGL file, each addressed by its start in the
// header: block lists of 9-byte blocks that point at runs of records. A run
// ends at a record of another kind, at a length that would not advance, or
// where it would leave the file.

#include "scenery/BglHeader.h"
#include "scenery/BglReadState.h"

#include <cstddef>

namespace kiv::bgl {

void ReadNdbSection(BglReadState& state, size_t start);
void ReadAtisSection(BglReadState& state, size_t start);
// A table of one entry per frequency index, lowest to highest, each leading
// to the block list of the stations on that frequency.
void ReadVorIlsSection(BglReadState& state, size_t start, int lowestIndex, int highestIndex);
void ReadMarkerAirportSection(BglReadState& state, size_t start);
// Its own block list: blocks of their own length, records of their own length.
void ReadNamedAirportSection(BglReadState& state, size_t start);
// One mark record each for a file with dynamic objects or dynamic scenery.
void AddDynamicMarks(BglReadState& state, const BglHeader& header);

} // namespace kiv::bgl
