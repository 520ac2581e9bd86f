#include "domain/grades/KorNoteDEleve.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/objects/Flux.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "users/DroitsSession.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using ARPM = TArticleRelationProfMetaMatiere;

constexpr TNote Sur20(uint32_t entier, uint32_t centiemes = 0) { return ComposerNote(entier, centiemes); }
constexpr int32_t Somme(uint32_t entier) { return int32_t(ComposerCumulNotes(entier, 0)); }

class Notes : public essai::PeriodesServiceDeTest {
 protected:
  void AvantBase() override {
    PeriodesServiceDeTest::AvantBase();
    crochets_ = CrochetsDevoir();
    InitialiserRelationProfMetaMatiere();
    InitialiserDevoir();
    InitialiserNoteDEleve();
  }
  void TearDown() override {
    PeriodesServiceDeTest::TearDown();
    for (uint32_t famille : {0x1B0000u, 0x340000u, 0x350000u, 0x380000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDevoir() = crochets_;
    ModeHarmonisation() = 0;
    ModifierProfesseurConnecte(0);  // a teacher's file test connects its teacher
  }
  void SetUp() override {
    PeriodesServiceDeTest::SetUp();
    niveau = CreerN("NIVEAU A");
    ASSERT_NE(niveau, 0u);
    classe = CreerC("6A", niveau);
    ASSERT_TRUE(CreerMetaMatiere("MATHS", "Mathematiques", 1));
    famille = TableMetaMatiere().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", famille, false, 0));
    matiere = TableMatiere().NumeroCourant();
    prof = CreerP("MARTIN");
    service = Service(matiere, prof, classe, 0);
    ASSERT_NE(service, 0u);
    for (const char* nom : {"ALBERT", "BERNARD", "CAMUS"}) {
      eleves.push_back(CreerE(nom));
      ASSERT_TRUE(AffecterEleveAClasse(eleves.back(), classe, JourScolaire(9, 2), FIN_DES_TEMPS));
    }
    devoir = NouveauDevoir(service);
    ASSERT_NE(devoir, 0u);
  }
  static uint32_t NouveauDevoir(uint32_t s, double date = JourScolaire(10, 1), uint16_t coefficient = 256) {
    TDescriptionDevoir d;
    d.Service = s;
    d.Date = date;
    d.Coefficient = coefficient;
    if (!CreerDevoirAvecServices(d, {{s, 1, 0}})) return 0;
    return TableDevoir().NumeroCourant();
  }
  static TArticleDevoir LireD(uint32_t d) { return CopieArticle<TArticleDevoir>(TableDevoir(), d); }
  static uint32_t IdentD(uint32_t d) { return TableDevoir().DonnerIdent(d); }
  uint32_t IdentE(uint32_t e) const { return TableEleve().DonnerIdent(e); }
  // A bulk request: (grade, student record, assignment record) entries, `nombre` the count sent.
  std::vector<uint8_t> Saisie(const std::vector<std::tuple<TNote, uint32_t, uint32_t>>& entrees,
                              std::optional<uint32_t> nombre = std::nullopt) const {
    std::vector<uint8_t> v(4 + 12 * entrees.size());
    octets_le::EcrireU32(v.data(), nombre.value_or(uint32_t(entrees.size())));
    for (size_t i = 0; i < entrees.size(); ++i) {
      const auto& [note, eleve, d] = entrees[i];
      octets_le::EcrireU16(v.data() + 4 + 12 * i, note);
      octets_le::EcrireU32(v.data() + 8 + 12 * i, IdentE(eleve));
      octets_le::EcrireU32(v.data() + 12 + 12 * i, IdentD(d));
    }
    return v;
  }
  // The grade of a student in an assignment, -1 (unset) when it has none.
  static int16_t NoteDe(uint32_t d, uint32_t eleve) {
    TTableDomaine::TPosition position(TableNoteDEleve());
    return RechercherNoteDEleve(d, eleve) ? NoteDEleveCourante().Note : int16_t(-1);
  }
  void Noter(uint32_t d, const std::vector<TNote>& notes) {
    std::vector<std::tuple<TNote, uint32_t, uint32_t>> e;
    for (size_t i = 0; i < notes.size(); ++i) e.push_back({notes[i], eleves[i], d});
    ASSERT_EQ(Requete(0x80380101, 0, Saisie(e)), 1);
  }
  ARPM Statistique(uint32_t professeur) const {
    TTableDomaine::TPosition position(TableRelationProfMetaMatiere());
    return PositionnerStatistiqueProfesseur(professeur, famille, niveau) ? StatistiqueProfesseurCourante() : ARPM{};
  }
  // Every teacher record: (teacher, family, level) -> its four sums.
  using TSommes = std::array<int32_t, 4>;
  using TReleve = std::map<std::tuple<uint32_t, uint32_t, uint32_t>, TSommes>;
  static TReleve Releve() {
    TReleve r;
    TableRelationProfMetaMatiere().Parcourir([&] {
      const ARPM a = StatistiqueProfesseurCourante();
      r[{a.Professeur, a.MetaMatiere, a.Niveau}] = {a.SommeMoyennes, a.SommeEcartsDessus, a.SommeEcartsDessous,
                                                    a.SommeCoefficients};
      return false;
    });
    return r;
  }
  // The records as they stand are those a rebuild from the assignments makes (a record the
  // rebuild does not make keeps zero sums); the rebuild has run after.
  static void ComparerAvecReconstruction(const char* quoi) {
    const TReleve apres = Releve();
    ReconstruireStatistiques();
    const TReleve reconstruit = Releve();
    for (const auto& [triple, sommes] : reconstruit) {
      const auto it = apres.find(triple);
      EXPECT_TRUE(it != apres.end() && it->second == sommes)
          << quoi << ": teacher " << std::get<0>(triple) << ", family " << std::get<1>(triple);
    }
    for (const auto& [triple, sommes] : apres) {
      if (!reconstruit.count(triple)) {
        EXPECT_EQ(sommes, TSommes{}) << quoi << ": teacher " << std::get<0>(triple) << ", family "
                                     << std::get<1>(triple);
      }
    }
  }

  uint32_t niveau = 0, classe = 0, famille = 0, matiere = 0, prof = 0, service = 0, devoir = 0;
  std::vector<uint32_t> eleves;

 private:
  TCrochetsDevoir crochets_;
};

TEST_F(Notes, ABulkEntryComputesEachAssignmentOnceAndRefusesWhatRunsPastItsBuffer) {
  // The statistics computations, counted as the assignment's record written (each computation
  // writes its average; grade by grade, the changing average would be written again and again).
  const auto ecrituresDevoir = [](const EtatEnvoiDeTest& envoi) {
    size_t n = 0;
    for (const auto& m : envoi.serveur.notifications)
      n += uint8_t(m.donnees[0]) == CM_Modification &&
                   int32_t(octets_le::LireU32(reinterpret_cast<const uint8_t*>(m.donnees.data()) + 1)) ==
                       TableDevoir().NumeroTable()
               ? 1
               : 0;
    return n;
  };
  std::vector<std::tuple<TNote, uint32_t, uint32_t>> trente;
  for (uint32_t i = 0; i < 30; ++i) trente.push_back({Sur20(8 + i % 10), eleves[i % 3], devoir});
  MettreEnService();  // the writes announced
  {
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80380101, 0, Saisie(trente)), 1);
    ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
    EXPECT_EQ(envoi.serveur.reponses[0].donnees.size(), 5u);
    EXPECT_EQ(ecrituresDevoir(envoi), 1u);
  }
  EXPECT_EQ(TableNoteDEleve().Nombre(), 3u);
  // The last entry of each student holds: 15, 16, 17.
  EXPECT_EQ(NoteDe(devoir, eleves[0]), int16_t(Sur20(15)));
  EXPECT_EQ(+LireD(devoir).Moyenne, int16_t(Sur20(16)));

