#pragma once
// The leaving reasons (".MSE", class TNetMotifDeSortie): why a student left the school, each with
// a long label (40 characters, unique whatever its case), a short label (10) and a SCONET code
// (2). A class table that numbers its records itself; no default rows, no protected record.
// Changed through the generated orders (module 154, OrdresKor_MotifDeSortie.h); the routines that
// take a genre run one and answer true when it succeeded (an optional result by code gives the
// failure). The student table refers to a reason by record number in memory and by ident on file
// (`DonnerIdentMotifDeSortie`, `DonnerReferenceMotifDeSortie`). Its twin is KorProvenance; one
// description with the other tables of labelled national codes (TableLibellesSconet.h). Main
// thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleMotifDeSortie = TArticleLibellesSconet<2>;
inline constexpr uint32_t MODULE_MOTIF_DE_SORTIE = 154;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(MotifDeSortie, MotifsDeSortie, TArticleMotifDeSortie)
KORVALE_DECLARER_NOMS_JUMEAUX_LIBELLES_SCONET(MotifDeSortie)
inline bool EstMotifDeSortieParDefaut() { return false; }
inline bool EstMotifDeSortieProtege() { return false; }
inline bool EstMotifDeSortieNonSupprimable() { return EstMotifDeSortieParDefaut() || EstMotifDeSortieProtege(); }

}  // namespace korvale
