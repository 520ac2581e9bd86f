/*
 * Checks how a timetable import turns source rows held in import tables into courses, services,
 * absences, classes and students of a test base. A test creates base records, adds source rows
 * that refer to one another by source identifier and to the base through a link, runs one or more
 * import functions, and reads the base back. The fixture owns the shared state this needs: import
 * tables, import options, hooks and the message display, set up before a test and put back after
 * it. BaseEtSource has to run before a test uses the fixture's subject, classes, group or
 * teachers, since it creates them. A base entity goes by two numbers, its record number and its
 * Ident; the links in the import rows hold the Ident.
 */
#include "exchange/bases/ImportCoursEmploiDuTemps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresProfesseur.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorEtiquetteCours.h"
#include "domain/reference/KorRelationCoursEtiquette.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorConversionAbsencesProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorResponsable.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorCours.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

// A base with subjects, teachers, classes, groups, services and courses; the import tables made
// and filled by the test (sources 1.. of each kind linked to the base entities the test made).
class ImportCours : public essai::ScolariteDeTest {
 protected:
  // Stands in for the user: a question is recorded and answered at once with `reponse`. The answer
  // is read when the question comes, so a test may set it at any time before the import runs.
  struct TAfficheurEssai : IAfficheurMessages {
    int32_t reponse = reponseOui;
    std::vector<std::string> questions;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      questions.push_back(m);
      return reponse;
    }
    // Deferred messages are dropped, so they do not count among the questions a test expects.
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
  // The three hook sets are copied after the base fixture's preparation and before the
  // registrations below, so TearDown can put back the values they had whatever those registrations
  // change.
  void AvantBase() override {
    essai::ScolariteDeTest::AvantBase();
    crochetsCours_ = CrochetsCours();
    servicesResponsable_ = ServicesResponsable();
    crochetsDiscipline_ = CrochetsDiscipline();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCours();
    InitialiserAnnulationCours();
    InitialiserRelationCoursSubstitut();
    InitialiserEtiquetteCours();
    InitialiserRelationCoursEtiquette();
    InitialiserMotifAbsenceProfesseur();
    InitialiserAbsenceProfesseur();
    InitialiserCivilite();
    InitialiserDiscipline();
    InitialiserOrdresProfesseur();
    InitialiserRelationMatiereEleve();
  }
  // The import tables are made once the base fixture is ready. Both global states are then reset,
  // so no option or answer of an earlier test remains. A recent source is the default here; the
  // test of an older source turns it off itself.
  void SetUp() override {
    essai::ScolariteDeTest::SetUp();
    CreerTablesImportation();
    EtatImportEntites() = {};
    EtatImportCours() = {};
    EtatImportCours().SourceRecente = true;
    DefinirAfficheurMessages(&afficheur);
  }
  // Undoes SetUp from the last step to the first. The display is detached first because it points
  // to a member of this fixture, which is destroyed after the test. The saved hooks go back last,
  // after the base fixture's own teardown, so that nothing done there overwrites them.
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    DetruireTablesImportation();
    EtatImportEntites() = {};
    EtatImportCours() = {};
    essai::ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x110000u, 0x2C0000u, 0x460000u, 0x470000u, 0x670000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours_;
    ServicesResponsable() = servicesResponsable_;
    CrochetsDiscipline() = crochetsDiscipline_;
  }

  // Import-table rows; `lien` a base record number (0: not linked).
  static void Matiere(uint32_t source, uint32_t lien) {
    TMatiereARapprocher m{};
    m.Ident = source;
    // A link holds the Ident of the base record, so the record number is converted. Zero stays
    // zero without asking the table, which leaves the row unlinked.
    m.Lien = lien != 0 ? TableMatiere().DonnerIdent(lien) : 0;
    // In a helper, a failed ASSERT returns from the helper alone; the test that called it goes on.
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MATIERES_A_RAPPROCHER), &m), 0u);
  }
  // The name stays empty. A test that needs a named teacher has to write the name into the row
  // afterwards, as the one on principal teachers does.
  static void Professeur(uint32_t source, uint32_t lien) {
    TIndividuARapprocher p{};
    p.Ident = source;
    p.Occurrences = 1;
    p.Lien = lien != 0 ? TableProfesseur().DonnerIdent(lien) : 0;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER), &p), 0u);
  }
  // Unlike the subject and teacher helpers, this one and the next have no case for an unlinked
  // row: `lien` must be the number of an existing record.
  static void Classe(uint32_t source, uint32_t lien) {
    TDivisionARapprocher d{};
    d.Ident = source;
    d.Lien = TableClasse().DonnerIdent(lien);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  }
  static void Groupe(uint32_t source, uint32_t lien) {
    TGroupeARapprocher g{};
    g.Ident = source;
    g.Lien = TableGroupe().DonnerIdent(lien);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g), 0u);
  }
  // The row carries the subject, weeks and time but no class, group or teacher: those come from
  // Relation rows. Place 12 and duration 2 are the same for all courses made here; the absence
  // test counts on places 12 and 13 being covered, and the parent test on 12 as the parent's
  // start.
  static void Cours(uint32_t source, uint32_t matiere, uint8_t statut = 0, uint8_t coEnseignement = 0,
                    std::vector<int32_t> semaines = {1, 2}, uint32_t traitement = 0) {
    TCoursImporte c{};
    c.Ident = source;
    c.Place = 12;
    c.Duree = 2;
    c.Matiere = matiere;
    c.Alternance = 2;
    c.Statut = statut;
    c.CoEnseignement = coEnseignement;
    c.Traitement = traitement;
    for (int32_t s : semaines) c.Semaines.Ajouter(s);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_COURS_IMPORTES), &c), 0u);
  }
  // `source` is the relation's own identifier and must differ from that of the other relations in
  // the test, since a precision refers to it. `ressource` is the source identifier of a class,
  // group or teacher, according to `genre`.
  static void Relation(uint32_t source, uint32_t cours, uint8_t genre, uint32_t ressource) {
    TRelationCoursImportee r{};
    r.Ident = source;
    r.Cours = cours;
    r.Genre = genre;
    r.Ressource = ressource;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_RELATIONS_COURS_IMPORTEES), &r), 0u);
  }
  // Narrows one relation, not a whole course: `relation` is the identifier given to Relation, and
  // the resource is one that this relation does not go with.
  static void Precision(uint32_t source, uint32_t relation, uint8_t genre, uint32_t ressource) {
    TPrecisionImportee p{};
    p.Ident = source;
    p.Relation = relation;
    p.Genre = genre;
    p.Ressource = ressource;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_PRECISIONS_IMPORTEES), &p), 0u);
  }
  // The flag starts false, so the check fails if the import raises it. It is an EXPECT, so the
  // test still goes on to show what the base received.
  static void Importer() {
    bool echec = false;
    ImporterCoursImportes(echec, TCopieCoursImport{});
    EXPECT_FALSE(echec);
  }

  // The base's courses: (class, group, sorted teachers) in record order.
  struct TCoursVu {
    uint32_t Classe, Groupe;
    std::vector<uint32_t> Professeurs;
    TypeDomaineHebdomadaire Domaine;
    uint8_t Genre;
  };
  static std::vector<TCoursVu> CoursDeLaBase() {
    std::vector<TCoursVu> liste;
    for (uint32_t n : TableCours().Numeros()) {
      TArticleCours a{};
      CopierArticleXi(TableCours().Xi(), n, &a);
      std::vector<uint32_t> p = DonnerProfesseursDeCoursDeReference(n);
      // The order in which teachers are attached to a course is not part of what is tested.
      // Sorting lets a test compare with `professeurs` directly, as long as the teachers' record
      // numbers rise in order of creation.
      std::sort(p.begin(), p.end());
      liste.push_back({a.Classe, a.Groupe, p, a.Domaine, a.Genre});
    }
    return liste;
  }

  // Subject 1, teachers 1-3, classes 1-2 and group 1 of the source, linked.
  void BaseEtSource() {
    matiere = CreerM("MATHS");
    for (const char* nom : {"ALPHA", "BRAVO", "CHARLIE"}) professeurs.push_back(CreerP(nom));
    classeA = CreerC("6A");
    classeB = CreerC("6B");
    groupe = CreerG("LATIN");
    Matiere(1, matiere);
    // Source identifiers start at 1 and the vector at 0: source teacher 1 is professeurs[0],
    // ALPHA, and source teacher 3 is professeurs[2], CHARLIE.
    for (uint32_t i = 0; i < 3; ++i) Professeur(i + 1, professeurs[i]);
    Classe(1, classeA);
    Classe(2, classeB);
    Groupe(1, groupe);
  }

  TAfficheurEssai afficheur;
  uint32_t matiere = 0, classeA = 0, classeB = 0, groupe = 0;
  std::vector<uint32_t> professeurs;

 private:
  TCrochetsCours crochetsCours_;
  TServicesResponsable servicesResponsable_;
  TCrochetsDiscipline crochetsDiscipline_;
};