  // Over the buffer of 5,000 (every entry there), or a count whose entries run past the data:
  // nothing written.
  std::vector<std::tuple<TNote, uint32_t, uint32_t>> une = {{Sur20(2), eleves[0], devoir}};
  {
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80380101, 0, Saisie(std::vector(5001, une[0]))), 0);
    EXPECT_EQ(Requete(0x80380101, 0, Saisie(une, 2)), 0);
    EXPECT_EQ(ecrituresDevoir(envoi), 0u);
  }
  EXPECT_EQ(NoteDe(devoir, eleves[0]), int16_t(Sur20(15)));
  // Unknown students and assignments are skipped: nothing applied answers 0.
  EXPECT_EQ(Requete(0x80380101, 0, Saisie({{Sur20(5), 0, devoir}, {Sur20(5), eleves[1], 0}})), 0);
}

TEST_F(Notes, NoneDeletesOrCreatesAndAnUnchangedValueWritesNothing) {
  Noter(devoir, {Sur20(12)});
  // -2: the first student's grade goes; the second, who had none, gets a grade -2.
  ASSERT_EQ(Requete(0x80380101, 0, Saisie({{NOTE_AUCUNE, eleves[0], devoir}, {NOTE_AUCUNE, eleves[1], devoir}})), 1);
  EXPECT_EQ(NoteDe(devoir, eleves[0]), -1);
  EXPECT_EQ(NoteDe(devoir, eleves[1]), -2);

  ASSERT_TRUE(RechercherNoteDEleve(devoir, eleves[1]));
  const uint32_t ident = TableNoteDEleve().IdentCourant();
  // The current value writes nothing (no change signalled); another one is written.
  uint32_t changements = 0;
  DonnerServicesDomaineBase().BaseModifiee.Enregistrer("essai", [&changements] { ++changements; });
  std::vector<uint8_t> meme = {0xFE, 0xFF, 1, 0};
  EXPECT_EQ(Requete(0x80380201, ident, meme), 0);
  EXPECT_EQ(changements, 0u);
  meme[0] = 0x00;
  meme[1] = 0x0C;  // 12.00
  EXPECT_EQ(Requete(0x80380201, ident, meme), 1);
  EXPECT_GT(changements, 0u);
  DonnerServicesDomaineBase().BaseModifiee.Retirer("essai");
  EXPECT_EQ(+LireD(devoir).Moyenne, int16_t(Sur20(12)));
  // A deletion answers whether it found a grade.
  EXPECT_EQ(Requete(0x80380300, ident, {1}), 1);
  EXPECT_EQ(Requete(0x80380300, ident, {1}), 0);
  EXPECT_EQ(+LireD(devoir).Moyenne, -2);
  // A creation by idents; a second grade of the pair is refused and gives its ident back.
  std::vector<uint8_t> creation(16);
  octets_le::EcrireU16(creation.data(), Sur20(9));
  octets_le::EcrireU32(creation.data() + 4, IdentE(eleves[2]));
  octets_le::EcrireU32(creation.data() + 8, IdentD(devoir));
  creation[12] = 1;
  EXPECT_EQ(Requete(0x80380100, 0, creation), 1);
  const int32_t compteur = TableNoteDEleve().Compteur();
  EXPECT_EQ(Requete(0x80380100, 0, creation), 0);
  EXPECT_EQ(TableNoteDEleve().Compteur(), compteur);
  EXPECT_EQ(+LireD(devoir).Moyenne, int16_t(Sur20(9)));
}

TEST_F(Notes, OldRecordsTakeTheNextIdentAndTheWholeSpanCountsUndatedAssignments) {
  TTableDomaine& t = TableNoteDEleve();
  const TDispositionFichier& ancienne = t.DispositionDeVersion({"", 8, 0, 0, 0});
  ASSERT_EQ(ancienne.Taille, 12);
  EXPECT_EQ(t.DispositionCourante().Taille, 16);
  const int32_t compteur = t.Compteur();
  std::vector<uint8_t> fichier(12);
  octets_le::EcrireU16(fichier.data(), Sur20(11));
  octets_le::EcrireU32(fichier.data() + 4, IdentE(eleves[0]));
  octets_le::EcrireU32(fichier.data() + 8, IdentD(devoir));
  TArticleNoteDEleve lu{};
  ASSERT_TRUE(t.VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation));
  EXPECT_EQ(lu.Ident, uint32_t(compteur + 1));
  EXPECT_EQ(t.Compteur(), compteur + 1);
  EXPECT_EQ(lu.Note, int16_t(Sur20(11)));
  EXPECT_EQ(+lu.Devoir, devoir);

  const uint32_t sansDate = NouveauDevoir(service, 0);
  Noter(devoir, {Sur20(10)});
  Noter(sansDate, {Sur20(12)});
  struct Cas {
    double debut, fin;
    uint32_t attendu;
  };
  for (const Cas& c : {Cas{0, 9.223372036854775808e18, 2}, Cas{1, 9.223372036854775808e18, 1},
                       Cas{JourScolaire(10, 2), JourScolaire(12, 1), 0}, Cas{0, 0, 0}}) {
    SCOPED_TRACE(c.debut);
    EXPECT_EQ(CrochetsRelationClasseEleve().CompterNotesEleveEntreDates(eleves[0], c.debut, c.fin), c.attendu);
  }
  EXPECT_EQ(ServicesEleve().DateDernierDevoirEleve(eleves[0]), JourScolaire(10, 1));
  EXPECT_EQ(DonnerDatePremierDevoirEleve(eleves[0], 1), JourScolaire(10, 1));
}

