#pragma once
// The follow-up categories (".CAT", table code 99, counter word 100, family 0x63): coloured groups
// of the follow-up event types (".EVT", KorEvenementSuivi) that student events name.
//
// Invariants: two categories never share a label, whatever its case (key 2). The four default
// categories (family, health, behaviour, sanction, labels from the translation keys, colours
// set after creation) are created again at every load when their label is missing: the creation
// fails on key 2 for a label that exists. Deleting a category deletes its event types first, each
// with its own notice, then the category. Keys: 1 ident, 2 label, 3 file position. Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCategorieSuivi {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> Libelle;
  int32_t Couleur;  // 0x00BBGGRR
};
#pragma pack(pop)
static_assert(sizeof(TArticleCategorieSuivi) == 53 && offsetof(TArticleCategorieSuivi, Couleur) == 49);

inline constexpr int32_t COULEUR_CATEGORIE_SUIVI_DEFAUT = 0x0000FFFF;
// The translation keys of the four default categories, in creation order (record numbers 1 to 4
// of a new base).
inline constexpr const char* CLES_CATEGORIES_SUIVI[] = {"KorCategorieSuiviPFamilial", "KorCategorieSuiviPSante",
                                                        "KorCategorieSuiviPComportement", "KorCategorieSuiviPSanction"};
// The label of a default category in the server's language.
std::string LibelleCategorieSuiviParDefaut(size_t rang);

void InitialiserCategorieSuivi();
#define ALIAS_CATEGORIE_SUIVI(X, t)                                                                        \
  X(t, Table, TableCategorieSuivi, InitialiserCategorieSuivi)                                              \
  X(t, Nombre, DonnerNombreCategoriesSuivi)                                                                \
  X(t, Modifier, ModifierCouleurCategorieSuivi, Couleur, int32_t)  /* 0x80630202, the current one */       \
  X(t, Supprimer, SupprimerCategorieSuivi)                         /* 0x80630300, the current one with its event types; false */ \
  X(t, Courant, CategorieSuiviCourante, TArticleCategorieSuivi)                                            \
  X(t, ModifierArticle, ModifierCategorieSuivi, TArticleCategorieSuivi)  /* 0x80630200, the current one */  \
  X(t, RechercherParTexte, RechercherCategorieSuiviParLibelle, 2, Libelle)  /* The label cut to 40; true on a match (case ignored), which is then current. */
KORVALE_DECLARER_ALIAS(ALIAS_CATEGORIE_SUIVI)

// 0x80630100: the label cut to 40, colour 0x0000FFFF; answered with the success and the new ident.
bool CreerCategorieSuivi(std::string_view libelle);

}  // namespace korvale
