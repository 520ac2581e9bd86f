/*
 * Checks the setters of a base's parameters, reached either by a client's request or by a local
 * call. A request names the parameter by its code; its data is checked, cut to the field's width
 * and compared with the stored value, and a real change is stored, announced to listeners and sent
 * on. The fixture counts the announcements and a fake server keeps what was sent, so a test can
 * see each effect apart. Later tests follow the effects on other data, such as the label arrays,
 * the boundaries and the current week.
 */
#include "domain/reference/KorModificationParametresBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#include <string>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/structure/KorClasse.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class ModificationParametresBase : public ::testing::Test {
 protected:
  // The defaults are stored before the listener is registered, so filling them in is not counted
  // as a change.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserParametresParDefaut(0);
    DonnerServicesDomaineBase().BaseModifiee.Enregistrer("EssaiModificationParametres", [this] { ++modifiee; });
    InitialiserModificationParametresBase();
  }
  void TearDown() override {
    DonnerServicesDomaineBase().BaseModifiee.Retirer("EssaiModificationParametres");
    essai::OublierDomaineDeTest();
  }
  // The hooks the tests' units fill are put back as the test found them.
  TRestaurationCrochets<TCrochetsParametresBase> parametres_{CrochetsParametresBase(), false};
  TRestaurationCrochets<TCrochetsCalendrier> calendrier_{CrochetsCalendrier(), false};
  TRestaurationCrochets<TCrochetsClasse> classes_{CrochetsClasse(), false};
  // A request of a client as the dispatch runs it (the code in progress is the request's).
  uint8_t Requete(uint32_t code, const std::string& donnees, uint32_t parametre = 0) {
    DefinirRequeteCourante(code);
    const uint8_t r = TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
    DefinirRequeteCourante(0);
    return r;
  }
  // A text as requests carry it: one length byte, then the characters. The length must fit in that
  // byte.
  static std::string Texte(const std::string& t) { return std::string(1, char(t.size())) + t; }
  // An integer as requests carry it, 4 bytes in little-endian order; negative values pass through
  // their unsigned form.
  static std::string Entier(int32_t v) {
    std::string d(4, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(d.data()), uint32_t(v));
    return d;
  }
  EtatEnvoiDeTest envoi;
  int modifiee = 0;
};

// The default delay is 5, so 12 is a change the first time: stored, announced once and sent with
// the same bytes. The second request still returns 1, because being handled does not mean that
// something changed.
TEST_F(ModificationParametresBase, TheSameValueTwiceChangesNothingTheSecondTime) {
  ASSERT_EQ(Requete(0x80060012, Entier(12)), 1);
  EXPECT_EQ(ParametresBase().DureeRetardParDefaut, 12);
  ASSERT_EQ(envoi.serveur.requetes.size(), 1u);
  EXPECT_EQ(envoi.serveur.requetes[0].code, 0x80060012u);
  EXPECT_EQ(envoi.serveur.requetes[0].donnees, Entier(12));
  EXPECT_EQ(modifiee, 1);

  EXPECT_EQ(Requete(0x80060012, Entier(12)), 1);  // handled, but nothing happens
  EXPECT_EQ(ModifierParametreEntier(0x80060012, 12), TResultatModification::Inchange);
  EXPECT_EQ(envoi.serveur.requetes.size(), 1u);
  EXPECT_EQ(modifiee, 1);

  // A local call (no request in progress) changes the value and sends nothing.
  EXPECT_EQ(ModifierParametreOctet(0x80060003, 0), TResultatModification::Modifie);
  EXPECT_EQ(ParametresBase().AfficherMoyenneGenerale, 0);
  EXPECT_EQ(envoi.serveur.requetes.size(), 1u);
}

TEST_F(ModificationParametresBase, AlwaysAndForcedCodesSendTheirBytesEvenUnchanged) {
  uint8_t demi[14];
  // Takes the value already stored, so the call changes no byte. It is reported as a change,
  // announced and sent all the same.
  std::memcpy(demi, ParametresBase().DemiJourneesOuvrees, 14);
  // Called locally: forced, so sent whatever the request in progress.
  EXPECT_EQ(ModifierParametreBase(CodeModifierDemiJourneesOuvrees, demi, 14), TResultatModification::Modifie);
  ASSERT_EQ(envoi.serveur.requetes.size(), 1u);
  EXPECT_EQ(envoi.serveur.requetes[0].donnees, std::string(reinterpret_cast<char*>(demi), 14));
  EXPECT_EQ(modifiee, 1);
}