// A created teacher reaches its civility and discipline in two steps: the source number in the
// teacher's row finds a civility or discipline row, and the link of that row finds the base
// record. A number without a row leaves the field at zero.
TEST_F(ImportCours, ACreatedTeacherTakesTheCivilityAndDisciplineTheSourceLinks) {
  EtatImportEntites().OptionsImportLum = OIL_NouveauxProfesseurs;
  // The search runs only if the creation returns false, for instance because the base already has
  // this civility. Either way it has to end up as the current record, whose number the next line
  // reads.
  ASSERT_TRUE(CreerCivilite("Docteur") || RechercherCivilite("Docteur"));
  const uint32_t civilite = TableCivilite().NumeroCourant();
  ASSERT_TRUE(CreerDiscipline("L1300", "MATHEMATIQUES"));
  const uint32_t discipline = TableDiscipline().NumeroCourant();
  TCiviliteImportee c{};
  c.Ident = 3;
  c.Lien = TableCivilite().DonnerIdent(civilite);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_CIVILITES_IMPORTEES), &c), 0u);
  TDisciplineImportee d{};
  d.Ident = 4;
  d.Lien = TableDiscipline().DonnerIdent(discipline);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DISCIPLINES_IMPORTEES), &d), 0u);
  // One teacher names them, another names what the source does not link.
  for (const auto& [source, nom, civ, disc] : {std::tuple{1u, "DURAND", 3u, 4u}, std::tuple{2u, "PETIT", 9u, 9u}}) {
    TIndividuARapprocher p{};
    p.Ident = source;
    p.Nom.Ecrire(nom);
    p.Occurrences = 1;
    p.Civilite = civ;
    p.Discipline = disc;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER), &p), 0u);
  }
  CreerProfesseursImportes(false);
  // The test does not know the record numbers the import gave, so it looks the teachers up by
  // name.
  const auto professeur = [](const char* nom) {
    TArticleProfesseur a{};
    for (uint32_t n : TableProfesseur().Numeros()) {
      CopierArticleXi(TableProfesseur().Xi(), n, &a);
      if (a.Nom.Lire() == nom) return a;
    }
    return TArticleProfesseur{};
  };
  EXPECT_EQ(professeur("DURAND").Civilite, civilite);
  EXPECT_EQ(professeur("DURAND").Discipline, discipline);
  EXPECT_EQ(professeur("PETIT").Civilite, 0u);
  EXPECT_EQ(professeur("PETIT").Discipline, 0u);
}

// One course of the source for class 1, taught by the three teachers.
class ImportCoursTroisProfesseurs : public ImportCours, public ::testing::WithParamInterface<uint8_t> {};

