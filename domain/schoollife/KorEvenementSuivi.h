#pragma once
// The follow-up event types (".EVT", table code 100, counter word 101, family 0x64): the events a
// school records about a student's family, health and behaviour, each in one category (".CAT",
// KorCategorieSuivi). The student events (".EVE") name them.
//
// Invariants:
//   1. Two event types of one category never share a label, whatever its case (key 2); two
//      categories may hold the same label.
//   2. A new base gets the sixteen default event types in their categories' order; a base that
//      holds event types only gains "KorEvenementExclusionCours" of the sanction category when
//      it lacks it (at every load). A category that is missing gets none of its defaults.
//   3. A creation request naming an unknown category creates nothing; a whole-record request
//      naming one stores the event type without category.
// Keys: 1 ident, 2 category then label, 3 file position. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEvenementSuivi {
  int32_t Position;
  uint32_t Ident;
  uint32_t Categorie;  // ".CAT", 0: none
  TTexteCourt<50> Libelle;
};
#pragma pack(pop)
static_assert(sizeof(TArticleEvenementSuivi) == 63 && offsetof(TArticleEvenementSuivi, Libelle) == 12);

void InitialiserEvenementSuivi();
#define ALIAS_EVENEMENT_SUIVI(X, t)                                                                        \
  X(t, Table, TableEvenementSuivi, InitialiserEvenementSuivi)                                              \
  X(t, Nombre, DonnerNombreEvenementsSuivi)                                                                \
  X(t, Supprimer, SupprimerEvenementSuivi)                     /* 0x80640300, the current one; false */    \
  X(t, Courant, EvenementSuiviCourant, TArticleEvenementSuivi)                                             \
  X(t, ModifierArticle, ModifierEvenementSuivi, TArticleEvenementSuivi)  /* 0x80640200, the current one */
KORVALE_DECLARER_ALIAS(ALIAS_EVENEMENT_SUIVI)

// 0x80640100: the label cut to 50, in category record `categorie`; answered with the success and
// the new ident. On failure the current buffer is cleared.
bool CreerEvenementSuivi(std::string_view libelle, uint32_t categorie);
// Every event type of the current category, deleted one by one.
void SupprimerEvenementsSuiviDeCategorie();
// The event types of the current category in key 2 (label) order, each current in turn; stops at
// the first true and answers the last answer.
bool ParcourirEvenementsSuiviDeCategorieSuivi(const std::function<bool()>& traitement);
// Makes "KorEvenementExclusionCours" of the category "KorCategorieSuiviPSanction" current.
bool RechercherEvenementExclusionCours();
// Makes the category of event type `evenement` current (the event table's position kept).
bool LireCategorieDEvenementSuivi(uint32_t evenement);

}  // namespace korvale
