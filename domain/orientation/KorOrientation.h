#pragma once
// The orientations (".ORI", table code 75, counter word 76, family 0x4C): what a student may ask
// for or be given at the end of a level, a label of 12 characters unique whatever its case
// (key 2) and a cycle (`Type`: 0 none, 1 short, 2 long).
//
// Deleting an orientation takes with it its level relations (".RON"), its specialities (".SPE",
// each with its option and establishment links) and its establishment links (through
// `CrochetsOrientation()`); the students' orientation records that name it keep their record
// but lose the orientation. The family answers its default rows (none), the creation [label
// ShortString 12][type], the whole record (20 bytes) and the deletion. Main thread only.
//
// `CrochetsOrientation()` holds what the orientation tables ask of the tables built after them
// (host establishments' links, students' orientation records); each absent hook answers none.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleOrientation {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<12> Libelle;
  uint8_t Type;  // 0 none, 1 short cycle, 2 long cycle
};
#pragma pack(pop)
static_assert(sizeof(TArticleOrientation) == 22 && offsetof(TArticleOrientation, Type) == 21);

struct TCrochetsOrientation {
  // Whether a student's orientation record names record `numero` of `extension` (".ORI",
  // ".SPE", ".OPT"); absent: none does.
  TCrochetUnique<bool(std::string_view extension, uint32_t numero)> NommeParOrientationEleve{
      "TCrochetsOrientation::NommeParOrientationEleve"};
  // Whether student `eleve` has an orientation record of `orientation`; absent: none has.
  TCrochetUnique<bool(uint32_t eleve, uint32_t orientation)> EleveAOrientation{"TCrochetsOrientation::EleveAOrientation"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsOrientation, CrochetsOrientation)

void InitialiserOrientation();
#define ALIAS_ORIENTATION(X, t)                                                                             \
  X(t, Table, TableOrientation, InitialiserOrientation)                                                     \
  X(t, Courant, OrientationCourante, TArticleOrientation)                                                   \
  X(t, RechercherParIdent, RechercherOrientation)                                                           \
  X(t, RechercherParPosition, RechercherOrientationParPosition)                                             \
  X(t, DonnerReference, DonnerReferenceOrientation)                                                         \
  X(t, Nombre, DonnerNombreOrientations)                                                                    \
  X(t, ModifierArticle, ModifierOrientationCourante, TArticleOrientation)                                   \
  X(t, Supprimer, SupprimerOrientationCourante)                            /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerOrientation)                                                              \
  X(t, Parcourir, ParcourirOrientations)                                                                    \
  X(t, Texte, DonnerLibelleOrientationCourante, Libelle)                                                    \
  X(t, SurIdentArticle, ModifierOrientation, ModifierOrientationCourante, TArticleOrientation)
KORVALE_DECLARER_ALIAS(ALIAS_ORIENTATION)

// The label cut to 12; false (counter given back) when an orientation holds it in any case.
bool CreerOrientation(std::string_view libelle, uint8_t type);

// The label of orientation `orientation` (record number); empty for none or one that does not exist.
std::string DonnerLibelleOrientationDeReference(uint32_t orientation);
std::string DonnerLibelleTypeOrientation(uint8_t type);       // "KorOrientationAucun", ...CourtCC, ...LongCL
std::string DonnerAbreviationTypeOrientation(uint8_t type);   // empty, "KorOrientationCC", "KorOrientationCL"
// The cycle of an orientation of that label (cut to 12): 2 for the long-cycle labels, 0 for the
// apprenticeship, else 2 when it begins with '2', else 1.
uint8_t DonnerTypeOrientationParDefaut(std::string_view libelle);
bool EstOrientationUtilisee();  // a student's orientation record names the current one

}  // namespace korvale
