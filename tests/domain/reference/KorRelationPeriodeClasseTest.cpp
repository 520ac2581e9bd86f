/*
 * Exercises the records that pair a class with a period, period 0 standing for none, against a
 * base created afresh for each test. The fixture installs the module's hooks, gives the school
 * year its dates, then creates the base, so creating a class fills in its records. Tests then act
 * in two ways: directly, by making a record or class current and calling a modifier, or through
 * binary requests whose return value and reply are checked. File reading and writing go through
 * the table registered as ".RPC". Hooks and request handlers are global, so whatever a test
 * installs has to be undone afterwards.
 */
#include "domain/reference/KorRelationPeriodeClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "database/xi/Xi.h"
#include "domain/structure/KorClasse.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using TRPC = TArticleRelationPeriodeClasse;

// A new base (nine default periods) with the official dates of a school year starting on
// 2 September 2024.
class RelationPeriodeClasse : public ::testing::Test {
 protected:
  // The order matters: the three hook sets are copied before InitialiserRelationPeriodeClasse so
  // that TearDown can put back their earlier state, and the school year is set before the base is
  // created because the expected record dates come from it.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    crochetsClasse_ = CrochetsClasse();
    crochetsPeriode_ = CrochetsPeriode();
    crochetsParametres_ = CrochetsParametresBase();
    InitialiserRelationPeriodeClasse();
    essai::DonnerAnneeScolaireDeTest({EncoderDate(2024, 9, 2),
                                      {EncoderDate(2024, 11, 29), EncoderDate(2025, 3, 7), EncoderDate(2025, 7, 4),
                                       EncoderDate(2025, 1, 24), EncoderDate(2025, 7, 5)}});
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  // The base goes first, while the domain it was built on is still set up. Hooks are restored
  // last, from the copies SetUp took.
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    // Overwrites families and single codes with null handlers, so that no handler from this test
    // is left registered for the next one in the same process.
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x2E0000u, 0x420000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code = 0x80130000; code <= 0x80130302; ++code) EnregistrerRequete(code, 0, nullptr);
    for (uint32_t code = 0x802E0000; code <= 0x802E0301; ++code) EnregistrerRequete(code, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsPeriode() = crochetsPeriode_;
    CrochetsParametresBase() = crochetsParametres_;
  }
  // Returns the class's record number, not its ident. Requests and files carry idents, so tests
  // convert with DonnerIdent before building one. 0 means that creation failed.
  uint32_t NouvelleClasse(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  // The record of (class, period), read; its ident 0 when there is none.
  TRPC Lire(uint32_t classe, uint32_t periode) {
    TTableDomaine::TPosition position(TableRelationPeriodeClasse());
    // The record is returned by value, so a test can keep it as a snapshot and compare it with a
    // later read after the base has changed.
    return RechercherRelationPeriodeClasse(classe, periode) ? RelationPeriodeClasseCourante() : TRPC{};
  }
  // Gives a reference to the counter itself. Tests copy its value before a refused creation and
  // compare afterwards, to show that no ident was used.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[68]; }
  // Builds the list block that requests expect: a little-endian 32-bit count, then that many
  // 32-bit idents. Four idents give 4 + 4 * 4 = 20 bytes.
  static std::vector<uint8_t> Idents(const std::vector<uint32_t>& idents) {
    std::vector<uint8_t> v(4 + 4 * idents.size());
    octets_le::EcrireU32(v.data(), uint32_t(idents.size()));
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(v.data() + 4 + 4 * i, idents[i]);
    return v;
  }
  // Lays out the idents as a reply holds them, without their count. Callers put the four count
  // bytes in front.
  static std::string IdentsRepondus(const std::vector<uint32_t>& idents) {
    std::string s;
    for (uint32_t i : idents) s.append(reinterpret_cast<const char*>(&i), 4);
    return s;
  }

  // Dates are doubles counted in days, so debut + 364 in the tests is 1 September 2025, one day
  // short of a full year after the start.
  const double debut = EncoderDate(2024, 9, 2);
  // Declared before the base so that it is destroyed after it: the base's file lies in this
  // folder.
  essai::TDossierEssai dossier{"relationperiodeclasse"};
  essai::PBaseDomaineDeTest base;

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsPeriode crochetsPeriode_;
  TCrochetsParametresBase crochetsParametres_;
};

