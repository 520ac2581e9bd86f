#include "screens/orientation/KorAffOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/reference/KorEtablissement.h"
#include "screens/orientation/KorSaisieOrientation.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"

namespace korvale {
namespace {

using C = TColonneOrientation;

class AffOrientation : public essai::StatOrientationDeTest {
 protected:
  // The orientation cells of the first-phase request list, rank by rank: text, or "#" for a
  // grey cell left empty.
  std::vector<std::string> Demandes(const std::vector<uint32_t>& selection) {
    std::vector<std::string> cellules;
    for (int32_t rang = 1; rang <= 4; ++rang) {
      const TCelluleOrientation c = DonnerCelluleOrientation(selection, 1, rang, C::Orientation, troisieme, false, {});
      cellules.push_back(c.Grise && c.Texte.empty() ? "#" : c.Texte);
    }
    return cellules;
  }
};

// The first student's ranks and the first free one are offered, the later ones are grey; over
// several students, a rank whose previous one a student lacks is blocked, and differing values
// show the mixed text.
TEST_F(AffOrientation, RequestRowsActiveGreyBlockedAndMixed) {
  const uint32_t deux = Eleve("DEUX", 0, 0, {{1, 1}, {1, 2}}, seconde);
  const uint32_t sans = Eleve("SANS", 0, 1, {}, seconde);
  const uint32_t autre = Eleve("AUTRE", 0, 1, {{1, 1}}, seconde);
  using V = std::vector<std::string>;
  EXPECT_EQ(Demandes({deux}), (V{"2GT", "2GT", "", "#"}));
  EXPECT_EQ(Demandes({deux, sans}), (V{"xxxx", "#", "#", "#"}));
  EXPECT_EQ(Demandes({deux, autre}), (V{"2GT", "xxxx", "#", "#"}));
  EXPECT_EQ(Demandes({sans}), (V{"", "#", "#", "#"}));
  // An answered request is grey unless selected; its answer shows on white.
  TableOrientationEleve().SurReference(DonnerLigneOrientationEleve(deux, 1, 2), [] {
    TArticleOrientationEleve a = OrientationEleveCourante();
    a.Avis = 1;
    return ModifierOrientationEleveCourante(a);
  });
  EXPECT_TRUE(DonnerCelluleOrientation({deux}, 1, 2, C::Orientation, troisieme, false, {}).Grise);
  EXPECT_FALSE(DonnerCelluleOrientation({deux}, 1, 2, C::Orientation, troisieme, true, {}).Grise);
  const TCelluleOrientation reponse = DonnerCelluleOrientation({deux}, 1, 2, C::Reponse, troisieme, false, {});
  EXPECT_FALSE(reponse.Grise);
  EXPECT_FALSE(reponse.Texte.empty());
  EXPECT_EQ(DonnerCelluleOrientation({deux, autre}, 1, 2, C::Reponse, troisieme, false, {}).Texte, "xxxx");
}

// A final request of rank 1 that differs from the council's opinion is red; the nature column
// follows the orientation at the class's level.
TEST_F(AffOrientation, TheFinalRequestDifferingFromTheOpinionIsRed) {
  const uint32_t e = Eleve("MARTIN", 0, 0, {{2, 1}, {2, 2}}, seconde);
  const uint32_t avis = Eleve("AVIS", 0, 0, {{3, 1}}, cap);
  ASSERT_TRUE(CreerOrientationEleve(e, GOE_AvisConseil, 1, OOE_Korvale));
  TArticleOrientationEleve a = OrientationEleveCourante();
  a.Orientation = cap;
  ASSERT_TRUE(ModifierOrientationEleveCourante(a));
  const TEcartsOrientation ecarts = CalculerEcartsAvisDemande({e}, troisieme);
  EXPECT_TRUE(ecarts.Orientation);
  EXPECT_FALSE(ecarts.Specialite);
  EXPECT_FALSE(CalculerEcartsAvisDemande({e, avis}, troisieme).Orientation);  // several students
  const TCelluleOrientation premiere = DonnerCelluleOrientation({e}, 2, 1, C::Orientation, troisieme, false, ecarts);
  EXPECT_EQ(premiere.Texte, "2GT");
  EXPECT_TRUE(premiere.Rouge);
  EXPECT_FALSE(DonnerCelluleOrientation({e}, 2, 2, C::Orientation, troisieme, false, ecarts).Rouge);
  EXPECT_FALSE(DonnerCelluleOrientation({e}, 1, 1, C::Orientation, troisieme, false, ecarts).Rouge);
  // Nature: grey unless selected, empty for one student without a row.
  ASSERT_TRUE(CreerNature("Seconde"));
  ASSERT_TRUE(AffecterRelationOrientationNiveau(seconde, troisieme, TableNature().NumeroCourant()));
  const TCelluleOrientation nature = DonnerCelluleOrientation({e}, 2, 1, C::Nature, troisieme, false, ecarts);
  EXPECT_TRUE(nature.Grise);
  EXPECT_EQ(nature.Texte, "Seconde CL");
  EXPECT_EQ(DonnerCelluleOrientation({e}, 2, 3, C::Nature, troisieme, false, ecarts).Texte, "");
  EXPECT_EQ(DonnerCelluleOrientation({e}, 3, 1, C::OrientationUneLigne, troisieme, false, ecarts).Texte, "CAP");
}

TEST_F(AffOrientation, TitlePhasesAbsencesAndPreviousSchool) {
  const uint32_t fille = Eleve("MARTIN", 0, 1, {}, seconde), garcon = Eleve("DURAND", 0, 0, {}, seconde);
  EXPECT_NE(DonnerTitreEleveOrientation(fille).find("(n\xC3\xA9" "e le "), std::string::npos);
  EXPECT_NE(DonnerTitreEleveOrientation(garcon).find("(n\xC3\xA9 le "), std::string::npos);
  EXPECT_EQ(DonnerTitreEleveOrientation(garcon).back(), ')');
  const struct {
    double demiJournees;
    const char* texte;
  } absences[] = {{0.5, "0,50 demi-journ\xC3\xA9" "e"}, {3, "3,00 demi-journ\xC3\xA9" "es"}, {0, "Aucune"}, {-1, "Aucune"}};
  for (const auto& c : absences) EXPECT_EQ(DonnerTexteAbsencesOrientation(c.demiJournees), c.texte);
  const struct {
    uint8_t mode;
    bool premiere, reportChange, report;
    const char* finale;
  } phases[] = {{1, true, true, true, "Trimestre 3"},
                {2, true, true, true, "Semestre 2"},
                {3, false, true, false, ""},
                {4, true, false, true, "P\xC3\xA9riode 2"}};
  for (const auto& c : phases) {
    const TPhasesOrientation p = DonnerPhasesOrientation(c.mode);
    EXPECT_EQ(p.PremierePhaseVisible, c.premiere) << int(c.mode);
    EXPECT_EQ(p.ReportChange, c.reportChange) << int(c.mode);
    EXPECT_EQ(p.ReportVisible, c.report) << int(c.mode);
    EXPECT_EQ(p.PhaseFinale, c.finale) << int(c.mode);
  }
  // The previous school shows unless it is the current one.
  ASSERT_TRUE(CreerEtablissement("0590001A", "CLG", "COLLEGE JEAN MOULIN", "LILLE"));
  const uint32_t college = TableEtablissement().NumeroCourant();
  ASSERT_TRUE(CreerEtablissement("0590002B", "LYC", "LYCEE FAIDHERBE", "LILLE"));
  const uint32_t lycee = TableEtablissement().NumeroCourant();
  for (const bool meme : {true, false}) {
    ASSERT_TRUE(TableEleve().SurReference(fille, [&] {
      TArticleEleve a = EleveCourant();
      a.EtablissementPrecedent = college;
      a.EtablissementCourant = meme ? college : lycee;
      return TableEleve().ModifierArticle(OctetsArticle(a));
    }));
    EXPECT_EQ(EstEtablissementPrecedentAffiche(fille), !meme);
  }
}

// The lists by window size class: the design's widths at class 5, narrower speciality and
// comment when the page does not follow the side list, the comment taking what the panel leaves
// in the class-council display, and the single-row lists copying the request list.
TEST(TaillesListesOrientation, WidthsFollowTheSizeClassTheModeAndThePanel) {
  struct Cas {
    const char* quoi;
    int32_t classe;
    bool selection, conseil;
    int32_t panneau;
    std::vector<int32_t> demandes, avis, decision;
    int32_t police, hauteur;
  };
  const Cas cas[] = {
      {"class 5", 5, true, false, 0, {90, 90, 160, 160, 320}, {90, 90, 160, 160, 100}, {90, 90, 160, 160, 160, 100}, 8, 20},
      {"class 1", 1, true, false, 0, {61, 61, 108, 108, 217}, {61, 61, 108, 108, 68}, {61, 61, 108, 108, 108, 68}, 6, 16},
      {"out of range", 40, true, false, 0, {126, 126, 224, 224, 448}, {126, 126, 224, 224, 140},
       {126, 126, 224, 224, 224, 140}, 8, 20},
      {"not following the side list", 5, false, false, 0, {90, 90, 120, 160, 240}, {90, 90, 120, 160, 100},
       {90, 90, 120, 160, 120, 100}, 8, 20},
      // 1000 - 500 - 4 - 25 = 471; the request list is 974 wide: 974 - 500 - 4 = 470 left.
      {"class council", 5, false, true, 1000, {90, 90, 160, 160, 471}, {90, 90, 160, 160, 470},
       {90, 90, 160, 160, 235, 235}, 8, 20},
      {"class council, a narrow panel keeps the least", 5, true, true, 300, {90, 90, 160, 160, 200},
       {90, 90, 160, 160, 199}, {90, 90, 160, 160, 99, 99}, 8, 20},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    const TTaillesListesOrientation t = DonnerTaillesListesOrientation(k.classe, k.selection, k.conseil, k.panneau, 1);
    EXPECT_EQ(t.Demandes, k.demandes);
    EXPECT_EQ(t.Avis, k.avis);
    EXPECT_EQ(t.Decision, k.decision);
    EXPECT_EQ(t.Police, k.police);
    EXPECT_EQ(t.HauteurLigne, k.hauteur);
  }
}

}  // namespace
}  // namespace korvale