TEST_F(ModificationParametresBase, TextsAreCutToTheirCodesWidthBeforeTheComparison) {
  const std::string long35(35, 'A');
  ASSERT_EQ(Requete(0x80020006, Texte(long35)), 1);
  EXPECT_EQ(ParametresBase().IdentiteEtablissement6.Lire(), std::string(30, 'A'));
  ASSERT_EQ(envoi.serveur.requetes.size(), 1u);
  // What is sent is the cut text with its length byte at 30, not the client's 35 characters.
  EXPECT_EQ(envoi.serveur.requetes[0].donnees, Texte(std::string(30, 'A')));
  // The same 35 characters again: equal once cut.
  EXPECT_EQ(Requete(0x80020006, Texte(long35)), 1);
  EXPECT_EQ(envoi.serveur.requetes.size(), 1u);
  // A length byte claiming more than the data holds reads what is there.
  EXPECT_EQ(Requete(0x8002000a, std::string("\x08" "AB", 3)), 1);
  EXPECT_EQ(ParametresBase().NumeroEtablissement.Lire(), "AB");
}

TEST_F(ModificationParametresBase, ATemplateIdentNoTableHoldsStoresNone) {
  // A value other than 0 is put there first, so that the 0 found afterwards proves the unknown
  // ident was replaced by none and not simply ignored.
  ParametresBase().ModelesCourriersEtSMS[0] = 77;
  EXPECT_EQ(Requete(0x8001000d, Entier(12345)), 1);
  EXPECT_EQ(ParametresBase().ModelesCourriersEtSMS[0], 0u);
}

TEST_F(ModificationParametresBase, IndexesAndCountsTheRecordCannotHoldAreRefused) {
  TParametresBase& p = ParametresBase();
  // Copies of the fields the refused requests aim at, compared byte for byte after the loop.
  const TGrilleHoraire grille = p.GrilleHoraire;
  double borne[6];
  std::memcpy(borne, p.BornesDecoupage, sizeof borne);
  std::string date(16, '\0');
  // The index is the first byte and the date a double at offset 8, which makes 16 bytes. There are
  // 6 boundaries, numbered from 0, so 6 is the first index refused.
  date[0] = 6;
  octets_le::EcrireDouble(reinterpret_cast<uint8_t*>(date.data()) + 8, 47000);
  struct Cas {
    uint32_t code;
    std::string donnees;
    uint32_t parametre;
  } refus[] = {
      {0x80010007, date, 0},
      {0x80010008, Entier(5) + Entier(1), 0},
      {0x8001000c, std::string(24, '\1'), 3},
      {0x8001000c, std::string(24, '\1'), 0},
      {0x80050001, Entier(0), 0},
      {0x80050003, Entier(-4), 0},
      {0x80050003, Entier(24 * 60 + 1), 0},  // more places than minutes in a day
      {0x80050003, Entier(0x7fffffff), 0},   // the label arrays would not fit in memory
      {0x80060005, std::string(1, '\1'), 0},  // a gap of the family
      {0x80060012, std::string(3, '\0'), 0},  // data shorter than its code's
  };
  // All the refusals run before anything is checked: whichever request wrote, sent or announced
  // something would show in the checks that follow.
  for (const Cas& c : refus) EXPECT_EQ(Requete(c.code, c.donnees, c.parametre), 0) << std::hex << c.code;
  EXPECT_EQ(std::memcmp(&p.GrilleHoraire, &grille, sizeof grille), 0);
  EXPECT_EQ(std::memcmp(p.BornesDecoupage, borne, sizeof borne), 0);
  EXPECT_TRUE(envoi.serveur.requetes.empty());
  EXPECT_EQ(modifiee, 0);

  // The index's low 7 bits: 0x81 is boundary 1.
  date[0] = char(0x81);
  EXPECT_EQ(Requete(0x80010007, date), 1);
  EXPECT_EQ(p.BornesDecoupage[1], 47000);
  // Ranges are numbered from 1, so range 2 is entry 1 of the array. That is why the parameters 0
  // and 3 were refused above.
  EXPECT_EQ(ModifierPlageSuspension(2, true, 0.25, 0.5), TResultatModification::Modifie);
  EXPECT_EQ(p.PlagesSuspensionImport[1].Actif, 1);
  EXPECT_EQ(p.PlagesSuspensionImport[1].A, 0.5);
}

