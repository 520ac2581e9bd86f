/*
 * Checks the arithmetic that links a place of the timetable grid to its week, day, half-day, date
 * and worked place, then the grid's lists, colours and course blocks. A place of the year counts
 * all seven days, a worked place skips the days off, and the tests convert both ways. The settings
 * are global to base 0: the fixture saves them, builds a known week, and restores them afterwards.
 */
#include "domain/reference/KorPlacesGrille.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"

namespace korvale {
namespace {

// A week from Monday, every day but Sunday worked (Saturday too unless `samedi` is false), the
// year starting on Monday 2 September 2024, 20 places a day.
class PlacesGrille : public ::testing::Test {
 protected:
  void SetUp() override {
    sauve = DonnerInfosBase(0);
    ModifierIndiceBaseCourante(0);
    DonnerDefauts(DonnerInfosBase(0));
    TParametresBase& p = ParametresBase(0);
    p.PremierJourSemaine = 2;
    p.MinutesParHeure = 60;
    InitialiserJoursOuvres(0);
    DeduireDemiJourneesOuvrees(0, true);
    p.DebutAnneeScolaire = EncoderDate(2024, 9, 2);
    p.FinAnneeScolaire = p.DebutAnneeScolaire + 300;
    CalculerDebutPremiereSemaine(0);
    InitialiserGrilleHoraire(0, false);
    // A third of a day is 08h00. With half-hour places, slot 2 of a day then begins at 09h00.
    InitialiserLibellesHeures(0, 1.0 / 3);
  }
  void TearDown() override { DonnerInfosBase(0) = sauve; }
  void SansSamedi() {
    ParametresBase(0).JoursOuvres[5] = 0;
    // The count of worked days is stored apart from the day flags, so both are changed together.
    ParametresBase(0).GrilleHoraire.NombreJoursOuvres = 5;
  }
  TypeInfosBase sauve;
  const int32_t P = 20;
};

TEST_F(PlacesGrille, PlacesOfTheYearAndOfTheWorkedWeek) {
  int32_t semaine = 0;
  bool ouvre = true;
  EXPECT_EQ(DonnerPlaceAnnuelle(0, 1), 0);
  EXPECT_EQ(DonnerPlaceAnnuelle(P, 1), P);
  // Weeks count from 1: place 3 of week 2 is 7 x 20 + 3 = 143.
  EXPECT_EQ(DonnerPlaceAnnuelle(3, 2), 7 * P + 3);
  // Sunday (offset 6) is not worked; Saturday is worked place 5P + 1.
  EXPECT_EQ(DecomposerPlaceAnnuelle(6 * P + 4, semaine, ouvre), -1);
  EXPECT_FALSE(ouvre);
  EXPECT_EQ(semaine, 1);
  // 140 + 100 + 1 = 241 is a Saturday in week 2; no day off comes before it in the week, so its
  // worked place stays 101.
  EXPECT_EQ(DecomposerPlaceAnnuelle(7 * P + 5 * P + 1, semaine, ouvre), 5 * P + 1);
  EXPECT_TRUE(ouvre);
  EXPECT_EQ(semaine, 2);
  const int32_t apresMidi = ParametresBase().GrilleHoraire.PremierePlaceApresMidi;
  EXPECT_TRUE(EstPlaceApresMidi(apresMidi));
  EXPECT_FALSE(EstPlaceApresMidi(apresMidi - 1));
  EXPECT_TRUE(EstPlaceApresMidi(7 * P + apresMidi));
  EXPECT_EQ(DonnerPremierePlaceDemiJournee(P + apresMidi + 3), P + apresMidi);
  EXPECT_EQ(DonnerDernierePlaceDemiJournee(P + 2), P + apresMidi - 1);
  EXPECT_EQ(CompterJoursOuvresAvant(0), 0);
  EXPECT_EQ(CompterJoursOuvresAvant(6), 5);

  // Wednesday not worked: worked day 2 is Thursday, offset 3.
  ParametresBase().JoursOuvres[2] = 0;
  EXPECT_EQ(DonnerJourDeJourOuvre(2), 3);
  EXPECT_EQ(DonnerDecalageDeJourOuvre(2), 3);
  // With Wednesday skipped, worked place 41 becomes place 61, and the next line goes back the
  // other way.
  EXPECT_EQ(DonnerPlaceAvecJoursNonOuvres(2 * P + 1), 3 * P + 1);
  EXPECT_EQ(DonnerPlaceOuvreeDePlace(3 * P + 1, ouvre), 2 * P + 1);
  EXPECT_EQ(DonnerJourOuvreDeDecalage(2, ouvre), -1);
  EXPECT_FALSE(ouvre);
}

TEST_F(PlacesGrille, DatesWeekdaysAndWorkedDays) {
  const TDateTime f = DebutPremiereSemaine();
  EXPECT_EQ(DonnerDateDePlace(P * 3 + 5), f + 3);
  // Only the day counts here: the 0.7 is dropped and the day's first place is returned.
  EXPECT_EQ(DonnerPlaceDeDate(f + 3.7), 3 * P);
  EXPECT_EQ(DonnerPlaceDeDateHeure(f + 1 + 9.0 / 24), P + 2);  // 09h00 is slot 2 from 08h00
  EXPECT_NEAR(DonnerDateHeureDePlace(P + 2, false), f + 1 + 9.0 / 24, 1e-9);
  // The flag chooses the end of the place instead of its start, here 09h30.
  EXPECT_NEAR(DonnerDateHeureDePlace(P + 2, true), f + 1 + 9.5 / 24, 1e-9);
  EXPECT_EQ(DonnerJourSemaineDeDate(f), 0);
  EXPECT_EQ(DonnerJourSemaineDePlace(6 * P), 6);
  // Delphi numbers Sunday 1, while these days run from Monday 0 to Sunday 6.
  EXPECT_EQ(ConvertirJourDelphiEnJourSemaine(1), 6);
  EXPECT_EQ(ConvertirJourSemaineEnJourDelphi(6), 1);
  EXPECT_EQ(DonnerDecalageJour(0), 0);
  EXPECT_EQ(DonnerJourDeDecalage(6), 6);
  // Wednesday afternoon is not a worked half-day; Wednesday morning is.
  EXPECT_TRUE(EstPlaceOuvree(2 * P + 1));
  EXPECT_FALSE(EstPlaceOuvree(2 * P + ParametresBase().GrilleHoraire.PremierePlaceApresMidi));
  EXPECT_FALSE(EstPlaceOuvree(6 * P));

  SansSamedi();
  const TDateTime vendredi = f + 4;
  // Saturday and Sunday are both off, so one worked day after Friday is Monday, three days on.
  EXPECT_EQ(AjouterJoursOuvres(1, vendredi), f + 7);
  EXPECT_EQ(AjouterJoursOuvres(2, f), f + 2);
}

TEST_F(PlacesGrille, AGridWithoutPlacesAnswersNoPlace) {
  // With no places in a day there is nothing to divide by. Queries must answer -1, false or the
  // first day.
  ParametresBase().GrilleHoraire.PlacesParJour = 0;
  bool ouvre = true;
  int32_t semaine = 0;
  EXPECT_EQ(DonnerPlaceOuvreeDePlace(5, ouvre), -1);
  EXPECT_FALSE(ouvre);
  EXPECT_EQ(DecomposerPlaceAnnuelle(40, semaine, ouvre), -1);
  EXPECT_EQ(DonnerDateDePlace(40), DebutPremiereSemaine());
  EXPECT_FALSE(EstPlaceApresMidi(3));
}

TEST_F(PlacesGrille, ListsColoursAndBlocks) {
  ParametresBase().JoursOuvres[5] = 0;
  InitialiserListesGrille();
  EXPECT_EQ(ListesGrille().JoursOuvres, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ListesGrille().Professeurs, (std::vector<int32_t>{1}));
  LibererListesGrille();
  EXPECT_TRUE(ListesGrille().JoursOuvres.empty());

  EXPECT_EQ(DonnerCouleurDeRang(3), 0x949494u);
  // The installed callback belongs to shared settings, so a copy is kept and put back below.
  TReglagesAffichageGrille sauveReglages = ReglagesAffichageGrille();
  ReglagesAffichageGrille().EstDansListe.Installer("Essai", [](int32_t liste, int32_t creneau) {
    return (liste == 1 && creneau == 1) || (liste == 2 && creneau == 2);
  });
  // Slots count from 1 within the day: places 0 and 20 are slot 1, places 1 and 21 are slot 2.
  EXPECT_EQ(DonnerCouleurPlace(P), 0x66CCFFu);  // slot 1
  EXPECT_EQ(DonnerCouleurPlace(1), 0xC02040u);  // slot 2
  EXPECT_TRUE(EstPlaceDansDeuxiemeListe(P + 1));
  EXPECT_EQ(DonnerCouleurPlace(2), 0xFFFFFFu);
  ReglagesAffichageGrille() = sauveReglages;

  struct Bloc : IBlocCours {
    uint32_t cours;
    explicit Bloc(uint32_t c) : cours(c) {}
    int32_t RechercherCours(uint32_t c) const override { return c == cours ? 0 : -1; }
  };
  BlocsCours() = {new Bloc(4), nullptr, new Bloc(9), new Bloc(4)};
  std::vector<int32_t> numeros;
  ListerBlocsDuCours(4, BlocsCours(), numeros);
  // Numbers start at 1, and the null entry keeps its own: the blocks of course 4 are 1 and 4.
  EXPECT_EQ(numeros, (std::vector<int32_t>{1, 4}));
  int32_t indice = 0;
  // The walk passes over the null entry and stops at the first answer other than 0, leaving that
  // block's number in `indice`.
  EXPECT_EQ(ParcourirBlocs(BlocsCours(), [](IBlocCours& b) { return b.RechercherCours(9) == 0 ? 7 : 0; }, indice), 7);
  EXPECT_EQ(indice, 3);
  ViderListeBlocs();
  EXPECT_TRUE(BlocsCours().empty());
}

}  // namespace
}  // namespace korvale
