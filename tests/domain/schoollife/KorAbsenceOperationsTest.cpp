#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorStatistiquesClasse.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/DateHeure.h"
#include "netbase/domain/OperationsBase.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// On the test calendar (day 0 a Monday, day 4 a Friday, day 7 the next Monday), open absences
// allowed, report-card half-days computed, now a clock of the test's.
class OperationsAbsence : public essai::AbsencesDeTest {
 protected:
  struct THorloge : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  };
  void AvantBase() override {
    AbsencesDeTest::AvantBase();
    InitialiserOperationsAbsence();
  }
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    TParametresBase& p = ParametresBase();
    p.DemiJourneesBrutes = 0;
    p.AutoriserAbsenceOuverte = 1;
    DefinirHorlogeCalendrier(&horloge);
    Maintenant(10, 5);
  }
  void TearDown() override {
    DefinirHorlogeCalendrier(nullptr);
    OublierEtapesBase();
    AbsencesDeTest::TearDown();
  }
  // Now: within slot `creneau` of day `jour`.
  void Maintenant(int32_t jour, int32_t creneau) {
    horloge.maintenant = DonnerDateHeureDePlace(20 * jour + creneau, false) + 1.0 / 1440;
  }
  // An absence made current, by its record number.
  TArticleAbsence Lire(uint32_t numero) {
    EXPECT_TRUE(PositionnerAbsence(numero));
    return AbsenceCourante();
  }
  uint32_t Creer(uint32_t eleve, uint32_t debut, uint32_t fin, uint32_t motif = 0) {
    return CreerAbsenceEleve(eleve, debut, fin, motif, 0) ? TableAbsence().NumeroCourant() : 0;
  }

  THorloge horloge;
  TRestaurationCrochets<TCrochetsCalendrier> crochetsCalendrier{CrochetsCalendrier()};
  TRestaurationCrochets<TCrochetsParametresBase> crochetsParametres{CrochetsParametresBase()};
};

TEST_F(OperationsAbsence, ACreationComputesItsReportCardHalfDaysAndTakesTheDefaultsWithoutReason) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t dispense = NouveauMotif("SPORT");
  TArticleMotifAbsence m = Motif(dispense);
  m.Disp = 1;
  ASSERT_TRUE(TableMotifAbsence().SurReference(dispense, [&] { return ModifierMotifAbsence(m); }));
  struct Cas {
    uint8_t brutes;
    uint32_t debut, fin, motif;
    int32_t attendu;
  } cas[] = {
      {0, Place(0, 0), Place(0, 19), 0, 200},         // a full Monday, computed
      {0, Place(1, 0), Place(1, 4), 0, 50},           // half a morning
      {1, Place(3, 0), Place(3, 4), 0, 100},          // raw: one half-day
      {1, Place(2, 0), Place(2, 19), 0, 100},         // Wednesday's afternoon is not worked
      {0, Place(5, 0), Place(6, 19), 0, 0},           // the weekend counts nothing
      {0, Place(7, 0), Place(7, 19), dispense, 0},    // a DISP reason
  };
  for (const Cas& c : cas) {
    ParametresBase().DemiJourneesBrutes = c.brutes;
    const uint32_t numero = Creer(eleve, c.debut, c.fin, c.motif);
    ASSERT_NE(numero, 0u) << c.debut;
    EXPECT_EQ(Lire(numero).DemiJournees, c.attendu) << c.debut;
  }

  // No reason and a student without guardian: the base's default letter type due at once, no
  // SMS type. The letter and SMS type tables are not served here: their idents stand.
  ParametresBase().ModelesCourriersEtSMS[0] = 7;
  ParametresBase().ModelesCourriersEtSMS[2] = 9;
  const TArticleAbsence a = Lire(Creer(eleve, Place(8, 0), Place(8, 3)));
  EXPECT_EQ(a.LettreType, 7u);
  EXPECT_EQ(a.Echeance, 1.0);
  EXPECT_EQ(+a.SMSType, 0u);
  // The same start place twice, an unknown student or reason: refused, the counter given back.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[61];
  EXPECT_EQ(Creer(eleve, Place(8, 0), Place(8, 5)), 0u);
  EXPECT_EQ(Creer(eleve + 40, Place(9, 0), Place(9, 5)), 0u);
  EXPECT_EQ(Creer(eleve, Place(9, 0), Place(9, 5), 999), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[61], compteur);
}

