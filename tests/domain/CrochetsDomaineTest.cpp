// What the domain's units answer one another through hooks, over the whole domain started as the
// program starts it.
#include <gtest/gtest.h>

#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceDatee.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "domain/reference/KorPeriode.h"
#include "netbase/FormatterEssai.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"

namespace korvale {
namespace {

class CrochetsDomaine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { essai::InitialiserDomaineEntierDeTest(); }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override { base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR"); }
  void TearDown() override { base.reset(); }
  essai::TDossierEssai dossier{"crochetsdomaine"};
  essai::PBaseDomaineDeTest base;
};

// A report card shows an orientation phase its kind asks for only in a period of that phase:
// the first phase in the second trimester, the second in the third.
TEST_F(CrochetsDomaine, AReportCardShowsAnOrientationPhaseInThePeriodsOfThatPhase) {
  ASSERT_TRUE(TableBulletin().Xi() != nullptr && TableBulletin().Nombre() > 0);
  ASSERT_TRUE(LireArticleXi(TableBulletin().Xi(), TableBulletin().Numeros().front()));
  BulletinCourant().PhasesOrientation[1] = 1;  // the family's first request
  BulletinCourant().PhasesOrientation[2] = 1;  // its second
  BulletinCourant().PhasesOrientation[3] = 0;  // the council's opinion: not asked for
  const struct {
    uint32_t Periode;  // slot: 1 to 3 the trimesters
    bool Phase1, Phase2;
  } CAS[] = {{1, false, false}, {2, true, false}, {3, false, true}};
  for (const auto& c : CAS) {
    ASSERT_TRUE(LireArticleXi(TablePeriode().Xi(), c.Periode)) << c.Periode;
    EXPECT_EQ(AfficherPhaseOrientationBulletin(1), c.Phase1) << c.Periode;
    EXPECT_EQ(AfficherPhaseOrientationBulletin(2), c.Phase2) << c.Periode;
    EXPECT_FALSE(AfficherPhaseOrientationBulletin(3)) << c.Periode;  // not asked for by the kind
  }
}

// The time grid's lists follow the tables: a named class created joins the class list once;
// the teacher list is entry 1, then every teacher of the table.
TEST_F(CrochetsDomaine, TheTimeGridsListsFollowTheClassesAndTeachers) {
  LibererListesGrille();
  ASSERT_TRUE(CreerClasse("5B"));
  const int32_t classe = int32_t(TableClasse().NumeroCourant());
  EXPECT_EQ(ListesGrille().Classes, std::vector<int32_t>{classe});
  ASSERT_TRUE(CreerProfesseur("DUPONT", "Jean"));
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
  std::vector<int32_t> attendus = {1};
  ParcourirProfesseurs([&] {
    attendus.push_back(int32_t(TableProfesseur().NumeroCourant()));
    return false;
  });
  ASSERT_GE(attendus.size(), 3u);
  InitialiserListesGrille();
  EXPECT_EQ(ListesGrille().Professeurs, attendus);
  LibererListesGrille();
}

// A teacher's file carries the teacher's assignments with their relations, the grades of its
// students, and the appreciations of its service; not another teacher's.
TEST_F(CrochetsDomaine, ATeachersFileCarriesItsAssignmentsGradesAndAppreciations) {
  ASSERT_EQ(ReglesPerimetreNonEnregistrees(), std::vector<std::string>{});
  ASSERT_TRUE(CreerClasse("4A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", classe, 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Histoire", "HIST", 0, false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  const auto service = [&](const char* nom) -> std::pair<uint32_t, uint32_t> {
    if (!CreerProfesseur(nom, "P")) return {0, 0};
    const uint32_t professeur = TableProfesseur().NumeroCourant();
    TArticleService a;
    InitialiserArticleService(a);
    a.Matiere = matiere;
    a.Professeur = professeur;
    a.Classe = classe;
    return {professeur, CreerService(a, {}, false) ? TableService().NumeroCourant() : 0};
  };
  const auto [professeur, sien] = service("MARTIN");
  const auto [autre, autreService] = service("DURAND");
  ASSERT_NE(sien, 0u);
  ASSERT_NE(autreService, 0u);
  const auto devoir = [&](uint32_t s) -> uint32_t {
    TDescriptionDevoir d;
    d.Service = s;
    d.Date = ParametresBase().DebutAnneeScolaire + 30;
    if (!CreerDevoirAvecServices(d, {{s, 1, 0}})) return 0;
    const uint32_t n = TableDevoir().NumeroCourant();
    return CreerNoteDEleve(ReelVersNote(12), eleve, n, false) ? n : 0;
  };
  const uint32_t sienDevoir = devoir(sien), autreDevoir = devoir(autreService);
  ASSERT_NE(sienDevoir, 0u);
  ASSERT_NE(autreDevoir, 0u);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, sien, "Bon travail", 1, 0));
  const uint32_t appreciation = TableAppreciation().NumeroCourant();
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, int32_t(TableProfesseur().DonnerIdent(professeur)));
  const auto contient = [&bloc](const char* extension, uint32_t numero) {
    const TTableDomaine* t = DonnerTableDomaine(extension);
    const auto liste = bloc.find(EmplacementMonoFichier(extension));
    return t != nullptr && liste != bloc.end() && liste->second.count(int32_t(t->DonnerIdent(numero))) != 0;
  };
  EXPECT_TRUE(contient(".DEV", sienDevoir));
  EXPECT_FALSE(contient(".DEV", autreDevoir));
  EXPECT_EQ(bloc[EmplacementMonoFichier(".RDS")].size(), 1u);
  EXPECT_EQ(bloc[EmplacementMonoFichier(".NOE")].size(), 1u);  // the grade of its own assignment
  EXPECT_TRUE(contient(".APS", appreciation));
  EXPECT_FALSE(contient(".PRO", autre));
}

