/*
 * Checks the exams a new base is given, the matrix that yields the relations between exams and
 * subject families, and what loads, requests and deletions do to both. The fixture creates a base
 * whose tables already hold their default rows, and the tests then alter those rows. Searches work
 * by moving a table's current row: Relation looks a pair up, and the test reads it afterwards
 * through ExamenMatiereCourant. A second fixture, built on the shared student setup, checks how a
 * student's exam series is classified.
 */
#include "domain/grades/KorExamenScolaire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The units are initialised before the base is created, because the creation fills their tables
// with the default rows that the tests count.
class ExamenScolaire : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserMetaMatiere();
    InitialiserClasse();
    InitialiserExamenScolaire();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    // The base is released first, while the domain it was built on is still in place.
    base.reset();
    essai::OublierDomaineDeTest();
    // Registering a null handler leaves these families without one after the test. The first two
    // values are the families of the 0x800F and 0x801A requests sent below.
    for (uint32_t famille : {0x0F0000u, 0x1A0000u, 0x150000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // The relation of (default exam e from 1, standard family f from 0), current; false when none.
  bool Relation(size_t e, size_t f) {
    // Just the fields of the two search keys are filled. The exam is sought by name and
    // description, so one whose description was changed is not found under its default. On success
    // the relation stays current, and callers rely on that to read or modify it.
    ARem modele{};
    AEx ex{};
    ex.Nom.Ecrire(EXAMENS_PAR_DEFAUT[e - 1].Nom);
    ex.Description.Ecrire(EXAMENS_PAR_DEFAUT[e - 1].Description);
    if (!TableExamenScolaire().Rechercher(2, reinterpret_cast<const uint8_t*>(&ex))) return false;
    modele.Examen = TableExamenScolaire().NumeroCourant();
    modele.MetaMatiere = DonnerReferenceMetaMatiereDeCode(MATIERES_STANDARD[f].Code);
    return TableExamenMatiere().Rechercher(2, reinterpret_cast<const uint8_t*>(&modele));
  }
  static size_t Famille(const std::string& code) {
    for (size_t f = 0; f < NOMBRE_MATIERES_EXAMENS; ++f)
      if (code == MATIERES_STANDARD[f].Code) return f;
    // An unknown code gives the largest size_t, which the ASSERT_LT of the matrix test turns into
    // a failure before it can be used as an index.
    return ~size_t(0);
  }
  static size_t EntreesDeLaMatrice() {
    size_t n = 0;
    // A pair counts as an entry when its code is not empty; the same condition decides whether a
    // relation exists in the base.
    for (size_t f = 0; f < NOMBRE_MATIERES_EXAMENS; ++f)
      for (size_t e = 0; e < NOMBRE_EXAMENS_PAR_DEFAUT; ++e) n += !DonnerEntreeMatriceExamensMatieres(f, e).Code.empty();
    return n;
  }
  using AEx = TArticleExamenScolaire;
  using ARem = TArticleExamenMatiere;

  essai::TDossierEssai dossier{"examenscolaire"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(ExamenScolaire, ANewBaseHoldsTheEighteenDefaultExamsInOrderAndTheMatrixRelations) {
  TTableDomaine& t = TableExamenScolaire();
  ASSERT_EQ(t.Nombre(), NOMBRE_EXAMENS_PAR_DEFAUT);
  for (uint32_t i = 1; i <= NOMBRE_EXAMENS_PAR_DEFAUT; ++i) {
    // Exam numbers start at 1 and the array at 0, so exam 7 is compared with element 6. This also
    // proves that the rows were created in array order.
    ASSERT_TRUE(PositionnerExamenScolaireSurNumero(i));
    EXPECT_EQ(DonnerNomExamenScolaire(), EXAMENS_PAR_DEFAUT[i - 1].Nom) << i;
    EXPECT_EQ(ExamenScolaireCourant().Description.Lire(), EXAMENS_PAR_DEFAUT[i - 1].Description) << i;
  }
  // The sixth description ends with a space, which the comparison above therefore requires to be
  // stored untrimmed.
  EXPECT_EQ(std::string(EXAMENS_PAR_DEFAUT[5].Description).back(), ' ');
  EXPECT_TRUE(EstExamenSciencesPhysiques(t.DonnerReference(7)));
  EXPECT_TRUE(EstExamenSciencesPhysiques(t.DonnerReference(17)));
  EXPECT_FALSE(EstExamenSciencesPhysiques(t.DonnerReference(6)));
  EXPECT_FALSE(EstExamenSciencesPhysiques(0));
  EXPECT_EQ(TableExamenMatiere().Nombre(), EntreesDeLaMatrice());
  // Reading again adds nothing.
  CreerExamensScolairesParDefaut();
  CreerExamensMatieresParDefaut();
  EXPECT_EQ(t.Nombre(), NOMBRE_EXAMENS_PAR_DEFAUT);
  EXPECT_EQ(TableExamenMatiere().Nombre(), EntreesDeLaMatrice());
}

TEST_F(ExamenScolaire, TheMatrixGivesEachPairItsOrderCodeCoefficientAndMarks) {
  // The exam is numbered from 1. An empty code means that the pair has no relation, and then the
  // order, coefficient and marks of the row are not compared.
  struct Cas {
    const char* famille;
    size_t examen;
    int32_t ordre;
    const char* code;
    uint16_t coefficient;
    uint8_t option, exclu;
  };
  const Cas cas[] = {
      {"FRANCAIS", 18, 1, "101", 256, 0, 0},         {"LV1", 7, 0, "", 256, 0, 0},
      {"LV1", 8, 3, "103", 256, 0, 0},               {"EPS", 8, 5, "106", 256, 0, 0},
      {"EPS", 9, 6, "106", 256, 0, 0},               {"TECHNOLOGIE", 6, 7, "108", 768, 0, 0},
      {"TECHNOLOGIE", 7, 7, "108", 768, 0, 0},       {"TECHNOLOGIE", 9, 8, "108", 512, 0, 0},
      {"TECHNOLOGIE", 3, 9, "109", 256, 0, 0},       {"LV2", 4, 12, "113", 256, 1, 0},
      {"LV2", 6, 0, "", 256, 0, 0},                  {"HISTOIRE-GEOGRAPHIE", 11, 12, "121", 256, 0, 1},
      {"SCIENCES PHYSIQUES", 8, 9, "110", 256, 0, 0}, {"DECOUV. PROFESSION. 6H", 16, 8, "111", 768, 0, 0},
      {"B2I", 12, 14, "114", 256, 1, 1},             {"NIVEAU A2 EN LANGUE ETRANGERE", 10, 13, "115", 256, 1, 1},
      {"SECT.TECHN.AGRIC.TERT.", 10, 9, "109", 256, 0, 0}, {"SECT.TECHN.AGRIC.TERT.", 9, 0, "", 256, 0, 0},
  };
  for (const Cas& c : cas) {
    const size_t f = Famille(c.famille);
    ASSERT_LT(f, NOMBRE_MATIERES_EXAMENS) << c.famille;
    // The matrix is indexed from 0: the case "LV1" with exam 8 reads column 7, while Relation
    // takes the 8 as it stands.
    const TEntreeExamenMatiere& m = DonnerEntreeMatriceExamensMatieres(f, c.examen - 1);
    EXPECT_EQ(m.Code, c.code) << c.famille << " " << c.examen;
    ASSERT_EQ(Relation(c.examen, f), *c.code != 0) << c.famille << " " << c.examen;
    // Relation found nothing, so the current row is not this pair's and must not be read.
    if (*c.code == 0) continue;
    const ARem& r = ExamenMatiereCourant();
    EXPECT_EQ(m.Ordre, c.ordre);
    EXPECT_EQ(r.Ordre, c.ordre) << c.famille << " " << c.examen;
    EXPECT_EQ(r.Code.Lire(), c.code);
    EXPECT_EQ(r.Coefficient, c.coefficient) << c.famille << " " << c.examen;
    EXPECT_EQ(r.Option, c.option);
    EXPECT_EQ(r.Exclu, c.exclu);
  }
}

TEST_F(ExamenScolaire, AnExistingPairStaysAsStoredAndAPairWithoutItsFamilyIsNotCreated) {
  const size_t techno = Famille("TECHNOLOGIE");
  ASSERT_TRUE(Relation(6, techno));
  // Both references are copied now, because later searches move the current row.
  const uint32_t examen = ExamenMatiereCourant().Examen, famille = ExamenMatiereCourant().MetaMatiere;
  const size_t avant = TableExamenMatiere().Nombre();
  // For a pair that already exists the call answers true but ignores its arguments: the
  // coefficient stays 768, not 100, and the code stays "108", not "999".
  EXPECT_TRUE(CreerExamenMatiere(famille, examen, 2, 1, 1, 100, "999"));
  EXPECT_EQ(TableExamenMatiere().Nombre(), avant);
  ASSERT_TRUE(Relation(6, techno));
  EXPECT_EQ(ExamenMatiereCourant().Coefficient, 768);
  EXPECT_EQ(ExamenMatiereCourant().Code.Lire(), "108");
  // Neither 0 nor 999 designates a row, so the creation is refused, once for the family and once
  // for the exam.
  EXPECT_FALSE(CreerExamenMatiere(0, examen, 2, 0, 0, 256, "1"));
  EXPECT_FALSE(CreerExamenMatiere(famille, 999, 2, 0, 0, 256, "1"));

  // A family whose code no longer reads "LATIN" gets no pair when the defaults are rebuilt.
  ASSERT_TRUE(PositionnerMetaMatiereSurCode("LATIN"));
  ASSERT_TRUE(ModifierCodeMetaMatiere("LATINE"));
  ConvertirExamensMatieres({"", 9, 0, 0, 5});
  EXPECT_EQ(TableExamenMatiere().Nombre(), EntreesDeLaMatrice() - 2);  // LATIN is in exams 1 and 14
}

TEST_F(ExamenScolaire, ABaseBefore9010HasItsRelationsRebuiltAndALaterOneKeepsThem) {
  ASSERT_TRUE(Relation(1, 0));
  // The record is copied, changed and written back. The altered coefficient and the deleted
  // relation below are two traces that a rebuild would wipe out.
  ARem r = ExamenMatiereCourant();
  r.Coefficient = 1024;
  ASSERT_TRUE(ModifierExamenMatiere(r));
  ASSERT_TRUE(Relation(1, 1));
  const uint32_t maths = ExamenMatiereCourant().Ident;
  ASSERT_TRUE(SupprimerExamenMatiereDeNumero(maths));
  ConvertirExamensMatieres({"", 9, 0, 1, 0});
  EXPECT_FALSE(Relation(1, 1));
  ConvertirExamensMatieres({"", 9, 0, 0, 7});
  ASSERT_TRUE(Relation(1, 0));
  EXPECT_EQ(ExamenMatiereCourant().Coefficient, 256);
  EXPECT_TRUE(Relation(1, 1));
  EXPECT_EQ(TableExamenMatiere().Nombre(), EntreesDeLaMatrice());
}

TEST_F(ExamenScolaire, TheRebuildRunsOnTheLoadOfAnOlderFileOnlyNotAtEveryLoad) {
  // The steps of this unit alone, registered afresh.
  OublierEtapesBase();
  InitialiserExamenScolaire();
  ASSERT_TRUE(Relation(1, 0));
  ARem r = ExamenMatiereCourant();
  r.Coefficient = 1024;
  ASSERT_TRUE(ModifierExamenMatiere(r));
  // Two loads in a row, since a rebuild at either one would put the coefficient back to 256.
  for (int chargement = 0; chargement < 2; ++chargement) {
    ApresLectureBase({"", 10, 0, 1, 0}, false, true);
    ASSERT_TRUE(Relation(1, 0)) << chargement;
    EXPECT_EQ(ExamenMatiereCourant().Coefficient, 1024) << chargement;
  }
  {
    // An older teacher's file merged into the base rebuilds nothing of the base.
    TModeFichierProfesseur mode;
    // The version is old enough for a rebuild, but the mode object is alive until the end of this
    // block. The same version loaded after the block does rebuild.
    ApresLectureBase({"", 9, 0, 0, 7}, false, false);
  }
  ASSERT_TRUE(Relation(1, 0));
  EXPECT_EQ(ExamenMatiereCourant().Coefficient, 1024);
  ApresLectureBase({"", 9, 0, 0, 7}, false, true);
  ASSERT_TRUE(Relation(1, 0));
  EXPECT_EQ(ExamenMatiereCourant().Coefficient, 256);
  OublierEtapesBase();
}

TEST_F(ExamenScolaire, ARenamedDefaultExamIsCreatedAgainBesideItAndADeletedExamLeavesNothingBehind) {
  ASSERT_TRUE(PositionnerExamenScolaireSurNumero(9));
  AEx a = ExamenScolaireCourant();
  a.Description.Ecrire("technologique (ancienne)");
  ASSERT_TRUE(ModifierExamenScolaire(a));
  // The defaults are looked up by name and description. The changed description hides exam 9 from
  // that search, so a fresh copy is added and the count grows by one.
  TableExamenScolaire().TraiterApresLecture();
  EXPECT_EQ(TableExamenScolaire().Nombre(), NOMBRE_EXAMENS_PAR_DEFAUT + 1);

  // Requests: creation from four texts, a short block refused, an unknown ident refused.
  std::string donnees;
  // The writer appends to donnees, whose size is then the length of the request block. The order
  // of the four texts is part of the format.
  TEcrivainOctets e(donnees);
  e.TexteCourt("SX", 20);
  e.TexteCourt("serie", 50);
  e.TexteCourt("description", 80);
  e.TexteCourt("", 50);
  DefinirRequeteCourante(0x800F0100);
  EXPECT_EQ(TraiterRequeteRadirir(0x800F0100, 0, uint32_t(donnees.size()), donnees.data()), 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x800F0100, 0, uint32_t(donnees.size() - 1), donnees.data()), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x800F0300, 999, 0, nullptr), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x801A0301, 0, 0, nullptr), 0);

  // A class that designates the exam is cleared, and the exam's relations go with it.
  ASSERT_TRUE(CreerClasse("3A"));
  // The reference is taken before the deletion, as it is needed afterwards to look for leftover
  // relations.
  const uint32_t examen = TableExamenScolaire().DonnerReference(1);
  ASSERT_TRUE(ModifierExamenClasse(examen));
  const uint32_t classe = TableClasse().NumeroCourant();
  const size_t avant = TableExamenMatiere().Nombre();
  ASSERT_TRUE(SupprimerExamenScolaireDeNumero(1));
  size_t restantes = 0;
  // Returning false keeps the walk going over the whole table; each match adds 1 to the total.
  ParcourirExamensMatieres([&] { return restantes += ExamenMatiereCourant().Examen == examen, false; });
  EXPECT_EQ(restantes, 0u);
  EXPECT_LT(TableExamenMatiere().Nombre(), avant);
  // It starts at a value other than 0, so that a callback that never ran could not pass for a
  // cleared class.
  uint32_t examenClasse = ~0u;
  TableClasse().SurReference(classe, [&] { return examenClasse = ClasseCourante().Examen, true; });
  EXPECT_EQ(examenClasse, 0u);
}