TEST_F(RelationPeriodeClasse, ANewClassGetsARecordWithoutPeriodAndOnePerPeriodWithOfficialDates) {
  // The figure of 10 records per class used below rests on this: nine periods plus the record for
  // period 0.
  ASSERT_EQ(DonnerNombrePeriodes(), 9u);
  const uint32_t avant = DonnerNombreRelationsPeriodeClasse();
  const uint32_t classe = NouvelleClasse("6A");
  ASSERT_NE(classe, 0u);
  EXPECT_EQ(DonnerNombreRelationsPeriodeClasse(), avant + 10);

  const TRPC sans = Lire(classe, 0);
  ASSERT_NE(sans.Ident, 0u);
  EXPECT_EQ(sans.Bulletin, 1u);
  // Weights are held in 256ths: 256 is 1.00, 384 is 1.50 and 512 is 2.00.
  EXPECT_EQ(sans.Coefficient, 256);
  // 0 stands for no date. Without a period there is no council date, yet dates B and C still fall
  // back to the end of the year.
  EXPECT_EQ(sans.DateConseil, 0);
  EXPECT_EQ(sans.DateB, debut + 364);
  EXPECT_EQ(sans.DateC, debut + 364);
  EXPECT_EQ(sans.IndicateurB, 1);
  EXPECT_EQ(sans.IndicateurC, 1);

  struct Cas {
    uint32_t periode;
    double conseil, dateB;
  };
  // One case per source of dates: period 1 is a trimester and period 5 a semester, each with its
  // official date, and period 6 ends with the year. Period 7 has no official date, so its council
  // date stays 0 while B and C take debut + 364.
  for (const Cas& c : {Cas{1, EncoderDate(2024, 11, 29), EncoderDate(2024, 11, 29)},
                       Cas{5, EncoderDate(2025, 7, 5), EncoderDate(2025, 7, 5)}, Cas{6, debut + 364, debut + 364},
                       Cas{7, 0, debut + 364}}) {
    const TRPC r = Lire(classe, c.periode);
    ASSERT_NE(r.Ident, 0u) << c.periode;
    EXPECT_EQ(r.DateConseil, c.conseil) << c.periode;
    EXPECT_EQ(r.DateB, c.dateB) << c.periode;
    EXPECT_EQ(r.DateC, c.dateB) << c.periode;
  }
}

TEST_F(RelationPeriodeClasse, APairCreatedTwiceFailsWithoutUsingAnIdent) {
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t nombre = DonnerNombreRelationsPeriodeClasse();
  const int32_t compteur = Compteur();
  // Creating the class already made its records for periods 0 and 2, so both pairs are duplicates
  // here.
  EXPECT_FALSE(CreerRelationPeriodeClasse(2, classe));
  EXPECT_FALSE(CreerRelationPeriodeClasse(0, classe));
  EXPECT_FALSE(CreerRelationPeriodeClasse(40, classe));  // no such period
  EXPECT_FALSE(CreerRelationPeriodeClasse(1, 99));       // no such class
  // The pair must be checked before an ident is drawn; otherwise each refusal would leave a gap in
  // the numbering.
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_EQ(DonnerNombreRelationsPeriodeClasse(), nombre);

  // By request: class ident, period ident; an unknown class and a short block are refused.
  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x80420100);
  uint8_t donnees[8];
  octets_le::EcrireU32(donnees, 999);
  octets_le::EcrireU32(donnees + 4, 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x80420100, 0, 8, donnees), 0);
  octets_le::EcrireU32(donnees, TableClasse().DonnerIdent(classe));
  // The block needs two 32-bit idents, 8 bytes. With 7 it is refused even though the class ident
  // is now valid.
  EXPECT_EQ(TraiterRequeteRadirir(0x80420100, 0, 7, donnees), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x80420100, 0, 8, donnees), 0);  // the pair exists
  EXPECT_EQ(Compteur(), compteur);
}