// A base that keeps its absences by date: saved with the base parameter set, it reads back its
// absences and lateness as dated records; saved again with it cleared, they come back on the grid
// at the same times. The moves are the base read's own: the test runs no pass itself.
TEST_F(CrochetsDomaine, ABaseKeptByDateKeepsItsAbsencesByDateThroughASaveAndBack) {
  ASSERT_TRUE(CreerClasse("4A"));
  ASSERT_TRUE(CreerEleve("ROUX", "Ines", TableClasse().NumeroCourant(), 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  const uint32_t jour = uint32_t(DonnerPlacesParJour());
  const uint32_t debut = 15 * jour + 2, fin = 15 * jour + 5, retard = 17 * jour + 1;  // weeks on, mid-week
  ASSERT_TRUE(CreerAbsenceEleve(eleve, debut, fin, 0, 0));
  ASSERT_TRUE(CreerRetard(eleve, retard, 0, 0, {}, 5));
  const TDateTime heureAbsence = DonnerDateHeureDePlace(int32_t(debut), false);
  const TDateTime heureRetard = DonnerDateHeureDePlace(int32_t(retard), false);
  const auto relire = [&] {
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  };

  ParametresBase().AbsencesDatees = 1;
  relire();
  EXPECT_EQ(ParametresBase().AbsencesDatees, 1);
  EXPECT_EQ(TableAbsence().Nombre(), 0u);
  EXPECT_EQ(TableRetard().Nombre(), 0u);
  ASSERT_EQ(CompterAbsencesDatees(GENRE_ABSENCE_DATEE), 1u);
  ASSERT_EQ(CompterAbsencesDatees(GENRE_RETARD_DATE), 1u);
  const TArticleAbsenceDatee datee = CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), AbsencesDateesDe(eleve, 0).at(0));
  EXPECT_EQ(datee.Debut, heureAbsence);
  relire();  // read again while it keeps them by date: nothing moves
  EXPECT_EQ(TableAbsenceDatee().Nombre(), 2u);
  EXPECT_EQ(TableAbsence().Nombre(), 0u);

  ParametresBase().AbsencesDatees = 0;
  relire();
  EXPECT_EQ(ParametresBase().AbsencesDatees, 0);
  EXPECT_EQ(TableAbsenceDatee().Nombre(), 0u);
  ASSERT_EQ(TableAbsence().Nombre(), 1u);
  ASSERT_EQ(TableRetard().Nombre(), 1u);
  ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), TableAbsence().Numeros().front()));
  EXPECT_EQ(+AbsenceCourante().Eleve, eleve);
  EXPECT_EQ(DonnerDateHeureDePlace(int32_t(AbsenceCourante().PlaceDebut), false), heureAbsence);
  ASSERT_TRUE(LireArticleXi(TableRetard().Xi(), TableRetard().Numeros().front()));
  EXPECT_EQ(DonnerDateHeureDePlace(int32_t(RetardCourant().Place), false), heureRetard);
}