// The parameter goes into the CoEnseignement field of the source course. With 0, one source course
// with three teachers is split into three base courses for 6A, one per teacher. With 1 it stays a
// single course with all three.
TEST_P(ImportCoursTroisProfesseurs, GiveThreeCoursesOrOneWithTwoCoTeachers) {
  const uint8_t coEnseignement = GetParam();
  BaseEtSource();
  Cours(1, 1, 0, coEnseignement);
  Relation(1, 1, GRC_Classe, 1);
  // The relations get identifiers 11, 12 and 13, clear of the class relation's 1.
  for (uint32_t p = 1; p <= 3; ++p) Relation(10 + p, 1, GRC_Professeur, p);
  Importer();
  const auto cours = CoursDeLaBase();
  if (coEnseignement == 0) {
    ASSERT_EQ(cours.size(), 3u);
    // Relies on record order: the split courses are created in the order of source teachers 1, 2,
    // 3.
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(cours[i].Classe, classeA);
      EXPECT_EQ(cours[i].Professeurs, std::vector<uint32_t>{professeurs[i]});
    }
  } else {
    ASSERT_EQ(cours.size(), 1u);
    EXPECT_EQ(cours[0].Professeurs, professeurs);
    // The shared service: the first teacher's, with the two others as co-teachers.
    ASSERT_TRUE(RechercherService(1, matiere, classeA, professeurs[0], 0));
    EXPECT_EQ(ServiceCourant().CoEnseigne, 1);
  }
}
INSTANTIATE_TEST_SUITE_P(CoEnseignement, ImportCoursTroisProfesseurs, ::testing::Values(uint8_t{0}, uint8_t{1}));

// The second import has to recognise the base course by its content and add weeks to it. Weeks 1
// and 2 come from the first run and week 5 from the second, so the base course must end with 1, 2
// and 5.
TEST_F(ImportCours, TheSameSourceTwiceAddsNoCourseOnlyWeeks) {
  BaseEtSource();
  Cours(1, 1, 0, 0, {1, 2});
  Relation(1, 1, GRC_Groupe, 1);
  Relation(2, 1, GRC_Professeur, 1);
  Importer();
  ASSERT_EQ(CoursDeLaBase().size(), 1u);
  // The same course again, over other weeks.
  ASSERT_TRUE(RechercherImporte(TableImportation(TABLE_COURS_IMPORTES), 1));
  // After a successful search the table pointer gives access to the row found, hence the cast. A
  // change made through it is written to the table only by ModifierXi, and another search would
  // put a different row there.
  auto* c = reinterpret_cast<TCoursImporte*>(TableImportation(TABLE_COURS_IMPORTES));
  // Emptied first, so that weeks 1 and 2 can be in the result only if the import kept those
  // already in the base.
  c->Semaines = {};
  c->Semaines.Ajouter(5);
  ASSERT_TRUE(ModifierXi(TableImportation(TABLE_COURS_IMPORTES)));
  Importer();
  const auto cours = CoursDeLaBase();
  ASSERT_EQ(cours.size(), 1u);
  EXPECT_EQ(cours[0].Groupe, groupe);
  for (int32_t s : {1, 2, 5}) EXPECT_TRUE(cours[0].Domaine.Contient(s)) << s;
  // The imported course knows the base course it went into.
  ASSERT_TRUE(RechercherImporte(TableImportation(TABLE_COURS_IMPORTES), 1));
  EXPECT_EQ(+reinterpret_cast<TCoursImporte*>(TableImportation(TABLE_COURS_IMPORTES))->Lien,
            TableCours().DonnerIdent(TableCours().Numeros().front()));
}

// Three source courses, one expected. Course 1 has no teacher but is a supervision course; course
// 2 has none and is a normal one; course 3 names a teacher whose link is zero, which counts as
// having none. The two refused courses are for 6B, so the class checked below tells them from the
// right one.
TEST_F(ImportCours, OnlyASupervisionCourseIsTakenWithoutTeacher) {
  BaseEtSource();
  Cours(1, 1, GC_Permanence);
  Relation(1, 1, GRC_Classe, 1);
  Cours(2, 1, GC_Normal);
  Relation(2, 2, GRC_Classe, 2);
  // A teacher of the source that is not linked to a base teacher gives no course either.
  Professeur(9, 0);
  Cours(3, 1, GC_Normal);
  Relation(3, 3, GRC_Classe, 2);
  Relation(4, 3, GRC_Professeur, 9);
  Importer();
  const auto cours = CoursDeLaBase();
  ASSERT_EQ(cours.size(), 1u);
  EXPECT_EQ(cours[0].Classe, classeA);
  // The Statut of the source row becomes the Genre of the base course.
  EXPECT_EQ(cours[0].Genre, GC_Permanence);
  EXPECT_TRUE(cours[0].Professeurs.empty());
}

// Two classes and two teachers would give four courses. The precision on relation 12, that of
// teacher 2, takes class 1 away from that teacher and leaves three.
TEST_F(ImportCours, APrecisionKeepsAClassFromOneOfTheTeachersOfASplitCourse) {
  BaseEtSource();
  Cours(1, 1);
  Relation(1, 1, GRC_Classe, 1);
  Relation(2, 1, GRC_Classe, 2);
  Relation(11, 1, GRC_Professeur, 1);
  Relation(12, 1, GRC_Professeur, 2);
  // The second teacher does not teach class 1.
  Precision(1, 12, GRC_Classe, 1);
  Importer();
  std::vector<std::pair<uint32_t, uint32_t>> vus;  // (teacher, class)
  // Each split course is expected to have exactly one teacher of interest, the first; at() throws
  // if a course has none, where an index would read past the end.
  for (const auto& c : CoursDeLaBase()) vus.emplace_back(c.Professeurs.at(0), c.Classe);
  std::sort(vus.begin(), vus.end());
  // Written in ascending order to match the sorted list, which supposes that the teachers' and
  // classes' record numbers rise in order of creation.
  const std::vector<std::pair<uint32_t, uint32_t>> attendus{
      {professeurs[0], classeA}, {professeurs[0], classeB}, {professeurs[1], classeB}};
  EXPECT_EQ(vus, attendus);
}

