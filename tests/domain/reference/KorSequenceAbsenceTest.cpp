/*
 * Exercises the table of absence sequences, the named time slots of a day, through the free
 * functions that create, list, delete and query them. The fixture builds a new base for each test,
 * and several tests empty its default rows first to start from known data. The functions share one
 * table with a current record, so a test reads the result of a creation or search through that
 * record straight afterwards. Later tests cover the working half-days, the rebuild from the time
 * grid and the single-table file format.
 */
#include "domain/reference/KorSequenceAbsence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// Times are fractions of a day, so 13 * HEURE is 13:00; such sums are inexact, hence the 1e-9
// tolerance.
constexpr double HEURE = 1.0 / 24;

class SequenceAbsence : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserJourFerie();
    InitialiserSequenceAbsence();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    // Teardown reverses SetUp: the base goes before the domain it was created in. Null handlers
    // then replace the request registrations, so none stays behind for later tests.
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x3E0000u, 0x3F0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code : {0x803E0100u, 0x803F0100u}) EnregistrerRequete(code, 0, nullptr);
  }
  TTableDomaine& Table() { return TableSequenceAbsence(); }
  TArticleSequenceAbsence& Courant() { return ArticleDe<TArticleSequenceAbsence>(Table()); }
  // Code, labels and kind of every sequence in record order.
  std::vector<std::string> Sequences() {
    std::vector<std::string> v;
    // Returning false lets the walk go on to the next record; the visitor reads each one through
    // Courant().
    ParcourirSequencesAbsence([&] {
      v.push_back(Courant().Code.Lire() + " " + Courant().LibelleDebut.Lire() + "-" + Courant().LibelleFin.Lire() +
                  " " + std::to_string(Courant().Genre));
      return false;
    });
    return v;
  }
  void Vider() { ParcourirSequencesAbsence(SupprimerSequenceAbsenceCourante); }
  // Holds the last ident given out: a successful creation adds one and uses the result.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[56]; }

  // Declared before base, so it is destroyed after it.
  essai::TDossierEssai dossier{"sequenceabsence"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(SequenceAbsence, ANewBaseHoldsTheTenDefaultSequencesOnce) {
  EXPECT_EQ(Sequences(), (std::vector<std::string>{"M1 08:00-09:00 0", "M2 09:00-10:00 0", "M3 10:00-11:00 0",
                                                   "M4 11:00-12:00 0", "M5 12:00-13:00 0", "S0 13:00-14:00 2",
                                                   "S1 14:00-15:00 2", "S2 15:00-16:00 2", "S3 16:00-17:00 2",
                                                   "S4 17:00-18:00 2"}));
  // The request succeeds on a table that is already filled and adds nothing: the count stays at
  // 10.
  EXPECT_EQ(TraiterRequeteRadirir(0x803F0000, 0, 0, nullptr), 1);
  EXPECT_EQ(Table().Nombre(), 10u);
  EXPECT_NEAR(DonnerDebutMatinee(), 8 * HEURE, 1e-9);
  EXPECT_NEAR(DonnerFinMatinee(), 13 * HEURE, 1e-9);
  EXPECT_NEAR(DonnerDebutApresMidi(), 13 * HEURE, 1e-9);
  EXPECT_NEAR(DonnerFinApresMidi(), 18 * HEURE, 1e-9);
  EXPECT_NEAR(DonnerDureeMatinee(), 5 * HEURE, 1e-9);
  EXPECT_NEAR(DonnerDureeApresMidi(), 5 * HEURE, 1e-9);
  EXPECT_NEAR(DonnerHeureSequenceAbsence("s2x", true), 15 * HEURE, 1e-9);  // cut to 2, any case
  EXPECT_EQ(DonnerHeureSequenceAbsence("Z9", true), 0);
  // The flag chooses which bound is matched. 13:00 is the start of S0, kind 2, but the end of M5,
  // kind 0.
  EXPECT_EQ(DonnerGenreSequenceAbsenceDeHeure(true, 13 * HEURE), 2);
  EXPECT_EQ(DonnerGenreSequenceAbsenceDeHeure(false, 13 * HEURE), 0);
}

TEST_F(SequenceAbsence, OverlapsAreCountedOnceAndAMissingKindGivesZero) {
  Vider();
  ASSERT_TRUE(CreerSequenceAbsence("A", "08:00", "09:00", 0));
  ASSERT_TRUE(CreerSequenceAbsence("B", "08H30", "10H00", 0));
  ASSERT_TRUE(CreerSequenceAbsence("C", "8h40", "9h10", 0));  // inside the others
  // The union runs from 08:00 to 10:00, 2 hours; adding the three lengths would give 1 + 1.5 + 0.5
  // = 3.
  EXPECT_NEAR(DonnerDureeMatinee(), 2 * HEURE, 1e-9);
  // C starts last, at 08:40, so its end of 09:10 is returned although B runs until 10:00.
  EXPECT_NEAR(DonnerFinMatinee(), 9 * HEURE + HEURE / 6, 1e-9);  // the last by start time
  EXPECT_EQ(DonnerDebutApresMidi(), 0);
  EXPECT_EQ(DonnerFinApresMidi(), 0);
  EXPECT_EQ(DonnerDureeApresMidi(), 0);
  ASSERT_TRUE(CreerSequenceAbsence("I", "07:00", "08:00", 3));  // other kinds count for neither
  EXPECT_NEAR(DonnerDureeMatinee(), 2 * HEURE, 1e-9);
}

TEST_F(SequenceAbsence, LabelsAreReadAsTimesAndARefusedCreationKeepsItsIdent) {
  Vider();
  const int32_t compteur = Compteur();
  ASSERT_TRUE(CreerSequenceAbsence("X1", "8H00", "8H55", 0));
  EXPECT_NEAR(Courant().Debut, 8 * HEURE, 1e-9);
  EXPECT_EQ(Courant().LibelleDebut.Lire(), "08:00");
  EXPECT_EQ(Courant().Ident, uint32_t(compteur + 1));
  EtatEnvoiDeTest envoi;
  // Refusals are answered to the current request, so one is set before the failing creations; each
  // sends a reply whose first byte is 0.
  DefinirRequeteCourante(0x803F0100);
  // Three separate reasons to refuse: an unreadable label, an hour out of range and a duplicate
  // code.
  EXPECT_FALSE(CreerSequenceAbsence("X2", "8X", "9H00", 0));
  EXPECT_FALSE(CreerSequenceAbsence("X3", "08:00", "25:00", 0));
  EXPECT_FALSE(CreerSequenceAbsence("x1", "09:00", "10:00", 0));  // the code exists, whatever its case
  // The counter moves only on success, so the next accepted sequence gets compteur + 2 with no
  // gap.
  EXPECT_EQ(Compteur(), compteur + 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 3u);
  for (const auto& r : envoi.serveur.reponses) EXPECT_EQ(r.donnees[0], 0);
  ASSERT_TRUE(CreerSequenceAbsence("X2", "9H00", "10H00", 2));
  EXPECT_EQ(Courant().Ident, uint32_t(compteur + 2));
  EXPECT_EQ(ConvertirLibelleHeure("8H00"), "08:00:00");
  EXPECT_EQ(DonnerGenreSequenceDeLettre('M'), 0);
  EXPECT_EQ(DonnerGenreSequenceDeLettre('S'), 2);
  EXPECT_EQ(DonnerGenreSequenceDeLettre('I'), 3);
  EXPECT_EQ(DonnerGenreSequenceDeLettre('x'), 1);
  // The request: code (3), start label (6), end label (6), kind (1).
  const uint8_t donnees[16] = {2, 'R', 'Q', 5, '1', '4', 'h', '0', '0', 5, '1', '5', 'h', '0', '0', 2};
  // Both texts carry a length byte: 1 + 2 for the code, 1 + 5 for each label, plus the kind, make
  // 16 bytes. One byte less is refused.
  EXPECT_EQ(TraiterRequeteRadirir(0x803F0100, 0, 15, donnees), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x803F0100, 0, 16, donnees), 1);
  EXPECT_EQ(Sequences().back(), "RQ 14:00-15:00 2");
}