// Students with the default exam series.
class SerieEleve : public essai::Eleve {
 protected:
  // The exam unit must be initialised before the base exists, or the default exams used as series
  // would be absent.
  void AvantBase() override {
    InitialiserMetaMatiere();
    InitialiserClasse();
    InitialiserExamenScolaire();
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x0F0000u, 0x1A0000u, 0x150000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
};

TEST_F(SerieEleve, TheTwoVocationalSeriesWithPhysicalSciencesAreToldFromTheOthers) {
  // 7 and 17 are the exams that EstExamenSciencesPhysiques accepts above; the other cases include
  // a student without a series.
  const struct {
    uint32_t Serie;  // default exam number, 0: none
    bool Attendu;
  } CAS[] = {{7, true}, {17, true}, {6, false}, {1, false}, {0, false}};
  for (const auto& c : CAS) {
    const uint32_t eleve = table->DonnerReference(Creer("E" + std::to_string(c.Serie), "P"));
    const uint32_t serie = c.Serie != 0 ? TableExamenScolaire().DonnerReference(c.Serie) : 0;
    // ModifierChamp acts on the current student, hence the call inside SurReference.
    ASSERT_TRUE(table->SurReference(eleve, [&] { return table->ModifierChamp(ChampEleve::SerieExamen, &serie, 0x020F); }));
    EXPECT_EQ(EstEleveEnSerieProfessionnelleSciencesPhysiques(eleve), c.Attendu) << c.Serie;
  }
  // Neither 0 nor 999 designates a student, and the answer is then false.
  EXPECT_FALSE(EstEleveEnSerieProfessionnelleSciencesPhysiques(0));
  EXPECT_FALSE(EstEleveEnSerieProfessionnelleSciencesPhysiques(999));
  // A base without the coefficient sets' table (its units not started here): none is used.
  EXPECT_FALSE(EstJeuCoefficientUtiliseParEleves());
}

}  // namespace
}  // namespace korvale