// One case: what the source course and the base hold, what the user would answer, then how many
// questions, and whether services and courses, are expected.
struct TCasService {
  const char* Nom;
  uint32_t Traitement;
  bool ServiceExistant;
  // Set even where no question is expected, so that a case can hold an answer which would change
  // the result if the question were asked after all.
  int32_t Reponse;
  size_t Questions;
  bool Service, Cours;
};
class ImportCoursService : public ImportCours, public ::testing::WithParamInterface<TCasService> {};

TEST_P(ImportCoursService, FollowsTheTreatmentOrTheUsersOneAnswer) {
  const TCasService& k = GetParam();
  EtatImportEntites().TypeImportBase = 5;
  afficheur.reponse = k.Reponse;
  BaseEtSource();
  // This service is for CHARLIE and 6B, a pair that neither source course has. It gives the base a
  // service without being one of the two searched for below.
  if (k.ServiceExistant) {
    ASSERT_NE(CreerS(1, matiere, professeurs[2], classeB, 0), 0u);
  }
  Cours(1, 1, 0, 0, {1}, k.Traitement);
  Relation(1, 1, GRC_Classe, 1);
  Relation(2, 1, GRC_Professeur, 1);
  // A second course of the source: the question is asked once.
  Cours(2, 1, 0, 0, {1}, k.Traitement);
  Relation(3, 2, GRC_Classe, 2);
  Relation(4, 2, GRC_Professeur, 2);
  Importer();
  // The two source courses would both raise the question; a count of 1 shows that the first answer
  // served for both.
  EXPECT_EQ(afficheur.questions.size(), k.Questions);
  EXPECT_EQ(RechercherService(1, matiere, classeA, professeurs[0], 0), k.Service);
  EXPECT_EQ(RechercherService(1, matiere, classeB, professeurs[1], 0), k.Service);
  // Services and courses are separate results: treatment 4 makes both services and no course,
  // treatment 2 both courses and no service.
  EXPECT_EQ(CoursDeLaBase().size(), k.Cours ? 2u : 0u);
}
// The cases differ in who decides. A non-zero treatment settles it without a question. With
// treatment 0 the user is asked only if the base already has a service: case 3 has none, so the
// services are made although the prepared answer is the refusing one. In case 4 the same answer is
// really used, and the courses come without services. Tests are named by index because gtest does
// not accept spaces in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cas, ImportCoursService,
    ::testing::Values(TCasService{"treatment 1 makes it", 1, true, reponseOui, 0, true, true},
                      TCasService{"treatment 2 does not", 2, false, reponseOui, 0, false, true},
                      TCasService{"treatment 4 the service without the course", 4, false, reponseOui, 0, true, false},
                      TCasService{"no treatment and no service in the base", 0, false, reponseNonAffiche, 0, true, true},
                      TCasService{"no treatment and the user says no", 0, true, reponseNonAffiche, 1, false, true},
                      TCasService{"no treatment and the user says yes", 0, true, reponseOui, 1, true, true}),
    [](const auto& info) { return "Cas" + std::to_string(info.index); });

