/*
 * Exercises the column models of student orientation against the tables set up by the shared
 * fixture. A model holds a rank, a visibility flag and widths for its columns, and a search or
 * creation by label makes it the current one. The tests then read that current model, or copy it,
 * edit the copy and write it back.
 */
#include "domain/orientation/KorModeleOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

class ModeleOrientation : public essai::OrientationDeTest {};

TEST_F(ModeleOrientation, TheDefaultModelsAreMadeOnceWithTheirRanks) {
  ASSERT_EQ(TableModeleOrientation().Nombre(), 3u);
  CreerModelesOrientationParDefaut();
  EXPECT_EQ(TableModeleOrientation().Nombre(), 3u);
  // The request is answered with 1 although the three models already exist, and it adds none.
  EXPECT_EQ(Requete(0x805C0000, 0, ""), 1);
  EXPECT_EQ(TableModeleOrientation().Nombre(), 3u);
  ASSERT_TRUE(RechercherModeleOrientationParLibelle("csp"));
  // Kept by value, because the searches further down make another model current.
  const TArticleModeleOrientation csp = ModeleOrientationCourant();
  struct {
    int colonne;
    uint32_t rang;
  } const rangs[] = {{11, 1}, {3, 2}, {5, 4}, {1, 5}, {2, 6}, {6, 7}, {10, 11}, {12, 12}, {15, 15}};
  // Columns are numbered from 1 and the arrays from 0, so column 11 is read at index 10.
  for (const auto& r : rangs) EXPECT_EQ(+csp.Rangs[r.colonne - 1], r.rang) << r.colonne;
  ASSERT_TRUE(RechercherModeleOrientationParLibelle("Secteur"));
  EXPECT_EQ(+ModeleOrientationCourant().Rangs[10 - 1], 1u);
  EXPECT_EQ(+ModeleOrientationCourant().Rangs[6 - 1], 8u);
  EXPECT_EQ(DonnerPlaceColonneEleve(3, 8, 8), 2);
  // A blank model: ranks in column order, every column shown, the default widths.
  ASSERT_TRUE(RechercherModeleOrientationParLibelle("Standard"));
  const TArticleModeleOrientation& standard = ModeleOrientationCourant();
  EXPECT_EQ(+standard.Rangs[14], 15u);
  EXPECT_EQ(standard.Visibles[7], 1);
  EXPECT_EQ(+standard.Largeurs[12][0], 85);
  EXPECT_EQ(+standard.Largeurs[12][9], 50);
  EXPECT_EQ(+standard.Largeurs[14][2], 50);
  EXPECT_EQ(+standard.Largeurs[2][3], 82);
}

TEST_F(ModeleOrientation, FirstRanksOfTheShownColumns) {
  ASSERT_TRUE(CreerModeleOrientation("Essai"));
  TArticleModeleOrientation m = ModeleOrientationCourant();
  for (int c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) m.Visibles[c] = 0;
  struct {
    int colonne;
    uint32_t rang;
  } const montrees[] = {{4, 9}, {8, 2}, {1, 5}};
  for (const auto& v : montrees) {
    m.Visibles[v.colonne - 1] = 1;
    m.Rangs[v.colonne - 1] = v.rang;
  }
  ASSERT_TRUE(ModifierModeleOrientationCourant(m));
  uint32_t r[4];
  DonnerPremiersRangsModeleOrientation(r[0], r[1], r[2], r[3]);
  // The shown columns 8, 1 and 4 give 2, 5 and 9 in rising order. The fourth output is filled too,
  // with 14, though no fourth column is shown.
  EXPECT_EQ(std::vector<uint32_t>(r, r + 4), (std::vector<uint32_t>{2, 5, 9, 14}));
  // Every column shown again: 1, 2, 3, 4.
  for (int c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) {
    m.Visibles[c] = 1;
    // Ranks run backwards: index 14 gets 1 and index 11 gets 4.
    m.Rangs[c] = uint32_t(15 - c);
  }
  ASSERT_TRUE(ModifierModeleOrientationCourant(m));
  DonnerPremiersRangsModeleOrientation(r[0], r[1], r[2], r[3]);
  EXPECT_EQ(std::vector<uint32_t>(r, r + 4), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(ModeleOrientation, ANameIsCutBeforeTheDuplicateSearch) {
  const int32_t compteur = Compteur(92);
  ASSERT_TRUE(CreerModeleOrientation("ABCDEFGHIJKLMNO"));
  EXPECT_EQ(ModeleOrientationCourant().Libelle.Lire(), "ABCDEFGHIJ");
  // Cut to ten characters this is "abcdefghij", equal to the stored label but for case, so it is
  // refused and counter 92 moves once in all.
  EXPECT_FALSE(CreerModeleOrientation("abcdefghijXYZ"));
  EXPECT_EQ(Compteur(92), compteur + 1);
  EXPECT_EQ(Requete(0x805C0100, 0, essai::TDonnees().Texte("Autre", 10).octets), 1);
}

}  // namespace
}  // namespace korvale