TEST_F(SequenceAbsence, AHalfDayIsWorkedByItsWeekdayFlagInTheYearAndOffHolidays) {
  TParametresBase& p = ParametresBase(0);
  const TDateTime lundi = EncoderDate(2025, 9, 1);
  p.DebutAnneeScolaire = lundi;
  p.FinAnneeScolaire = lundi + 306;
  std::fill(std::begin(p.DemiJourneesOuvrees), std::end(p.DemiJourneesOuvrees), 1);
  // Flags are indexed by 2 * weekday + half, with Monday as 0 and the afternoon as 1, so Wednesday
  // afternoon is 5 and Sunday takes 12 and 13.
  p.DemiJourneesOuvrees[2 * 2 + 1] = 0;  // Wednesday afternoon
  p.DemiJourneesOuvrees[2 * 6] = p.DemiJourneesOuvrees[2 * 6 + 1] = 0;
  struct Cas {
    TDateTime date;
    bool matin, apresMidi;
  };
  ASSERT_TRUE(CreerJourFerie(lundi + 7, lundi + 7));
  // Fractions such as 0.4 and 7.5 show that the time of day is ignored. The school year's end at
  // +306 does not cut the range: +364 is exactly 52 weeks on and still counts, while +365, a
  // Tuesday, does not.
  for (const Cas& c : std::vector<Cas>{{lundi + 0.4, true, true},
                                       {lundi + 2, true, false},   // Wednesday
                                       {lundi + 6, false, false},  // Sunday
                                       {lundi + 7.5, false, false},  // a holiday Monday
                                       {lundi - 1, false, false},    // before the year
                                       {lundi + 364, true, true},    // a Monday, still in range
                                       {lundi + 365, false, false}}) {
    EXPECT_EQ(EstDemiJourneeOuvreeDeDate(false, c.date), c.matin) << c.date - lundi;
    EXPECT_EQ(EstDemiJourneeOuvreeDeDate(true, c.date), c.apresMidi) << c.date - lundi;
  }
}