TEST_F(OperationsAbsence, DispOnAReasonZeroesItsAbsencesAndClearingItComputesThemAgain) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = NouveauMotif("GREVE");
  const uint32_t ident = TableMotifAbsence().DonnerIdent(motif);
  const uint32_t a = Creer(eleve, Place(0, 0), Place(0, 19), motif), b = Creer(eleve, Place(1, 0), Place(1, 4));
  ASSERT_EQ(Lire(a).DemiJournees, 200);
  ASSERT_EQ(Requete(0x80400202, ident, {1}), 1);
  EXPECT_EQ(Lire(a).DemiJournees, 0);
  ASSERT_EQ(Requete(0x80400202, ident, {0}), 1);
  EXPECT_EQ(Lire(a).DemiJournees, 200);
  EXPECT_EQ(Lire(b).DemiJournees, 50);
  // Under DISP, closing an absence and the list recomputation keep it at 0 too.
  ASSERT_EQ(Requete(0x80400202, ident, {1}), 1);
  const uint32_t ouverte = Creer(eleve, Place(2, 0), PLACE_ABSENCE_OUVERTE, motif);
  Lire(ouverte);
  EXPECT_EQ(AbsenceCourante().DemiJournees, 0);
  ASSERT_TRUE(FermerAbsence(Place(2, 5), false));
  EXPECT_EQ(Lire(ouverte).DemiJournees, 0);
  ASSERT_EQ(Requete(0x80410219, 1, Liste({DonnerNumeroAbsence(a), DonnerNumeroAbsence(b)})), 1);
  EXPECT_EQ(Lire(a).DemiJournees, 0);
  EXPECT_EQ(Lire(b).DemiJournees, 100);  // raw: one half-day
  // Leaving the DISP reason, the absence counts again.
  Lire(a);
  ASSERT_TRUE(ModifierMotifDeAbsence(0, false));
  EXPECT_EQ(Lire(a).DemiJournees, 200);
}

TEST_F(OperationsAbsence, TheCreationRequestReadsIdentsAndRefusesAnUnknownStudent) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t identEleve = table->DonnerIdent(eleve);
  const auto creation = [](uint32_t debut, uint32_t fin, uint32_t identEleve, uint32_t motif) {
    std::vector<uint8_t> o(72, 0);
    octets_le::EcrireU32(o.data(), debut);
    octets_le::EcrireU32(o.data() + 4, fin);
    octets_le::EcrireU32(o.data() + 8, identEleve);
    octets_le::EcrireU32(o.data() + 12, motif);
    octets_le::EcrireU32(o.data() + 16, 0xFFFFFFFF);
    o[48] = 3, o[49] = 'L', o[50] = 'O', o[51] = 'T';
    return o;
  };
  EtatEnvoiDeTest envoi;
  ASSERT_EQ(Requete(0x80410100, 0, creation(Place(0, 0), Place(0, 9), identEleve, 0)), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  const std::string& reponse = envoi.serveur.reponses[0].donnees;
  ASSERT_EQ(reponse.size(), 5u);
  EXPECT_EQ(reponse[0], 1);
  const uint32_t ident = octets_le::LireU32(reinterpret_cast<const uint8_t*>(reponse.data()) + 1);
  ASSERT_TRUE(RechercherAbsence(ident));
  EXPECT_EQ(AbsenceCourante().DemiJournees, 100);
  EXPECT_EQ(AbsenceCourante().MarqueImport.Lire(), "LOT");
  EXPECT_EQ(Requete(0x80410100, 0, creation(Place(1, 0), Place(1, 9), identEleve + 50, 0)), 0);
  EXPECT_EQ(Requete(0x80410100, 0, creation(Place(1, 0), Place(1, 9), identEleve, 999)), 0);
  EXPECT_EQ(DonnerNombreAbsences(), 1u);
}

TEST_F(OperationsAbsence, ClosingAtNowStopsAtTheLastPlaceAnEntryMayTake) {
  const uint32_t eleve = NouvelEleve("DURAND");
  struct Cas {
    int32_t jour, creneau;
    uint32_t fin;
  } cas[] = {
      {1, 14, Place(1, 14)},  // Tuesday afternoon: now's place
      {2, 14, Place(2, 9)},   // Wednesday afternoon is not worked: the morning's last place
      {5, 5, Place(4, 19)},   // Saturday: Friday's last place
  };
  for (const Cas& c : cas) {
    const uint32_t numero = Creer(eleve, Place(0, 2), PLACE_ABSENCE_OUVERTE);
    ASSERT_NE(numero, 0u);
    Maintenant(c.jour, c.creneau);
    EXPECT_EQ(DonnerFinEffectiveAbsence(), c.fin) << c.jour;
    // Asking without a window: the question is not shown, nothing closes.
    EXPECT_FALSE(FermerAbsence(0, true));
    EXPECT_TRUE(EstAbsenceOuverte());
    ASSERT_TRUE(FermerAbsence(0, false));
    EXPECT_EQ(Lire(numero).PlaceFin, c.fin) << c.jour;
    EXPECT_EQ(AbsenceCourante().DemiJournees, CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE) * 100);
    SupprimerAbsence();
  }
}