TEST_F(Notes, StatisticsOfCodesLeaveTheTeacherRecordAndTheScaleCapsTheGrades) {
  const uint32_t second = NouveauDevoir(service, JourScolaire(10, 8));
  Noter(devoir, {Sur20(12), Sur20(14), Sur20(16)});
  EXPECT_EQ(+LireD(devoir).Moyenne, int16_t(Sur20(14)));
  EXPECT_EQ(+LireD(devoir).EcartDessus, int16_t(Sur20(2)));
  EXPECT_EQ(+LireD(devoir).EcartDessous, int16_t(Sur20(2)));
  Noter(second, {Sur20(10)});
  ARPM s = Statistique(prof);
  EXPECT_EQ(s.SommeMoyennes, Somme(24));
  EXPECT_EQ(s.SommeEcartsDessus, Somme(2));
  EXPECT_EQ(s.SommeCoefficients, Somme(1) * 2);

  // The second assignment's grades all become codes: average -2, gaps 0, its share leaves.
  Noter(second, {NOTE_ABSENT});
  EXPECT_EQ(+LireD(second).Moyenne, -2);
  EXPECT_EQ(+LireD(second).EcartDessus, 0);
  s = Statistique(prof);
  EXPECT_EQ(s.SommeMoyennes, Somme(14));
  EXPECT_EQ(s.SommeCoefficients, Somme(1));
  // The first one, the only contributor left: the sums go to zero.
  Noter(devoir, {NOTE_DISPENSE, NOTE_ABSENT, NOTE_NON_RENDU});
  s = Statistique(prof);
  EXPECT_EQ(s.SommeMoyennes, 0);
  EXPECT_EQ(s.SommeEcartsDessus, 0);
  EXPECT_EQ(s.SommeCoefficients, 0);

  // Lowering the scale lowers the real grades above it; 20.00 clears bring-back-to-20.
  Noter(devoir, {Sur20(12), Sur20(14), Sur20(16)});
  ASSERT_TRUE(TableDevoir().SurReference(devoir, [] { return ModifierRamenerSur20Devoir(1); }));
  std::vector<uint8_t> bareme(2);
  octets_le::EcrireU16(bareme.data(), Sur20(13));
  EXPECT_EQ(Requete(0x8034020E, IdentD(devoir), bareme), 1);
  EXPECT_EQ(NoteDe(devoir, eleves[0]), int16_t(Sur20(12)));
  EXPECT_EQ(NoteDe(devoir, eleves[1]), int16_t(Sur20(13)));
  EXPECT_EQ(NoteDe(devoir, eleves[2]), int16_t(Sur20(13)));
  EXPECT_EQ(LireD(devoir).RamenerSur20, 1);
  octets_le::EcrireU16(bareme.data(), NOTE_VINGT);
  EXPECT_EQ(Requete(0x8034020E, IdentD(devoir), bareme), 1);
  EXPECT_EQ(LireD(devoir).RamenerSur20, 0);

  // The coefficient replaces its share; clearing every grade recomputes every assignment.
  ASSERT_TRUE(TableDevoir().SurReference(devoir, [] { return CalculerStatistiquesDevoir(); }));
  ASSERT_TRUE(TableDevoir().SurReference(devoir, [] { return ModifierCoefficientDevoir(512); }));
  s = Statistique(prof);
  EXPECT_EQ(s.SommeCoefficients, Somme(2));
  EXPECT_EQ(Requete(0x80380301, 0, {}), 1);
  EXPECT_EQ(TableNoteDEleve().Nombre(), 0u);
  EXPECT_EQ(+LireD(devoir).Moyenne, -2);
  EXPECT_EQ(Statistique(prof).SommeMoyennes, 0);
  EXPECT_EQ(Statistique(prof).SommeCoefficients, 0);
}

TEST_F(Notes, DeletingAnAssignmentOrAClassRelationTakesItsGrades) {
  Noter(devoir, {Sur20(12), Sur20(14), Sur20(16)});
  const uint32_t second = NouveauDevoir(service);
  Noter(second, {Sur20(8)});
  EXPECT_EQ(CompterNotesDeProfesseur(prof), 4u);
  EXPECT_EQ(Requete(0x80340301, IdentD(devoir), {}), 1);
  EXPECT_EQ(TableNoteDEleve().Nombre(), 1u);
  EXPECT_EQ(Statistique(prof).SommeMoyennes, Somme(8));
  // A student leaving the class over the assignment's date loses the grade.
  CrochetsRelationClasseEleve().SupprimerNotesEleveEntreDates.Executer(eleves[0], JourScolaire(9, 2),
                                                                       JourScolaire(12, 1));
  EXPECT_EQ(TableNoteDEleve().Nombre(), 0u);
  EXPECT_EQ(+LireD(second).Moyenne, -2);
}

// An assignment deleted, by either code (its grades kept or not), takes its contribution out of
// its teacher's record: a rebuild would no longer count it.
TEST_F(Notes, ADeletedAssignmentLeavesItsTeachersRecordWhateverTheCode) {
  for (const uint32_t code : {0x80340300u, 0x80340301u}) {
    const uint32_t second = NouveauDevoir(service);
    Noter(second, {Sur20(10), Sur20(14)});
    ASSERT_EQ(Statistique(prof).SommeMoyennes, Somme(12)) << std::hex << code;
    EXPECT_EQ(Requete(code, IdentD(second), {}), 1) << std::hex << code;
    ASSERT_FALSE(TableDevoir().Existe(second)) << std::hex << code;
    EXPECT_EQ(Statistique(prof).SommeMoyennes, 0) << std::hex << code;
    EXPECT_EQ(Statistique(prof).SommeCoefficients, 0) << std::hex << code;
  }
}

TEST_F(Notes, TheStatisticsRebuildCountsEveryTeacherOnceAfterTheCounterIsRaised) {
  // A teacher deleted first leaves a gap: the last teacher's record number is above the count.
  const uint32_t ancien = CreerP("ANCIEN");
  const uint32_t autre = CreerP("DURAND");
  ASSERT_TRUE(TableProfesseur().SurReference(ancien, [] { return SupprimerProfesseur(), true; }));
  ASSERT_GT(autre, TableProfesseur().Nombre());
  const uint32_t autreService = Service(matiere, autre, classe, 0);
  const uint32_t autreDevoir = NouveauDevoir(autreService);
  Noter(devoir, {Sur20(12)});
  Noter(autreDevoir, {Sur20(15)});
  // A code average adds nothing.
  const uint32_t codes = NouveauDevoir(service);
  Noter(codes, {NOTE_ABSENT});
  const ARPM avant = Statistique(prof), avantAutre = Statistique(autre);
  EXPECT_EQ(avant.SommeMoyennes, Somme(12));
  EXPECT_EQ(avantAutre.SommeMoyennes, Somme(15));
  // Sums spoiled, then a load that raises the counter: every teacher is rebuilt.
  TableRelationProfMetaMatiere().ParcourirNumeros(TableRelationProfMetaMatiere().Numeros(), [] {
    ARPM a = StatistiqueProfesseurCourante();
    a.SommeMoyennes = Somme(99);
    return ModifierStatistiqueProfesseur(a), false;
  });
  TableRelationProfMetaMatiere().Compteur() = 0;
  TableRelationProfMetaMatiere().Table()->ApresChargement();
  EXPECT_EQ(Statistique(prof).SommeMoyennes, Somme(12));
  EXPECT_EQ(Statistique(prof).SommeCoefficients, Somme(1));
  EXPECT_EQ(Statistique(autre).SommeMoyennes, Somme(15));
}

