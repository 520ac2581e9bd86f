// The date-range chooser's logic over a school year from Monday 1 September 2008 to Saturday
// 4 July 2009, "today" fixed by the calendar's clock: the codes of ranges, with and without a
// chooser shown, the month list and the pickers' bounds.
#include "domain/reference/KorChoixPlageDates.h"

#include <gtest/gtest.h>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class ChoixPlageDates : public essai::Eleve {
 protected:
  struct THorloge : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  } horloge;

  void SetUp() override {
    Eleve::SetUp();
    TParametresBase& p = ParametresBase();
    p.PremierJourSemaine = 2;
    p.DebutAnneeScolaire = EncoderDate(2008, 9, 1);
    p.FinAnneeScolaire = EncoderDate(2009, 7, 4);
    p.DebutSelectionDates = EncoderDate(2008, 9, 1);
    const double bornes[5] = {EncoderDate(2008, 12, 1), EncoderDate(2009, 3, 9), EncoderDate(2009, 7, 4),
                              EncoderDate(2009, 2, 2), EncoderDate(2009, 7, 4)};
    std::copy(bornes, bornes + 5, p.BornesDecoupage);
    CalculerDebutPremiereSemaine();
    horloge.maintenant = EncoderDate(2008, 11, 19) + 0.4;  // a Wednesday
    DefinirHorlogeCalendrier(&horloge);
  }
  void TearDown() override {
    DefinirHorlogeCalendrier(nullptr);
    ChoixPlageDatesCourant() = nullptr;
    ChoixPlageDatesAffiche() = false;
    ModifierProfesseurConnecte(0);
    Eleve::TearDown();
  }
  static TDateTime D(int32_t annee, int32_t mois, int32_t jour) { return EncoderDate(annee, mois, jour); }
};

TEST_F(ChoixPlageDates, EachRangeHasItsCodeWithOrWithoutAChooserShown) {
  const struct {
    TDateTime Debut, Fin;
    int32_t Code;
  } CAS[] = {
      {D(2008, 11, 19), D(2008, 11, 19), 0},  // today
      {D(2008, 11, 10), D(2008, 11, 16), 1},  // the previous week
      {D(2008, 11, 17), D(2008, 11, 23), 2},  // the current week
      {D(2008, 11, 1), D(2008, 11, 30), 3},   // the current month
      {D(2008, 9, 1), D(2009, 7, 4), 4},      // the year
      {D(2008, 9, 1), D(2008, 11, 30), 5},    // the trimesters by the base's boundaries
      {D(2008, 12, 1), D(2009, 3, 8), 6},
      {D(2009, 3, 9), D(2009, 7, 4), 7},
      {D(2008, 9, 1), D(2009, 2, 1), 8},  // the semesters
      {D(2009, 2, 2), D(2009, 7, 4), 9},
      {D(2008, 9, 1), D(2008, 9, 30), 10},  // September, the first month of the year
      {D(2009, 2, 1), D(2009, 2, 28), 15},
      {D(2009, 7, 1), D(2009, 7, 4), 20},    // July, clipped by the year's end
      {D(2009, 7, 1), D(2009, 7, 31), 20},   // the whole of July too
      {D(2008, 10, 2), D(2008, 10, 31), -1},  // not a whole month
      {D(2008, 10, 1), D(2008, 11, 30), -1},  // two months
      {D(2008, 10, 8), D(2008, 10, 8), -1},   // a single day that is not today
  };
  TChoixPlageDates choix;
  for (bool affiche : {false, true}) {
    ChoixPlageDatesCourant() = affiche ? &choix : nullptr;
    for (const auto& c : CAS)
      EXPECT_EQ(DonnerCodePlage(c.Debut, c.Fin), c.Code) << DateCourteVersTexte(c.Debut) << " " << affiche;
  }
  // The chooser shown keeps the class period it recognised.
  EXPECT_EQ(DonnerCodePlage(D(2009, 2, 2), D(2009, 7, 4)), 9);
  EXPECT_EQ(choix.PeriodeClasse, 5);
}

