/*
 * Checks which punishments the request-date filter lets through, by date, state selection and
 * requester. The fixture fixes the clock so that the default period is known, and the tests then
 * alter the shared filter or a copy of it. The filter function judges the current punishment, so
 * Passe positions the table before asking.
 */
#include "domain/schoollife/KorFiltrePunitions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// Today is the Wednesday of the fourth school week.
class FiltresPunitions : public essai::PunitionsDeTest {
 protected:
  void SetUp() override {
    essai::PunitionsDeTest::SetUp();
    // 21 days after the first week's Monday is the fourth week's, and 2.5 more is Wednesday at
    // noon. The filters are refreshed last because their default week follows the clock.
    lundi = std::floor(DebutPremiereSemaine()) + 21;
    horloge.maintenant = lundi + 2.5;
    RafraichirFiltresPunitions();
  }
  bool Passe(uint32_t punition, const TFiltrePunitions& filtre) {
    return TablePunition().SurReference(punition, [&] { return EstPunitionDansFiltre(filtre); });
  }
  TDateTime lundi = 0;
};

TEST_F(FiltresPunitions, OnItsDefaultsTheRequestDateFilterHoldsTheCurrentWeek) {
  const TFiltrePunitions& filtre = FiltrePunitionsDateDemande();
  EXPECT_EQ(filtre.DebutDemande, lundi);
  EXPECT_GT(filtre.FinDemande, lundi);
  EXPECT_EQ(filtre.Natures.size(), DonnerNombreNaturePunition());
  const uint32_t eleve = Eleve("DURAND"), retenue = Nature(GNP_Retenue);
  EXPECT_TRUE(Passe(Punition(Modele(eleve, retenue, lundi)), filtre));
  EXPECT_FALSE(Passe(Punition(Modele(eleve, retenue, lundi - 1)), filtre));
  // A nature created later joins the lists; a new teacher joins the requesters, the rest kept.
  ASSERT_TRUE(CreerNaturePunition("Colle", GNP_Retenue));
  EXPECT_EQ(FiltrePunitionsDateDemande().Natures.size(), DonnerNombreNaturePunition());
  // Set here so that the check after the teacher's creation can show that the refresh keeps a
  // selection already made.
  FiltrePunitionsDateDemande().SelectionEtat = 3;
  const uint32_t professeur = Creer("MARTIN");
  EXPECT_EQ(FiltrePunitionsDateDemande().SelectionEtat, 3);
  EXPECT_EQ(FiltrePunitionsDateDemande().Demandeurs.at(DEMANDEURS_PROFESSEUR), std::vector<uint32_t>{professeur});
}

TEST_F(FiltresPunitions, RequestersAndStateSelections) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t sans = Punition(Modele(eleve, Nature(GNP_Retenue), lundi));
  const uint32_t exclusion = Punition(Modele(eleve, Nature(GNP_ExclusionCours), lundi));
  TFiltrePunitions filtre = FiltrePunitionsDateDemande();
  struct {
    uint8_t Selection;
    bool Sans, Exclusion;
  } const CAS[] = {{0, true, true}, {1, true, false}, {2, false, false}, {4, false, false}};
  for (const auto& c : CAS) {
    filtre.SelectionEtat = c.Selection;
    // The cast prints the selection as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(Passe(sans, filtre), c.Sans) << int(c.Selection);
    EXPECT_EQ(Passe(exclusion, filtre), c.Exclusion) << int(c.Selection);
  }
  filtre.SelectionEtat = 0;
  // This punishment has no requester, so it passes only through the list for none; emptying that
  // list shuts it out even with selection 0.
  filtre.Demandeurs[DEMANDEURS_AUCUN].clear();
  EXPECT_FALSE(Passe(sans, filtre));
  // In teacher mode only the connected teacher's punishments pass.
  const uint32_t professeur = Creer("MARTIN");
  TArticlePunition modele = Modele(eleve, Nature(GNP_Retenue), lundi);
  modele.NumeroProfesseurDemandeur = professeur;
  const uint32_t sienne = Punition(modele);
  ModifierProfesseurConnecte(professeur);
  TFiltrePunitions professeurConnecte;
  InitialiserFiltrePunitions(professeurConnecte, true);
  EXPECT_FALSE(Passe(sans, professeurConnecte));
  EXPECT_TRUE(Passe(sienne, professeurConnecte));
}

}  // namespace
}  // namespace korvale
