#include "screens/people/KorAffRepasHebdomadaires.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class RepasHebdomadaires : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserRegimeEleve(); }
  void SetUp() override {
    essai::Eleve::SetUp();
    TParametresBase& p = ParametresBase();
    p.PremierJourSemaine = 2;  // Monday
    for (int i = 0; i < 7; ++i) p.JoursOuvres[i] = i < 5 ? 1 : 0;
  }
  void TearDown() override {
    LibererTableRepasHebdomadaires();
    essai::Eleve::TearDown();
    EnregistrerFamilleRequetes(0x240000, 0, nullptr);
  }
  // A student whose canteen bytes are `cantine` (Monday first), of regime `regime`.
  uint32_t EleveAvecRepas(const std::string& nom, std::vector<uint8_t> cantine, uint32_t regime = 0) {
    TArticleEleve a = Modele(nom, "X");
    for (size_t i = 0; i < 7; ++i) a.Cantine[i] = cantine[i];
    a.RegimeCourant = regime;
    return Creer(a) != 0 ? TableEleve().NumeroCourant() : 0;
  }
  struct TLigne {
    int32_t jour;
    uint8_t midi, soir;
    bool operator==(const TLigne&) const = default;
  };
  static std::vector<TLigne> Lignes() {
    std::vector<TLigne> v;
    for (int32_t l = 1; RechercherLigneRepas(l); ++l)
      v.push_back({LigneRepasHebdomadaire().Jour, LigneRepasHebdomadaire().EtatMidi, LigneRepasHebdomadaire().EtatSoir});
    return v;
  }
  essai::TDossierEssai dossier{"repas_hebdomadaires"};
};

TEST(CombinerEtatRepas, EachStudentMovesTheStateTowardsSome) {
  const struct {
    uint8_t etat;
    bool mange;
    uint8_t attendu;
  } cas[] = {{REPAS_NON_CALCULE, true, REPAS_TOUS},   {REPAS_NON_CALCULE, false, REPAS_PERSONNE},
             {REPAS_PERSONNE, false, REPAS_PERSONNE}, {REPAS_PERSONNE, true, REPAS_CERTAINS},
             {REPAS_TOUS, true, REPAS_TOUS},          {REPAS_TOUS, false, REPAS_CERTAINS},
             {REPAS_CERTAINS, true, REPAS_CERTAINS},  {REPAS_CERTAINS, false, REPAS_CERTAINS}};
  for (const auto& c : cas) EXPECT_EQ(CombinerEtatRepas(c.etat, c.mange), c.attendu) << int(c.etat) << c.mange;
}

// The first weekday is the first row even on a base that does not work that day; the worked
// days follow in week order, wrapping past Saturday.
TEST_F(RepasHebdomadaires, TheFirstWeekdayIsRowOneWorkedOrNot) {
  ParametresBase().PremierJourSemaine = 1;  // Sunday, not worked
  const uint32_t e = EleveAvecRepas("Durand", {1, 1, 1, 1, 1, 0, 0});
  const uint32_t eleves[] = {e};
  RemplirTableRepasHebdomadaires(eleves);
  std::vector<int32_t> jours;
  for (const TLigne& l : Lignes()) jours.push_back(l.jour);
  EXPECT_EQ(jours, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  ParametresBase().PremierJourSemaine = 4;  // Wednesday
  RemplirTableRepasHebdomadaires(eleves);
  jours.clear();
  for (const TLigne& l : Lignes()) jours.push_back(l.jour);
  EXPECT_EQ(jours, (std::vector<int32_t>{4, 5, 6, 2, 3}));
}

// One student gives only "none" and "all"; two who differ on Tuesday lunch give "some" there.
TEST_F(RepasHebdomadaires, StatesFollowTheSelectedStudents) {
  ASSERT_TRUE(CreerRegimeEleve("Cantine du midi", PRESTATION_DEMI_PENSION, false));
  const uint32_t demi = TableRegimeEleve().NumeroCourant();
  const uint32_t anne = EleveAvecRepas("Anne", {1, 1, 0, 3, 1, 0, 0});
  const uint32_t paul = EleveAvecRepas("Paul", {1, 0, 0, 2, 1, 0, 0}, demi);
  const uint32_t une[] = {anne};
  RemplirTableRepasHebdomadaires(une);
  EXPECT_EQ(Lignes(), (std::vector<TLigne>{{2, 2, 1}, {3, 2, 1}, {4, 1, 1}, {5, 2, 2}, {6, 2, 1}}));
  ASSERT_TRUE(RechercherLigneRepas(1));
  EXPECT_FALSE(RegimePermetRepas(1));  // Anne has no regime

  const uint32_t deux[] = {anne, paul};
  RemplirTableRepasHebdomadaires(deux);
  EXPECT_EQ(Lignes(), (std::vector<TLigne>{{2, 2, 1}, {3, 3, 1}, {4, 1, 1}, {5, 3, 2}, {6, 2, 1}}));
  // The allowed meals are the last student's regime's, in every row.
  ASSERT_TRUE(RechercherLigneRepas(5));
  EXPECT_TRUE(RegimePermetRepas(1));
  EXPECT_FALSE(RegimePermetRepas(2));
  EXPECT_FALSE(RegimePermetRepas(3));
  EXPECT_FALSE(RechercherLigneRepas(6));
  // A state is written back into its row.
  ASSERT_TRUE(RechercherLigneRepas(2));
  ModifierEtatRepas(LigneRepasHebdomadaire().EtatMidi, REPAS_TOUS);
  ASSERT_TRUE(RechercherLigneRepas(1));
  ASSERT_TRUE(RechercherLigneRepas(2));
  EXPECT_EQ(LigneRepasHebdomadaire().EtatMidi, REPAS_TOUS);
  // The students' position is kept.
  EXPECT_EQ(TableEleve().NumeroCourant(), paul);
}

// An empty selection leaves the table as it was.
TEST_F(RepasHebdomadaires, AnEmptySelectionLeavesTheTable) {
  const uint32_t anne = EleveAvecRepas("Anne", {1, 1, 1, 1, 1, 0, 0});
  const uint32_t une[] = {anne};
  RemplirTableRepasHebdomadaires(une);
  const std::vector<TLigne> avant = Lignes();
  ASSERT_EQ(avant.size(), 5u);
  RemplirTableRepasHebdomadaires({});
  EXPECT_EQ(Lignes(), avant);
  LibererTableRepasHebdomadaires();
  RemplirTableRepasHebdomadaires({});
  EXPECT_EQ(XiRepasHebdomadaires, nullptr);
  EXPECT_FALSE(RechercherLigneRepas(1));
}

}  // namespace
}  // namespace korvale
