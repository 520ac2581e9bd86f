/*
 * Places class exclusions on the weekly grid and checks how clicks, a finer time step and a later
 * start of the year change them. Poser writes a student's exclusions as annual places, the code
 * under test changes them, and Exclusions reads them back as plain pairs to compare. A place
 * within the week is 20 times the day plus the offset in it, with Monday as day 0.
 */
#include "domain/schoollife/KorExclusionGrille.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "domain/reference/KorPlacesGrille.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"

namespace korvale {
namespace {

// Week 3 of a grid of 20 places a day (afternoon from the 10th); Tuesday is places 20 to 39.
class ExclusionsGrille : public essai::PunitionsDeTest {
 protected:
  using TExclusions = std::vector<std::pair<int32_t, int32_t>>;  // start within the week, length
  static constexpr int32_t SEMAINE = 3;
  void SetUp() override {
    essai::PunitionsDeTest::SetUp();
    ASSERT_EQ(ParametresBase().GrilleHoraire.PlacesParJour, 20);
    ASSERT_EQ(ParametresBase().GrilleHoraire.PremierePlaceApresMidi, 10);
    // Called for its effect: Poser needs a nature of this kind, which it gets through
    // DonnerNaturePunitionExclusionCours.
    Nature(GNP_ExclusionCours);
  }
  // The student's exclusions set to `initiales` (none else).
  static void Poser(uint32_t eleve, const TExclusions& initiales) {
    std::vector<uint32_t> anciennes = DonnerExclusionsEleve(eleve);
    if (!anciennes.empty()) {
      ASSERT_TRUE(SupprimerTableauPunitions(anciennes, 0));
    }
    for (const auto& [place, duree] : initiales) {
      TArticlePunition p = Modele(eleve, DonnerNaturePunitionExclusionCours());
      p.PlaceExclusion = DonnerPlaceAnnuelle(place, SEMAINE);
      p.DureePunition = duree;
      ASSERT_NE(Punition(p), 0u);
    }
  }
  static TExclusions Exclusions(uint32_t eleve) {
    TExclusions liste;
    for (uint32_t n : DonnerExclusionsEleve(eleve)) {
      const TArticlePunition p = CopiePunition(n);
      int32_t semaine = 0;
      bool ouvre = false;
      liste.emplace_back(DecomposerPlaceAnnuelle(p.PlaceExclusion, semaine, ouvre), p.DureePunition);
    }
    return liste;
  }
};

TEST_F(ExclusionsGrille, ClicksCreateCutMoveJoinAndDeleteExclusions) {
  const uint32_t classe = Classe("6A");
  TArticleCours cours{};
  cours.Classe = classe;
  cours.Place = 30;  // Tuesday, places 30 to 32
  cours.Duree = 3;
  cours.Domaine.Ajouter(SEMAINE);
  ASSERT_TRUE(CreerCours(cours));
  const uint32_t eleve = Eleve("DURAND", classe);
  struct {
    const char* Cas;
    TExclusions Avant;
    // Fin at 0 means no end place is given; otherwise it is left out of the span, so 34 to 37
    // gives 3 places. Without it, a click on a course runs to that course's last place: 31 and 32,
    // so 2.
    int32_t Place, Fin;
    TExclusions Apres;
  } const CAS[] = {
      {"its first place deletes it", {{25, 3}}, 25, 0, {}},
      {"its third place cuts it to two", {{25, 3}}, 27, 0, {{25, 2}}},
      {"the place before moves its start", {{25, 3}}, 24, 0, {{24, 4}}},
      {"after its span extends it", {{25, 3}}, 28, 0, {{25, 4}}},
      {"a free place between two joins them", {{22, 2}, {25, 3}}, 24, 0, {{22, 6}}},
      {"a morning's first place never joins the day before", {{39, 1}}, 40, 0, {{39, 1}, {40, 1}}},
      {"an end place gives the length", {}, 34, 37, {{34, 3}}},
      {"on a course, to the course's end", {}, 31, 0, {{31, 2}}},
  };
  for (const auto& c : CAS) {
    Poser(eleve, c.Avant);
    PlacerExclusionsEleves({eleve}, c.Place, c.Fin, 0, false, SEMAINE);
    EXPECT_EQ(Exclusions(eleve), c.Apres) << c.Cas;
  }
  // With the remove flag the exclusion at the place goes whichever place of it is clicked.
  Poser(eleve, {{25, 3}});
  PlacerExclusionsEleves({eleve}, 26, 0, 0, true, SEMAINE);
  EXPECT_TRUE(Exclusions(eleve).empty());
}

TEST_F(ExclusionsGrille, AnAfternoonFirstPlaceJoinsThePreviousDaysLast) {
  // Place 40 is a day's first (2 x 20 + 0). With the afternoon starting at offset 0 it is an
  // afternoon place, so the rule that keeps a morning apart from the day before does not apply.
  ParametresBase().GrilleHoraire.PremierePlaceApresMidi = 0;
  const uint32_t eleve = Eleve("DURAND");
  Poser(eleve, {{39, 1}});
  PlacerExclusionsEleves({eleve}, 40, 0, 0, false, SEMAINE);
  EXPECT_EQ(Exclusions(eleve), (TExclusions{{39, 2}}));
}

TEST_F(ExclusionsGrille, HalvingTheMinutesPerPlaceDoublesTheSlotsCappedAtTheDaysLast) {
  const uint32_t eleve = Eleve("DURAND");
  Poser(eleve, {{24, 1}, {37, 1}});
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  const int32_t pas = g.PasHoraire;
  g.PasHoraire = pas / 2;
  // Takes the old step and the places per day. Offsets double while the day stays at 20 places: 24
  // is offset 4, which becomes 8 and gives 28; 37 is offset 17, which becomes 34, is capped at 19
  // and gives 39.
  ConvertirPlacesExclusions(pas, 20);
  EXPECT_EQ(Exclusions(eleve), (TExclusions{{28, 1}, {39, 1}}));
  g.PasHoraire = pas;
}

TEST_F(ExclusionsGrille, WhenTheYearStartsAWeekLaterExclusionsKeepTheirDatesAndEarlierRequestsMove) {
  const uint32_t eleve = Eleve("DURAND");
  Poser(eleve, {{24, 1}});
  const uint32_t exclusion = DonnerExclusionsEleve(eleve).front();
  const TDateTime date = DonnerDateDePlace(CopiePunition(exclusion).PlaceExclusion);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  // Dated a day after the old start, so before the new one, and must move up to it. The exclusion
  // in week 3 lies after the new start, so its date stays and only its annual place changes.
  const uint32_t ancienne = Punition(Modele(eleve, Nature(GNP_Retenue), debut + 1));
  TOptionsDebutAnnee options;
  options.DecalerDonnees = true;
  ModifierDebutAnneeScolaire(0, options, debut + 7);
  ASSERT_EQ(ParametresBase().DebutAnneeScolaire, debut + 7);
  EXPECT_EQ(DonnerDateDePlace(CopiePunition(exclusion).PlaceExclusion), date);
  EXPECT_EQ(CopiePunition(ancienne).DateDemande, debut + 7);
}

}  // namespace
}  // namespace korvale