TEST_F(RelationPeriodeClasse, RecordsFollowTheCreationAndDeletionOfPeriodsAndClasses) {
  const uint32_t a = NouvelleClasse("6A");
  const uint32_t b = NouvelleClasse("6B");
  // Counting the classes instead of assuming two keeps the sums right whatever classes the new
  // base already holds.
  const uint32_t classes = TableClasse().Nombre(), nombre = DonnerNombreRelationsPeriodeClasse();
  ASSERT_EQ(nombre, classes * 10);
  ASSERT_TRUE(CreerPeriode("Stage", 0, 1));
  // The period just created is the current one. Its number is taken at once, before another call
  // can move the position.
  const uint32_t periode = TablePeriode().NumeroCourant();
  EXPECT_EQ(DonnerNombreRelationsPeriodeClasse(), nombre + classes);
  EXPECT_NE(Lire(a, periode).Ident, 0u);
  EXPECT_NE(Lire(b, periode).Ident, 0u);

  // SupprimerPeriodeCourante acts on the current period, so the period is positioned by ident
  // first.
  ASSERT_TRUE(PositionnerPeriodeSurIdent(DonnerIdentPeriode(periode)));
  SupprimerPeriodeCourante();
  EXPECT_EQ(DonnerNombreRelationsPeriodeClasse(), nombre);
  EXPECT_EQ(Lire(a, periode).Ident, 0u);

  // SupprimerClasse likewise deletes the current class, which this read selects. Its records for
  // period 0 and the nine default periods go with it, hence nombre - 10.
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), a));
  SupprimerClasse();
  EXPECT_EQ(DonnerNombreRelationsPeriodeClasse(), nombre - 10);
  EXPECT_EQ(Lire(a, 0).Ident, 0u);
  EXPECT_NE(Lire(b, 0).Ident, 0u);
}

TEST_F(RelationPeriodeClasse, TheBulletinListSkipsClosedRecordsAndAnswersTheChangedIdents) {
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t t1 = Lire(classe, 1).Ident, t2 = Lire(classe, 2).Ident, t3 = Lire(classe, 3).Ident;
  // The modifiers take no record argument: they change the record this search made current. Period
  // 2 gets its grades closed and period 3 its appreciations, as either closure must keep a record
  // out of the change.
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 2));
  ASSERT_TRUE(ModifierClotureNotesRelationPeriodeClasse(1));
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 3));
  ASSERT_TRUE(ModifierClotureAppreciationsRelationPeriodeClasse(1));

  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x80420206);
  // Open t1 comes last, after two closed records and an unknown ident, which shows that a skipped
  // entry does not stop the rest of the list.
  const std::vector<uint8_t> liste = Idents({t3, t2, t1, 777});
  // The count runs past the block: refused.
  EXPECT_EQ(TraiterRequeteRadirir(0x80420206, 5, uint32_t(liste.size() - 1), liste.data()), 0);
  ASSERT_EQ(TraiterRequeteRadirir(0x80420206, 5, uint32_t(liste.size()), liste.data()), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  // The reply is compared after its first byte: a count of 1, then t1 alone. The explicit length 4
  // is needed because the count contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1), std::string("\x01\0\0\0", 4) + IdentsRepondus({t1}));
  EXPECT_EQ(Lire(classe, 1).Bulletin, 0u);  // a kind the base does not hold: none
  EXPECT_EQ(Lire(classe, 2).Bulletin, 1u);
  EXPECT_EQ(Lire(classe, 3).Bulletin, 1u);
}