TEST_F(Notes, AHarmonisedGradeWeighsItselfAgainstTheOtherTeachersReadings) {
  ModeHarmonisation() = 1;
  // No other teacher: the grade itself; a code stays what it is.
  Noter(devoir, {Sur20(8), Sur20(12), Sur20(10)});  // average 10, gaps 2 and 2
  EXPECT_EQ(CalculerNoteHarmonisee(Sur20(11), devoir), Sur20(11));
  EXPECT_EQ(CalculerNoteHarmonisee(NOTE_ABSENT, devoir), NOTE_ABSENT);
  // Another teacher records whose distribution is (13, 2, 2) with ours (10, 2, 2): 11 reads as
  // 14 there, and (14 + 2 x 11) / 3 = 12.00.
  const auto autreProfesseur = [&](const char* nom, uint32_t moyenne, uint32_t dessus, uint32_t dessous) {
    const uint32_t p = CreerP(nom);
    EXPECT_TRUE(CreerStatistiqueProfesseur(p, famille, niveau));
    ARPM a = StatistiqueProfesseurCourante();
    a.SommeMoyennes = Somme(moyenne);
    a.SommeEcartsDessus = Somme(dessus);
    a.SommeEcartsDessous = Somme(dessous);
    a.SommeCoefficients = Somme(1);
    EXPECT_TRUE(ModifierStatistiqueProfesseur(a));
    return p;
  };
  autreProfesseur("DURAND", 13, 2, 2);
  EXPECT_EQ(CalculerNoteHarmonisee(Sur20(11), devoir), Sur20(12));
  // A teacher grading as we do converts each grade to itself; one with no coefficient is none.
  std::vector<TNote> converties;
  autreProfesseur("EGAL", 10, 2, 2);
  const uint32_t vide = CreerP("VIDE");
  ASSERT_TRUE(CreerStatistiqueProfesseur(vide, famille, niveau));
  ParcourirNotesHarmonisees(Sur20(11), devoir, [&](TNote n) { return converties.push_back(n), false; });
  EXPECT_EQ(converties, (std::vector<TNote>{Sur20(14), Sur20(11)}));
  // Five others: the plain mean of the six values 11, 14, 11, 12, 13, 15.
  autreProfesseur("F3", 11, 2, 2);
  autreProfesseur("F4", 12, 2, 2);
  autreProfesseur("F5", 14, 2, 2);
  EXPECT_EQ(CalculerNoteHarmonisee(Sur20(11), devoir), Sur20(12, 67));
}