TEST_F(ChoixPlageDates, AYearStartingOnAMonthsLastDayMakesThatDayAMonth) {
  ParametresBase().DebutAnneeScolaire = D(2008, 8, 31);
  EXPECT_EQ(DonnerCodePlage(D(2008, 8, 31), D(2008, 8, 31)), 10);
  EXPECT_EQ(DonnerRangMois(D(2009, 1, 15)), 5);
  EXPECT_FALSE(EstMoisComplet(D(2008, 8, 31), D(2008, 9, 30)));
}

TEST_F(ChoixPlageDates, TheListHoldsTheTenRangesThenElevenMonthsFromSeptember) {
  TChoixPlageDates choix;
  RemplirChoixPlages(choix, {D(2008, 10, 1), D(2008, 10, 31)});
  ASSERT_EQ(choix.Liste.size(), 21u);
  EXPECT_EQ(choix.Liste[0], "Aujourd'hui");
  EXPECT_EQ(choix.Liste[4], "Ann\xE9" "e compl\xE8" "te");
  EXPECT_EQ(choix.Liste[10], "Septembre 2008");
  EXPECT_EQ(choix.Liste[13], "D\xE9" "cembre 2008");
  EXPECT_EQ(choix.Liste[20], "Juillet 2009");
  EXPECT_EQ(choix.Selection, 11);
  RemplirChoixPlages(choix, {D(2008, 10, 2), D(2008, 10, 3)});
  EXPECT_EQ(choix.Selection, -1);
}

TEST_F(ChoixPlageDates, PickersAreBoundedByTheYearAndDisabledForARangeOutsideIt) {
  TChoixPlageDates choix;
  TPlageDates plage{D(2008, 10, 1), D(2008, 10, 31)};
  InitialiserCalendriersChoixPlageDates(choix, plage);
  for (const TCalendrierChoix* c : {&choix.PremierJour, &choix.DernierJour}) {
    EXPECT_TRUE(c->Actif);
    EXPECT_EQ(c->Minimum, D(2008, 9, 1));
    EXPECT_EQ(c->Maximum, D(2009, 7, 4));
  }
  EXPECT_EQ(choix.PremierJour.Date, plage.Debut);
  EXPECT_EQ(choix.DernierJour.Date, plage.Fin);
  for (TPlageDates dehors : {TPlageDates{D(2008, 8, 1), D(2008, 10, 31)}, TPlageDates{D(2008, 10, 1), D(2009, 8, 1)}}) {
    TChoixPlageDates autre;
    InitialiserCalendriersChoixPlageDates(autre, dehors);
    EXPECT_FALSE(autre.PremierJour.Actif);
    EXPECT_FALSE(autre.DernierJour.Actif);
    EXPECT_EQ(autre.PremierJour.Date, D(2008, 9, 1));
    EXPECT_EQ(autre.DernierJour.Date, D(2009, 7, 4));
  }
  // A connected teacher whose profile neither restricts the dates nor grants the whole period
  // starts from no range, unless the screen lifts it.
  ModifierProfesseurConnecte(5);
  TChoixPlageDates enseignant;
  InitialiserCalendriersChoixPlageDates(enseignant, plage);
  EXPECT_EQ(plage.Debut, 0);
  EXPECT_FALSE(enseignant.PremierJour.Actif);
  plage = {D(2008, 10, 1), D(2008, 10, 31)};
  enseignant.DatesLibres = true;
  InitialiserCalendriersChoixPlageDates(enseignant, plage);
  EXPECT_TRUE(enseignant.PremierJour.Actif);
  EXPECT_EQ(enseignant.PremierJour.Date, D(2008, 10, 1));
}

