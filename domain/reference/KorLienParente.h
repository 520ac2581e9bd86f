#pragma once
// The kinship links (".LPA", class TNetLienParente, table "LIENPARENTE", from base files of
// version 10): how a guardian is related to a student; a long label (40, unique whatever its
// case), a short label (10) and a SCONET code (1). Changed through the generated orders (module
// 78, OrdresKor_LienParente.h); a new base holds none. Deleting a link clears it from the
// students that held it. One description with the other tables of labelled national codes
// (TableLibellesSconet.h). Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleLienParente = TArticleLibellesSconet<1>;
inline constexpr uint32_t MODULE_LIEN_PARENTE = 78;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(LienParente, LiensParente, TArticleLienParente)
inline uint32_t DonnerLienParenteDeNumero(uint32_t ident) { return DonnerReferenceLienParente(ident); }
// The use of a kinship link is not checked.
inline bool EstLienParenteCourantUtilise() { return false; }

}  // namespace korvale