// A teacher's file of MARTIN: statistics records, then grades.
TEST_F(Notes, ATeachersFileBringsOnlyTheGradesItsTeacherMayGive) {
  const uint32_t autreProf = CreerP("DURAND");
  const uint32_t autreService = Service(matiere, autreProf, classe, 0);
  const uint32_t ouvert = devoir, verrouille = NouveauDevoir(service), nonMarque = NouveauDevoir(service),
                 etranger = NouveauDevoir(autreService);
  for (uint32_t d : {ouvert, verrouille, etranger})
    ASSERT_TRUE(TableDevoir().SurReference(d, [] {
      TArticleDevoir a = DevoirCourant();
      a.MarqueFichierProfesseur = 1;
      return ModifierDevoir(a);
    }));
  ASSERT_TRUE(TableRelationDevoirService().SurReference(
      TableRelationDevoirService().Numeros().at(1), [] { return ModifierPeriodeRelationDevoir(2); }));
  ASSERT_TRUE(SurRPC(classe, 2, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  ModifierProfesseurConnecte(prof);
  CreerCorrespondances();
  for (uint32_t d : {ouvert, verrouille, nonMarque, etranger}) AjouterCorrespondanceIdent(47, int32_t(IdentD(d)), int32_t(IdentD(d)));
  for (uint32_t e : eleves) AjouterCorrespondanceIdent(38, int32_t(IdentE(e)), int32_t(IdentE(e)));
  AjouterCorrespondanceIdent(13, int32_t(TableProfesseur().DonnerIdent(prof)), int32_t(TableProfesseur().DonnerIdent(prof)));
  AjouterCorrespondanceIdent(16, int32_t(TableMetaMatiere().DonnerIdent(famille)), int32_t(TableMetaMatiere().DonnerIdent(famille)));
  const uint32_t autreNiveau = CreerN("NIVEAU B");
  for (uint32_t n : {niveau, autreNiveau})
    AjouterCorrespondanceIdent(3, int32_t(TableNiveau().DonnerIdent(n)), int32_t(TableNiveau().DonnerIdent(n)));
  const auto charger = [](const std::vector<uint8_t>& fichier, size_t compteur, int32_t nombre) {
    TModeFichierProfesseur mode;
    TEnteteMonoFichierLu lu;
    lu.Version = {"", 10, 0, 1, 0};
    lu.NombresArticles[compteur] = nombre;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    return ChargerTablesMonoFichier(flux, lu);
  };
  // Statistics: the triple the base holds creates nothing and stands for nothing; a new one is
  // created with zero sums.
  std::vector<uint8_t> statistiques(64);
  for (uint32_t i = 0; i < 2; ++i) {
    uint8_t* r = statistiques.data() + 32 * i;
    octets_le::EcrireU32(r, 70 + i);
    octets_le::EcrireU32(r + 4, TableProfesseur().DonnerIdent(prof));
    octets_le::EcrireU32(r + 8, TableMetaMatiere().DonnerIdent(famille));
    octets_le::EcrireU32(r + 12, TableNiveau().DonnerIdent(i == 0 ? niveau : autreNiveau));
    octets_le::EcrireU32(r + 16, Somme(40));
    octets_le::EcrireU32(r + 28, Somme(3));
  }
  const size_t avant = TableRelationProfMetaMatiere().Nombre();
  EXPECT_TRUE(charger(statistiques, 19, 2));
  EXPECT_EQ(TableRelationProfMetaMatiere().Nombre(), avant + 1);
  int32_t identFichier = 70;
  EXPECT_FALSE(TraduireIdentFichier(identFichier, 22));
  identFichier = 71;
  EXPECT_TRUE(TraduireIdentFichier(identFichier, 22));
  ASSERT_TRUE(PositionnerStatistiqueProfesseur(prof, famille, autreNiveau));
  EXPECT_EQ(StatistiqueProfesseurCourante().SommeMoyennes, 0);

  // Grades: the open marked assignment's only.
  std::vector<uint8_t> notes;
  for (const auto& [d, e] : std::vector<std::pair<uint32_t, uint32_t>>{
           {ouvert, eleves[0]}, {verrouille, eleves[1]}, {nonMarque, eleves[0]}, {etranger, eleves[0]}}) {
    std::vector<uint8_t> r(16);
    octets_le::EcrireU32(r.data(), 90);
    octets_le::EcrireU16(r.data() + 4, Sur20(13));
    octets_le::EcrireU32(r.data() + 8, IdentE(e));
    octets_le::EcrireU32(r.data() + 12, IdentD(d));
    notes.insert(notes.end(), r.begin(), r.end());
  }
  EXPECT_TRUE(charger(notes, 47, 4));
  DetruireCorrespondances();
  EXPECT_EQ(TableNoteDEleve().Nombre(), 1u);
  EXPECT_EQ(NoteDe(ouvert, eleves[0]), int16_t(Sur20(13)));
  EXPECT_EQ(+LireD(ouvert).Moyenne, int16_t(Sur20(13)));
}

// A source whose gap above is 0: a grade above the mean reads as the other teacher's mean.
TEST_F(Notes, AZeroGapAboveInTheSourceSendsEveryGradeAboveTheMeanToTheTargetMean) {
  ModeHarmonisation() = 1;
  Noter(devoir, {Sur20(10), Sur20(10), Sur20(10)});
  const uint32_t autre = CreerP("DURAND");
  ASSERT_TRUE(CreerStatistiqueProfesseur(autre, famille, niveau));
  ARPM a = StatistiqueProfesseurCourante();
  a.SommeMoyennes = Somme(13);
  a.SommeEcartsDessus = a.SommeEcartsDessous = Somme(2);
  a.SommeCoefficients = Somme(1);
  ASSERT_TRUE(ModifierStatistiqueProfesseur(a));
  // 12 reads as 13 there: (13 + 2 x 12) / 3.
  EXPECT_EQ(CalculerNoteHarmonisee(Sur20(12), devoir), Sur20(12, 33));
}

// The statistics records by request: three idents, each required; a triple once.
TEST_F(Notes, AStatisticsRecordNeedsItsThreeRecordsAndIsUniquePerTriple) {
  const uint32_t autre = CreerP("DURAND");
  const auto creation = [&](uint32_t identProfesseur) {
    std::vector<uint8_t> v(12);
    octets_le::EcrireU32(v.data(), identProfesseur);
    octets_le::EcrireU32(v.data() + 4, TableMetaMatiere().DonnerIdent(famille));
    octets_le::EcrireU32(v.data() + 8, TableNiveau().DonnerIdent(niveau));
    return v;
  };
  const size_t avant = TableRelationProfMetaMatiere().Nombre();
  EXPECT_EQ(Requete(0x801B0100, 0, creation(TableProfesseur().DonnerIdent(autre))), 1);
  const int32_t compteur = TableRelationProfMetaMatiere().Compteur();
  EXPECT_EQ(Requete(0x801B0100, 0, creation(TableProfesseur().DonnerIdent(autre))), 0);
  EXPECT_EQ(Requete(0x801B0100, 0, creation(4242)), 0);
  EXPECT_EQ(TableRelationProfMetaMatiere().Compteur(), compteur);
  EXPECT_EQ(TableRelationProfMetaMatiere().Nombre(), avant + 1);
}

// The report cards' tests on the current assignment ask the selected period, then the grade.
TEST_F(Notes, TheReportCardTestsAskTheSelectedPeriodThenTheGrade) {
  Noter(devoir, {Sur20(12), NOTE_ABSENT});
  const uint32_t autreClasse = CreerC("6B", niveau);
  enum Test { Note, Reelle, Absent, DansClasse, DansAutreClasse };
  struct Cas {
    uint32_t selection;
    size_t eleve;
    Test test;
    bool attendu;
  };
  for (const Cas& c : {Cas{1, 0, Note, true}, Cas{1, 2, Note, false}, Cas{1, 0, Reelle, true}, Cas{1, 1, Reelle, false},
                       Cas{1, 1, Absent, true}, Cas{1, 0, Absent, false}, Cas{1, 0, DansClasse, true},
                       Cas{1, 0, DansAutreClasse, false}, Cas{2, 0, Note, false}, Cas{2, 0, Reelle, false},
                       Cas{2, 1, Absent, false}, Cas{2, 0, DansClasse, false}}) {
    SCOPED_TRACE(testing::Message() << c.selection << " " << c.eleve << " " << int(c.test));
    InitialiserSelectionPeriode({c.selection});
    const uint32_t e = eleves[c.eleve];
    uint32_t trouvee = c.test == DansAutreClasse ? autreClasse : 0;
    const bool obtenu = TableDevoir().SurReference(devoir, [&] {
      switch (c.test) {
        case Note: return EleveADesNotesDuDevoir(e);
        case Reelle: return EleveANoteReelleDuDevoir(e);
        case Absent: return EleveAbsentAuDevoir(e);
        default: return EleveADesNotesDuDevoirDansClasse(e, &trouvee);
      }
    });
    EXPECT_EQ(obtenu, c.attendu);
    if (c.test == DansClasse && c.attendu) {
      EXPECT_EQ(trouvee, classe);
    }
  }
  // A grade whose assignment is gone goes at the after-load pass.
  ASSERT_TRUE(RechercherNoteDEleve(devoir, eleves[1]));
  TArticleNoteDEleve orpheline = NoteDEleveCourante();
  orpheline.Devoir = 0;
  ASSERT_TRUE(ModifierNoteDEleve(orpheline));
  SupprimerNotesSansDevoir();
  EXPECT_EQ(TableNoteDEleve().Nombre(), 1u);
  EXPECT_EQ(NoteDe(devoir, eleves[0]), int16_t(Sur20(12)));
}

// Inside a computation over students each student's grades are read once: every assignment's
// grade is the table's, none where he has none, and a grade changed once the computation has
// ended is read anew.
TEST_F(Notes, InsideAComputationEachStudentsGradeIsTheTablesOne) {
  const uint32_t second = NouveauDevoir(service, JourScolaire(10, 8));
  ASSERT_NE(second, 0u);
  Noter(devoir, {Sur20(12), NOTE_ABSENT});
  Noter(second, {Sur20(7), Sur20(15), Sur20(9)});
  InitialiserSelectionPeriode({1});
  struct Cas {
    uint32_t devoir;
    size_t eleve;
    bool notee;
    TNote note;
  };
  const Cas cas[] = {{devoir, 0, true, Sur20(12)}, {devoir, 1, true, NOTE_ABSENT}, {devoir, 2, false, 0},
                     {second, 0, true, Sur20(7)},  {second, 1, true, Sur20(15)},    {second, 2, true, Sur20(9)}};
  const auto lire = [&](uint32_t d, size_t e, TNote& note) {
    return TableDevoir().SurReference(d, [&] { return DonnerNoteDuDevoirDansClasse(eleves[e], classe, note); });
  };
  const auto verifier = [&](const char* ou) {
    for (const Cas& c : cas) {
      TNote note = 0;
      EXPECT_EQ(lire(c.devoir, c.eleve, note), c.notee) << ou << " " << c.devoir << " " << c.eleve;
      if (c.notee) {
        EXPECT_EQ(note, c.note) << ou << " " << c.devoir << " " << c.eleve;
      }
    }
  };
  verifier("outside");
  {
    TReponsesServiceAvecPeriode calcul;
    verifier("inside");
    verifier("inside, again");
  }
  Noter(devoir, {Sur20(16)});
  TReponsesServiceAvecPeriode suivant;
  TNote note = 0;
  ASSERT_TRUE(lire(devoir, 0, note));
  EXPECT_EQ(note, Sur20(16));
}

// The teacher records follow the class's level, and lose a deleted service's assignments.
TEST_F(Notes, TheTeacherRecordsFollowTheClassLevelAndAServiceDeletion) {
  ASSERT_TRUE(CreerMatiere("ALGEBRE", "ALG", famille, false, 0));
  const uint32_t algebre = Service(TableMatiere().NumeroCourant(), prof, classe, 0);
  const uint32_t second = NouveauDevoir(service);
  Noter(devoir, {Sur20(12)});
  Noter(second, {Sur20(8)});
  ASSERT_EQ(Statistique(prof).SommeMoyennes, Somme(20));
  const uint32_t nouveau = CreerN("NIVEAU B");
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(nouveau); }));
  EXPECT_FALSE(PositionnerStatistiqueProfesseur(prof, famille, niveau));
  ASSERT_TRUE(PositionnerStatistiqueProfesseur(prof, famille, nouveau));
  EXPECT_EQ(StatistiqueProfesseurCourante().SommeMoyennes, Somme(20));
  EXPECT_EQ(StatistiqueProfesseurCourante().SommeCoefficients, Somme(2));
  // Another service of the family goes: the sums stay; the graded service goes: they go.
  ASSERT_TRUE(SupprimerServiceDeNumero(Numero(algebre)));
  ASSERT_TRUE(PositionnerStatistiqueProfesseur(prof, famille, nouveau));
  EXPECT_EQ(StatistiqueProfesseurCourante().SommeMoyennes, Somme(20));
  ASSERT_TRUE(SupprimerServiceDeNumero(Numero(service)));
  EXPECT_FALSE(PositionnerStatistiqueProfesseur(prof, famille, nouveau) &&
               StatistiqueProfesseurCourante().SommeCoefficients != 0);
}