// A list's exam series goes to the class of the students' year when that class has none; a class
// that has one keeps it, and each student takes the series given.
TEST_F(CrochetsDomaine, AListsExamSeriesGoesToTheClassOnlyWhenItHasNone) {
  ASSERT_TRUE(CreerClasse("3C"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("BRUN", "Tom", classe, 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerExamenScolaire("ESSAI G", "GENERALE", "", ""));
  const uint32_t generale = TableExamenScolaire().NumeroCourant();
  ASSERT_TRUE(CreerExamenScolaire("ESSAI P", "PROFESSIONNELLE", "", ""));
  const uint32_t professionnelle = TableExamenScolaire().NumeroCourant();
  TListeNumerosLocale liste;
  AjouterDansListeNumeros(eleve, liste.liste);
  const auto examenClasse = [&] { return uint32_t(CopieArticle<TArticleClasse>(TableClasse(), classe).Examen); };
  const auto serieEleve = [&] { return uint32_t(CopieArticle<TArticleEleve>(TableEleve(), eleve).SerieExamen); };
  ASSERT_EQ(examenClasse(), 0u);
  ModifierExamenEleves(liste.liste, generale);
  EXPECT_EQ(examenClasse(), generale);
  EXPECT_EQ(serieEleve(), generale);
  ModifierExamenEleves(liste.liste, professionnelle);
  EXPECT_EQ(examenClasse(), generale);  // kept
  EXPECT_EQ(serieEleve(), professionnelle);
}

// The subject families a teacher teaches in a class are those of the class's services that teacher
// gives: not another teacher's, not another class's.
TEST_F(CrochetsDomaine, ATeachersSubjectFamiliesInAClassAreThoseOfItsServicesThere) {
  ASSERT_TRUE(CreerClasse("5A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerClasse("5B"));
  const uint32_t autreClasse = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerMetaMatiere("HG", "Histoire-geographie", 0));
  const uint32_t famille = TableMetaMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Geographie", "GEO", famille, false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  const auto professeur = [](const char* nom) { return CreerProfesseur(nom, "P") ? TableProfesseur().NumeroCourant() : 0u; };
  const uint32_t martin = professeur("MARTIN"), durand = professeur("DURAND");
  ASSERT_NE(martin, 0u);
  ASSERT_NE(durand, 0u);
  TArticleService a;
  InitialiserArticleService(a);
  a.Matiere = matiere;
  a.Professeur = martin;
  a.Classe = classe;
  ASSERT_TRUE(CreerService(a, {}, false));
  a.Professeur = durand;
  a.Classe = autreClasse;
  ASSERT_TRUE(CreerService(a, {}, false));
  const auto familles = [](uint32_t prof, uint32_t cl) {
    std::vector<uint32_t> vues;
    ParcourirMetaMatieresDuProfesseurDansClasse(prof, cl, [&vues] {
      vues.push_back(TableMetaMatiere().NumeroCourant());
      return false;
    });
    return vues;
  };
  EXPECT_EQ(familles(martin, classe), std::vector<uint32_t>{famille});
  EXPECT_EQ(familles(durand, classe), std::vector<uint32_t>{});
  EXPECT_EQ(familles(martin, autreClasse), std::vector<uint32_t>{});
  EXPECT_EQ(familles(durand, autreClasse), std::vector<uint32_t>{famille});
}

// A new student or guardian takes the base's dialling prefix; a regime's canteen days are the days
// the school is open.
TEST_F(CrochetsDomaine, ANewStudentTakesTheBasesPrefixAndItsCanteenDaysFollowTheOpenDays) {
  ParametresBase().IndicatifTelephonique.Ecrire("+262");
  for (int32_t jour = 0; jour < 7; ++jour) ParametresBase().JoursOuvres[jour] = jour < 5 && jour != 2 ? 1 : 0;
  ASSERT_TRUE(CreerClasse("6D"));
  ASSERT_TRUE(CreerEleve("NOIR", "Eva", TableClasse().NumeroCourant(), 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  EXPECT_EQ(CopieArticle<TArticleEleve>(TableEleve(), eleve).IndicatifPortable.Lire(), "+262");
  ASSERT_TRUE(TableEleve().SurReference(eleve, [] { return ModifierRepasJoursOuvresEleve(3); }));
  const TArticleEleve lu = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  EXPECT_EQ(std::vector<uint8_t>(std::begin(lu.Cantine), std::end(lu.Cantine)),
            (std::vector<uint8_t>{3, 3, 0, 3, 3, 0, 0}));
}

}  // namespace
}  // namespace korvale