TEST_F(OperationsAbsence, RawHalfDaysCountTheWorkedHalfDaysTheAbsenceReaches) {
  const uint32_t eleve = NouvelEleve("DURAND");
  struct Cas {
    uint32_t debut, fin;
    int32_t brutes, calculees;
  } cas[] = {
      {Place(2, 0), Place(2, 19), 1, 100},   // Wednesday: its afternoon is not worked
      {Place(0, 12), Place(0, 19), 1, 80},   // an afternoon only
      {Place(0, 9), Place(0, 10), 2, 20},    // the last morning and first afternoon places
      {Place(4, 15), Place(7, 2), 2, 80},    // Friday afternoon to Monday morning
      {Place(5, 0), Place(6, 19), 0, 0},     // the weekend
  };
  for (const Cas& c : cas) {
    const uint32_t numero = Creer(eleve, c.debut, c.fin);
    Lire(numero);
    EXPECT_EQ(CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE), c.brutes) << c.debut;
    EXPECT_EQ(CalculerDemiJourneesCalculees(0, PLACE_ABSENCE_OUVERTE), c.calculees) << c.debut;
    SupprimerAbsence();
  }
}

TEST_F(OperationsAbsence, AHalfDayWithoutPlacesCountsNothing) {
  // Every place is a morning one: the afternoon has no place to divide by.
  ParametresBase().GrilleHoraire.PremierePlaceApresMidi = 20;
  const uint32_t eleve = NouvelEleve("DURAND");
  Lire(Creer(eleve, Place(0, 0), Place(0, 19)));
  EXPECT_EQ(CalculerDemiJourneesCalculees(0, PLACE_ABSENCE_OUVERTE), 100);
  EXPECT_EQ(CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE), 1);
  // A share of an absence on days not worked: nothing, and no division by zero.
  const uint32_t weekend = Creer(eleve, Place(5, 0), Place(6, 19));
  Lire(weekend);
  ASSERT_TRUE(ModifierDemiJourneesBulletinAbsence(300));
  EXPECT_EQ(DonnerDemiJourneesBulletinEntre(Place(5, 0), Place(5, 10)), 0);
}

TEST_F(OperationsAbsence, AbsencesAcrossTheWeekendMergeWhenTheyContinueEachOther) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = NouveauMotif("GREVE"), autre = NouveauMotif("NEIGE");
  // Friday's last place to Monday's first, then Monday's absence of the same reason.
  const uint32_t vendredi = Creer(eleve, Place(4, 19), Place(7, 0), motif);
  const uint32_t lundi = Creer(eleve, Place(7, 1), Place(7, 8), motif);
  // Thursday's end and Friday's start of another reason do not merge with them.
  const uint32_t jeudi = Creer(eleve, Place(3, 0), Place(3, 19), autre);
  ASSERT_NE(lundi, 0u);
  FusionnerAbsencesEleve(eleve);
  EXPECT_FALSE(LireAbsence(lundi));
  EXPECT_TRUE(LireAbsence(jeudi));
  const TArticleAbsence a = Lire(vendredi);
  EXPECT_EQ(a.PlaceFin, Place(7, 8));
  EXPECT_EQ(a.DemiJournees, CalculerDemiJourneesBulletin());

  // Friday ending at its last place, Monday starting at its first: contiguous over the weekend.
  const uint32_t eleve2 = NouvelEleve("MARTIN");
  const uint32_t fin = Creer(eleve2, Place(11, 0), Place(11, 19), motif);
  const uint32_t debut = Creer(eleve2, Place(14, 0), Place(14, 5), motif);
  TArticleAbsence precedente = Lire(fin);
  Lire(debut);
  EXPECT_TRUE(EstAbsenceContigue(precedente));
  precedente.Motif = autre;
  EXPECT_FALSE(EstAbsenceContigue(precedente));
  // A reason change asked with merging joins them.
  const uint32_t ident = DonnerNumeroAbsence(debut);
  ASSERT_EQ(Requete(0x80410202, ident, {0, 0, 0, 0, 1}), 1);  // no reason first
  EXPECT_TRUE(LireAbsence(debut));
  std::vector<uint8_t> donnees = Entier(TableMotifAbsence().DonnerIdent(motif));
  donnees.push_back(1);
  ASSERT_EQ(Requete(0x80410202, ident, donnees), 1);
  EXPECT_FALSE(LireAbsence(debut));
  EXPECT_EQ(Lire(fin).PlaceFin, Place(14, 5));
}

TEST_F(OperationsAbsence, ANewGridKeepsEveryAbsenceAtItsTimesOfDay) {
  // Eight places of an hour a day become ten: a place keeps its time, days are longer.
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  g.PlacesParJour = 8, g.PasHoraire = 60, g.PremierePlaceApresMidi = 4;
  const uint32_t eleve = NouvelEleve("DURAND");
  // The first absence moves onto the second's start before that one moved: set aside, then made.
  const uint32_t a = Creer(eleve, 8 * 1 + 2, 8 * 1 + 3);
  const uint32_t b = Creer(eleve, 8 * 1 + 4, 8 * 2 + 7);
  const uint32_t c = Creer(eleve, 8 * 3 + 7, PLACE_ABSENCE_OUVERTE);
  ASSERT_NE(c, 0u);
  const uint32_t identB = DonnerNumeroAbsence(b), identC = DonnerNumeroAbsence(c);
  g.PlacesParJour = 10, g.PremierePlaceApresMidi = 5;
  ConvertirAbsencesNouvelleGrille(60, 8);
  ASSERT_TRUE(RechercherAbsence(identB));
  EXPECT_EQ(AbsenceCourante().PlaceDebut, 10u * 1 + 4);
  EXPECT_EQ(AbsenceCourante().PlaceFin, 10u * 2 + 7);
  ASSERT_TRUE(RechercherAbsence(identC));
  EXPECT_EQ(AbsenceCourante().PlaceDebut, 10u * 3 + 7);
  EXPECT_EQ(AbsenceCourante().PlaceFin, PLACE_ABSENCE_OUVERTE);
  // The first one is there at its times, under a new ident.
  const std::vector<uint32_t> absences = AbsencesDeEleve(eleve);
  ASSERT_EQ(absences.size(), 3u);
  EXPECT_EQ(Lire(absences[0]).PlaceDebut, 10u * 1 + 2);
  EXPECT_EQ(AbsenceCourante().PlaceFin, 10u * 1 + 3);
  EXPECT_NE(DonnerNumeroAbsence(absences[0]), 0u);
  (void)a;
}