// A service's deletion takes its teacher's record of its family and level, and only when no
// other service of that teacher keeps it; the teacher's other records, graded or not, and
// another teacher's stay as they were.
TEST_F(Notes, AServiceDeletionTakesItsTeacherRecordOnlyWhenNoOtherServiceOfTheTeacherKeepsIt) {
  // A new subject family and one subject of it.
  const auto familleEt = [](const char* code) {
    EXPECT_TRUE(CreerMetaMatiere(code, code, 1)) << code;
    const uint32_t f = TableMetaMatiere().NumeroCourant();
    EXPECT_TRUE(CreerMatiere(code, code, f, false, 0)) << code;
    return std::pair{f, TableMatiere().NumeroCourant()};
  };
  ASSERT_TRUE(CreerMatiere("ALGEBRE", "ALG", famille, false, 0));
  const uint32_t algebre = Service(TableMatiere().NumeroCourant(), prof, classe, 0);
  const auto [lettres, francais] = familleEt("LETTRES");
  const auto [histoire, geographie] = familleEt("HISTGEO");
  ASSERT_NE(francais, geographie);
  const uint32_t serviceFrancais = Service(francais, prof, classe, 0);
  ASSERT_NE(Service(geographie, prof, classe, 0), 0u);  // never graded
  const uint32_t autre = CreerP("DURAND");
  ASSERT_NE(Service(matiere, autre, classe, 0), 0u);
  const uint32_t autreNiveau = CreerN("NIVEAU B");
  ASSERT_TRUE(CreerStatistiqueProfesseur(prof, famille, autreNiveau));  // by request, without a service
  Noter(devoir, {Sur20(12)});
  Noter(NouveauDevoir(serviceFrancais), {Sur20(14)});
  ASSERT_EQ(Statistique(prof).SommeMoyennes, Somme(12));

  struct Ligne {
    const char* quoi;
    uint32_t professeur, famille, niveau;
    int32_t sommeApresService;  // -1: gone
    bool apresAlgebre;
  };
  const Ligne lignes[] = {
      {"same family and level, another service left", prof, famille, niveau, 0, false},
      {"another family, graded", prof, lettres, niveau, Somme(14), true},
      {"another family, never graded", prof, histoire, niveau, 0, true},
      {"another level, made without a service", prof, famille, autreNiveau, 0, true},
      {"another teacher's", autre, famille, niveau, 0, true},
  };
  const auto somme = [](const Ligne& l) {
    TTableDomaine::TPosition position(TableRelationProfMetaMatiere());
    return PositionnerStatistiqueProfesseur(l.professeur, l.famille, l.niveau)
               ? StatistiqueProfesseurCourante().SommeMoyennes
               : -1;
  };
  // The graded service goes: its assignment's contribution leaves with it, the record stays for
  // the other service of the family.
  ASSERT_TRUE(SupprimerServiceDeNumero(Numero(service)));
  for (const Ligne& l : lignes) EXPECT_EQ(somme(l), l.sommeApresService) << l.quoi;
  // The last service of the family and level goes: so does the record.
  ASSERT_TRUE(SupprimerServiceDeNumero(Numero(algebre)));
  for (const Ligne& l : lignes) EXPECT_EQ(somme(l) >= 0, l.apresAlgebre) << l.quoi;
}

// An assignment shared by several services counts in the record of its first live service.
// That service's deletion leaves every record as a rebuild from the assignments would make it
// (a record the rebuild does not make keeps zero sums): the assignment's contribution goes to
// the record of its next service, whoever teaches it, even when another service of the first
// teacher keeps the first record.
TEST_F(Notes, DeletingTheFirstServiceOfASharedAssignmentLeavesTheRecordsAsARebuildWould) {
  ASSERT_TRUE(CreerMatiere("ALGEBRE", "ALG", famille, false, 0));
  ASSERT_NE(Service(TableMatiere().NumeroCourant(), prof, classe, 0), 0u);  // keeps (prof, MATHS, level)
  ASSERT_TRUE(CreerMetaMatiere("LETTRES", "Lettres", 1));
  const uint32_t lettres = TableMetaMatiere().NumeroCourant();
  const uint32_t autre = CreerP("DURAND");
  // A subject of family `f` and a service of it for teacher `p`.
  uint32_t rang = 0;
  const auto nouveauService = [&](uint32_t f, uint32_t p) {
    const std::string code = "M" + std::to_string(++rang);
    EXPECT_TRUE(CreerMatiere(code, code, f, false, 0)) << code;
    return Service(TableMatiere().NumeroCourant(), p, classe, 0);
  };
  struct TCas {
    const char* quoi;
    uint32_t famille, professeur;  // of the assignment's other service (its main one)
  };
  const TCas cas[] = {
      {"another teacher's service of the family and level", famille, autre},
      {"a service of the same teacher in another family", lettres, prof},
      {"a service of the same teacher, family and level", famille, prof},
  };
  for (const TCas& c : cas) {
    // The first service (the lower record number) is the deleted one; the main one stays.
    const uint32_t premier = nouveauService(famille, prof), principal = nouveauService(c.famille, c.professeur);
    ASSERT_NE(premier, 0u) << c.quoi;
    ASSERT_LT(premier, principal) << c.quoi;
    TDescriptionDevoir d;
    d.Service = principal;
    d.Date = JourScolaire(10, 1);
    ASSERT_TRUE(CreerDevoirAvecServices(d, {{premier, 1, 0}, {principal, 1, 0}})) << c.quoi;
    const uint32_t partage = TableDevoir().NumeroCourant();
    Noter(partage, {Sur20(12), Sur20(16)});
    ASSERT_TRUE(SupprimerServiceDeNumero(Numero(premier))) << c.quoi;
    ASSERT_TRUE(TableDevoir().Existe(partage)) << c.quoi;
    ComparerAvecReconstruction(c.quoi);
    // The contribution is counted once, in its main service's record.
    TTableDomaine::TPosition position(TableRelationProfMetaMatiere());
    ASSERT_TRUE(PositionnerStatistiqueProfesseur(c.professeur, c.famille, niveau)) << c.quoi;
    EXPECT_EQ(StatistiqueProfesseurCourante().SommeMoyennes, Somme(14)) << c.quoi;
    // The next case starts from records that hold nothing.
    TableDevoir().SurReference(partage, SupprimerDevoirEtNotes);
    ASSERT_FALSE(TableDevoir().Existe(partage)) << c.quoi;
  }
}

