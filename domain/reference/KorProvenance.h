#pragma once
// The provenances (".PRV", table "PROVENANCE", class TNetProvenance): where a student came from
// before joining the school. The twin of the leaving reasons (KorMotifDeSortie, one description
// with the other tables of labelled national codes in TableLibellesSconet.h): the same record,
// keys and orders, but a SCONET code of one character and module 153 in the orders' coded
// results. Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleProvenance = TArticleLibellesSconet<1>;
inline constexpr uint32_t MODULE_PROVENANCE = 153;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(Provenance, Provenances, TArticleProvenance)
inline uint32_t DonnerProvenanceVide() { return 0; }  // the empty first entry of the lists
inline bool EstProvenanceParDefaut() { return false; }
inline bool EstProvenanceProtegee() { return false; }
inline bool EstProvenanceNonSupprimable() { return EstProvenanceParDefaut() || EstProvenanceProtegee(); }

}  // namespace korvale