TEST_F(OperationsAbsence, AListDeletionDeletesTheKnownAbsencesAndKeepsTheNumbersThatNameNone) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t a = Creer(eleve, Place(0, 0), Place(0, 3)), b = Creer(eleve, Place(1, 0), Place(1, 3));
  const uint32_t c = Creer(eleve, Place(2, 0), Place(2, 3));
  {
    EtatEnvoiDeTest envoi;
    // Over the request the unknown ident drops when the buffer is read: nothing to answer.
    ASSERT_EQ(Requete(0x80410301, 0, Liste({DonnerNumeroAbsence(a), 999, DonnerNumeroAbsence(b)})), 1);
    EXPECT_EQ(DonnerNombreAbsences(), 1u);
    ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
    EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\0\0\0\0", 5));
  }
  {
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80410301, 0, Liste({})), 1);
    EXPECT_TRUE(envoi.serveur.reponses.empty() ||
                envoi.serveur.reponses[0].donnees == std::string("\x01", 1));  // the default answer only
  }
  TListeNumerosLocale liste;
  AjouterEnFinDeListeNumeros(c, liste.liste);
  AjouterEnFinDeListeNumeros(a, liste.liste);  // already gone
  SupprimerListeAbsences(liste.liste);
  EXPECT_EQ(DonnerNombreAbsences(), 0u);
  ASSERT_EQ(liste.liste.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(liste.liste, 1), a);
}

TEST_F(OperationsAbsence, RecordNumberRequestsRefuseANumberThatNamesNoReason) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = NouveauMotif("GREVE");
  const uint32_t a = Creer(eleve, Place(0, 0), Place(0, 3)), b = Creer(eleve, Place(0, 4), Place(0, 9));
  const std::vector<uint8_t> liste = Liste({DonnerNumeroAbsence(a), DonnerNumeroAbsence(b)});
  EXPECT_EQ(Requete(0x80410215, 999, liste), 0);
  EXPECT_EQ(Lire(a).Motif, 0u);
  // A reason of this base: both take it and merge.
  ASSERT_EQ(Requete(0x80410215, motif, liste), 1);
  EXPECT_EQ(Lire(a).Motif, motif);
  EXPECT_EQ(AbsenceCourante().PlaceFin, Place(0, 9));
  EXPECT_FALSE(LireAbsence(b));
  // The letter request: a due date and a selection with no letter type.
  std::vector<uint8_t> courrier(17, 0);
  octets_le::EcrireDouble(courrier.data() + 8, 40000);
  courrier[16] = 1;
  ASSERT_EQ(Requete(0x80410211, DonnerNumeroAbsence(a), courrier), 1);
  EXPECT_EQ(Lire(a).Echeance, 40000);
  EXPECT_EQ(AbsenceCourante().Selection, 1);
}

TEST_F(OperationsAbsence, TheFirstWeekShiftMovesEveryAbsenceAndStopsRetryingWhatStillCollides) {
  const uint32_t eleve = NouvelEleve("DURAND"), autre = NouvelEleve("MARTIN");
  const TDateTime f = DebutPremiereSemaine();
  // The first week moves a week later: every place goes back by 140.
  const uint32_t deplacee = Creer(autre, Place(14, 2), Place(15, 3));
  const uint32_t avant = Creer(autre, Place(2, 0), Place(3, 0));  // would end before place 0
  // Both of these start before the new first day: both would start at 0.
  const uint32_t a = Creer(eleve, Place(0, 10), Place(10, 0)), b = Creer(eleve, Place(1, 0), Place(15, 0));
  DecalerAbsences(f, f + 7);
  EXPECT_EQ(Lire(deplacee).PlaceDebut, Place(7, 2));
  EXPECT_EQ(AbsenceCourante().PlaceFin, Place(8, 3));
  EXPECT_FALSE(LireAbsence(avant));
  EXPECT_EQ(Lire(a).PlaceDebut, 0u);
  EXPECT_EQ(AbsenceCourante().PlaceFin, Place(3, 0));
  // The second still collides after a round: it stays where it was.
  EXPECT_EQ(Lire(b).PlaceDebut, Place(1, 0));
  EXPECT_EQ(AbsenceCourante().PlaceFin, Place(15, 0));
}