// Course 1 is the normal one and course 2 its replacement. The import runs twice, the second time
// with one more week on the substitution and the cancellation. Single records holding weeks 2 and
// 3 show that the second run merged into those of the first.
TEST_F(ImportCours, ARecentSourcesSubstitutionsCancellationsAndLabelsAreAddedOnceAndMergedByWeeks) {
  BaseEtSource();
  for (uint32_t c = 1; c <= 2; ++c) {
    Cours(c, 1, c == 1 ? GC_Normal : GC_Remplacement, 0, {2, 3});
    Relation(10 + c, c, GRC_Classe, c);
    Relation(20 + c, c, GRC_Professeur, c);
  }
  const auto ajouter = [](int32_t table, const auto& article) {
    ASSERT_NE(AjouterDepuisXi(TableImportation(table), &article), 0u);
  };
  TSubstitutionImportee s{};
  s.Ident = 1;
  // Both are source course identifiers; the import has to replace them with the base courses those
  // rows were linked to.
  s.Normal = 1;
  s.Substitut = 2;
  s.Semaines.Ajouter(3);
  ajouter(TABLE_SUBSTITUTIONS_IMPORTEES, s);
  TAnnulationImportee a{};
  a.Ident = 1;
  a.Cours = 1;
  // The cause is carried over as it stands: the search at the end uses the same -1.
  a.Cause = -1;
  a.Semaines.Ajouter(2);
  ajouter(TABLE_ANNULATIONS_IMPORTEES, a);
  TEtiquetteImportee e{};
  e.Ident = 1;
  e.Code.Ecrire("SORTIE");
  // The literal is cut after \xE9 because a hexadecimal escape takes in every hexadecimal digit
  // that follows, and the next letter, e, is one.
  e.Libelle.Ecrire("Sortie au mus\xE9" "e");
  ajouter(TABLE_ETIQUETTES_IMPORTEES, e);
  TRelationEtiquetteImportee r{};
  r.Ident = 1;
  r.Cours = 1;
  r.Etiquette = 1;
  r.Semaine = 2;
  ajouter(TABLE_RELATIONS_ETIQUETTES_IMPORTEES, r);
  Importer();
  // The same again, the substitution and the cancellation over one more week each.
  ASSERT_TRUE(RechercherImporte(TableImportation(TABLE_SUBSTITUTIONS_IMPORTEES), 1));
  // Adds to the weeks already in the row: the substitution now covers 3 and 2, and the
  // cancellation below 2 and 3.
  reinterpret_cast<TSubstitutionImportee*>(TableImportation(TABLE_SUBSTITUTIONS_IMPORTEES))->Semaines.Ajouter(2);
  ASSERT_TRUE(ModifierXi(TableImportation(TABLE_SUBSTITUTIONS_IMPORTEES)));
  ASSERT_TRUE(RechercherImporte(TableImportation(TABLE_ANNULATIONS_IMPORTEES), 1));
  reinterpret_cast<TAnnulationImportee*>(TableImportation(TABLE_ANNULATIONS_IMPORTEES))->Semaines.Ajouter(3);
  ASSERT_TRUE(ModifierXi(TableImportation(TABLE_ANNULATIONS_IMPORTEES)));
  Importer();

  ASSERT_EQ(TableCours().Nombre(), 2u);
  // Goes from a source course to its base record number: the import row gives the link, an Ident,
  // and the table turns that into a number. A missing row gives zero, which the assertions below
  // refuse.
  const auto lien = [](uint32_t source) {
    const auto c = LireImporte<TCoursImporte>(TABLE_COURS_IMPORTES, source);
    return c ? TableCours().DonnerReference(c->Lien) : 0u;
  };
  const uint32_t normal = lien(1), substitut = lien(2);
  ASSERT_NE(normal, 0u);
  ASSERT_NE(substitut, 0u);
  ASSERT_EQ(DonnerNombreRelationsCoursSubstitut(), 1u);
  ASSERT_TRUE(RechercherRelationCoursSubstitutExacte(normal, substitut));
  EXPECT_TRUE(RelationCoursSubstitutCourante().Domaine.Contient(2));
  EXPECT_TRUE(RelationCoursSubstitutCourante().Domaine.Contient(3));
  ASSERT_EQ(DonnerNombreAnnulationsCours(), 1u);
  ASSERT_TRUE(RechercherAnnulationCoursDeCoursEtCause(normal, -1));
  EXPECT_TRUE(AnnulationCoursCourante().Domaine.Contient(2));
  EXPECT_TRUE(AnnulationCoursCourante().Domaine.Contient(3));
  // One label of the text (40 characters) and code (2), one relation for the week.
  ASSERT_EQ(TableEtiquetteCours().Nombre(), 1u);
  ASSERT_TRUE(RechercherEtiquetteCoursParLibelle("Sortie au mus\xE9" "e"));
  EXPECT_EQ(EtiquetteCoursCourante().Code.Lire(), "SO");
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 1u);
  EXPECT_TRUE(RechercherRelationCoursEtiquetteExacte(normal, TableEtiquetteCours().NumeroCourant(), 2));
}

// Follows the chain for two groups. Source group 2 (GREC) is related to part 7, part 7 belongs to
// partition 5, and partition 5 divides source class 2, so GREC is linked to 6B. Source group 1
// (LATIN) is related to part 8 of partition 6, which has no row, so the chain breaks and LATIN
// gets no class.
TEST_F(ImportCours, AGroupRelatedToAClassPartIsLinkedToThePartitionsClass) {
  BaseEtSource();
  const uint32_t autre = CreerG("GREC");
  Groupe(2, autre);
  // Part 7 of partition 5, which divides source class 2; part 8 of a partition the source lacks.
  TPartitionImportee partition{};
  partition.Ident = 5;
  partition.Classe = 2;
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_PARTITIONS_IMPORTEES), &partition), 0u);
  for (const auto& [ident, idPartition] : {std::pair{7u, 5u}, std::pair{8u, 6u}}) {
    TPartieImportee partie{};
    partie.Ident = ident;
    partie.Partition = idPartition;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_PARTIES_IMPORTEES), &partie), 0u);
  }
  for (const auto& [ident, groupeSource, partie] : {std::tuple{1u, 2u, 7u}, std::tuple{2u, 1u, 8u}}) {
    TRelationRessourceImportee r{};
    r.Ident = ident;
    r.Genre1 = GRC_Groupe;
    r.Ressource1 = groupeSource;
    r.Genre2 = GRC_PartieClasse;
    r.Ressource2 = partie;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_RELATIONS_RESSOURCES_IMPORTEES), &r), 0u);
  }
  CreerRelationsGroupeClasseImportees();
  std::vector<uint32_t> classes;
  AjouterClassesDeGroupe(autre, classes);
  EXPECT_EQ(classes, std::vector<uint32_t>{classeB});
  // AjouterClassesDeGroupe adds to the vector it is given, so the first group's classes have to go
  // before the second is read.
  classes.clear();
  AjouterClassesDeGroupe(groupe, classes);
  EXPECT_TRUE(classes.empty());
}

