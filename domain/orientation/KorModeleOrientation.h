#pragma once
// The orientation models (".MOO", table code 91, counter word 92, family 0x5C): named
// presentations of the 15-column grid of the orientation statistics, each with the rank of every
// column, whether it is shown and its width for each of 10 display sizes. A name (10 characters)
// is unique whatever its case. A new model ranks column c at c, shows every column and takes the
// default widths. Three default models (standard, CSP, sector) are made by the default rows,
// each once. A teachers' file's models are read past. Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

inline constexpr int32_t COLONNES_MODELE_ORIENTATION = 15, TAILLES_MODELE_ORIENTATION = 10;
// Column 6, the student's.
inline constexpr int32_t COLONNE_ELEVE_MODELE_ORIENTATION = 6;

#pragma pack(push, 1)
struct TArticleModeleOrientation {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<10> Libelle;
  uint32_t Rangs[COLONNES_MODELE_ORIENTATION];
  uint8_t Visibles[COLONNES_MODELE_ORIENTATION];
  int32_t Largeurs[COLONNES_MODELE_ORIENTATION][TAILLES_MODELE_ORIENTATION];
};
#pragma pack(pop)
static_assert(sizeof(TArticleModeleOrientation) == 694 && offsetof(TArticleModeleOrientation, Largeurs) == 94);

void InitialiserModeleOrientation();
#define ALIAS_MODELE_ORIENTATION(X, t)                                               \
  X(t, Table, TableModeleOrientation, InitialiserModeleOrientation)                  \
  X(t, ModifierArticle, ModifierModeleOrientationCourant, TArticleModeleOrientation) \
  X(t, Supprimer, SupprimerModeleOrientationCourant)                                  /* always false (a walk step) */ \
  X(t, Courant, ModeleOrientationCourant, TArticleModeleOrientation)                  \
  X(t, RechercherParTexte, RechercherModeleOrientationParLibelle, CLE_LIBELLE_MODELE, Libelle)
KORVALE_DECLARER_ALIAS(ALIAS_MODELE_ORIENTATION)

// The blank model: ranks 1 to 15, every column shown, the default widths.
void InitialiserArticleModeleOrientation(TArticleModeleOrientation& article);
// The name cut to 10; false (counter given back) when a model holds it.
bool CreerModeleOrientation(std::string_view libelle);
void CreerModelesOrientationParDefaut();
inline bool EstModeleOrientationUtilise() { return false; }
// The four smallest ranks among the current model's shown columns, ascending; 14 stands for
// any rank from 14 up and for a missing one.
void DonnerPremiersRangsModeleOrientation(uint32_t& r1, uint32_t& r2, uint32_t& r3, uint32_t& r4);
// 1, 2 or 3 when the student's column has rank a, b or c (in that order), else 0.
int32_t DonnerPlaceColonneEleve(uint32_t a, uint32_t b, uint32_t c);

}  // namespace korvale
