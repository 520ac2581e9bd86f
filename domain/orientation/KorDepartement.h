#pragma once
// The departements (".DEP", table code 28, counter word 25, family 0x21): a two-character code,
// unique whatever its case (key 2), and a name. Places name their departement; the imports
// find one by its exact code (`TDepartement::RechercherParCode`) before creating it.
//
// The family answers its default rows (none), the creation [code ShortString 2][name ShortString
// 30] with [success][ident], the whole record (the 40-byte file record) and the deletion by
// ident; any other code is refused. Deleting a departement keeps its places, with no
// departement. A teachers' file brings its departements' idents only (matched by ident, then by
// code; nothing created). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleDepartement {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<2> Code;
  TTexteCourt<30> Nom;
};
#pragma pack(pop)
static_assert(sizeof(TArticleDepartement) == 42 && offsetof(TArticleDepartement, Nom) == 11);

void InitialiserDepartement();
#define ALIAS_DEPARTEMENT(X, t)                                                                            \
  X(t, Table, TableDepartement, InitialiserDepartement)                                                    \
  X(t, Courant, DepartementCourant, TArticleDepartement)                                                   \
  X(t, RechercherParIdent, RechercherDepartement)                                                          \
  X(t, ModifierArticle, ModifierDepartementCourant, TArticleDepartement)                                   \
  X(t, Supprimer, SupprimerDepartementCourant)                            /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerDepartement)                                                             \
  X(t, Parcourir, ParcourirDepartements)                                                                   \
  X(t, SurIdentArticle, ModifierDepartement, ModifierDepartementCourant, TArticleDepartement)               \
  X(t, RechercherParTexte, RechercherDepartementParCode, CLE_CODE_DEPARTEMENT, Code)  /* Key 2: the code cut to 2, whatever its case. */
KORVALE_DECLARER_ALIAS(ALIAS_DEPARTEMENT)

// Code cut to 2, name to 30; false (counter given back) when a departement holds the code.
bool CreerDepartement(std::string_view code, std::string_view nom);
std::string DonnerCodeDepartement(uint32_t numero);  // empty for 0 or none

struct TDepartement {
  TDepartement() = delete;
  // The departement whose stored code is byte for byte `code` (case included; more than 2
  // characters finds none); 0 otherwise. The cursor is kept.
  static uint32_t RechercherParCode(std::string_view code);
};

}  // namespace korvale
