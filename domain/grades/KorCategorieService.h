#pragma once
// Service categories (".SRM", table code 17, counter word 14, family 0x16): labels of at most 12
// characters, unique without regard to case, that teaching services may carry (a service holds
// the category's record number in memory, its ident on file). Deleting a category first clears
// it from every record that refers to it (the services, grouped ones included), each change
// announced, then deletes it. A teachers' file is merged: each category matched by ident, then
// by label, created only when the base has neither. No default rows. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCategorieService {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<12> Libelle;
  uint8_t Reserve[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleCategorieService) == 24 && offsetof(TArticleCategorieService, Libelle) == 8);

void InitialiserCategorieService();  // start-up
#define ALIAS_CATEGORIE_SERVICE(X, t)                                                                           \
  X(t, Table, TableCategorieService, InitialiserCategorieService)                                               \
  X(t, ModifierDeIdent, ModifierLibelleCategorieServiceDeNumero, Libelle, std::string_view)                      \
  X(t, RechercherParIdent, PositionnerCategorieServiceSurNumero)                                                \
  X(t, Modifier, ModifierLibelleCategorieService, Libelle, std::string_view)        /* 0x80160201: cut to 12 */ \
  X(t, Supprimer, SupprimerCategorieService)                                        /* 0x80160300; always False (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerCategorieServiceDeNumero)                         /* True when found */       \
  X(t, SupprimerTous, SupprimerToutesCategoriesService, SupprimerCategorieService)  /* 0x80160301 */            \
  X(t, Parcourir, ParcourirCategoriesService)                                                                   \
  X(t, Courant, CategorieServiceCourante, TArticleCategorieService)                                             \
  X(t, SurIdentArticle, ModifierCategorieServiceDeNumero, ModifierCategorieService, TArticleCategorieService)   \
  X(t, Texte, DonnerLibelleCategorieService, Libelle)                                                            \
  X(t, ModifierArticle, ModifierCategorieService, TArticleCategorieService)         /* 0x80160200 */
KORVALE_DECLARER_ALIAS(ALIAS_CATEGORIE_SERVICE)

void InitialiserArticleCategorieService(TArticleCategorieService& article);
bool CreerCategorieService(std::string_view libelle);  // 0x80160100: cut to 12; the new category current

}  // namespace korvale