TEST_F(ImportCours, GroupsAreLinkedToTheirClassesAndABuiltClassTakesItsPrincipalTeachers) {
  BaseEtSource();
  const uint32_t autre = CreerG("GREC");
  Groupe(2, autre);
  // Relations 1 and 2 link LATIN to both classes. Relation 3 names part 7, which has no row in
  // this test, so GREC gets no class. Relation 4 joins two classes and has no group to link.
  for (const auto& [ident, genre1, r1, genre2, r2] :
       {std::tuple{1u, GRC_Groupe, 1u, GRC_Classe, 1u}, std::tuple{2u, GRC_Groupe, 1u, GRC_Classe, 2u},
        std::tuple{3u, GRC_Groupe, 2u, GRC_PartieClasse, 7u}, std::tuple{4u, GRC_Classe, 1u, GRC_Classe, 2u}}) {
    TRelationRessourceImportee r{};
    r.Ident = ident;
    r.Genre1 = genre1;
    r.Ressource1 = r1;
    r.Genre2 = genre2;
    r.Ressource2 = r2;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_RELATIONS_RESSOURCES_IMPORTEES), &r), 0u);
  }
  CreerRelationsGroupeClasseImportees();
  std::vector<uint32_t> classes;
  AjouterClassesDeGroupe(groupe, classes);
  EXPECT_EQ(classes, (std::vector<uint32_t>{classeA, classeB}));
  classes.clear();
  AjouterClassesDeGroupe(autre, classes);
  EXPECT_TRUE(classes.empty());

  // Building a base: a created class takes its principal teachers; one without name is none (the
  // one left is the class's first).
  EtatImportEntites().TypeImportBase = 2;
  EtatImportEntites().OptionsImportLum = OIL_Construction;
  Professeur(4, professeurs[1]);
  ASSERT_TRUE(RechercherImporte(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER), 1));
  // The fixture's teacher rows have no name, and a principal teacher without one is passed over.
  // Source teacher 1 is therefore named here, while source teacher 4 stays unnamed although it is
  // linked to BRAVO.
  reinterpret_cast<TIndividuARapprocher*>(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER))->Nom.Ecrire("ALPHA");
  ASSERT_TRUE(ModifierXi(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER)));
  // The row has no link, so the class is a new one that the import has to create.
  TDivisionARapprocher d{};
  d.Ident = 9;
  d.Nom.Ecrire("5B");
  d.Professeur1 = 4;  // no name
  d.Professeur2 = 1;
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  CreerClassesImportees();
  const auto cree = LireImporte<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, 9);
  ASSERT_TRUE(cree && cree->Lien != 0);
  ASSERT_TRUE(TableClasse().RechercherParIdent(cree->Lien));
  // The unnamed first teacher is dropped and the second moves up: 4 and 1 in the source become
  // ALPHA and none.
  EXPECT_EQ(ClasseCourante().Professeur1, professeurs[0]);
  EXPECT_EQ(ClasseCourante().Professeur2, 0u);
}

// The base has ALPHA away for Stage from 10 to 12 and from 50 to 55. The source has 10 to 15 for
// the same reason and 30 to 31 for another. The first absence takes the new end, the second is
// added, and 50 to 55, which the source does not have, is gone.
TEST_F(ImportCours, TeacherAbsencesOfTheSourceReplaceTheBasesByTeacherReasonAndStart) {
  BaseEtSource();
  ASSERT_TRUE(CreerMotifAbsenceProfesseur("Stage", 0, 1));
  const uint32_t stage = TableMotifAbsenceProfesseur().NumeroCourant();
  for (const auto& [debut, fin] : {std::pair{10, 12}, std::pair{50, 55}}) {
    TArticleAbsenceProfesseur a{};
    a.Professeur = professeurs[0];
    a.Motif = stage;
    a.Debut = debut;
    a.Fin = fin;
    ASSERT_TRUE(CreerAbsenceProfesseur(a));
  }
  TMotifAbsenceImporte m{};
  m.Ident = 1;
  m.Lien = TableMotifAbsenceProfesseur().DonnerIdent(stage);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MOTIFS_ABSENCE_IMPORTES), &m), 0u);
  // The same variable serves for a second row, so its link has to be cleared. Without a link the
  // reason is known by its label alone, and the import creates it.
  m.Ident = 2;
  m.Lien = 0;
  m.Libelle.Ecrire("Formation");
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MOTIFS_ABSENCE_IMPORTES), &m), 0u);
  // The first again, ending later; another of a reason the base does not have; one of a teacher
  // the base does not know.
  Professeur(9, 0);
  for (const auto& [ident, prof, motif, debut, fin] :
       {std::tuple{1u, 1u, 1u, 10, 15}, std::tuple{2u, 1u, 2u, 30, 31}, std::tuple{3u, 9u, 1u, 40, 41}}) {
    TAbsenceProfesseurImportee a{};
    a.Ident = ident;
    a.Professeur = prof;
    a.Motif = motif;
    a.Debut = debut;
    a.Fin = fin;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_ABSENCES_IMPORTEES), &a), 0u);
  }
  ImporterAbsencesProfesseurs();
  std::vector<std::tuple<int32_t, int32_t, std::string>> vues;
  for (uint32_t n : TableAbsenceProfesseur().Numeros()) {
    TArticleAbsenceProfesseur a{};
    CopierArticleXi(TableAbsenceProfesseur().Xi(), n, &a);
    EXPECT_EQ(a.Professeur, professeurs[0]);
    std::string motif;
    // SurReference runs the lambda with the reason as current record. The comma expression copies
    // the label and then returns true, so it does both in one statement.
    TableMotifAbsenceProfesseur().SurReference(a.Motif, [&] { return motif = MotifAbsenceProfesseurCourant().Libelle.Lire(), true; });
    vues.emplace_back(a.Debut, a.Fin, motif);
  }
  std::sort(vues.begin(), vues.end());
  EXPECT_EQ(vues, (std::vector<std::tuple<int32_t, int32_t, std::string>>{{10, 15, "Stage"}, {30, 31, "Formation"}}));
}