TEST_F(OperationsAbsence, AfterALoadAbsencesWithinTheirPredecessorGoAndOpenOnesCloseAfterTheYear) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t a = Creer(eleve, Place(0, 0), Place(2, 5));
  const uint32_t dedans = Creer(eleve, Place(1, 0), Place(1, 3));
  const uint32_t apres = Creer(eleve, Place(3, 0), PLACE_ABSENCE_OUVERTE);
  const uint32_t couverte = Creer(eleve, Place(9, 0), Place(9, 3));  // after an open absence
  ASSERT_NE(couverte, 0u);
  horloge.maintenant = EncoderDate(2009, 8, 1);
  TraiterAbsencesApresChargement();
  EXPECT_TRUE(LireAbsence(a));
  EXPECT_FALSE(LireAbsence(dedans));
  EXPECT_FALSE(LireAbsence(couverte));
  const TArticleAbsence fermee = Lire(apres);
  const int32_t jour = int32_t(ParametresBase().FinAnneeScolaire - 1 - DebutPremiereSemaine());
  EXPECT_EQ(fermee.PlaceFin, uint32_t(20 * jour + 19));
}

TEST_F(OperationsAbsence, ReopeningIsRefusedAfterALaterAbsenceOrBeforeTheStart) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t a = Creer(eleve, Place(0, 2), Place(0, 5));
  const uint32_t b = Creer(eleve, Place(3, 2), Place(3, 5));
  Maintenant(4, 3);
  Lire(a);
  EXPECT_FALSE(RouvrirAbsence(false, false));  // b starts after it
  Lire(b);
  EXPECT_FALSE(RouvrirAbsence(false, true));   // the question is not shown headless
  ParametresBase().AutoriserAbsenceOuverte = 0;
  EXPECT_FALSE(RouvrirAbsence(false, false));
  ParametresBase().AutoriserAbsenceOuverte = 1;
  ASSERT_TRUE(RouvrirAbsence(false, false));
  EXPECT_EQ(Lire(b).PlaceFin, PLACE_ABSENCE_OUVERTE);
  // Up to now (Friday slot 3): Thursday's two half-days and Friday's morning, computed.
  EXPECT_EQ(AbsenceCourante().DemiJournees, 80 + 100 + 40);
  Maintenant(2, 0);
  ASSERT_TRUE(FermerAbsence(Place(3, 9), false));
  EXPECT_FALSE(RouvrirAbsence(false, false));  // now lies before its start
}

TEST_F(OperationsAbsence, AChangeOfThePatternFollowsOnlyTheValuesItGaveItself) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t calculee = Creer(eleve, Place(2, 0), Place(2, 19));  // Wednesday: 100 without its afternoon
  const uint32_t saisie = Creer(eleve, Place(9, 0), Place(9, 19));
  Lire(saisie);
  ASSERT_TRUE(ModifierDemiJourneesBulletinAbsence(150));
  uint8_t ancien[14];
  std::memcpy(ancien, ParametresBase().DemiJourneesOuvrees, 14);
  ParametresBase().DemiJourneesOuvrees[5] = 1;  // Wednesday afternoon worked now
  std::vector<uint8_t> donnees(ancien, ancien + 14);
  donnees.resize(16, 0);
  ASSERT_EQ(Requete(0x80410209, 0, donnees), 1);
  EXPECT_EQ(Lire(calculee).DemiJournees, 200);
  EXPECT_EQ(Lire(saisie).DemiJournees, 150);
}

TEST_F(OperationsAbsence, TheCalendarMovesAbsencesOffDaysNotWorked) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t samedi = Creer(eleve, Place(5, 2), Place(5, 8));        // within a day not worked
  const uint32_t eleve2 = NouvelEleve("MARTIN");
  const uint32_t etendue = Creer(eleve2, Place(5, 2), Place(6, 19));      // nothing worked in it
  const uint32_t fin = Creer(eleve2, Place(8, 0), Place(12, 7));          // ends on a Saturday
  ASSERT_TRUE(AjusterAbsencesAuCalendrier(true));
  EXPECT_FALSE(LireAbsence(samedi));
  EXPECT_FALSE(LireAbsence(etendue));
  EXPECT_EQ(Lire(fin).PlaceFin, Place(11, 19));
  EXPECT_EQ(AbsenceCourante().DemiJournees, 700);
}

