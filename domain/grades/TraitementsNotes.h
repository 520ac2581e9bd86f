// The request handlers of the grades' families that the server's dispatch calls.
//
// `TraiterRequeteClientPourFamille04` serves family 0x040000: every request of the family is
// accepted and nothing is done (the dispatch then sends the default answer, success 1).
// `EnregistrerTraitementsNotes` registers the handlers with the dispatch (server start-up).
#pragma once

#include <cstdint>

namespace korvale {

inline constexpr uint32_t FamilleRequetes04 = 0x040000;

class TRequeteRecue;

uint8_t TraiterRequeteClientPourFamille04(TRequeteRecue& requete);
void EnregistrerTraitementsNotes();

}  // namespace korvale