// The paths that change which service comes first for an assignment without deleting it or its
// service: the relation deleted by request, a relation's service changed by request (the first
// moved away, a service put before the first, a change that keeps the first), the assignment
// moved to another service, the assignments moved to a co-teacher's sub-service, the regrouping
// that leaves a main service's relation to its sub-services; and a service created without
// grades, which changes none. After each, the records are those a rebuild makes.
TEST_F(Notes, ChangingAnAssignmentsFirstServiceLeavesTheRecordsAsARebuildWould) {
  const uint32_t autre = CreerP("DURAND"), troisieme = CreerP("PETIT");
  // A second class of the level, with a student graded fourth.
  const uint32_t autreClasse = CreerC("6B", niveau);
  const uint32_t eleveB = CreerE("DUVAL");
  ASSERT_TRUE(AffecterEleveAClasse(eleveB, autreClasse, JourScolaire(9, 2), FIN_DES_TEMPS));
  eleves.push_back(eleveB);
  uint32_t rang = 0;
  // A service of a new subject of the fixture's family, taught by `p` to `c`, co-taught or not.
  const auto nouveauService = [&](uint32_t p, uint32_t c, uint8_t coEnseigne = 0) {
    const std::string code = "C" + std::to_string(++rang);
    EXPECT_TRUE(CreerMatiere(code, code, famille, false, 0)) << code;
    TArticleService m = essai::ModeleService(TableMatiere().NumeroCourant(), p, c, 0);
    m.CoEnseigne = coEnseigne;
    return CreerService(m, {}, false) ? TableService().NumeroCourant() : 0u;
  };
  const auto identRelation = [](uint32_t d, uint32_t s) {
    TTableDomaine::TPosition position(TableRelationDevoirService());
    return RechercherRelationDevoirService(d, s) ? TableRelationDevoirService().IdentCourant() : 0u;
  };
  const auto identService = [](uint32_t s) {
    std::vector<uint8_t> v(4);
    octets_le::EcrireU32(v.data(), TableService().DonnerIdent(s));
    return v;
  };
  // Services in record order: `avant` before the first, `premier` (prof's, co-taught), `second`
  // (autre's, of the second class), `apres`.
  const uint32_t avant = nouveauService(troisieme, classe), premier = nouveauService(prof, classe, 1),
                 second = nouveauService(autre, autreClasse), apres = nouveauService(troisieme, classe);
  ASSERT_TRUE(avant != 0 && avant < premier && premier < second && second < apres);
  TArticleService p{};
  ASSERT_TRUE(LireService(premier, p));
  ASSERT_TRUE(CreerSousMatiere(p.Matiere, "ORAL"));
  const uint32_t oral = TableSousMatiere().NumeroCourant();
  struct TCas {
    const char* quoi;
    std::function<void(uint32_t devoir)> chemin;
    uint32_t compteApres;  // the teacher whose record counts the assignment after the path
    uint32_t moyenne;      // its average then
  };
  const TCas cas[] = {
      // The first class's grades go with the relation: the second class's grade is the average.
      {"0x0300 on the first relation",
       [&](uint32_t d) { EXPECT_EQ(Requete(0x80350300, identRelation(d, premier), {}), 1); }, autre, 16},
      {"0x0203 moves the first relation after the second",
       [&](uint32_t d) { EXPECT_EQ(Requete(0x80350203, identRelation(d, premier), identService(apres)), 1); }, autre,
       13},
      {"0x0203 puts a service before the first",
       [&](uint32_t d) { EXPECT_EQ(Requete(0x80350203, identRelation(d, second), identService(avant)), 1); },
       troisieme, 13},
      {"0x0203 keeps the first",
       [&](uint32_t d) { EXPECT_EQ(Requete(0x80350203, identRelation(d, second), identService(apres)), 1); }, prof,
       13},
      {"a service created without grades", [&](uint32_t) { EXPECT_NE(nouveauService(prof, classe), 0u); }, prof, 13},
      // The first relation goes to `apres`; the second, whose pair exists then, stays and comes first.
      {"the assignment moved to another teacher's service",
       [&](uint32_t d) { EXPECT_TRUE(DeplacerDevoirVersService(d, apres)); }, autre, 13},
      // The sub-service comes after `second`, which becomes the first (from here on `premier` keeps it).
      {"the assignments moved to a co-teacher's sub-service",
       [&](uint32_t) { EXPECT_TRUE(CreerSousService(premier, oral, 256, false, troisieme, false, true)); }, autre, 13},
      // `premier` has a sub-service over the period: its relation goes, `second` comes first.
      {"the regrouping of relations", [&](uint32_t) { RegrouperRelationsDevoirService(); }, autre, 13},
  };
  for (const TCas& c : cas) {
    TDescriptionDevoir d;
    d.Service = second;
    d.Date = JourScolaire(10, 1);
    ASSERT_TRUE(CreerDevoirAvecServices(d, {{premier, 1, 0}, {second, 1, 0}})) << c.quoi;
    const uint32_t partage = TableDevoir().NumeroCourant();
    Noter(partage, {Sur20(12), Sur20(12), Sur20(12), Sur20(16)});
    ASSERT_EQ(DonnerPremierServiceDuDevoir(partage), premier) << c.quoi;
    c.chemin(partage);
    ASSERT_TRUE(TableDevoir().Existe(partage)) << c.quoi;
    ComparerAvecReconstruction(c.quoi);
    EXPECT_EQ(Statistique(c.compteApres).SommeMoyennes, Somme(c.moyenne)) << c.quoi;
    // The next case starts from records that hold nothing.
    TableDevoir().SurReference(partage, SupprimerDevoirEtNotes);
    ASSERT_FALSE(TableDevoir().Existe(partage)) << c.quoi;
  }
}