// With an older source the absences themselves cancel the courses, where a recent source brings
// its cancellations as rows. The course covers places 12 and 13 in weeks 1 and 2, and the absence
// the same places in week 2, so week 2 is cancelled and week 1 is kept.
TEST_F(ImportCours, AnOlderSourcesAbsencesAreCreatedAndCancelTheCoursesTheyCover) {
  EtatImportCours().SourceRecente = false;
  BaseEtSource();
  // Teacher ALPHA's course at place 12 for 2 places, weeks 1 and 2.
  Cours(1, 1);
  Relation(11, 1, GRC_Classe, 1);
  Relation(12, 1, GRC_Professeur, 1);
  Importer();
  ASSERT_EQ(TableCours().Numeros().size(), 1u);
  // Read before the absences are imported: the study period they bring is another course in the
  // same table.
  const uint32_t cours = TableCours().Numeros().front();
  TMotifAbsenceImporte m{};
  m.Ident = 1;
  m.Libelle.Ecrire("Stage");
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MOTIFS_ABSENCE_IMPORTES), &m), 0u);
  // ALPHA away over the course in week 2 only, a study period in place of it; a teacher the base
  // does not know is passed over.
  Professeur(9, 0);
  for (const auto& [ident, prof] : {std::pair{1u, 1u}, std::pair{2u, 9u}}) {
    TAbsenceProfesseurImportee a{};
    a.Ident = ident;
    a.Professeur = prof;
    a.Motif = 1;
    // Absences are held in places counted over the year, so place and week are combined. The end
    // is place 13, the last one covered, not the one after it.
    a.Debut = DonnerPlaceAnnuelle(12, 2);
    a.Fin = DonnerPlaceAnnuelle(13, 2);
    a.Remplacant = -1;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_ABSENCES_IMPORTEES), &a), 0u);
  }
  ImporterAbsencesProfesseurs();
  ASSERT_EQ(TableAbsenceProfesseur().Numeros().size(), 1u);
  TArticleAbsenceProfesseur absence{};
  ASSERT_TRUE(CopierArticleXi(TableAbsenceProfesseur().Xi(), TableAbsenceProfesseur().Numeros().front(), &absence));
  EXPECT_EQ(absence.Professeur, professeurs[0]);
  EXPECT_EQ(absence.Debut, DonnerPlaceAnnuelle(12, 2));
  std::string motif;
  TableMotifAbsenceProfesseur().SurReference(absence.Motif, [&] { return motif = MotifAbsenceProfesseurCourant().Libelle.Lire(), true; });
  EXPECT_EQ(motif, "Stage");
  EXPECT_FALSE(EstCoursAnnulePourAbsenceProfesseur(cours, 1));
  EXPECT_TRUE(EstCoursAnnulePourAbsenceProfesseur(cours, 2));
  EXPECT_EQ(DonnerNombreCoursDeGenre(GC_Permanence), 1u);
  // The table of old absences serves the conversion and must not be left behind by the import.
  EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());
}

// Source class 9 and source group 5 have no link, so both are created, and everything else hangs
// on them: the level and calendar through the class row, the students through their own rows.
// Students and subjects the base does not know must be passed over without stopping the rest.
TEST_F(ImportCours, ABuiltClassAndGroupTakeTheirLevelPeriodsAndStudentsAndTheStudentsTheirSubjects) {
  BaseEtSource();
  EtatImportEntites().TypeImportBase = 2;
  EtatImportEntites().OptionsImportLum = OIL_Construction;
  const uint32_t niveau = CreerN("NIVEAU ESSAI");
  const uint32_t ana = CreerE("ANA"), bob = CreerE("BOB");
  ASSERT_NE(niveau, 0u);
  ASSERT_NE(ana, 0u);
  ASSERT_NE(bob, 0u);
  // Source class 9 "5B" of level 3 and calendar 2 (semesters), source group 5 "GREC".
  TNiveauImporte n{};
  n.Ident = 3;
  n.Lien = TableNiveau().DonnerIdent(niveau);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_NIVEAUX_IMPORTES), &n), 0u);
  TCalendrierImporte calendrier{};
  // A calendar is found by Numero, not by an Ident as the other rows are; the class below names
  // the same 2.
  calendrier.Numero = 2;
  calendrier.Genre = 'S';
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_CALENDRIERS_IMPORTES), &calendrier), 0u);
  TDivisionARapprocher d{};
  d.Ident = 9;
  d.Nom.Ecrire("5B");
  d.Niveau = 3;
  d.Calendrier = 2;
  // Longer than what is kept: the student's record must end with the first eight characters,
  // 0750002B.
  d.CodeRNE.Ecrire("0750002BXYZ");
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  TGroupeARapprocher g{};
  g.Ident = 5;
  g.Nom.Ecrire("GREC");
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g), 0u);
  // Students 1 (ANA) and 2 (BOB) of class 9, student 3 not in the base; ANA in group 5.
  for (const auto& [ident, eleve] : {std::pair{1u, ana}, std::pair{2u, bob}, std::pair{3u, 0u}}) {
    TEleveImporte e{};
    e.Ident = ident;
    e.Classe = 9;
    // The row has two numbers for a student: Ident is the source's and Eleve the Ident of the base
    // record, zero if the base does not have the student.
    e.Eleve = eleve != 0 ? TableEleve().DonnerIdent(eleve) : 0;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_ELEVES_IMPORTES), &e), 0u);
  }
  TGroupeEleveImporte ge{};
  ge.Groupe = 5;
  // Here the student is given by the base Ident, while the group is a source identifier. The
  // subject rows further down name the student by source identifier instead, so the two must not
  // be mixed up.
  ge.Eleve = TableEleve().DonnerIdent(ana);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_ELEVES_IMPORTES), &ge), 0u);
  // ANA follows subject 1 at rank 2; the student not in the base and an unknown subject give none.
  for (const auto& [matiereSource, eleveSource, ordre] : {std::tuple{1u, 1u, 2u}, std::tuple{1u, 3u, 1u}, std::tuple{8u, 2u, 1u}}) {
    TMatiereEleveImportee m{};
    m.Matiere = matiereSource;
    m.Eleve = eleveSource;
    m.Ordre = ordre;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MATIERES_ELEVES_IMPORTEES), &m), 0u);
  }
  // What the students name is concerned.
  EXPECT_TRUE(EstNommeParEmploiDuTemps(uint8_t(TUsageImport::ClasseElevesImportes), 9));
  // Source class 1 is linked to the base, but no student row names it, and being linked is not
  // enough.
  EXPECT_FALSE(EstNommeParEmploiDuTemps(uint8_t(TUsageImport::ClasseElevesImportes), 1));
  EXPECT_TRUE(EstNommeParEmploiDuTemps(uint8_t(TUsageImport::GroupeElevesImportes), 5));

  CreerClassesImportees();
  CreerGroupesImportes();
  CreerMatieresImportees();
  const auto classe = LireImporte<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, 9);
  ASSERT_TRUE(classe && classe->Lien != 0);
  // The import leaves the new record's Ident in the link, while the functions below take a record
  // number, hence the conversion.
  const uint32_t cinqB = TableClasse().DonnerReference(classe->Lien);
  const TArticleClasse c = CopieArticle<TArticleClasse>(TableClasse(), cinqB);
  EXPECT_EQ(c.Niveau, niveau);
  // Calendar 2 is of kind S, semesters, which gives the class a notation of 2.
  EXPECT_EQ(c.Notation, 2);
  EXPECT_EQ(DonnerClasseAnnuelleDeEleve(ana), cinqB);
  EXPECT_EQ(DonnerClasseAnnuelleDeEleve(bob), cinqB);
  EXPECT_EQ(CopieArticle<TArticleEleve>(TableEleve(), ana).CodeRNE.Lire(), "0750002B");
  const auto grec = LireImporte<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, 5);
  ASSERT_TRUE(grec && grec->Lien != 0);
  std::vector<uint32_t> membres;
  TRelationGroupeEleve::DonnerElevesDeGroupe(TableGroupe().DonnerReference(grec->Lien), membres,
                                             DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  EXPECT_EQ(membres, std::vector<uint32_t>{ana});
  EXPECT_TRUE(EleveSuitMatiere(matiere, ana));
  EXPECT_EQ(CompterMatieresDeEleve(bob, 1), 0u);
}