TEST_F(RelationPeriodeClasse, FieldRequestsByIdentAndByList) {
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t t1 = Lire(classe, 1).Ident, t2 = Lire(classe, 2).Ident;
  EtatEnvoiDeTest envoi;
  uint8_t coefficient[2];
  octets_le::EcrireU16(coefficient, 512);
  DefinirRequeteCourante(0x80420201);
  // This request takes the record's ident as parameter and a 16-bit value as data, so a single
  // byte is refused.
  EXPECT_EQ(TraiterRequeteRadirir(0x80420201, t1, 1, coefficient), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x80420201, t1, 2, coefficient), 1);
  EXPECT_EQ(Lire(classe, 1).Coefficient, 512);

  // A date then an ident list.
  const double date = EncoderDate(2025, 2, 1);
  // The 8-byte date comes first and the list follows directly: 8 + 4 + 2 * 4 = 20 bytes.
  std::vector<uint8_t> donnees(8);
  octets_le::EcrireDouble(donnees.data(), date);
  const std::vector<uint8_t> liste = Idents({t2, t1});
  donnees.insert(donnees.end(), liste.begin(), liste.end());
  DefinirRequeteCourante(0x80420211);
  EXPECT_EQ(TraiterRequeteRadirir(0x80420211, 0, uint32_t(donnees.size()), donnees.data()), 1);
  EXPECT_EQ(Lire(classe, 1).DateB, date);
  EXPECT_EQ(Lire(classe, 2).DateB, date);

  // The value in the parameter, the list alone.
  DefinirRequeteCourante(0x80420205);
  EXPECT_EQ(TraiterRequeteRadirir(0x80420205, 1, uint32_t(liste.size()), liste.data()), 1);
  EXPECT_EQ(Lire(classe, 1).ClotureNotes, 1);
  EXPECT_EQ(Lire(classe, 2).ClotureNotes, 1);
  // Period 3 was not in the list, so it stays open.
  EXPECT_EQ(Lire(classe, 3).ClotureNotes, 0);

  DefinirRequeteCourante(0x80420300);
  // Deletion needs only the ident in the parameter, with no data block.
  EXPECT_EQ(TraiterRequeteRadirir(0x80420300, t2, 0, nullptr), 1);
  EXPECT_EQ(Lire(classe, 2).Ident, 0u);
}

TEST_F(RelationPeriodeClasse, CouncilDatesFromTheClassLeaveRankZeroAndNoPeriodUnchanged) {
  const uint32_t classe = NouvelleClasse("6A");
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
  const double rang1 = EncoderDate(2025, 6, 20), rang2 = EncoderDate(2024, 12, 2);
  ASSERT_TRUE(ModifierDateConseilClasse(1, false, rang1));
  ASSERT_TRUE(ModifierDateConseilClasse(2, false, rang2));
  // Snapshots taken before the request. They supply the idents to send, and t2 also keeps the
  // council date that must survive.
  const TRPC sans = Lire(classe, 0), t1 = Lire(classe, 1), t3 = Lire(classe, 3), t2 = Lire(classe, 2),
             libre = Lire(classe, 7);

  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x8042020B);
  // Slot 1 is rank 2, slot 3 rank 1, slot 2 rank 3 (no date in the class), period 7 rank 0.
  const std::vector<uint8_t> liste = Idents({sans.Ident, t1.Ident, t2.Ident, t3.Ident, libre.Ident});
  ASSERT_EQ(TraiterRequeteRadirir(0x8042020B, 0, uint32_t(liste.size()), liste.data()), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  // Only the records given a date are answered, in the order of the request. t2 is left out
  // because its rank has no date in the class, and the two others because they have no rank.
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1),
            std::string("\x02\0\0\0", 4) + IdentsRepondus({t1.Ident, t3.Ident}));
  EXPECT_EQ(Lire(classe, 1).DateConseil, rang2);
  EXPECT_EQ(Lire(classe, 3).DateConseil, rang1);
  EXPECT_EQ(Lire(classe, 2).DateConseil, t2.DateConseil);
  EXPECT_EQ(Lire(classe, 0).DateConseil, 0);
  EXPECT_EQ(Lire(classe, 7).DateConseil, 0);
}

