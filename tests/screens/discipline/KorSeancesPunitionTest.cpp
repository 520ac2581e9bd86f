#include "screens/discipline/KorSeancesPunition.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/domain/schoollife/PunitionsDeTest.h"

namespace korvale {
namespace {

class SeancesPunition : public essai::PunitionsDeTest {
 protected:
  // A detention of a new student; its first session current.
  uint32_t Seance() {
    const uint32_t punition = Punition(Modele(Eleve("E" + std::to_string(++eleves)), Nature(GNP_Retenue)));
    EXPECT_NE(punition, 0u);
    const uint32_t seance = uint32_t(DonnerProgrammationUniquePunition(punition));
    EXPECT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), seance));
    return seance;
  }
  int eleves = 0;
};

// Each routine changes the current session; a creation from a model leaves the new one current.
TEST_F(SeancesPunition, EachRoutineChangesTheCurrentSession) {
  const uint32_t agent = Agent("SURVEILLANT"), professeur = Creer("MARTIN");
  const uint32_t seance = Seance();
  ASSERT_TRUE(ModifierSurveillantsSeance(agent, professeur, nullptr, 0));
  ASSERT_TRUE(ModifierPlaceExecutionSeance(5, nullptr, 0));
  EXPECT_EQ(Programmation(seance).NoAgentSurveillant, agent);
  EXPECT_EQ(Programmation(seance).NoProfesseurSurveillant, professeur);
  EXPECT_EQ(Programmation(seance).Place, 5);
  // Room 0 takes the room off an existing session.
  IPtr<IResultatParCode> resultat;
  EXPECT_TRUE(ModifierLieuSeance(0, &resultat, 0));
  EXPECT_FALSE(resultat);
  EXPECT_EQ(Programmation(seance).NumeroLieuDossier, 0u);

  TArticleProgrammationPunition modele = Programmation(seance);
  modele.Place = 7;
  ASSERT_TRUE(CreerSeancePunitionSurModele(modele, nullptr, 0));
  const uint32_t nouvelle = TableProgrammationPunition().NumeroCourant();
  EXPECT_NE(nouvelle, seance);
  EXPECT_EQ(Programmation(nouvelle).Place, 7);
  EXPECT_EQ(Programmation(nouvelle).NumeroPunition, modele.NumeroPunition);
  const uint32_t avant = TableProgrammationPunition().Nombre();
  ASSERT_TRUE(SupprimerSeance(false, nullptr, 0));
  EXPECT_EQ(TableProgrammationPunition().Nombre(), avant - 1);
}

// Both supervisors cleared on three sessions: each treated session leaves the caller's list.
TEST_F(SeancesPunition, ClearingTheSupervisorsOfAListEmptiesIt) {
  const uint32_t agent = Agent("SURVEILLANT"), professeur = Creer("MARTIN");
  std::vector<uint32_t> seances;
  for (int i = 0; i < 3; ++i) {
    seances.push_back(Seance());
    ASSERT_TRUE(ModifierSurveillantsSeance(agent, professeur, nullptr, 0));
  }
  const std::vector<uint32_t> toutes = seances;
  IPtr<IResultatParCode> resultat;
  EXPECT_TRUE(ModifierSurveillantsTableauSeances(seances, 0, 0, 0, &resultat));
  EXPECT_TRUE(seances.empty());
  EXPECT_FALSE(resultat);
  for (uint32_t s : toutes) {
    EXPECT_EQ(Programmation(s).NoAgentSurveillant, 0u);
    EXPECT_EQ(Programmation(s).NoProfesseurSurveillant, 0u);
  }
}

// A refused order answers false, changes nothing and hands its error to the caller's result; in a
// list only the refused sessions stay.
TEST_F(SeancesPunition, ARefusalAnswersFalseWithTheErrorInTheResult) {
  const uint32_t agent = Agent("SURVEILLANT");
  const uint32_t seance = Seance();
  ASSERT_TRUE(ModifierSurveillantsSeance(agent, 0, nullptr, 0));
  constexpr uint32_t ABSENT = 999999;
  struct Cas {
    const char* nom;
    bool (*changer)(IPtr<IResultatParCode>*);
  };
  const Cas cas[] = {
      {"room", [](IPtr<IResultatParCode>* r) { return ModifierLieuSeance(ABSENT, r, 0); }},
      {"supervisors", [](IPtr<IResultatParCode>* r) { return ModifierSurveillantsSeance(ABSENT, 0, r, 0); }},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), seance));
    IPtr<IResultatParCode> resultat;
    EXPECT_FALSE(c.changer(&resultat)) << c.nom;
    EXPECT_TRUE(resultat) << c.nom;
    EXPECT_FALSE(c.changer(nullptr)) << c.nom;  // no result asked: nothing handed back, no fault
    EXPECT_EQ(Programmation(seance).NoAgentSurveillant, agent) << c.nom;
    EXPECT_EQ(Programmation(seance).NumeroLieuDossier, 0u) << c.nom;
  }
  std::vector<uint32_t> seances{seance};
  IPtr<IResultatParCode> resultat;
  EXPECT_FALSE(ModifierSurveillantsTableauSeances(seances, ABSENT, 0, 0, &resultat));
  EXPECT_TRUE(resultat);
  EXPECT_EQ(seances, std::vector<uint32_t>{seance});
  EXPECT_EQ(Programmation(seance).NoAgentSurveillant, agent);
}

}  // namespace
}  // namespace korvale
