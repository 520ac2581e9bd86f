/*
 * Exercises the two queries that tell whether the selected classes hold a half-board student or a
 * boarder. The queries take no argument: each test writes class numbers into the shared
 * SelectionCourante().Classes, then calls them. Their answer also depends on the school year's
 * start, which the fixture sets to D, and on the membership dates and regime given to each
 * student. Because the selection is shared state, it is emptied both before and after every test.
 */
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/general/SelectionCourante.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class RecapitulatifElevesClasse : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserRegimeEleve();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    TraiterApresChargementTables();  // the three default regimes
    ParametresBase().DebutAnneeScolaire = D;
    SelectionCourante().Classes.clear();
  }
  void TearDown() override {
    SelectionCourante().Classes.clear();
    ScolariteDeTest::TearDown();
    EnregistrerFamilleRequetes(0x240000, 0, nullptr);
  }
  // First day of the school year for these tests; the membership dates are written as offsets from
  // it.
  static inline const double D = JourScolaire(9, 2);
  static uint32_t Regime(const std::string& libelle) {
    return TableRegimeEleve().DonnerReference(DonnerIdentRegimeEleveDeLibelle(libelle));
  }
  // A student of that regime (none: "") in `classe` over [debut, fin].
  uint32_t EleveDans(uint32_t classe, const std::string& regime, double debut, double fin = FIN_DES_TEMPS) {
    // The counter gives every student a different name, and it also serves to name the classes of
    // the window test.
    TArticleEleve a = Modele("E" + std::to_string(++eleves), "P");
    a.RegimeCourant = regime.empty() ? 0 : Regime(regime);
    const uint32_t eleve = Creer(a) != 0 ? table->NumeroCourant() : 0;
    EXPECT_NE(eleve, 0u);
    EXPECT_TRUE(CreerRelationClasseEleve(classe, eleve, debut, fin));
    return eleve;
  }
  static std::vector<bool> Requetes() { return {ExisteEleveDemiPensionDansSelection(), ExisteEleveInternatDansSelection()}; }
  int eleves = 0;
};

TEST_F(RecapitulatifElevesClasse, TheRegimesOfTheSelectedClasses) {
  const uint32_t internes = CreerC("A"), demiPension = CreerC("B"), externes = CreerC("C"), sansRegime = CreerC("D");
  EleveDans(internes, "Interne", D);
  EleveDans(demiPension, "Demi-pensionnaire", D);
  EleveDans(externes, "Externe", D);
  EleveDans(sansRegime, "", D);
  struct Cas {
    std::vector<uint32_t> classes;
    std::vector<bool> attendu;
  };
  // A boarder makes both queries true, a half-boarder only the first. The last two cases hold the
  // same classes in opposite orders, so an answer taken from just the first or just the last class
  // would fail one of them.
  for (const Cas& c : {Cas{{}, {false, false}}, Cas{{internes}, {true, true}}, Cas{{demiPension}, {true, false}},
                       Cas{{externes, sansRegime}, {false, false}}, Cas{{externes, demiPension}, {true, false}},
                       Cas{{demiPension, externes}, {true, false}}}) {
    SelectionCourante().Classes = c.classes;
    // Puts the class table on a known record, so the check after the queries can tell whether they
    // restored the position.
    ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), sansRegime));
    EXPECT_EQ(Requetes(), c.attendu) << c.classes.size();
    EXPECT_EQ(TableClasse().NumeroCourant(), sansRegime);  // the caller's class kept
  }
}

// A membership counts when it overlaps [D, D + 364]; a class gone from the base is skipped.
TEST_F(RecapitulatifElevesClasse, TheSchoolYearWindowAndADeletedClass) {
  struct Cas {
    double debut, fin;
    bool compte;
  };
  // Both ends are included: a membership ending on D or starting on D + 364 counts, while one day
  // further out on either side does not.
  for (const Cas& c : {Cas{D - 30, D - 1, false}, Cas{D + 364, FIN_DES_TEMPS, true}, Cas{D + 365, FIN_DES_TEMPS, false},
                       Cas{D - 30, D, true}}) {
    const uint32_t classe = CreerC("X" + std::to_string(eleves));
    EleveDans(classe, "Interne", c.debut, c.fin);
    SelectionCourante().Classes = {classe};
    EXPECT_EQ(ExisteEleveInternatDansSelection(), c.compte) << c.debut - D;
  }
  const uint32_t partie = CreerC("Partie"), restante = CreerC("Restante");
  EleveDans(restante, "Demi-pensionnaire", D);
  SelectionCourante().Classes = {partie, restante};
  // SupprimerXi works on the record just read. The number of the deleted class stays first in the
  // selection, so the true answer has to come from the class after it.
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), partie));
  ASSERT_TRUE(SupprimerXi(TableClasse().Xi()));
  EXPECT_EQ(Requetes(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace korvale