TEST_F(RelationPeriodeClasse, ACouncilDateChangeOfTheClassFollowsWhenTheRecordHeldTheOldDate) {
  const uint32_t classe = NouvelleClasse("6A");
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
  const double t1 = EncoderDate(2024, 11, 29), nouvelle = EncoderDate(2024, 12, 3);
  // The class is first given the very date that the record of period 1 already holds from the
  // official calendar. The next change can then recognise it as the old date and carry the new one
  // over.
  ASSERT_TRUE(ModifierDateConseilClasse(2, false, t1));  // rank 2 of a trimestrial class: slot 1
  ASSERT_TRUE(ModifierDateConseilClasse(2, true, nouvelle));
  EXPECT_EQ(Lire(classe, 1).DateConseil, nouvelle);
  EXPECT_EQ(Lire(classe, 3).DateConseil, EncoderDate(2025, 7, 4));
  // A second change shows that the link lasts: the record now holds 3 December, again the class's
  // old date, so it moves to the 4th.
  ASSERT_TRUE(ModifierDateConseilClasse(2, true, EncoderDate(2024, 12, 4)));
  EXPECT_EQ(Lire(classe, 1).DateConseil, EncoderDate(2024, 12, 4));
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 1));
  // Breaks the link: the record holds 9 December while the class holds the 4th, so moving the
  // class to the 5th no longer matches.
  ASSERT_TRUE(ModifierDateConseilRelationPeriodeClasse(EncoderDate(2024, 12, 9)));
  ASSERT_TRUE(ModifierDateConseilClasse(2, true, EncoderDate(2024, 12, 5)));
  EXPECT_EQ(Lire(classe, 1).DateConseil, EncoderDate(2024, 12, 9));  // its own date is kept
}

TEST_F(RelationPeriodeClasse, AVersion8FileIsCompletedFromTheOfficialDatesAndSavedIn56Bytes) {
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t identClasse = TableClasse().DonnerIdent(classe);
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".RPC");
  ASSERT_NE(mono, nullptr);
  // Empties the table of the records made with the class, so that the counts below cover only what
  // is read from the file.
  mono->Vider();
  // Ident, class, period, kind, coefficient, rounding, the two closures, 3 unused bytes.
  std::string ancien;
  // Writes one 24-byte record. Class and period are given as idents, not record numbers, and the
  // bytes not set here stay zero, so both closures are open.
  auto enregistrement = [&](uint32_t ident, uint32_t classeIdent, uint32_t periode) {
    uint8_t r[24] = {};
    octets_le::EcrireU32(r, ident);
    octets_le::EcrireU32(r + 4, classeIdent);
    octets_le::EcrireU32(r + 8, periode);
    // A kind the base does not hold; after the read the record is expected to have kind 1.
    octets_le::EcrireU32(r + 12, 9);
    octets_le::EcrireU16(r + 16, 384);
    r[18] = 3;
    ancien.append(reinterpret_cast<const char*>(r), 24);
  };
  enregistrement(50, identClasse, DonnerIdentPeriode(2));
  enregistrement(51, identClasse, 0);
  enregistrement(52, 4242, DonnerIdentPeriode(1));  // an unknown class: dropped
  TFluxMemoire lu(ancien);
  // The 3 is the number of records in the stream and the 8 the file version, which selects the
  // 24-byte layout without dates.
  mono->Lire(lu, 3, {"", 8, 0, 0, 0});
  ASSERT_EQ(DonnerNombreRelationsPeriodeClasse(), 2u);
  const TRPC t2 = Lire(classe, 2);
  EXPECT_EQ(t2.Ident, 50u);
  EXPECT_EQ(t2.Bulletin, 1u);
  EXPECT_EQ(t2.Coefficient, 384);
  EXPECT_EQ(t2.Arrondi, 3);
  // The old record had no date to give: 7 March 2025 is the official date of the second trimester.
  EXPECT_EQ(t2.DateConseil, EncoderDate(2025, 3, 7));
  EXPECT_EQ(t2.DateB, EncoderDate(2025, 3, 7));
  EXPECT_EQ(t2.IndicateurC, 1);
  const TRPC sans = Lire(classe, 0);
  EXPECT_EQ(sans.Ident, 51u);
  EXPECT_EQ(sans.DateConseil, 0);

  TFluxMemoire ecrit;
  ASSERT_TRUE(mono->Ecrire(ecrit, nullptr));
  // Two records were kept, at 56 bytes each.
  ASSERT_EQ(ecrit.Donnees().size(), 112u);
  const uint8_t* premier = reinterpret_cast<const uint8_t*>(ecrit.Donnees().data());
  EXPECT_EQ(octets_le::LireU32(premier), 50u);
  // Dates start at byte 24, where the old layout ended. Three of 8 bytes reach up to byte 48, the
  // flag checked next.
  EXPECT_EQ(octets_le::LireDouble(premier + 24), EncoderDate(2025, 3, 7));
  EXPECT_EQ(premier[48], 1);
}

