#pragma once
// The specialities (".SPE", table code 79, counter word 80, family 0x50): what refines an
// orientation (".ORI"), a label of 40 characters unique within its orientation whatever its case
// (key 2: orientation then label), its activity sector (".SAC", 0 for none) and a code of 5
// characters that the school-management imports fill.
//
// The family answers its default rows (none), the creation [label ShortString 40][3 bytes]
// [orientation ident] (false when the orientation is unknown), the whole record (64 bytes) and
// the deletion. Deleting a speciality takes its option links (".RSO", each with its
// establishment links) and its establishment links (`CrochetsOrientation()`); deleting its
// orientation takes the speciality. A mono-file speciality of orientation 0 is not read; a
// teachers' file's are matched by ident, then by orientation and label. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSpecialite {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> Libelle;
  uint32_t Orientation;  // ".ORI"
  uint32_t Secteur;      // ".SAC", 0 for none
  TTexteCourt<5> Code;
};
#pragma pack(pop)
static_assert(sizeof(TArticleSpecialite) == 63 && offsetof(TArticleSpecialite, Orientation) == 49);

void InitialiserSpecialite();
#define ALIAS_SPECIALITE(X, t)                                                                            \
  X(t, Table, TableSpecialite, InitialiserSpecialite)                                                     \
  X(t, Courant, SpecialiteCourante, TArticleSpecialite)                                                   \
  X(t, RechercherParIdent, RechercherSpecialite)                                                          \
  X(t, DonnerReference, DonnerReferenceSpecialite)                                                        \
  X(t, ModifierArticle, ModifierSpecialiteCourante, TArticleSpecialite)                                   \
  X(t, Supprimer, SupprimerSpecialiteCourante)                           /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerSpecialite)                                                             \
  X(t, Parcourir, ParcourirSpecialites)                                                                    \
  X(t, ParcourirDuCourant, ParcourirSpecialitesDeLOrientation, SpecialitesDe, TableOrientation)  /* The specialities of the orientation the orientation table stands on, in label order. */
KORVALE_DECLARER_ALIAS(ALIAS_SPECIALITE)

// The label cut to 40; false, nothing created, when the orientation is absent; false (counter
// given back) when the orientation holds the label.
bool CreerSpecialite(std::string_view libelle, uint32_t orientation);
// The specialities of an orientation, deleted (its deletion's cascade).
void SupprimerSpecialitesDeLOrientation(uint32_t orientation);
bool EstSpecialiteUtilisee();  // a student's orientation record names the current speciality

uint32_t DonnerNombreSpecialitesDeLOrientation(uint32_t orientation);
// The n-th (from 1) speciality of that orientation in label order made current.
bool PositionnerNiemeSpecialiteDeLOrientation(uint32_t n, uint32_t orientation);

}  // namespace korvale