TEST_F(OperationsAbsence, PartsTotalsAndFiltersOfAStudentsAbsences) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t lundi = Creer(eleve, Place(0, 0), Place(0, 19));
  const uint32_t mardi = Creer(eleve, Place(1, 0), Place(1, 4));
  const uint32_t suite = Creer(eleve, Place(1, 6), Place(1, 8));  // the same half-day as the previous
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] {
    Lire(lundi);
    EXPECT_TRUE(ModifierRecevableAbsence(1));
    // A stored value the computation gave: the part's own computation.
    EXPECT_EQ(DonnerDemiJourneesBulletinEntre(Place(0, 0), Place(0, 10)), 100);
    EXPECT_EQ(CalculerDemiJourneesNettes(0, PLACE_ABSENCE_OUVERTE), 2);
    // A value typed by hand: its share of the worked places.
    EXPECT_TRUE(ModifierDemiJourneesBulletinAbsence(300));
    EXPECT_EQ(DonnerDemiJourneesBulletinEntre(Place(0, 0), Place(0, 10)), 150);
    Lire(mardi);
    EXPECT_FALSE(EstSuiteAbsencePrecedente());
    EXPECT_EQ(CalculerDemiJourneesNettes(0, PLACE_ABSENCE_OUVERTE), 1);
    Lire(suite);
    EXPECT_TRUE(EstSuiteAbsencePrecedente());
    EXPECT_EQ(CalculerDemiJourneesNettes(0, PLACE_ABSENCE_OUVERTE), 0);  // the previous one counted it

    TFiltreTotaux admissibles;
    admissibles.Recevable = 1;
    EXPECT_EQ(TotaliserDemiJourneesBulletin(0, PLACE_ABSENCE_OUVERTE, admissibles), 3.0);
    EXPECT_EQ(TotaliserDemiJourneesNettes(0, PLACE_ABSENCE_OUVERTE, TFiltreTotaux{}), 3);
    EXPECT_EQ(CompterAbsencesEleveEntreDates(DonnerDateDePlace(Place(1, 0)), DonnerDateDePlace(Place(6, 0))), 2);
    EXPECT_EQ(EstEleveAbsentEntrePlaces(Place(0, 15), Place(1, 2)), 5 + 3);

    TFiltreAbsences filtre;
    filtre.Premier = DonnerDateDePlace(Place(0, 0));
    filtre.Dernier = DonnerDateDePlace(Place(1, 0));
    EXPECT_EQ(DonnerAbsencesFiltre(filtre).size(), 3u);
    filtre.Recevable = 2;  // those not admissible
    EXPECT_EQ(DonnerAbsencesFiltre(filtre), (std::vector<uint32_t>{mardi, suite}));
    filtre.Recevable = 3;
    filtre.GenreSeuil = 1, filtre.Seuil = 1;  // more than one raw half-day
    EXPECT_EQ(DonnerAbsencesFiltre(filtre), std::vector<uint32_t>{lundi});
    EXPECT_EQ(CalculerDemiJourneesFiltre(filtre), 3);
    return true;
  }));
}

TEST_F(OperationsAbsence, AnAbsenceIsWalkedHalfDayByHalfDayOverItsWorkedPieces) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t numero = Creer(eleve, Place(0, 5), Place(2, 15));
  Lire(numero);
  std::vector<std::pair<uint32_t, uint32_t>> pieces;
  EXPECT_FALSE(ParcourirPlacesAbsence([&] {
    pieces.emplace_back(AbsenceCourante().PlaceDebut, AbsenceCourante().PlaceFin);
    return false;
  }));
  // Wednesday's afternoon is not worked.
  EXPECT_EQ(pieces, (std::vector<std::pair<uint32_t, uint32_t>>{
                        {Place(0, 5), Place(0, 9)}, {Place(0, 10), Place(0, 19)}, {Place(1, 0), Place(1, 9)},
                        {Place(1, 10), Place(1, 19)}, {Place(2, 0), Place(2, 9)}}));
  EXPECT_EQ(AbsenceCourante().PlaceDebut, Place(0, 5));
  EXPECT_EQ(AbsenceCourante().PlaceFin, Place(2, 15));
  EXPECT_EQ(Absence(numero).PlaceFin, Place(2, 15));
}

TEST_F(OperationsAbsence, ImportedAbsencesTakeWhatTheBaseKnewOfThemAndOtherImportsComeBack) {
  const uint32_t eleve = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN");
  const uint32_t motif = NouveauMotif("GREVE");
  TTravailImportAbsences travail;
  travail.CodeImport = "LOT2";
  travail.CreneauDeCode = [](const std::string& code) { return code == "M1" ? 0 : code == "M4" ? 3 : -1; };
  const TDateTime mardi = DonnerDateDePlace(Place(1, 0));
  travail.Importees = {{true, "M1", "M4", mardi, mardi, eleve, motif},
                       {false, "M1", "M4", mardi + 1, mardi + 1, eleve, 0},   // not selected
                       {true, "M1", "XX", mardi + 2, mardi + 2, eleve, 0}};   // unknown slot
  TArticleAbsence connue;
  InitialiserArticleAbsence(connue);
  connue.Eleve = eleve, connue.PlaceDebut = Place(1, 0), connue.PlaceFin = Place(1, 3), connue.Motif = motif;
  connue.LettreType = 7, connue.Echeance = 40000, connue.DemiJournees = 77, connue.Reglee = 1;
  TArticleAbsence autreLot = connue;
  autreLot.Eleve = martin, autreLot.PlaceDebut = Place(3, 0), autreLot.PlaceFin = Place(3, 5);
  autreLot.MarqueImport.Ecrire("LOT1");
  TArticleAbsence memeLot = autreLot;
  memeLot.PlaceDebut = Place(4, 0), memeLot.PlaceFin = Place(4, 5);
  memeLot.MarqueImport.Ecrire("LOT2");
  travail.Anciennes = {connue, autreLot, memeLot};
  ReprendreAbsencesImportees(travail);
  const std::vector<uint32_t> importees = AbsencesDeEleve(eleve);
  ASSERT_EQ(importees.size(), 1u);
  const TArticleAbsence a = Absence(importees[0]);
  EXPECT_EQ(a.PlaceFin, Place(1, 3));
  EXPECT_EQ(a.MarqueImport.Lire(), "LOT2");
  EXPECT_EQ(a.LettreType, 7u);
  EXPECT_EQ(a.DemiJournees, 77);
  EXPECT_EQ(a.Reglee, 1);
  const std::vector<uint32_t> revenues = AbsencesDeEleve(martin);
  ASSERT_EQ(revenues.size(), 1u);
  EXPECT_EQ(Absence(revenues[0]).PlaceDebut, Place(3, 0));
}

