#pragma once
// Which records of a table were modified since a mark, for a caller that keeps a copy of the
// table elsewhere (a file) and writes some modified records to it at once: with the list, it
// tells whether every change since the mark reached its copy. Implemented with the table engine
// (database/xi/Xi.cpp), which sees every change; apart from Xi.h, as only that caller needs it.
#include <cstdint>
#include <unordered_map>

#include "database/xi/Xi.h"

namespace korvale {

// A modified record: the table's stamp (DonnerGenerationXi) its last modification gave, and
// whether the caller confirmed that modification (ConfirmerModificationXi with that stamp).
struct TModificationXi {
  uint64_t generation = 0;
  bool confirmee = false;
};

// Starts an empty list; every later modification puts its record there.
void MarquerModificationsXi(PXi handle);
// The records modified since the mark; nullptr when there is none: never marked, or given up at
// an insertion, a deletion (a load's end dropping duplicates included) or past 65,536 records.
// A table made or copied has none.
const std::unordered_map<uint32_t, TModificationXi>* DonnerModificationsXi(PXi handle);
// The caller's copy holds the record as its modification stamped `generation` left it; nothing
// when a later modification came (another stamp) or the record is not in the list.
void ConfirmerModificationXi(PXi handle, uint32_t numero, uint64_t generation);

}  // namespace korvale