TEST_F(ChoixPlageDates, ARefreshReachesOnlyTheChooserShownAndTellsItsScreen) {
  TChoixPlageDates choix;
  std::vector<TPlageDates> notifiees;
  choix.Changement = [&](const TPlageDates& p) { notifiees.push_back(p); };
  ChoixPlageDatesCourant() = &choix;
  ActualiserChoixPlageDates({D(2008, 9, 1), D(2009, 7, 4)});
  EXPECT_TRUE(choix.Liste.empty());  // not shown yet
  ChoixPlageDatesAffiche() = true;
  ActualiserChoixPlageDates({D(2008, 9, 1), D(2009, 7, 4)});
  EXPECT_EQ(choix.Selection, 4);
  EXPECT_EQ(choix.DernierJour.Date, D(2009, 7, 4));
  EXPECT_TRUE(notifiees.empty());  // the screen did not ask to be told
  choix.NotifierChangement = true;
  ActualiserChoixPlageDates({D(2009, 2, 1), D(2009, 2, 28)});
  ASSERT_EQ(notifiees.size(), 1u);
  EXPECT_EQ(notifiees[0].Debut, D(2009, 2, 1));
  EXPECT_EQ(choix.Selection, 15);
}

// A chooser with a student: the trimesters and semesters of the student's class on the last
// day, when the class is divided that way.
class ChoixPlageDatesEleve : public ChoixPlageDates {
 protected:
  void AvantBase() override {
    InitialiserPeriode();
    InitialiserRelationClasseEleve();
  }
  void TearDown() override {
    ChoixPlageDates::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x120000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x2D0000u, 0x2E0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  TRestaurationCrochets<TCrochetsClasse> crochetsClasse{CrochetsClasse()};
  TRestaurationCrochets<TCrochetsGroupe> crochetsGroupe{CrochetsGroupe()};
  TRestaurationCrochets<TCrochetsRelationGroupeEleve> crochetsRelationGroupe{CrochetsRelationGroupeEleve()};
  TRestaurationCrochets<TCrochetsRelationClasseEleve> crochetsRelationClasse{CrochetsRelationClasseEleve()};
  TRestaurationCrochets<TCrochetsPeriode> crochetsPeriode{CrochetsPeriode()};
};

TEST_F(ChoixPlageDatesEleve, TheClassPeriodsCountOnlyInTheClassesDivision) {
  ASSERT_TRUE(CreerClasse("3A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  const uint32_t eleve = table->DonnerReference(Creer("Martin", "Paul"));
  ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, D(2008, 9, 1), D(2009, 7, 4)));
  // The class's own division: trimesters first, then semesters.
  ASSERT_EQ(DonnerNotationClasseDeReference(classe), 1);
  const auto decouper = [classe](uint8_t notation) {
    return TableClasse().SurReference(classe, [notation] { return ModifierNotationClasse(notation); });
  };
  TChoixPlageDates choix;
  choix.Eleve = eleve;
  choix.DernierJour.Date = D(2008, 10, 15);
  ChoixPlageDatesCourant() = &choix;
  EXPECT_EQ(DonnerCodePlage(D(2008, 9, 1), D(2008, 11, 30)), 5);
  EXPECT_EQ(choix.PeriodeClasse, 1);
  EXPECT_EQ(DonnerCodePlage(D(2008, 9, 1), D(2009, 2, 1)), -1);  // not the class's semester
  ASSERT_TRUE(decouper(2));
  EXPECT_EQ(DonnerCodePlage(D(2008, 9, 1), D(2008, 11, 30)), -1);
  EXPECT_EQ(DonnerCodePlage(D(2008, 9, 1), D(2009, 2, 1)), 8);
  EXPECT_EQ(choix.PeriodeClasse, 4);
  // Choosing the student again takes the dates of that period for its class.
  choix.PremierJour.Date = D(2008, 10, 1);
  ChoisirEleveChoixPlageDates(eleve, {D(2008, 9, 1), D(2009, 2, 1)});
  EXPECT_EQ(choix.PremierJour.Date, D(2008, 9, 1));
  EXPECT_EQ(choix.DernierJour.Date, D(2009, 2, 1));
  EXPECT_EQ(choix.Selection, 8);
}

}  // namespace
}  // namespace korvale
