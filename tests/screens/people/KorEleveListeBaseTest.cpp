#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "screens/people/KorEleveListe.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

// The domain's source with the display period of January to March.
struct SourcePeriodeHiver : TSourceListeEleves {
  void DonnerPeriode(uint8_t, double& debut, double& fin) override {
    debut = essai::JourScolaire(1, 6);
    fin = essai::JourScolaire(3, 28);
  }
};

class ListeElevesBase : public essai::ScolariteDeTest {
 protected:
  void TearDown() override {
    DetruireListeEleves();
    EtatListeEleves() = etat;
    ScolariteDeTest::TearDown();
  }
  // The students' surnames in name order.
  static std::vector<std::string> Noms() {
    std::vector<std::string> noms;
    PXi t = EtatListeEleves().Table;
    for (bool ok = LirePremierXi(t, 3); ok; ok = LireSuivantXi(t, 3)) noms.push_back(EleveListeCourant().NomEleve.Lire());
    return noms;
  }
  TEtatListeEleves etat = EtatListeEleves();
  SourcePeriodeHiver source;
};

TEST_F(ListeElevesBase, AStudentWhoLeftBeforeThePeriodIsListedOnlyWhenAllAreShown) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B");
  const uint32_t reste = CreerE("RESTE"), parti = CreerE("PARTI");
  ASSERT_TRUE(CreerRelationClasseEleve(a, reste, essai::JourScolaire(9, 2), essai::JourScolaire(6, 30)));
  ASSERT_TRUE(CreerRelationClasseEleve(a, parti, essai::JourScolaire(9, 2), essai::JourScolaire(11, 30)));
  ASSERT_TRUE(CreerRelationClasseEleve(b, parti, essai::JourScolaire(12, 1), essai::JourScolaire(6, 30)));
  EtatListeEleves().Source = &source;

  EtatListeEleves().AfficherTousLesEleves = 0;
  ConstruireListeEleves(GenreListeClasses, {a}, false);
  EXPECT_EQ(Noms(), std::vector<std::string>{"RESTE"});
  ASSERT_TRUE(LirePremierXi(EtatListeEleves().Table, 3));
  EXPECT_EQ(EleveListeCourant().DateEntree, essai::JourScolaire(1, 6));
  EXPECT_EQ(EleveListeCourant().SortiPeriode, 0);

  EtatListeEleves().AfficherTousLesEleves = 1;
  ConstruireListeEleves(GenreListeClasses, {a}, false);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"PARTI", "RESTE"}));
  ASSERT_TRUE(LirePremierXi(EtatListeEleves().Table, 3));
  const TEleveListe& l = EleveListeCourant();
  EXPECT_EQ(l.HorsPeriode, 1);
  EXPECT_EQ(l.SortiPeriode, 1);
  EXPECT_EQ(l.DateSortie, essai::JourScolaire(11, 30));
  // He left the class before the period's end and it is not his class of the year.
  EXPECT_EQ(l.DerniereClasse, b);
}

}  // namespace
}  // namespace korvale