// The class and group already exist here and are linked, so the students join 6A and LATIN rather
// than new ones. BOB's source class 8 has no row, and he is left without a class.
TEST_F(ImportCours, NewStudentsOfTheSourceJoinTheirLinkedClassesAndGroupsAndFollowTheirSubjects) {
  BaseEtSource();
  EtatImportEntites().OptionsImportLum = OIL_NouveauxEleves;
  const uint32_t ana = CreerE("ANA"), bob = CreerE("BOB");
  // ANA in source class 1 (6A) and group 1 (LATIN); BOB in source class 8, which is not linked.
  for (const auto& [ident, eleve, classeSource] : {std::tuple{1u, ana, 1u}, std::tuple{2u, bob, 8u}}) {
    TEleveImporte e{};
    e.Ident = ident;
    e.Classe = classeSource;
    e.Eleve = TableEleve().DonnerIdent(eleve);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_ELEVES_IMPORTES), &e), 0u);
  }
  TGroupeEleveImporte ge{};
  ge.Groupe = 1;
  ge.Eleve = TableEleve().DonnerIdent(ana);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_ELEVES_IMPORTES), &ge), 0u);
  TMatiereEleveImportee m{};
  m.Matiere = 1;
  // The student is named by source identifier, 1 for ANA, not by the base Ident used in the group
  // row above.
  m.Eleve = 1;
  m.Ordre = 1;
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MATIERES_ELEVES_IMPORTEES), &m), 0u);
  // This table is not among those the test relies on the fixture for: the test makes it before the
  // student import and drops it afterwards.
  CreerTableElevesARapprocher();
  ImporterElevesEmploiDuTemps();
  DetruireTableElevesARapprocher();
  EXPECT_EQ(DonnerClasseAnnuelleDeEleve(ana), classeA);
  EXPECT_EQ(DonnerClasseAnnuelleDeEleve(bob), 0u);
  std::vector<uint32_t> membres;
  TRelationGroupeEleve::DonnerElevesDeGroupe(groupe, membres, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  EXPECT_EQ(membres, std::vector<uint32_t>{ana});
  EXPECT_TRUE(EleveSuitMatiere(matiere, ana));
}

// Of three source courses one reaches the base. Course 1 is a parent, which serves as a reference
// for its child and is not created; course 2 has treatment 3, which leaves it out; course 3 is
// created at the parent's place plus its own.
TEST_F(ImportCours, ParentCoursesAndTreatmentThreeGiveNoCourseAndAChildIsPlacedAfterItsParent) {
  BaseEtSource();
  Cours(1, 1);
  Cours(2, 1, 0, 0, {1}, 3);
  Cours(3, 1);
  for (uint32_t c = 1; c <= 3; ++c) {
    Relation(10 + c, c, GRC_Classe, 1);
    Relation(20 + c, c, GRC_Professeur, 1);
  }
  // Course 1 is the parent of course 3, which starts 2 places after it.
  PXi t = TableImportation(TABLE_COURS_IMPORTES);
  ASSERT_TRUE(RechercherImporte(t, 1));
  reinterpret_cast<TCoursImporte*>(t)->Parente = 1;
  ASSERT_TRUE(ModifierXi(t));
  ASSERT_TRUE(RechercherImporte(t, 3));
  // Parente tells the role, 1 for a parent and 2 for a child, and Pere gives the source identifier
  // of the parent.
  reinterpret_cast<TCoursImporte*>(t)->Parente = 2;
  reinterpret_cast<TCoursImporte*>(t)->Pere = 1;
  // For a child the place is an offset from the parent's start, so 12 and 2 give the 14 checked at
  // the end.
  reinterpret_cast<TCoursImporte*>(t)->Place = 2;
  ASSERT_TRUE(ModifierXi(t));
  Importer();
  ASSERT_EQ(TableCours().Nombre(), 1u);
  TArticleCours a{};
  CopierArticleXi(TableCours().Xi(), TableCours().Numeros().front(), &a);
  EXPECT_EQ(a.Place, 14u);
}

}  // namespace
}  // namespace korvale