TEST_F(SequenceAbsence, TheTableIsRebuiltFromTheTimeGrid) {
  TypeInfosBase& infos = DonnerInfosBase(0);
  TGrilleHoraire& grille = ParametresBase(0).GrilleHoraire;
  grille.PlacesParJour = 4;
  grille.PremierePlaceApresMidi = 2;
  infos.Tableau1.assign(5 * sizeof(TEntreeHeurePlace), 0);
  infos.Tableau2.assign(5 * sizeof(TEntreeHeurePlace), 0);
  const char* const heures[] = {"08h00", "09h00", "10h00", "14h00", "15h00", "16h00"};
  for (int32_t i = 0; i <= 4; ++i) {
    // The false entry holds the start label of place i and the true entry its end label, so each
    // place ends where the next begins; i + 1 reaches 5, the last of the six labels.
    EntreeHeurePlace(i, false, 0)->Libelle.Ecrire(heures[i]);
    EntreeHeurePlace(i, true, 0)->Libelle.Ecrire(heures[i + 1]);
  }
  ReconstruireSequencesAbsence();
  // The default rows are replaced. Codes are the place index plus one, and places from index 2 on
  // become kind 2. Only the first four of the five filled entries give a sequence.
  EXPECT_EQ(Sequences(), (std::vector<std::string>{"1 08:00-09:00 0", "2 09:00-10:00 0", "3 10:00-14:00 2",
                                                   "4 14:00-15:00 2"}));
}

TEST_F(SequenceAbsence, AMonoFileGivesTheSequencesNewIdents) {
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".SAB");
  ASSERT_NE(mono, nullptr);
  TFluxMemoire ecrit;
  ASSERT_TRUE(mono->Ecrire(ecrit, nullptr));
  // Ten records of 40 bytes each.
  ASSERT_EQ(ecrit.Donnees().size(), 400u);
  mono->Vider();
  // Moving the counter to 100 makes renumbering visible: the ten records read back take 101 to
  // 110, so M1 is found under 101 with its times intact.
  Compteur() = 100;
  TFluxMemoire lu(std::string(ecrit.Donnees().begin(), ecrit.Donnees().end()));
  mono->Lire(lu, 10, {"", 10, 0, 1, 0});
  EXPECT_EQ(Table().Nombre(), 10u);
  EXPECT_EQ(Compteur(), 110);
  ASSERT_TRUE(Table().RechercherParIdent(101));
  EXPECT_EQ(Courant().Code.Lire(), "M1");
  EXPECT_NEAR(Courant().Fin, 9 * HEURE, 1e-9);
}

}  // namespace
}  // namespace korvale