TEST_F(ModificationParametresBase, EffectsFollowTheirSetters) {
  // The class periods' unit follows the boundaries; the test watches beside it.
  InstallerPeriodesClasse();
  int32_t borne = -1;
  double ancienne = 0;
  // The listener receives the index, the new date and the old one; the old date is kept to show
  // that it is the value from before the change.
  CrochetsParametresBase().BorneDecoupageModifiee.Enregistrer(
      "Essai", [&](int32_t i, TDateTime, TDateTime a) { borne = i, ancienne = a; });
  const double avant = ParametresBase().BornesDecoupage[3];
  EXPECT_EQ(ModifierBorneDecoupage(3, avant + 2), TResultatModification::Modifie);
  EXPECT_EQ(borne, 3);
  EXPECT_EQ(ancienne, avant);

  // The label arrays follow the number of places.
  EXPECT_EQ(ModifierParametreEntier(CodeModifierPlacesParJour, 30), TResultatModification::Modifie);
  EXPECT_EQ(DonnerInfosBase(0).Tableau1.size(), 31 * sizeof(TEntreeHeurePlace));
  EXPECT_EQ(DonnerInfosBase(0).Tableau2.size(), 31 * sizeof(TEntreeHeurePlace));
  // A place a minute is the most a day holds.
  EXPECT_EQ(ModifierParametreEntier(CodeModifierPlacesParJour, 24 * 60), TResultatModification::Modifie);
  EXPECT_EQ(DonnerInfosBase(0).Tableau1.size(), (24 * 60 + 1) * sizeof(TEntreeHeurePlace));

  // (A closed half-day takes its courses: checked with the courses' table.)
}

// A clock that gives the time the test sets, so that the current week does not depend on the day
// the tests run.
struct THorlogeParametresEssai : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

