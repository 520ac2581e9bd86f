/*
 * Runs the import of absence and lateness movements from COBA_MVT.DBF against a test database,
 * then checks the records made, the totals returned and the file written back. A test creates its
 * students, writes the movements with EcrireMouvements, lets Importer declare the files and run
 * the import, and reads the database through Spans and the rewritten file through Relu. The order
 * matters: students come before the file because the movements carry their idents, and the files
 * are declared again before each run. The last test needs no database and drives the import plan
 * directly with small files of its own.
 */
#include "exchange/national/ImportAbsencesMouvements.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/PairDBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/PlanImport.h"
#include "foundation/system/Registre.h"
#include "foundation/text/Traduction.h"
#include "platform/BaseRegistre.h"
#include "server/KorVersion.h"
#include "network/orders/OrdreReseau.h"
#include "tests/exchange/FrancaisDeTest.h"
#include "tests/exchange/national/PresencesDBaseDeTest.h"

namespace korvale {
namespace {

// One movement of a test file: student ident, day of the year (0: Monday 01/09/2008), slots,
// type, processed flag, teacher ident.
struct TMvtEssai {
  uint32_t Eleve;
  int32_t Jour;
  // Slots count from 1 and both ends are included, while Place counts slots from 0: slots 1 to 2
  // of day 1 become Place(1, 0) to Place(1, 1), which are places 20 and 21 with 20 places a day.
  int32_t Debut, Fin;
  std::string Type;
  int Traite = 0;
  uint32_t Professeur = 0;
};

// Adds teachers, classes, groups, courses and the movement import to the attendance database. The
// two hook sets are process-wide state, so the fixture keeps copies of them for the length of one
// test.
class MouvementsAbsences : public essai::PresencesDBaseDeTest {
 protected:
  void AvantBase() override {
    // Both copies are taken before the initialisers below run, so that TearDown brings back the
    // hooks as they were before this fixture; copied later, they could already hold what the
    // initialisers installed.
    crochetsCours = CrochetsCours();
    crochetsProfesseur = CrochetsProfesseur();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserGroupe();
    PresencesDBaseDeTest::AvantBase();
    InitialiserCours();
    InitialiserAnnulationCours();
    InitialiserRelationCoursSubstitut();
  }
  void SetUp() override {
    PresencesDBaseDeTest::SetUp();
    // The plan looks for COBA_MVT.DBF in the test's own output folder, the same one
    // EcrireMouvements writes to.
    DefinirDossierPlanImport(sortie.Chemin.string());
    // The same value 8 is passed to DeclarerFichiersMouvements. This state is global, which is why
    // TearDown sets it back to 0.
    EtatImportEntites().TypeImportBase = 8;
    InitialiserImportAbsencesMouvements();
  }
  void TearDown() override {
    EtatImportEntites().TypeImportBase = 0;
    PresencesDBaseDeTest::TearDown();
    // Replaces the handlers of these query families with null, so that a later test in the same
    // process doesn't reach handlers tied to this database. A new Initialiser call in AvantBase
    // may need its family added here.
    for (uint32_t famille : {0x140000u, 0x150000u, 0x460000u, 0x470000u, 0x670000u, 0x2F0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours;
    CrochetsProfesseur() = crochetsProfesseur;
  }
  // COBA_MVT.DBF with these movements, written by the dBase writer.
  void EcrireMouvements(const std::vector<TMvtEssai>& mvts) {
    TFichierDBase c;
    // The fields are added before EcrireFichierDBase runs, and TRAITE comes last on purpose: the
    // tests recognise an unprocessed record by a row ending in ", 0]".
    InitialiserDBase(sortie / "COBA_MVT.DBF", c);
    AjouterChampDBase("ID_MVT", tcNumerique, 8, 0, c);
    AjouterChampDBase("DATE_MVT", tcDate, 8, 0, c);
    AjouterChampDBase("HEURE_MVT", tcCaractere, 12, 0, c);
    AjouterChampDBase("ID_PROF", tcNumerique, 8, 0, c);
    AjouterChampDBase("ID_ELEVE", tcNumerique, 8, 0, c);
    AjouterChampDBase("ID_SDEB", tcNumerique, 8, 0, c);
    AjouterChampDBase("ID_SFIN", tcNumerique, 8, 0, c);
    AjouterChampDBase("TYPE", tcCaractere, 1, 0, c);
    AjouterChampDBase("HEURE_RET", tcCaractere, 12, 0, c);
    AjouterChampDBase("TRAITE", tcNumerique, 1, 0, c);
    size_t i = 0;
    EcrireFichierDBase(
        c, nullptr,
        [&](TFichierDBase& f) {
          // The callback fills one record per call and returns true once the list is used up, so
          // an empty list gives a file without records.
          if (i >= mvts.size()) return true;
          const TMvtEssai& m = mvts[i++];
          // The index has already moved on, so ID_MVT starts at 1 for the first movement.
          // HEURE_RET is never filled and is read back as an empty text.
          EcrireChampDBaseEnNombre(f, "ID_MVT", double(i));
          EcrireChampDBaseEnDate(f, "DATE_MVT", EncoderDate(2008, 9, 1) + m.Jour);
          EcrireChampDBaseEnChaine(f, "HEURE_MVT", "08:00:00", true);
          EcrireChampDBaseEnNombre(f, "ID_PROF", m.Professeur);
          EcrireChampDBaseEnNombre(f, "ID_ELEVE", m.Eleve);
          EcrireChampDBaseEnNombre(f, "ID_SDEB", m.Debut);
          EcrireChampDBaseEnNombre(f, "ID_SFIN", m.Fin);
          EcrireChampDBaseEnChaine(f, "TYPE", m.Type, true);
          EcrireChampDBaseEnNombre(f, "TRAITE", m.Traite);
          return false;
        },
        nullptr);
    LibererDBase(c);
  }
  // Declaring and importing are joined here for the usual case. A test that must change the plan
  // between the two steps calls them separately.
  TBilanMouvements Importer() {
    DeclarerFichiersMouvements(8);
    return ImporterAbsencesMouvements();
  }
  uint32_t IdentEleve(uint32_t numero) { return TableEleve().DonnerIdent(numero); }
  // Gives the first and last place of each absence of the student, both included, in the order
  // AbsencesDeEleve returns them.
  std::vector<std::pair<uint32_t, uint32_t>> Spans(uint32_t eleve) {
    std::vector<std::pair<uint32_t, uint32_t>> r;
    for (uint32_t a : AbsencesDeEleve(eleve)) r.emplace_back(Absence(a).PlaceDebut, Absence(a).PlaceFin);
    return r;
  }
  std::string Relu() { return test::LirePairDBase(sortie / "COBA_MVT.DBF"); }

  TCrochetsCours crochetsCours;
  TCrochetsProfesseur crochetsProfesseur;
};

using Etendues = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(MouvementsAbsences, TwoOverlappingMovementsMakeOneAbsenceAndCountTwice) {
  const uint32_t e = NouvelEleve("Dupont");
  // Slots 1 to 2 and 2 to 3 are places 20 to 21 and 21 to 22. They share place 21, so the second
  // movement extends the first absence to 20 to 22 instead of making another; the total still
  // counts both movements.
  EcrireMouvements({{IdentEleve(e), 1, 1, 2, "A"}, {IdentEleve(e), 1, 2, 3, "A"}});
  const TBilanMouvements bilan = Importer();
  EXPECT_EQ(bilan.Absences, 2);
  EXPECT_EQ(Spans(e), (Etendues{{Place(1, 0), Place(1, 2)}}));
  EXPECT_FALSE(bilan.ReecritureEchouee);
  // Every movement goes back processed, as the independent reader sees it.
  const std::string relu = Relu();
  EXPECT_NE(relu.find("\"numrecords\": 2"), std::string::npos) << relu;
  // No row may end with TRAITE at 0, which proves that the merged movement was marked as well as
  // the one that created the absence.
  EXPECT_EQ(relu.find(", 0]"), std::string::npos) << relu;
  EXPECT_NE(relu.find("\"A\", \"\", 1], [2, \"2008-09-02\", \"08:00\""), std::string::npos) << relu;
  // A second run applies nothing again.
  DeclarerFichiersMouvements(8);
  // The rewritten file now carries TRAITE at 1 in both rows, and that mark alone keeps the second
  // run from counting them again.
  EXPECT_EQ(ImporterAbsencesMouvements().Absences, 0);
  EXPECT_EQ(Spans(e), (Etendues{{Place(1, 0), Place(1, 2)}}));
}

TEST_F(MouvementsAbsences, TheFileGoesBackToTheFolderTheUserKeepsForItsSystem) {
  TBaseRegistre registre{sortie.Chemin / "registre"};
  // The registry must be in place before the session value is written and must stay until the
  // import has run, since the import takes the destination folder from it. It is released while
  // the local `registre`, whose address it was given, still exists.
  InitialiserRegistreProduit(DonnerInfosProduit, 10, &registre);
  const std::filesystem::path ailleurs = sortie.Chemin / "ailleurs";
  std::filesystem::create_directories(ailleurs);
  // The value is stored under the system's name, COBA. The movements are still read from the
  // output folder; only the writing back goes to `ailleurs`.
  EcrireValeurSession("COBA", ailleurs.string());
  const uint32_t e = NouvelEleve("Dupont");
  EcrireMouvements({{IdentEleve(e), 1, 1, 2, "A"}});
  const TBilanMouvements bilan = Importer();
  LibererRegistreProduit();
  EXPECT_EQ(bilan.Absences, 1);
  EXPECT_FALSE(bilan.ReecritureEchouee);
  EXPECT_TRUE(std::filesystem::exists(ailleurs / "COBA_MVT.DBF"));
}

TEST_F(MouvementsAbsences, AMovementOverlappingTwoAbsencesChangesNothing) {
  const uint32_t e = NouvelEleve("Dupont");
  ASSERT_NE(NouvelleAbsence(e, Place(2, 1), Place(2, 2)), 0u);
  ASSERT_NE(NouvelleAbsence(e, Place(2, 5), Place(2, 6)), 0u);
  // Slots 3 to 6 of day 2: places 2 to 5, over the first absence and up to the second's start.
  EcrireMouvements({{IdentEleve(e), 2, 3, 6, "A"}});
  // Extending either absence would make it run into the other: joined, they would cover places 41
  // to 46. The import leaves both as they are and counts nothing.
  EXPECT_EQ(Importer().Absences, 0);
  EXPECT_EQ(Spans(e), (Etendues{{Place(2, 1), Place(2, 2)}, {Place(2, 5), Place(2, 6)}}));
}

TEST_F(MouvementsAbsences, ProcessedUnknownAndBadMovements) {
  const uint32_t e = NouvelEleve("Dupont");
  EcrireMouvements({{IdentEleve(e), 3, 1, 2, "A", 1},   // already processed
                    {9999, 3, 1, 2, "A"},               // no such student
                    {IdentEleve(e), 3, 4, 2, "A"},      // last slot before the first
                    {IdentEleve(e), 3, 0, 2, "A"},      // no slot 0
                    {IdentEleve(e), 3, 19, 21, "A"},    // past the day's 20 slots
                    {IdentEleve(e), 400, 1, 2, "A"},    // after the school year
                    {IdentEleve(e), 4, 3, 3, "R"}});
  const TBilanMouvements bilan = Importer();
  EXPECT_EQ(bilan.Absences, 0);
  EXPECT_EQ(bilan.Retards, 1);
  // Only the three movements with impossible slots are refused: 4 to 2, 0 to 2 and 19 to 21. The
  // unknown student and the date after the school year add to no total.
  EXPECT_EQ(bilan.Refuses, 3);
  EXPECT_TRUE(AbsencesDeEleve(e).empty());
  ASSERT_EQ(TableRetard().Nombre(), 1u);
  // Slot 3 of day 4 counts from 1, so the lateness falls on Place(4, 2), which is 4 * 20 + 2 = 82.
  EXPECT_EQ(Retard(TableRetard().Numeros().front()).Place, Place(4, 2));
  // The refused ones go back unprocessed, the others processed.
  const std::vector<TMouvementAbsence>& lus = MouvementsLus();
  EXPECT_TRUE(lus.empty());  // freed with the run
  const std::string relu = Relu();
  // The row of the unknown student is still in the file: writing back keeps the movements that
  // gave no absence.
  EXPECT_EQ(relu.find("9999") == std::string::npos, false);
  int nonTraites = 0;
  // Counts the rows whose last field, TRAITE, is 0. There must be three, the refused ones; the
  // unknown student and the late date go back as processed.
  for (size_t i = relu.find(", 0]"); i != std::string::npos; i = relu.find(", 0]", i + 1)) ++nonTraites;
  EXPECT_EQ(nonTraites, 3) << relu;
  std::string texte;
  // The report takes no totals as argument and describes the last run. A total of zero gets no
  // line: there are no absences here, so the text starts with the lateness line.
  DonnerBilanMouvements(texte);
  EXPECT_EQ(texte, "1 " + Traduire("KorImportAbsenceRetImportees") + "\r\n3 " +
                       Traduire("KorImportAbsenceMouvementsRefuses"));
}

// With the French texts: one absence reads in the singular, five in the plural.
TEST_F(MouvementsAbsences, TheReportCountsAbsencesInFrench) {
  essai::TFrancaisCharge francais;
  ASSERT_TRUE(francais.Charge);
  const uint32_t premier = NouvelEleve("Dupont");
  EcrireMouvements({{IdentEleve(premier), 1, 1, 2, "A"}});
  ASSERT_EQ(Importer().Absences, 1);
  std::string texte;
  DonnerBilanMouvements(texte);
  // The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
  // follows, and the "e" would be read as part of it.
  EXPECT_EQ(texte, "une absence import\xE9" "e");

  std::vector<TMvtEssai> cinq;
  // Five different students, each absent on places 40 and 41, so nothing merges and five absences
  // are made. A new file replaces the first one, which leaves the movement of `premier` out of
  // this count.
  for (const char* nom : {"Durand", "Martin", "Bernard", "Petit", "Robert"})
    cinq.push_back({IdentEleve(NouvelEleve(nom)), 2, 1, 2, "A"});
  EcrireMouvements(cinq);
  ASSERT_EQ(Importer().Absences, 5);
  DonnerBilanMouvements(texte);
  EXPECT_EQ(texte, "5 absences import\xE9" "es");
}

TEST_F(MouvementsAbsences, AFileThatCannotBeWrittenBackIsReported) {
  const uint32_t e = NouvelEleve("Dupont");
  EcrireMouvements({{IdentEleve(e), 1, 1, 2, "A"}});
  // Once the file is read, a folder takes its name: the writing back cannot put the file there.
  DeclarerFichiersMouvements(8);
  // The hook must be set after the declaration, which creates the plan elements, and before the
  // run. It swaps the file for a folder only after the reading, so the import itself succeeds and
  // just the writing back fails.
  ElementsPlanImport()[1].ApresLecture = [this] {
    std::filesystem::remove(sortie / "COBA_MVT.DBF");
    std::filesystem::create_directory(sortie / "COBA_MVT.DBF");
  };
  const TBilanMouvements bilan = ImporterAbsencesMouvements();
  // The absence stays in the database although its movement could not be marked as processed.
  EXPECT_EQ(bilan.Absences, 1);
  EXPECT_TRUE(bilan.ReecritureEchouee);
  ASSERT_FALSE(messages.Messages.empty());
  EXPECT_NE(messages.Messages.back().find(Traduire("KorImportAbsenceReecritureImpossible") + " COBA_MVT.DBF"),
            std::string::npos)
      << messages.Messages.back();
}

TEST_F(MouvementsAbsences, TheTeachersCourseGetsItsRollCallWeek) {
  ASSERT_TRUE(CreerProfesseur("Martin", "Luc"));
  const uint32_t prof = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerClasse("6A"));
  TArticleCours a{};
  a.Classe = TableClasse().NumeroCourant();
  // Place 22 is day 1, slot 2 counted from 0. With a duration of 2 the course covers places 22 and
  // 23 of the week.
  a.Place = 22;  // Tuesday, slots 2 and 3
  a.Duree = 2;
  for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
  ASSERT_TRUE(CreerCours(a));
  const uint32_t cours = TableCours().NumeroCourant();
  ASSERT_TRUE(CreerRelationCoursProfesseur(cours, prof));
  const uint32_t e = NouvelEleve("Dupont");
  // Day 8 is the Tuesday of week 2.
  EcrireMouvements({{IdentEleve(e), 8, 3, 3, "R", 0, TableProfesseur().DonnerIdent(prof)}});
  Importer();
  const TArticleCours apres = CopieArticle<TArticleCours>(TableCours(), cours);
  EXPECT_TRUE(apres.DomaineAppel.Contient(2));
  EXPECT_FALSE(apres.DomaineAppel.Contient(1));
}

TEST(PlanImport, AGroupMissingAMemberIsSkippedAndAFileIsReadOnce) {
  test::TDossierEchanges dossier;
  test::TMessagesEchanges messages;
  for (const char* nom : {"A.DBF", "B.DBF"}) {
    TFichierDBase c;
    InitialiserDBase(dossier / nom, c);
    AjouterChampDBase("X", tcNumerique, 2, 0, c);
    int n = 0;
    // Ends after two records, with X at 1 and then 2, because `n` is raised before it is written.
    EcrireFichierDBase(c, nullptr, [&](TFichierDBase& f) { if (n++ == 2) return true; EcrireChampDBaseEnNombre(f, "X", n); return false; }, nullptr);
    LibererDBase(c);
  }
  DefinirDossierPlanImport(dossier.Chemin.string());
  CreerPlanImport();
  CreerRelationsPlanImport();
  std::vector<std::string> lus;
  // The returned callback keeps its own copy of `nom`, whose original ends with the call, but
  // refers to the shared `lus`, which has to outlive the plan's run.
  const auto lire = [&](const std::string& nom) { return [&lus, nom](TFichierDBase&) { lus.push_back(nom); }; };
  DeclarerElementPlanImport(false, "G1", "", nullptr, 6);
  DeclarerElementPlanImport(false, "G2", "", nullptr, 6);
  DeclarerElementPlanImport(true, "A.DBF", "", lire("A"), 6);
  DeclarerElementPlanImport(true, "B.DBF", "", lire("B"), 6);
  DeclarerElementPlanImport(true, "C.DBF", "", lire("C"), 6);
  // A second declaration under the same name is turned down, so C.DBF keeps its first callback and
  // the element indexes don't shift.
  EXPECT_FALSE(DeclarerElementPlanImport(true, "C.DBF", "", nullptr, 6));
  DeclarerRelationPlanImport(false, "G1", "A.DBF", 6);
  DeclarerRelationPlanImport(true, "G1", "B.DBF", 6);
  DeclarerRelationPlanImport(true, "G2", "A.DBF", 6);
  DeclarerRelationPlanImport(true, "G2", "C.DBF", 6);  // missing: G2 is skipped
  DeclarerRelationPlanImport(true, "G2", "Z.DBF", 6);  // not declared: no relation
  EXPECT_EQ(RelationsPlanImport().size(), 4u);
  // Elements are numbered in the order of declaration: G1 is 0, G2 is 1, A.DBF 2, B.DBF 3 and
  // C.DBF 4. C.DBF was never written to the folder, so it is not selected and G2 is incomplete.
  EXPECT_FALSE(ElementsPlanImport()[4].Selectionne);
  EXPECT_TRUE(EstElementIncomplet(1));
  EXPECT_FALSE(EstElementIncomplet(0));
  EXPECT_FALSE(VerifierFichiersPlanImport());
  ExecuterPlanImport();
  // The callback runs once per record, and each file holds two. A.DBF belongs to both groups but
  // gives only two entries, not four.
  EXPECT_EQ(lus, (std::vector<std::string>{"A", "A", "B", "B"}));
}

}  // namespace
}  // namespace korvale
