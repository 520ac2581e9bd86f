#pragma once
// The provenances (".PRV", table "PROVENANCE", class TNetProvenance): where a student came from
// before joining the school; a long label (40, unique whatever its case), a short label (10) and
// a SCONET code of one character. A class table that numbers its records itself; no default
// rows, no protected record. Changed through the generated orders (module 153,
// OrdresKor_Provenance.h). The twin of the leaving reasons (KorMotifDeSortie); one description
// with the other tables of labelled national codes (TableLibellesSconet.h). Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleProvenance = TArticleLibellesSconet<1>;
inline constexpr uint32_t MODULE_PROVENANCE = 153;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(Provenance, Provenances, TArticleProvenance)
KORVALE_DECLARER_NOMS_JUMEAUX_LIBELLES_SCONET(Provenance)
inline bool EstProvenanceParDefaut() { return false; }
inline bool EstProvenanceProtegee() { return false; }
inline bool EstProvenanceNonSupprimable() { return EstProvenanceParDefaut() || EstProvenanceProtegee(); }

}  // namespace korvale