TEST_F(RelationPeriodeClasse, ATeachersFileChangesRoundingAndWeightOfTheClassesOfItsPrincipalTeacher) {
  const uint32_t classe = NouvelleClasse("6A");
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
  // Changes the class's working copy only; ModifierXi then writes it to the table.
  ClasseCourante().Professeur1 = 5;
  ASSERT_TRUE(ModifierXi(TableClasse().Xi()));
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 3));
  ASSERT_TRUE(ModifierClotureNotesRelationPeriodeClasse(1));
  // Read after period 3 was closed, so the copy of t3 that goes into the file carries the closure
  // too.
  const TRPC t1 = Lire(classe, 1), t2 = Lire(classe, 2), t3 = Lire(classe, 3);
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".RPC");
  ASSERT_NE(mono, nullptr);
  // The file's copies of the three records, each with rounding 4 and weight 2.00, and one record
  // the base does not hold; trimester 2 is closed in the file.
  std::string fichier;
  TRPC inconnu = t1;
  inconnu.Ident = 999;
  // Each r is a copy, so the changes reach the file's records and leave the snapshots as read from
  // the base.
  for (TRPC r : {t1, t2, t3, inconnu}) {
    r.Arrondi = 4;
    r.Coefficient = 512;
    if (r.Ident == t2.Ident) r.ClotureNotes = 1;
    uint8_t f[56];
    ASSERT_TRUE(TableRelationPeriodeClasse().ArticleVersFichier(reinterpret_cast<const uint8_t*>(&r), f) ||
                r.Ident == 999);
    fichier.append(reinterpret_cast<const char*>(f), 56);
  }
  const uint32_t nombre = DonnerNombreRelationsPeriodeClasse();
  // Reads the four records as the given teacher's file. The teacher is set before the read and
  // reset to 0 after it, and the mode object lives until the lambda returns, so it covers the
  // whole read.
  auto lire = [&](uint32_t professeur) {
    ModifierProfesseurConnecte(professeur);
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    mono->Lire(flux, 4, {"", 10, 0, 1, 0});
    ModifierProfesseurConnecte(0);
  };
  // The wrong teacher has to come first: once teacher 5's file has been read, the rounding would
  // already be 4 and this check would prove nothing.
  lire(6);  // not the class's principal teacher: nothing changes
  EXPECT_EQ(Lire(classe, 1).Arrondi, 0);
  lire(5);
  // The record with ident 999 is not added: a teacher's file updates records here but brings in no
  // unknown one.
  EXPECT_EQ(DonnerNombreRelationsPeriodeClasse(), nombre);
  EXPECT_EQ(Lire(classe, 1).Arrondi, 4);
  EXPECT_EQ(Lire(classe, 1).Coefficient, 512);
  EXPECT_EQ(Lire(classe, 2).Arrondi, 0);  // closed in the file
  EXPECT_EQ(Lire(classe, 3).Coefficient, 256);  // closed in the base
}

}  // namespace
}  // namespace korvale