// A relation's service changed by request (0x0203) while the clients are served: each statistics
// record whose sums change is written and announced once, and a record that ends as it was is
// not written (the first service changed for one of the same teacher, family and level).
TEST_F(Notes, ChangingARelationsServiceWritesEachChangedTeacherRecordOnce) {
  const auto nouveauService = [&](const char* code, uint32_t f, uint32_t p) {
    EXPECT_TRUE(CreerMatiere(code, code, f, false, 0)) << code;
    return Service(TableMatiere().NumeroCourant(), p, classe, 0);
  };
  ASSERT_TRUE(CreerMetaMatiere("LETTRES", "Lettres", 1));
  const uint32_t lettres = TableMetaMatiere().NumeroCourant();
  const uint32_t autre = CreerP("DURAND");
  const uint32_t memeCase = nouveauService("ALGEBRE", famille, prof);
  const uint32_t autreFamille = nouveauService("FRANCAIS", lettres, prof);
  const uint32_t autreProfesseur = nouveauService("GEOMETRIE", famille, autre);
  Noter(devoir, {Sur20(12)});
  const uint32_t codes = NouveauDevoir(service);
  Noter(codes, {NOTE_ABSENT});
  MettreEnService();  // the writes announced
  // The statistics records announced as written, by record number, each as often as announced.
  const auto ecrituresStatistiques = [](const EtatEnvoiDeTest& envoi) {
    std::multiset<uint32_t> numeros;
    for (const auto& m : envoi.serveur.notifications) {
      const auto* o = reinterpret_cast<const uint8_t*>(m.donnees.data());
      if (o[0] == CM_Modification &&
          int32_t(octets_le::LireU32(o + 1)) == TableRelationProfMetaMatiere().NumeroTable())
        numeros.insert(octets_le::LireU32(o + 5));
    }
    return numeros;
  };
  // The relation of the assignment's first service.
  const auto identRelation = [](uint32_t d) {
    TTableDomaine::TPosition position(TableRelationDevoirService());
    return RechercherRelationDevoirService(d, DonnerPremierServiceDuDevoir(d))
               ? TableRelationDevoirService().IdentCourant()
               : 0u;
  };
  struct TCas {
    const char* quoi;
    uint32_t devoir, service;
    size_t ecritures;
  };
  const TCas cas[] = {
      {"another service of the same teacher, family and level", devoir, memeCase, 0},
      {"a service of another family", devoir, autreFamille, 2},
      {"another teacher's service", devoir, autreProfesseur, 2},
      {"a code average, nothing counted", codes, autreProfesseur, 0},
  };
  for (const TCas& c : cas) {
    std::vector<uint8_t> cible(4);
    octets_le::EcrireU32(cible.data(), TableService().DonnerIdent(c.service));
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80350203, identRelation(c.devoir), cible), 1) << c.quoi;
    EXPECT_EQ(DonnerPremierServiceDuDevoir(c.devoir), c.service) << c.quoi;
    const std::multiset<uint32_t> ecrits = ecrituresStatistiques(envoi);
    EXPECT_EQ(ecrits.size(), c.ecritures) << c.quoi;
    EXPECT_EQ(std::set<uint32_t>(ecrits.begin(), ecrits.end()).size(), ecrits.size()) << c.quoi << ": a record twice";
    ComparerAvecReconstruction(c.quoi);
  }
}

// An assignment shared by the services of two classes, deleted with its grades: each class's
// grades go, then its relation, the results counting meanwhile in the first service that is left;
// once it is gone no record holds any of it.
TEST_F(Notes, DeletingASharedAssignmentWithItsGradesLeavesNoRecordHoldingIt) {
  const uint32_t autreClasse = CreerC("6B", niveau);
  const uint32_t eleveB = CreerE("DURAND");
  ASSERT_TRUE(AffecterEleveAClasse(eleveB, autreClasse, JourScolaire(9, 2), FIN_DES_TEMPS));
  eleves.push_back(eleveB);  // graded fourth
  const uint32_t autre = CreerP("DUPONT");
  const uint32_t premier = service;  // the fixture's, in the first class
  const uint32_t second = Service(matiere, autre, autreClasse, 0);
  ASSERT_NE(premier, 0u);
  ASSERT_LT(premier, second);
  TDescriptionDevoir d;
  d.Service = second;
  d.Date = JourScolaire(10, 1);
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{premier, 1, 0}, {second, 1, 0}}));
  const uint32_t partage = TableDevoir().NumeroCourant();
  Noter(partage, {Sur20(12), Sur20(12), Sur20(12), Sur20(16)});
  ASSERT_NE(Statistique(prof).SommeMoyennes, 0);
  EXPECT_EQ(Requete(0x80340301, IdentD(partage), {}), 1);
  ASSERT_FALSE(TableDevoir().Existe(partage));
  for (uint32_t p : {prof, autre}) {
    EXPECT_EQ(Statistique(p).SommeMoyennes, 0) << p;
    EXPECT_EQ(Statistique(p).SommeCoefficients, 0) << p;
  }
}

// The grades given in a group's services: their dates, and their removal when the student
// leaves the group over a window.
TEST_F(Notes, AGroupsGradesAreDatedAndGoWhenTheStudentLeavesTheGroup) {
  const uint32_t latin = CreerG("LATIN");
  for (uint32_t e : eleves) AffecterEleveAGroupe(e, latin, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t groupe = Service(CreerM("LATIN"), prof, 0, latin);
  const std::vector<uint32_t> parties = ListerServicesRegroupes(groupe);
  ASSERT_EQ(parties.size(), 1u);
  const uint32_t octobre = NouveauDevoir(parties[0], JourScolaire(10, 6)),
                 novembre = NouveauDevoir(parties[0], JourScolaire(11, 3));
  Noter(octobre, {Sur20(11)});
  Noter(novembre, {Sur20(15)});
  Noter(devoir, {Sur20(9)});  // a class service's, on 1 October
  struct Cas {
    uint32_t groupe;
    bool derniere;
    double limite, attendu;
  };
  for (const Cas& c : {Cas{latin, true, JourScolaire(12, 1), JourScolaire(11, 3)},
                       Cas{latin, true, JourScolaire(10, 31), JourScolaire(10, 6)},
                       Cas{latin, false, JourScolaire(9, 2), JourScolaire(10, 6)},
                       Cas{0, false, JourScolaire(9, 2), JourScolaire(10, 1)},
                       Cas{latin, true, JourScolaire(10, 5), 0}}) {
    SCOPED_TRACE(testing::Message() << c.groupe << c.derniere << c.limite);
    const double d = c.groupe == 0 ? (c.derniere ? DonnerDateDernierDevoirEleve(eleves[0], c.limite)
                                                 : DonnerDatePremierDevoirEleve(eleves[0], c.limite))
                                   : (c.derniere ? DonnerDateDernierDevoirEleveDuGroupe(eleves[0], c.groupe, c.limite)
                                                 : DonnerDatePremierDevoirEleveDuGroupe(eleves[0], c.groupe, c.limite));
    EXPECT_EQ(d, c.attendu);
  }
  // Out of the group from 1 November: the November grade goes, its assignment's average with it.
  CrochetsRelationGroupeEleve().SupprimerNotesEleveDansGroupe.Executer(eleves[0], latin, JourScolaire(11, 1),
                                                                       JourScolaire(6, 30));
  EXPECT_EQ(NoteDe(novembre, eleves[0]), -1);
  EXPECT_EQ(NoteDe(octobre, eleves[0]), int16_t(Sur20(11)));
  EXPECT_EQ(NoteDe(devoir, eleves[0]), int16_t(Sur20(9)));
  EXPECT_EQ(+LireD(novembre).Moyenne, -2);
}

}  // namespace
}  // namespace korvale
