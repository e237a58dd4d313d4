#pragma once
// What a reader that fills the navaid database must leave behind, whatever
// it was given: every text ended inside its field, and a database whose
// indexes and lookups answer as a plain walk over the records would.

namespace kiv {
class CKivDoc;
}

namespace kiv::fuzz {

// Rebuilds the type indexes, then looks up around a sample of the records.
void CheckDatabase(CKivDoc& doc);

} // namespace kiv::fuzz
