// ElargissementColonne: shares spare pixels among some named columns of a list grid. A small
// table of the object database holds one article per column that may grow (its coefficient, its
// optional maximum); `Elargir` gives each column shown its share of the space, proportional to
// the coefficients and rounded down, then hands out the pixels lost to rounding one per column,
// smallest remainders first, and widens the grid's columns.
//
// - Columns the grid does not show (unknown names included) take nothing.
// - A column whose share reaches its maximum takes the maximum; the next pass shares what is left
//   among the others. A coefficient sum of 0 leaves the whole space to the hand-out.
// - Shares are computed in 64 bits (any coefficient sum, any share); a negative space counts as 0.
// - The steps are visitors of the article lists, each made for one widening and freed after it.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "database/objects/Article.h"
#include "database/objects/TableBase.h"

namespace korvale {

class TLumStringList;

// 0 NomColonne, 1 Coefficient, 2 Maximum (0: none), 3 Valeur (the widening found), 4 Priorite
// (the remainder of the column's share).
class TElargissementColonne : public TArticle {
  KORVALE_CLASSE(TElargissementColonne, TArticle)
  using TArticle::TArticle;
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse);
};

class TTableElargissementsColonnes : public TTable {
  KORVALE_CLASSE(TTableElargissementsColonnes, TTable)
  TTableElargissementsColonnes();
  // A refused insertion is not reported.
  void AjouterColonne(const std::string& nom, uint32_t coefficient, uint32_t maximum);
  // Shares `espace` pixels, widens the grid's columns; answers the pixels added.
  int32_t Elargir(TLumStringList* liste, int32_t espace);
};

}  // namespace korvale
