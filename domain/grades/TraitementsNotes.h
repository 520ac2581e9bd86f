// The request handlers of the grades' families that the server's dispatch calls.
//
// Family 0x040000: every request of the family is accepted and nothing is done (the dispatch
// then sends the default answer, success 1). `EnregistrerTraitementsNotes` registers the
// family's row (server start-up).
#pragma once

#include <cstdint>

namespace korvale {

inline constexpr uint32_t FamilleRequetes04 = 0x040000;

void EnregistrerTraitementsNotes();

}  // namespace korvale