TEST_F(ModificationParametresBase, TheYearStartThroughTheSettersAndTheShiftsItAsksFor) {
  // The absences' unit shifts and bounds its data; the test watches beside it.
  InitialiserCalendrierAbsences();
  std::vector<std::pair<double, double>> decalages;
  CrochetsCalendrier().DecalerDonnees.Enregistrer("Essai", [&](TDateTime a, TDateTime n) { decalages.push_back({a, n}); });
  // Read before the change, as the shift of the data is announced from the old first week to the
  // new one.
  const double ancienneSemaine = DebutPremiereSemaine(0);
  // A Wednesday. The first week starts on its Monday, two days earlier, and the year's end is 363
  // days after that Monday, the Sunday that closes the 52nd week.
  const double mercredi = EncoderDate(2025, 9, 3);
  TOptionsDebutAnnee options;
  options.RecalculerFin = options.ForcerLibelle = options.ParOrdres = options.DecalerDonnees = true;
  ModifierDebutAnneeScolaire(0, options, mercredi);
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.DebutAnneeScolaire, mercredi);
  EXPECT_EQ(DebutPremiereSemaine(0), mercredi - 2);
  EXPECT_EQ(p.FinAnneeScolaire, mercredi - 2 + 363);
  EXPECT_EQ(p.LibelleAnneeScolaire.Lire(), "2025-2026");
  // The year is 361 days long from Wednesday to the end, and the integer division gives 90, so the
  // first boundary falls 90 days after the start.
  const int32_t l = int32_t(p.FinAnneeScolaire - p.DebutAnneeScolaire);
  EXPECT_EQ(p.BornesDecoupage[0], mercredi + l / 4);
  EXPECT_EQ(p.BornesDecoupage[5], p.FinAnneeScolaire);
  EXPECT_EQ(p.FinSelectionDates, p.FinAnneeScolaire);
  EXPECT_GE(modifiee, 2);  // S and its label through their setters (the end moved the boundaries)
  // One shift only, between the Mondays of the first weeks and not between the year's start dates.
  EXPECT_EQ(decalages, (std::vector<std::pair<double, double>>{{ancienneSemaine, mercredi - 2}}));
  CrochetsCalendrier().DecalerDonnees.Retirer("Essai");

  // The data's range, or the year's when there are none.
  TDateTime premier = 0, dernier = 0;
  DonnerPlageDatesDonneesOuAnnee(premier, dernier);
  EXPECT_EQ(premier, 0);
  EXPECT_EQ(dernier, mercredi - 2 + 363);
  // Each listener widens the range it is given and never narrows it. The 45000 comes only from a
  // call with the flag set, so it shows that homework was asked for too.
  CrochetsCalendrier().PlageDates.Enregistrer("Essai", [](bool devoirs, TDateTime& a, TDateTime& b) {
    a = std::min(a, devoirs ? 45000.0 : 45900.0);
    b = std::max(b, 46000.0);
  });
  DonnerPlageDatesDonneesEtDevoirs(premier, dernier);
  EXPECT_EQ(premier, 45000);
  EXPECT_EQ(dernier, 46000);
  CrochetsCalendrier().PlageDates.Retirer("Essai");

  THorlogeParametresEssai horloge;
  DefinirHorlogeCalendrier(&horloge);
  // Noon, 17.5 days after the first Monday: two whole weeks have passed, so the week is number 2,
  // counted from 0, and starts 14 days after that Monday.
  horloge.maintenant = mercredi + 15.5;
  CalculerSemaineCourante(0);
  EXPECT_EQ(SemaineCourante().Numero, 2);
  EXPECT_EQ(SemaineCourante().Premier, mercredi - 2 + 14);
  // A date before the year gives the first week, not a negative number.
  horloge.maintenant = mercredi - 10;
  CalculerSemaineCourante(0);
  EXPECT_EQ(SemaineCourante().Numero, 0);
  // The clock is local to the test, so it is detached before it is destroyed; the calendar would
  // otherwise keep a pointer to a dead object.
  DefinirHorlogeCalendrier(nullptr);
}

// Relies only on the defaults stored by the set-up, and so must not change a parameter before
// reading them.
TEST_F(ModificationParametresBase, ANewBaseGetsTheOptionDefaults) {
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.ParametresInitialises, 1);
  EXPECT_EQ(p.IndicatifTelephonique.Lire(), "+33");
  EXPECT_EQ(p.DureeRetardParDefaut, 5);
  EXPECT_EQ(p.SeuilAlarmeNbPagesEleve, 100);
  EXPECT_EQ(p.DemiPension[0], 1);
  EXPECT_EQ(p.DemiPension[1], 0);
  EXPECT_EQ(p.PeriodeCouranteParDecoupage[1], 2);
  EXPECT_EQ(p.PeriodeCouranteParDecoupage[3], 1);
  // A fraction of a day: 7/12 is 14h00. The ranges have their times ready although they start
  // inactive.
  EXPECT_EQ(p.PlagesSuspensionImport[1].De, 7.0 / 12);
  EXPECT_EQ(p.PlagesSuspensionImport[0].Actif, 0);
  EXPECT_EQ(p.OptionsContenuBulletin[18], 1);
  // This field is a raw block of bytes, so its numbers are read in little-endian order at their
  // offset.
  EXPECT_EQ(octets_le::LireU32(p.ImportAutomatique + 16), 2u);
  // A reference to the array itself, which keeps its size of 24 in the type; the code reads it in
  // place.
  const uint8_t(&absences)[24] = OptionsAbsencesParDefaut();
  EXPECT_EQ(absences[0], 1);
  EXPECT_EQ(absences[3], 1);
  EXPECT_EQ(int32_t(octets_le::LireU32(absences + 4)), -1);
  EXPECT_EQ(octets_le::LireU32(absences + 12), 10u);
}

}  // namespace
}  // namespace korvale
