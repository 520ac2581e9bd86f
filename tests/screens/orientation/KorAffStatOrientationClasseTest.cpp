#include "screens/orientation/KorAffStatOrientationClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"

namespace korvale {
namespace {

using StatOrientationClasse = essai::StatOrientationDeTest;

// The student file offers the steps of the selected period's phase: none in the first
// trimester, the first phase's in periods 2 and 4, the final phase's in 3 and 5, all in the
// year. A change within a phase keeps the step the user chose.
TEST_F(StatOrientationClasse, TheStepsOfTheStudentFileFollowThePhaseOfThePeriod) {
  TEtapesFicheEleve etapes;
  const struct {
    int32_t periode;
    bool rempli;
    std::vector<uint8_t> offertes;
    uint8_t choisie;
  } cas[] = {
      {2, true, {1, 3}, 1},
      {4, false, {1, 3}, 3},  // the user's choice of item 1 stays
      {3, true, {2, 4, 5, 6}, 2},
      {5, false, {2, 4, 5, 6}, 2},
      {6, true, {1, 3, 2, 4, 5, 6}, 1},
      {1, true, {}, 0},
      {2, true, {1, 3}, 1},
  };
  bool premier = true;
  for (const auto& c : cas) {
    const bool rempli = DoitRemplirEtapesFicheEleve(c.periode, etapes.PeriodeEtapes);
    EXPECT_EQ(rempli, c.rempli) << c.periode;
    SecondeEtapeChoisie = 4;
    if (rempli) RemplirEtapesFicheEleve(etapes, c.periode, MODE_PERIODES_TRIMESTRES);
    // A filling chooses one step; the first trimester chooses none and leaves the rest.
    EXPECT_EQ(+SecondeEtapeChoisie, rempli && c.periode != 1 ? 0 : 4) << c.periode;
    EXPECT_EQ(etapes.Etapes, c.offertes) << c.periode;
    EXPECT_EQ(etapes.Textes.size(), c.offertes.size());
    for (const std::string& t : etapes.Textes) EXPECT_FALSE(t.empty());
    EXPECT_EQ(+PremiereEtapeChoisie, +c.choisie) << c.periode;
    if (premier) ChoisirEtapeFicheEleve(etapes, 1);  // the user picks the council's opinion
    premier = false;
  }
  ChoisirEtapeFicheEleve(etapes, 5);  // past the items
  EXPECT_EQ(+PremiereEtapeChoisie, 0);
}

// Each student counts for the class he ended the school year in, once.
TEST_F(StatOrientationClasse, StudentsCountInTheirLastClassOfTheYear) {
  const uint32_t reste = Eleve("RESTE", 0, 0, {}, seconde), autre = Eleve("AUTRE", 1, 1, {}, seconde);
  const double debut = ParametresBase().DebutAnneeScolaire;
  TArticleEleve a;
  InitialiserArticleEleve(a);
  a.Nom.Ecrire("PARTI");
  a.Prenom.Ecrire("Lou");
  ASSERT_TRUE(TableEleve().Creer(OctetsArticle(a)));
  const uint32_t parti = TableEleve().NumeroCourant();
  ASSERT_TRUE(AffecterEleveAClasse(parti, classes[0], debut, debut + 100));
  ASSERT_TRUE(AffecterEleveAClasse(parti, classes[1], debut + 101, debut + 364));
  const struct {
    std::vector<uint32_t> classes, eleves;
  } cas[] = {
      {{classes[0]}, {reste}},
      {{classes[1]}, {autre, parti}},
      {{classes[1], classes[0]}, {reste, autre, parti}},
      {{}, {}},
  };
  for (const auto& c : cas) {
    std::vector<uint32_t> attendus = c.eleves;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(DonnerElevesClassesStat(c.classes), attendus) << c.classes.size();
  }
}

// The cells turn positions back into records; a subtotal without a student shows its count on
// the right; a receiving establishment is cut at 35 characters.
TEST_F(StatOrientationClasse, CellTextsOfTheColumns) {
  ASSERT_TRUE(CreerEtablissementDAccueil("0590001A", "LYCEE POLYVALENT DES FLANDRES", "59", "HAZEBROUCK"));
  const uint32_t accueil = TableEtablissementDAccueil().NumeroCourant();
  TLigneStatOrientation l{};
  l.Effectif = 7;
  l.Valeurs[1] = int32_t(DonnerPositionArticleXi(TableClasse().Xi(), classes[1], 2));
  l.Valeurs[3] = int32_t(DonnerPositionArticleXi(TableOrientation().Xi(), cap, 2));
  l.Valeurs[6] = 2;
  l.Valeurs[8] = int32_t(DonnerPositionArticleXi(TableZone().Xi(), nord, 2));
  l.Valeurs[13] = int32_t(accueil);
  l.Valeurs[14] = OOE_Korvale;
  const struct {
    int32_t colonne;
    std::string texte;
    TAlignementStat alignement;
  } cas[] = {
      {1, "3B", TAlignementStat::Gauche},
      {3, "CAP", TAlignementStat::Gauche},
      {5, "7", TAlignementStat::Droite},
      {6, "F", TAlignementStat::Centre},
      {8, "NORD", TAlignementStat::Gauche},
      {13, "LYCEE POLYVALENT DES FLANDRES (HAZE", TAlignementStat::Gauche},
      {14, "Korvale", TAlignementStat::Gauche},
      {2, "", TAlignementStat::Gauche},  // no value
      {15, "", TAlignementStat::Gauche},
  };
  for (const auto& c : cas) {
    const TCelluleStat cellule = DonnerCelluleStat(l, c.colonne);
    EXPECT_EQ(cellule.Texte, c.texte) << c.colonne;
    EXPECT_EQ(cellule.Alignement, c.alignement) << c.colonne;
  }
  EXPECT_EQ(std::string("LYCEE POLYVALENT DES FLANDRES (HAZE").size(), 35u);
  l.Valeurs[6] = 1;
  EXPECT_EQ(DonnerCelluleStat(l, 6).Texte, "M");
  // A student's row names him.
  const uint32_t eleve = Eleve("MARTIN", 0, 0, {}, seconde);
  l.Valeurs[5] = int32_t(DonnerPositionArticleXi(TableEleve().Xi(), eleve, 2));
  EXPECT_EQ(DonnerCelluleStat(l, 5).Texte.rfind("MARTIN", 0), 0u);
  EXPECT_EQ(DonnerCelluleStat(l, 5).Alignement, TAlignementStat::Gauche);
  const struct {
    double pourcentage;
    const char* texte;
  } parts[] = {{25, "25,0"}, {100.0 / 3, "33,3"}, {0, ""}};
  for (const auto& p : parts) {
    l.Pourcentage = p.pourcentage;
    EXPECT_EQ(DonnerTextePourcentageStat(l), p.texte);
  }
}

TEST(CouleursStatOrientation, SubtotalsAreBandedAndRepeatedValuesGrey) {
  constexpr TColor fond = 0x123456;
  const TColor bleu = RGB(0, 64, 128), vert = RGB(128, 191, 187), cyan = RGB(193, 255, 255);
  const struct {
    int32_t niveau, colonne, niveauEleve;
    bool pourcentage;
    TColor texte, couleurFond;
  } cas[] = {
      {1, 0, 0, false, clWhite, bleu},  {1, 0, 0, true, clWhite, bleu},   {2, 0, 0, false, clGray, clWhite},
      {2, 0, 3, false, clBlack, vert},  {2, 1, 0, false, clBlack, vert},  {2, 0, 0, true, clBlack, vert},
      {3, 1, 0, false, clGray, clWhite}, {3, 1, 2, false, clBlack, cyan}, {3, 2, 0, false, clBlack, cyan},
      {3, 0, 0, true, clBlack, cyan},   {4, 2, 0, false, clGray, fond},   {4, 3, 0, false, clBlack, clWhite},
      {4, 0, 1, false, clBlack, clWhite}, {4, 0, 0, true, clBlack, clWhite},
  };
  for (const auto& c : cas) {
    const TCouleursCelluleStat couleurs = DonnerCouleursCelluleStat(c.niveau, c.colonne, c.niveauEleve, c.pourcentage, fond);
    EXPECT_EQ(couleurs.Texte, c.texte) << c.niveau << " " << c.colonne << " " << c.niveauEleve;
    EXPECT_EQ(couleurs.Fond, c.couleurFond) << c.niveau << " " << c.colonne << " " << c.niveauEleve;
  }
}

// The student first leaves no level to open; second or third, the depth buttons stop there.
TEST(BoutonsNiveauStat, ByTheStudentsLevelInTheModel) {
  using V = std::vector<std::string>;
  EXPECT_EQ(DonnerBoutonsNiveauStat(0), (V{"BtnStatNiv1", "BtnStatNiv2", "BtnStatNiv3", "BtnStatNiv4"}));
  EXPECT_EQ(DonnerBoutonsNiveauStat(1), V{});
  EXPECT_EQ(DonnerBoutonsNiveauStat(2), (V{"BtnStatNiv1", "BtnStatNiv2Bis"}));
  EXPECT_EQ(DonnerBoutonsNiveauStat(3), (V{"BtnStatNiv1", "BtnStatNiv2", "BtnStatNiv3Bis"}));
}

// A width change is saved for the current window size class only.
TEST(LargeursStatOrientation, OnlyTheSizeClassChanges) {
  TArticleModeleOrientation m{};
  InitialiserArticleModeleOrientation(m);
  const TArticleModeleOrientation avant = m;
  int32_t largeurs[COLONNES_MODELE_ORIENTATION];
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) largeurs[c] = 200 + c;
  ASSERT_TRUE(CopierLargeursColonnesStat(m, largeurs, 3));
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c)
    for (int32_t t = 0; t < TAILLES_MODELE_ORIENTATION; ++t)
      EXPECT_EQ(int32_t{m.Largeurs[c][t]}, t == 2 ? 200 + c : avant.Largeurs[c][t]) << c << " " << t;
  EXPECT_FALSE(CopierLargeursColonnesStat(m, largeurs, 0));
  EXPECT_FALSE(CopierLargeursColonnesStat(m, largeurs, 11));
}

}  // namespace
}  // namespace korvale