// With a timetable: the student belongs to class 6A, whose courses are given per test.
class OperationsAbsenceCours : public OperationsAbsence {
 protected:
  void AvantBase() override {
    crochetsMatiere = CrochetsMatiere();
    InitialiserClasse();
    InitialiserGroupe();
    InitialiserCours();
    InitialiserDispense();
    essai::AppartenancesDeTest::Demarrer();
    OperationsAbsence::AvantBase();
  }
  void TearDown() override {
    OperationsAbsence::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x460000u, 0x470000u, 0x710000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsMatiere() = crochetsMatiere;
  }
  uint32_t EleveDeClasse() {
    const uint32_t eleve = NouvelEleve("DURAND");
    EXPECT_TRUE(CreerClasse("6A"));
    const uint32_t classe = TableClasse().NumeroCourant();
    EXPECT_TRUE(essai::AppartenancesDeTest::Inscrire(eleve, classe));
    classe_ = classe;
    return eleve;
  }
  uint32_t Cours(uint32_t matiere, uint32_t place, uint32_t duree, std::initializer_list<int32_t> semaines) {
    TArticleCours a{};
    a.Classe = classe_;
    a.Matiere = matiere;
    a.Place = place;
    a.Duree = duree;
    for (int32_t semaine : semaines) a.Domaine.Ajouter(semaine);
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }
  static uint32_t Matiere(const std::string& code) {
    return CreerMatiere(code, code, 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }
  TCrochetsMatiere crochetsMatiere;
  uint32_t classe_ = 0;
  essai::AppartenancesDeTest appartenances;
};

TEST_F(OperationsAbsenceCours, CoursesMissedCountEachPlaceOnceAndLeaveOutAnExemptedSubject) {
  const uint32_t eleve = EleveDeClasse();
  const uint32_t eps = Matiere("EPS"), maths = Matiere("MATHS");
  ASSERT_NE(Cours(eps, 2, 2, {1, 2}), 0u);     // Monday, places 2 and 3
  ASSERT_NE(Cours(maths, 3, 3, {1}), 0u);      // Monday, places 3 to 5: place 3 is already counted
  ASSERT_NE(Cours(maths, 22, 2, {2}), 0u);     // Tuesday of week 2 only
  const uint32_t lundi = Creer(eleve, Place(0, 0), Place(1, 19));
  Lire(lundi);
  EXPECT_EQ(CompterCoursManquesAbsence(), 4);
  std::vector<int32_t> parMatiere{99};
  CompterCoursManquesParMatiere(parMatiere);
  ASSERT_GE(parMatiere.size(), 2u);
  EXPECT_EQ(parMatiere[0], 99);
  int32_t somme = 0;
  for (size_t i = 1; i < parMatiere.size(); ++i) somme += parMatiere[i];
  EXPECT_EQ(somme, 5);  // by subject each course's places count
  // Exempted from sport that Monday: its places are not missed, nor counted in the computed value.
  ASSERT_TRUE(CreerDispense(eleve, eps, "", DonnerDateDePlace(0), DonnerDateDePlace(0)));
  Lire(lundi);
  EXPECT_EQ(CompterCoursManquesAbsence(), 3);
  EXPECT_EQ(CalculerDemiJourneesCalculees(0, PLACE_ABSENCE_OUVERTE), 400 - 20);
  // Half-days counted only where a course is: Monday's morning (sport left out, mathematics in).
  ParametresBase().OptionCalculDemiJournee = 1;
  EXPECT_EQ(CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE), 1);
  EXPECT_EQ(CalculerDemiJourneesBrutes(Place(0, 0), Place(0, 3)), 0);  // before mathematics
}

