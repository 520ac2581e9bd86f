/*
 * Checks how list columns share a width, how a printable walks through several source lists, and
 * what a run does when headings leave too little room. The first two tests call the column and
 * source objects directly. The others print a whole report into a temporary PDF, where the report
 * drives the printable's overrides, and then check the line and page counts.
 */
#include "printing/ImprimableListe.h"

#include "toolkit/print/OutilsTest.h"
#include "printing/ImpressionEssai.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TEST(ColonnesImprimableListe, LesLargeursSontRogneesALaPlaceRestante) {
  TColonnesImprimableListe c;
  c.DefinirLargeurDisponible(100);
  struct Cas {
    int32_t largeur;
    uint32_t options;
    int32_t obtenue;
  } cas[] = {{60, 0, 60}, {60, 0, 40}, {10, 0, 0}, {50, kColonneSansLimite, 50}, {5, 0, 0}};
  // The room is used up in call order: 60 leaves 40, so the second 60 is cut to 40 and the next
  // column gets 0. kColonneSansLimite keeps its 50 anyway, hence the total of 150.
  for (const Cas& k : cas) EXPECT_EQ(c.AjouterColonne(1, k.largeur, k.options).largeur, k.obtenue);
  EXPECT_EQ(c.DonnerLargeurTotale(), 150);
  EXPECT_EQ(c.DonnerDecalage(0), 0);
  EXPECT_EQ(c.DonnerDecalage(2), 100);
  // An index past the last column gives the total width as offset and 0 as width.
  EXPECT_EQ(c.DonnerDecalage(99), 150);
  EXPECT_EQ(c.DonnerLargeur(99), 0);
  TGardeConvertisseurCourant garde(std::make_unique<TConvertisseurUnitesImp>(600, 600));
  c.Vider();
  EXPECT_EQ(c.AjouterColonneDixiemes(0, 0, 60).largeur, 100);  // 6 mm but 100 px available
  c.DefinirLargeurDisponible(1000);
  // 6 mm at 600 dpi is 6 / 25.4 * 600 = 141.7, rounded to 142.
  EXPECT_EQ(c.AjouterColonneDixiemes(0, 0, 60).largeur, 142);
}

TEST(SourcesListes, AjoutLectureEtPages) {
  TSourcesListes s;
  EXPECT_TRUE(s.EstHorsLimites());
  EXPECT_EQ(s.Ajouter(std::make_unique<TListeSimple>(0), true), -1);  // empty: freed
  EXPECT_EQ(s.Ajouter(std::make_unique<TListeSimple>(0), false), 0);  // kept
  EXPECT_EQ(s.Ajouter(std::make_unique<TListeSimple>(2), true), 1);
  s.Debut();
  s.PasserSiTerminee();
  EXPECT_EQ(s.ListeCourante()->nombreLignes, 2);
  s.MarquerPage(3);
  EXPECT_EQ(s.ListeDePage(3), s.ListeCourante());
  EXPECT_EQ(s.ListeDePage(4), nullptr);
  s.ListeCourante()->Avancer();
  s.PasserSiTerminee();
  // One of the two lines is still unread, so the list stays current.
  EXPECT_FALSE(s.EstHorsLimites());
  s.ListeCourante()->Avancer();
  s.PasserSiTerminee();
  EXPECT_TRUE(s.EstHorsLimites());
}

// Lists whose headings take most of a page: a list that follows another on
// the same page does not fit and its block is skipped.
class TImprimableGrandsTitresEssai : public TImprimableListe {
 public:
  // The headings take tiers thirds of the content's height.
  TImprimableGrandsTitresEssai(TRapport* rapport, uint8_t optionsListes, int32_t tiers = 2)
      : TImprimableListe(rapport), options_(optionsListes), tiers_(tiers) {}
  void Debut() override {
    Sources().Vider();
    for (int i = 0; i < 2; ++i) {
      auto l = std::make_unique<TListeSimple>(1);
      l->options = options_;
      Sources().Ajouter(std::move(l), false);
    }
    TImprimableListe::Debut();
  }
  int32_t DonnerHauteurTitres(TBlocImpression&, bool) override {
    // At two thirds each, two headings need 4/3 of the content, so the second list must go to page
    // 2.
    return DonnerRapport()->DonnerZoneContenu().hauteur * tiers_ / 3;
  }
  bool ImprimerLignes(TBlocImpression& bloc, bool) override {
    bloc.Avancer(1, true);
    bloc.hauteurUtilisee += DonnerHauteurTitres(bloc, false);
    ListeCourante()->Avancer();
    ++lignes;
    return true;
  }
  int lignes = 0;

 private:
  uint8_t options_;
  int32_t tiers_;
};

class ImprimableListeTest : public ::testing::Test {
 protected:
  test::TDossierTemporaire dossier;
  TRapport rapport;
  test::TCibleRapportPdfEssai cible{&rapport, dossier.Chemin() + "/liste.pdf"};
};

TEST_F(ImprimableListeTest, UnBlocIgnoreFinitLaPageQuellesQueSoientLesOptions) {
  rapport.DefinirCible(&cible);
  for (uint8_t options : {uint8_t(4), uint8_t(0)}) {
    auto* imprimable = new TImprimableGrandsTitresEssai(&rapport, options);
    ASSERT_TRUE(rapport.Imprimer()) << int(options);
    EXPECT_EQ(imprimable->lignes, 2) << int(options);
    EXPECT_EQ(cible.pagesImprimees, 2) << int(options);
    // Leaves the report before the next round adds another printable to it.
    delete imprimable;
  }
}

TEST_F(ImprimableListeTest, UnePageVideTropPetiteLeve) {
  rapport.DefinirCible(&cible);
  // Three thirds: the headings alone fill an empty page, so a further page would not help and the
  // run has to raise.
  new TImprimableGrandsTitresEssai(&rapport, 4, 3);
  try {
    rapport.Imprimer();
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionImpressionImpossibleEspace& e) {
    EXPECT_EQ(e.Message(), "Reduisez la police ou les marges");
  }
  EXPECT_FALSE(AConvertisseurCourant());
}

}  // namespace
}  // namespace korvale