TEST_F(OperationsAbsenceCours, ThePeriodTotalOfCoursesMissedCountsOnlyTheCoursesInsideThePeriod) {
  const uint32_t eleve = EleveDeClasse();
  ASSERT_NE(Cours(Matiere("EPS"), 2, 2, {1, 2}), 0u);  // Mondays of weeks 1 and 2, places 2 and 3
  ASSERT_NE(Creer(eleve, Place(0, 0), Place(8, 19)), 0u);  // Monday of week 1 to Tuesday of week 2
  const struct {
    uint32_t De, A;
    int32_t Cours;
  } CAS[] = {
      {Place(0, 0), Place(7, 0), 2},   // week 1 alone: its own Monday
      {Place(7, 0), Place(14, 0), 2},  // week 2 alone
      {Place(0, 0), Place(14, 0), 4},  // both: the sum of the two
      {Place(0, 3), Place(7, 0), 1},   // from the second place of the first Monday
      {Place(14, 0), Place(21, 0), 0}, // after the absence
  };
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] {
    for (const auto& c : CAS) EXPECT_EQ(TotaliserCoursManques(c.De, c.A), c.Cours) << c.De << "-" << c.A;
    return true;
  }));
}

TEST_F(OperationsAbsenceCours, TheStatisticsCountAnAbsenceInEachModeOverTheirPlacesBothIncluded) {
  const uint32_t eleve = EleveDeClasse();
  const uint32_t eps = Matiere("EPS"), maths = Matiere("MATHS");
  ASSERT_NE(Cours(eps, 2, 2, {1, 2}), 0u);   // Monday, places 2 and 3
  ASSERT_NE(Cours(maths, 12, 1, {1}), 0u);   // Monday afternoon, place 12
  ASSERT_NE(Cours(maths, 22, 2, {2}), 0u);   // Tuesday of week 2 only
  const uint32_t absence = Creer(eleve, Place(0, 0), Place(1, 19));  // Monday and Tuesday of week 1
  const TServicesStatistiquesAbsences& s = ServicesStatistiquesAbsences();
  ASSERT_TRUE(s.DureeAbsence);
  const struct {
    uint8_t Mode;
    uint32_t De, A;
    double Duree;
  } CAS[] = {
      {0, Place(0, 0), Place(1, 19), 3},    // courses missed
      {0, Place(0, 3), Place(0, 3), 1},     // the window's one place
      {0, Place(0, 4), Place(1, 19), 1},    // the afternoon course; Tuesday's is not this week's
      {1, Place(0, 0), Place(1, 19), 4},    // raw half-days
      {1, Place(0, 12), Place(0, 12), 1},
      {2, Place(0, 0), Place(1, 19), 400},  // computed half-days, in hundredths
      {2, Place(0, 0), Place(0, 9), 100},   // the whole morning, its last place counted
      {2, Place(0, 0), Place(0, 4), 50},
      {3, Place(0, 0), Place(1, 19), 400},  // report-card half-days, in hundredths
      {3, Place(1, 10), Place(1, 19), 100},
      {4, Place(0, 0), Place(1, 19), 0},    // no such mode
  };
  for (const auto& c : CAS) {
    Lire(absence);
    EXPECT_EQ(s.DureeAbsence(c.Mode, int32_t(c.De), int32_t(c.A)), c.Duree) << int(c.Mode) << " " << c.De << "-" << c.A;
  }
  // A student is expected at his courses over the window, whatever the current absence.
  ASSERT_TRUE(s.AttenduEleve);
  EXPECT_EQ(s.AttenduEleve(eleve, int32_t(Place(0, 0)), int32_t(Place(13, 19))), 7);
  EXPECT_EQ(s.AttenduEleve(eleve, int32_t(Place(7, 0)), int32_t(Place(7, 2))), 1);
  EXPECT_EQ(s.AttenduEleve(eleve, int32_t(Place(14, 0)), int32_t(Place(20, 19))), 0);
  // In the half-day modes the student is expected over the whole window, whatever the current
  // absence covers, and the current absence is left as it was.
  ASSERT_TRUE(s.AttenduMode);
  const uint32_t mardi = Creer(eleve, Place(8, 10), Place(8, 12));  // Tuesday of week 2
  const struct {
    uint8_t Mode;
    uint32_t De, A;
    double Attendu;
  } ATTENDUS[] = {{1, Place(0, 0), Place(1, 19), 4}, {2, Place(0, 0), Place(1, 19), 400},
                  {3, Place(0, 0), Place(1, 19), 400}, {1, Place(0, 0), Place(0, 9), 1}};
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] {
    for (const auto& c : ATTENDUS) {
      Lire(mardi);
      EXPECT_EQ(s.AttenduMode(c.Mode, int32_t(c.De), int32_t(c.A)), c.Attendu) << int(c.Mode) << " " << c.De << "-" << c.A;
      EXPECT_EQ(AbsenceCourante().PlaceDebut, Place(8, 10));
    }
    return true;
  }));
  // The per-reason counters' flags: health, admissible, out of school.
  ASSERT_TRUE(s.DrapeauxAbsence);
  Lire(mardi);
  AbsenceCourante().Sante = 1;
  AbsenceCourante().Recevable = 0;
  AbsenceCourante().HE = 1;
  EXPECT_EQ(s.DrapeauxAbsence(), 5);
}

}  // namespace
}  // namespace korvale
