// What the domain's units answer one another through hooks, over the whole domain started as the
// program starts it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceDatee.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorSuiviFichierProfesseur.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "domain/reference/KorPeriode.h"
#include "netbase/FormatterEssai.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "users/DroitsSession.h"
#include "users/ServicesUtilisateurs.h"

namespace korvale {
namespace {

// Whether a teacher's file holds record `numero` of table `extension`.
bool DansPerimetre(const TBlocListes& bloc, const char* extension, uint32_t numero) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  const auto liste = bloc.find(EmplacementMonoFichier(extension));
  return t != nullptr && liste != bloc.end() && liste->second.count(int32_t(t->DonnerIdent(numero))) != 0;
}

// A new teacher's record number, 0 when refused.
uint32_t NouveauProfesseur(const char* nom) { return CreerProfesseur(nom, "P") ? TableProfesseur().NumeroCourant() : 0u; }

// A new service of the teacher in the subject for the class and the group; its record number, 0
// when refused.
uint32_t NouveauService(uint32_t professeur, uint32_t matiere, uint32_t classe, uint32_t groupe = 0) {
  return essai::NouveauServicePrincipal(matiere, professeur, classe, groupe);
}

// A new assignment of the service in the first period, `jour` days into the school year; its
// record number, 0 when refused.
uint32_t NouveauDevoir(uint32_t service, double jour) {
  TDescriptionDevoir d;
  d.Service = service;
  d.Date = ParametresBase().DebutAnneeScolaire + jour;
  return CreerDevoirAvecServices(d, {{service, 1, 0}}) ? TableDevoir().NumeroCourant() : 0u;
}

// A new teacher and its service in the subject for the class: both record numbers (0: refused).
std::pair<uint32_t, uint32_t> ProfesseurEtService(const char* nom, uint32_t matiere, uint32_t classe) {
  const uint32_t professeur = NouveauProfesseur(nom);
  return {professeur, professeur != 0 ? NouveauService(professeur, matiere, classe) : 0u};
}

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
  const auto [professeur, sien] = ProfesseurEtService("MARTIN", matiere, classe);
  const auto [autre, autreService] = ProfesseurEtService("DURAND", matiere, classe);
  ASSERT_NE(sien, 0u);
  ASSERT_NE(autreService, 0u);
  const auto devoir = [&](uint32_t s) -> uint32_t {
    const uint32_t n = NouveauDevoir(s, 30);
    return n != 0 && CreerNoteDEleve(ReelVersNote(12), eleve, n, false) ? n : 0;
  };
  const uint32_t sienDevoir = devoir(sien), autreDevoir = devoir(autreService);
  ASSERT_NE(sienDevoir, 0u);
  ASSERT_NE(autreDevoir, 0u);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, sien, "Bon travail", 1, 0));
  const uint32_t appreciation = TableAppreciation().NumeroCourant();
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, int32_t(TableProfesseur().DonnerIdent(professeur)));
  const auto contient = [&bloc](const char* extension, uint32_t numero) { return DansPerimetre(bloc, extension, numero); };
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
  const uint32_t martin = NouveauProfesseur("MARTIN"), durand = NouveauProfesseur("DURAND");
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

// A principal teacher's file carries, beside its class's coefficients, its students' absences and
// the orientations offered at the class's level with their receiving schools; a teacher of the
// class who is not its principal carries the coefficients and the orientations, not the absences.
TEST_F(CrochetsDomaine, ATeachersFileCarriesCoefficientsAbsencesAndTheOrientationsOfItsLevel) {
  ASSERT_TRUE(CreerNiveau("NIVEAU ESSAI", 0));
  const uint32_t niveau = TableNiveau().NumeroCourant();
  ASSERT_TRUE(CreerClasse("3B"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(ModifierNiveauClasse(niveau));
  const uint32_t principal = NouveauProfesseur("LEROY"), autre = NouveauProfesseur("GARNIER");
  ASSERT_NE(principal, 0u);
  ASSERT_NE(autre, 0u);
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierPremierProfesseurPrincipalClasse(principal); }));
  ASSERT_TRUE(CreerMatiere("Physique", "PHY", 0, false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  for (uint32_t p : {principal, autre}) ASSERT_NE(NouveauService(p, matiere, classe), 0u);
  ASSERT_TRUE(CreerCoefficient(matiere, 0, 0, 0, 512, classe));
  const uint32_t coefficient = TableCoefficient().NumeroCourant();
  ASSERT_TRUE(CreerEleve("BLANC", "Lou", classe, 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  const uint32_t jour = uint32_t(DonnerPlacesParJour());
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 15 * jour + 1, 15 * jour + 3, 0, 0));
  const uint32_t absence = TableAbsence().NumeroCourant();
  ASSERT_TRUE(CreerOrientation("2GT", 2));
  const uint32_t orientation = TableOrientation().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationNiveau(orientation, niveau, 0));
  const uint32_t relation = TableRelationOrientationNiveau().NumeroCourant();
  ASSERT_TRUE(CreerSpecialite("Generale", orientation));
  const uint32_t specialite = TableSpecialite().NumeroCourant();
  ASSERT_TRUE(CreerEtablissementDAccueil("0750001A", "Lycee Hugo", "75", "Paris"));
  const uint32_t lycee = TableEtablissementDAccueil().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(orientation, lycee));
  const uint32_t accueil = TableRelationOrientationEtablissementAccueil().NumeroCourant();
  // An orientation of no level of the file stays out.
  ASSERT_TRUE(CreerOrientation("CAP", 1));
  const uint32_t ailleurs = TableOrientation().NumeroCourant();

  const struct {
    uint32_t Professeur;
    bool Absences;
  } CAS[] = {{principal, true}, {autre, false}};
  for (const auto& c : CAS) {
    TBlocListes bloc;
    CollecterPerimetreProfesseur(bloc, int32_t(TableProfesseur().DonnerIdent(c.Professeur)));
    EXPECT_TRUE(DansPerimetre(bloc, ".COE", coefficient)) << c.Professeur;
    EXPECT_EQ(DansPerimetre(bloc, ".ABE", absence), c.Absences) << c.Professeur;
    EXPECT_TRUE(DansPerimetre(bloc, ".RON", relation)) << c.Professeur;
    EXPECT_TRUE(DansPerimetre(bloc, ".ORI", orientation)) << c.Professeur;
    EXPECT_TRUE(DansPerimetre(bloc, ".SPE", specialite)) << c.Professeur;
    EXPECT_TRUE(DansPerimetre(bloc, ".ETC", lycee)) << c.Professeur;
    EXPECT_TRUE(DansPerimetre(bloc, ".ROE", accueil)) << c.Professeur;
    EXPECT_FALSE(DansPerimetre(bloc, ".ORI", ailleurs)) << c.Professeur;
  }
}

// A new class takes the base's default notation and, for each of its three period ends, the
// official date the base parameters give for that notation.
TEST_F(CrochetsDomaine, ANewClassTakesItsNotationAndPeriodEndsFromTheBaseParameters) {
  const TParametresBase& p = ParametresBase();
  const double* b = p.BornesDecoupage;
  const struct {
    const char* Nom;
    uint8_t Notation;
    double Fins[3];
  } CAS[] = {{"6T", 1, {b[0], b[1], b[2]}}, {"6S", 2, {0, b[3], b[4]}}, {"6C", 3, {0, 0, p.DebutAnneeScolaire + 364}}};
  for (const auto& c : CAS) {
    ParametresBase().DecoupageParDefaut = c.Notation;
    ASSERT_TRUE(CreerClasse(c.Nom));
    const TArticleClasse a = CopieArticle<TArticleClasse>(TableClasse(), TableClasse().NumeroCourant());
    EXPECT_EQ(a.Notation, c.Notation) << c.Nom;
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(a.DatesFinPeriodes[i], c.Fins[i]) << c.Nom << " " << i;
      EXPECT_EQ(a.IndicateursFinPeriodes[i], c.Fins[i] != 0 ? 1 : 0) << c.Nom << " " << i;
    }
  }
  ParametresBase().DecoupageParDefaut = 1;
}

// The class copy of a group service is linked to the assignments the group service holds.
TEST_F(CrochetsDomaine, AClassCopyOfAGroupServiceIsLinkedToTheGroupsAssignments) {
  ASSERT_TRUE(CreerClasse("4C"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerGroupe("LATIN"));
  const uint32_t groupe = TableGroupe().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Latin", "LAT", 0, false, 0));
  const uint32_t service = NouveauService(NouveauProfesseur("ROCHE"), TableMatiere().NumeroCourant(), 0, groupe);
  ASSERT_NE(service, 0u);
  const uint32_t devoir = NouveauDevoir(service, 20);
  ASSERT_NE(devoir, 0u);

  CreerServicesClasseDeGroupe(groupe, classe);
  std::vector<uint32_t> copies;
  for (uint32_t n : TableService().Numeros()) {
    const TArticleService s = CopieArticle<TArticleService>(TableService(), n);
    if (s.Classe == classe && s.Groupe == groupe) copies.push_back(n);
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(RechercherRelationDevoirService(devoir, copies.front()));
  EXPECT_TRUE(RechercherRelationDevoirService(devoir, service));
}

// An absence over a period boundary counts, in each period's share, only its half-days inside
// that period: the two shares make the whole.
TEST_F(CrochetsDomaine, AnAbsenceOverAPeriodBoundaryCountsOnceInEachPeriodsShare) {
  ASSERT_TRUE(CreerClasse("5E"));
  ASSERT_TRUE(CreerEleve("VIDAL", "Noe", TableClasse().NumeroCourant(), 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  const TDateTime lundi = DebutPremiereSemaine() + 7 * 5;  // the boundary: a Monday five weeks on
  const uint32_t debut = uint32_t(DonnerPlaceDeDate(lundi - 4)), fin = uint32_t(DonnerPlaceDeDate(lundi + 2)) - 1;
  ASSERT_TRUE(CreerAbsenceEleve(eleve, debut, fin, 0, 0));  // Thursday to Tuesday
  const uint32_t borne = uint32_t(DonnerPlaceDeDate(lundi)), apres = uint32_t(DonnerPlaceDeDate(lundi + 30));
  double avant = 0, ensuite = 0, tout = 0;
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] {
    avant = TotaliserDemiJourneesBulletin(0, borne, {});
    ensuite = TotaliserDemiJourneesBulletin(borne, apres, {});
    tout = TotaliserDemiJourneesBulletin(0, apres, {});
    return true;
  }));
  EXPECT_GT(avant, 0);
  EXPECT_GT(ensuite, 0);
  EXPECT_LT(avant, tout);
  EXPECT_LT(ensuite, tout);
  EXPECT_DOUBLE_EQ(avant + ensuite, tout);
}

// A generation of a teacher's file records the teacher's assignments (each once), their grades,
// the appreciations on its services and the orientation records: not another teacher's.
TEST_F(CrochetsDomaine, ATeachersFileGenerationRecordsItsFourCounts) {
  ASSERT_TRUE(CreerClasse("3D"));
  const uint32_t classe = TableClasse().NumeroCourant();
  std::vector<uint32_t> eleves;
  for (const char* nom : {"AUBERT", "BARRE"}) {
    ASSERT_TRUE(CreerEleve(nom, "E", classe, 40000));
    eleves.push_back(TableEleve().NumeroCourant());
  }
  ASSERT_TRUE(CreerMatiere("Anglais", "ANG", 0, false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  const auto [professeur, sien] = ProfesseurEtService("FABRE", matiere, classe);
  const auto [autre, autreService] = ProfesseurEtService("GIRAUD", matiere, classe);
  ASSERT_NE(sien, 0u);
  ASSERT_NE(autreService, 0u);
  // An assignment of the service with a grade for each of the first `notes` students.
  const auto devoir = [&](uint32_t s, size_t notes, double jour) {
    const uint32_t n = NouveauDevoir(s, jour);
    if (n == 0) return false;
    for (size_t i = 0; i < notes; ++i)
      if (!CreerNoteDEleve(ReelVersNote(10 + double(i)), eleves[i], n, false)) return false;
    return true;
  };
  ASSERT_TRUE(devoir(sien, 2, 10));
  ASSERT_TRUE(devoir(sien, 1, 20));
  ASSERT_TRUE(devoir(autreService, 2, 30));
  ASSERT_TRUE(CreerAppreciation(eleves[0], classe, sien, "Assidu", 1, 0));
  ASSERT_TRUE(CreerAppreciation(eleves[1], classe, autreService, "Serieux", 1, 0));
  ASSERT_TRUE(CreerOrientationEleve(eleves[0], 1, 1, 0));

  // Made by the connected user "GES": its login is the generation's user name.
  TServicesUtilisateursRadirir utilisateurs;
  const std::string connecte = utilisateurs.DonnerCodeUtilisateurCourant();
  utilisateurs.DefinirCodeUtilisateurCourant("GES");
  EnregistrerGenerationFichierProfesseur(professeur, 1, 0, ParametresBase().DebutAnneeScolaire + 40);
  utilisateurs.DefinirCodeUtilisateurCourant(connecte);
  ASSERT_EQ(TableSuiviFichierProfesseur().Nombre(), 1u);
  const auto suivi =
      CopieArticle<TArticleSuiviFichierProfesseur>(TableSuiviFichierProfesseur(), TableSuiviFichierProfesseur().Numeros().front());
  EXPECT_EQ(+suivi.Professeur, professeur);
  uint32_t comptes[4];
  std::memcpy(comptes, reinterpret_cast<const uint8_t*>(&suivi) + offsetof(TArticleSuiviFichierProfesseur, Blocs) +
                           sizeof(TBlocSuiviFichierProfesseur),
              sizeof comptes);
  EXPECT_EQ(std::vector<uint32_t>(comptes, comptes + 4), (std::vector<uint32_t>{2, 3, 1, 1}));
  EXPECT_EQ(suivi.Blocs[1].Utilisateur.Lire(), "GES");
  EXPECT_EQ(suivi.Blocs[0].Utilisateur.Lire(), "");
  EXPECT_NE(autre, 0u);
}

// A student's group labels are those of its groups during its last class membership over the
// window, and none where it has no class; its class label at a date and over a window follow its
// memberships.
TEST_F(CrochetsDomaine, AStudentsGroupAndClassLabelsFollowItsMemberships) {
  const double S = ParametresBase().DebutAnneeScolaire;
  ASSERT_TRUE(CreerClasse("4E"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("LAMBERT", "Zoe", 0, 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, S + 10, S + 100));
  std::vector<uint32_t> groupes;
  for (const char* nom : {"G1", "G2", "G3"}) {
    ASSERT_TRUE(CreerGroupe(nom));
    groupes.push_back(TableGroupe().NumeroCourant());
  }
  ASSERT_TRUE(CreerRelationGroupeEleve(groupes[0], eleve, S + 10, S + 50));
  ASSERT_TRUE(CreerRelationGroupeEleve(groupes[1], eleve, S + 60, S + 100));
  CreerRelationGroupeEleve(groupes[2], eleve, S + 200, S + 300);  // after the class, if taken at all
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] {
    EXPECT_EQ(DonnerGroupesEleve(", ", S, S + 364), "G1, G2");
    EXPECT_EQ(DonnerGroupesEleve(", ", S + 150, S + 190), "");  // no class then
    EXPECT_EQ(DonnerGroupesEleveALaDate("/", S + 70), "G2");
    EXPECT_EQ(DonnerGroupesEleveALaDate("/", S + 250), "");
    EXPECT_EQ(DonnerNomClasseEleveALaDate(S + 50), "4E");
    EXPECT_EQ(DonnerNomClasseEleveALaDate(S + 150), "");
    EXPECT_EQ(DonnerNomDerniereClasseEleve(S, S + 364), "4E");
    EXPECT_EQ(DonnerNomDerniereClasseEleve(S + 150, S + 190), "");
    return true;
  }));
}

// The clean-up of the orientation options deletes the options no student's orientation record
// names, and only those.
TEST_F(CrochetsDomaine, TheOptionsCleanUpKeepsTheOptionsAStudentsOrientationNames) {
  ASSERT_TRUE(CreerOptionOrientation("ESSAI LIBRE", "", ""));
  const uint32_t libre = TableOptionOrientation().NumeroCourant();
  ASSERT_TRUE(CreerOptionOrientation("ESSAI CHOISIE", "", ""));
  const uint32_t choisie = TableOptionOrientation().NumeroCourant();
  ASSERT_TRUE(CreerClasse("3F"));
  ASSERT_TRUE(CreerEleve("PERRIN", "Max", TableClasse().NumeroCourant(), 40000));
  ASSERT_TRUE(CreerOrientationEleve(TableEleve().NumeroCourant(), 1, 1, 0));
  const uint32_t voeu = TableOrientationEleve().NumeroCourant();
  TArticleOrientationEleve a = CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), voeu);
  a.Option = choisie;
  ASSERT_TRUE(TableOrientationEleve().SurReference(voeu, [&a] { return ModifierOrientationEleveCourante(a); }));
  SupprimerOptionsOrientationNonUtilisees();
  EXPECT_FALSE(TableOptionOrientation().Existe(libre));
  EXPECT_TRUE(TableOptionOrientation().Existe(choisie));
}

// An internship offer is available while its places outnumber the internships that name it.
TEST_F(CrochetsDomaine, AnOfferIsAvailableWhileItsPlacesOutnumberTheInternshipsNamingIt) {
  ASSERT_TRUE(CreerEntreprise("Garage Petit"));
  const uint32_t entreprise = TableEntreprise().NumeroCourant();
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("Ouvrier"));
  const uint32_t type = TableTypeDeStage().NumeroCourant();
  ASSERT_TRUE(CreerOffreDeStage(entreprise, type, 0));
  const uint32_t offre = TableOffreDeStage().NumeroCourant();
  ASSERT_TRUE(CreerSessionDeStage("Mai"));
  const uint32_t session = TableSessionDeStage().NumeroCourant();
  ASSERT_TRUE(CreerClasse("3H"));
  std::vector<uint32_t> stages;
  for (const char* nom : {"ROUSSEL", "SCHMITT"}) {
    ASSERT_TRUE(CreerEleve(nom, "S", TableClasse().NumeroCourant(), 40000));
    ASSERT_TRUE(CreerStage(session, TableEleve().NumeroCourant()));
    stages.push_back(TableStage().NumeroCourant());
    ASSERT_TRUE(ModifierReferenceStage(ChampStage::NumeroOffreDeStage, offre));
  }
  const struct {
    int32_t Places;
    bool Disponible;
  } CAS[] = {{2, false}, {1, false}, {3, true}, {0, false}};
  for (const auto& c : CAS) {
    ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [&] { return ModifierNombreOffreDeStage(c.Places); }));
    EXPECT_EQ(EstOffreDeStageDisponibleDeReference(offre), c.Disponible) << c.Places;
    EXPECT_EQ(ExisteOffreDeStageDisponibleDuTypeDeStage(type), c.Disponible) << c.Places;
  }
  // Without its internships, an offer of 1 place is available again; of 0 places, never.
  for (uint32_t stage : stages) ASSERT_TRUE(TableStage().SurReference(stage, [] { return SupprimerStage(), true; }));
  ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [] { return ModifierNombreOffreDeStage(1); }));
  EXPECT_TRUE(EstOffreDeStageDisponibleDeReference(offre));
  ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [] { return ModifierNombreOffreDeStage(0); }));
  EXPECT_FALSE(EstOffreDeStageDisponibleDeReference(offre));
  EXPECT_FALSE(EstOffreDeStageDisponibleDeReference(0));
}

// A teacher logs in without restriction when it is first or second principal teacher of a class
// at that moment; another teacher, and the administration, never do.
TEST_F(CrochetsDomaine, ATeacherWorksWithoutRestrictionWhenItLogsInAsAPrincipalTeacher) {
  ASSERT_TRUE(CreerClasse("4P"));
  const uint32_t classe = TableClasse().NumeroCourant();
  const uint32_t premier = NouveauProfesseur("FAURE"), second = NouveauProfesseur("HENRY"), autre = NouveauProfesseur("JOLY");
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierPremierProfesseurPrincipalClasse(premier); }));
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierSecondProfesseurPrincipalClasse(second); }));
  const struct {
    uint32_t Professeur;
    bool SansRestriction;
  } CAS[] = {{premier, true}, {second, true}, {autre, false}, {0, false}};
  for (const auto& c : CAS) {
    AppliquerProfesseurSession(c.Professeur == 0 ? 0 : int32_t(TableProfesseur().DonnerIdent(c.Professeur)));
    EXPECT_EQ(EstProfesseurConnecteSansRestriction(), c.SansRestriction) << c.Professeur;
    if (c.Professeur != 0) {
      EXPECT_EQ(DonnerDroit04OuSansRestrictionProfesseur(c.Professeur), c.SansRestriction ? 1 : 0) << c.Professeur;
    }
  }
  // The flag is the login's: a teacher made principal afterwards has it at its next login.
  AppliquerProfesseurSession(int32_t(TableProfesseur().DonnerIdent(autre)));
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierSecondProfesseurPrincipalClasse(autre); }));
  EXPECT_FALSE(EstProfesseurConnecteSansRestriction());
  AppliquerProfesseurSession(int32_t(TableProfesseur().DonnerIdent(autre)));
  EXPECT_TRUE(EstProfesseurConnecteSansRestriction());
  AppliquerProfesseurSession(0);
}

// An exemption filed in a dossier leaves it when it is deleted; the dossier and its other
// elements stay. A student's deletion takes its exemptions.
TEST_F(CrochetsDomaine, ADeletedExemptionLeavesTheDossiersThatFiledIt) {
  ASSERT_TRUE(CreerClasse("5F"));
  ASSERT_TRUE(CreerEleve("MOREL", "Lea", TableClasse().NumeroCourant(), 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Education physique", "EPS", 0, false, 0));
  const uint32_t eps = TableMatiere().NumeroCourant();
  const double debut = ParametresBase().DebutAnneeScolaire;
  ASSERT_TRUE(CreerDispense(eleve, eps, "", debut + 10, debut + 20));
  const uint32_t dispense = TableDispense().NumeroCourant();
  ASSERT_TRUE(CreerDispense(eleve, eps, "", debut + 30, debut + 40));
  const uint32_t gardee = TableDispense().NumeroCourant();
  ASSERT_GT(TableObjetDossier().Nombre(), 0u);
  TArticleDossier d;
  InitialiserArticleDossier(d);
  d.NumeroEleve = eleve;
  d.NumeroObjetDossier = TableObjetDossier().Numeros().front();
  d.DateDossier = debut + 12;
  ASSERT_TRUE(TableDossier().Creer(OctetsArticle(d)));
  const uint32_t dossier = TableDossier().NumeroCourant();
  for (uint32_t numero : {dispense, gardee}) {
    TArticleElementDossier e{};
    e.NumeroDossier = dossier;
    e.GenreElement = GED_Dispense;
    e.NumeroElement = numero;
    ASSERT_TRUE(TableElementDossier().Creer(OctetsArticle(e)));
  }
  ASSERT_TRUE(SupprimerDispenseNumero(dispense));
  EXPECT_FALSE(EstElementDansUnDossier(GED_Dispense, dispense));
  EXPECT_TRUE(EstElementDansUnDossier(GED_Dispense, gardee));
  EXPECT_TRUE(TableDossier().Existe(dossier));
  EXPECT_EQ(DonnerElementsDossier(dossier).size(), 1u);
  ASSERT_TRUE(TableEleve().SurReference(eleve, [] { return SupprimerEleve(), true; }));
  EXPECT_EQ(DonnerNombreDispenses(), 0u);
  EXPECT_EQ(TableElementDossier().Nombre(), 0u);
}

// A student's school-life events over a range: each kind of record sets its own flag when its
// day lies in the range (both ends included), an exclusion is not also a punishment, and another
// student's records or an unknown student give nothing.
TEST_F(CrochetsDomaine, AStudentsEventsOverARangeFlagEachKindOfRecordOnItsDays) {
  ASSERT_TRUE(CreerClasse("4C"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("MOREL", "Ana", classe, 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerEleve("SIMON", "Leo", classe, 40000));
  const uint32_t autre = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Musique", "MUS", 0, false, 0));
  const uint32_t service = ProfesseurEtService("LEROY", TableMatiere().NumeroCourant(), classe).second;
  ASSERT_NE(service, 0u);
  // One record of each kind, each on the Monday of its own week.
  const TDateTime lundi = DebutPremiereSemaine() + 7 * 4;
  const TDateTime jourAbsence = lundi, jourNote = lundi + 7, jourPunition = lundi + 14, jourSanction = lundi + 21,
                  jourExclusion = lundi + 28;
  ASSERT_TRUE(CreerAbsenceEleve(eleve, uint32_t(DonnerPlaceDeDate(jourAbsence)) + 1,
                                uint32_t(DonnerPlaceDeDate(jourAbsence)) + 2, 0, 0));
  const uint32_t devoir = NouveauDevoir(service, jourNote - ParametresBase().DebutAnneeScolaire);
  ASSERT_NE(devoir, 0u);
  ASSERT_TRUE(CreerNoteDEleve(ReelVersNote(14), eleve, devoir, false));
  TArticlePunition punition{};
  punition.NumeroEleve = eleve;
  punition.NumeroNaturePunition = DonnerNaturePunitionDuGenre(GNP_Retenue);
  punition.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
  punition.DateDemande = jourPunition;
  ASSERT_NE(punition.NumeroNaturePunition, 0u);
  ASSERT_TRUE(CreerPunition(punition, false, 0));
  TArticlePunition exclusion = punition;
  exclusion.NumeroNaturePunition = DonnerNaturePunitionExclusionCours();
  exclusion.DateDemande = jourExclusion;
  exclusion.PlaceExclusion = DonnerPlaceDeDate(jourExclusion) + 1;
  ASSERT_NE(exclusion.NumeroNaturePunition, 0u);
  ASSERT_TRUE(CreerPunition(exclusion, false, 0));
  TArticleSanction sanction;
  InitialiserArticleSanction(sanction);
  sanction.NumeroEleve = eleve;
  sanction.DateSanction = jourSanction;
  ASSERT_TRUE(CreerSanction(sanction));

  const struct {
    uint32_t Eleve;
    TDateTime Debut, Fin;
    uint32_t Evenements;
  } CAS[] = {
      {eleve, jourAbsence, jourAbsence, 1},
      {eleve, jourNote, jourNote, 2},
      {eleve, jourPunition, jourPunition, 4},
      {eleve, jourSanction, jourSanction, 8},
      {eleve, jourExclusion, jourExclusion, 16},
      {eleve, jourAbsence - 3, jourNote, 1 | 2},             // both ends inside the range
      {eleve, jourNote + 1, jourSanction - 1, 4},            // the days between leave the grade and the sanction out
      {eleve, jourAbsence - 7, jourExclusion + 7, 1 | 2 | 4 | 8 | 16},
      {eleve, lundi - 14, lundi - 1, 0},                     // before any record
      {autre, jourAbsence - 7, jourExclusion + 7, 0},        // another student's range holds nothing of its own
      {0, jourAbsence - 7, jourExclusion + 7, 0},            // no student
  };
  for (const auto& c : CAS) {
    EXPECT_EQ(DonnerEvenementsEleveEntreDates(c.Eleve, c.Debut, c.Fin), c.Evenements)
        << c.Eleve << " " << c.Debut - lundi << ".." << c.Fin - lundi;
    // The students' own question (the screens that change dates, the deletion proposals).
    EXPECT_EQ(ServicesEleve().DonneesEleveEntreDates(c.Eleve, c.Debut, c.Fin, true), c.Evenements) << c.Eleve;
  }
  // The student table stays on its current record.
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), autre));
  EXPECT_EQ(DonnerEvenementsEleveEntreDates(eleve, jourAbsence, jourExclusion), 31u);
  EXPECT_EQ(TableEleve().NumeroCourant(), autre);
  // Over the current student: the other one has nothing this year and may be deleted; the first
  // one has every kind.
  EXPECT_EQ(DonnerDonneesEleveEntreDates(jourAbsence - 7, jourExclusion + 7), 0u);
  uint32_t drapeaux = 99;
  EXPECT_FALSE(EleveADesDonneesDeLAnnee(&drapeaux));
  EXPECT_EQ(drapeaux, 0u);
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  EXPECT_EQ(DonnerDonneesEleveEntreDates(jourAbsence - 7, jourExclusion + 7), 31u);
  EXPECT_EQ(DonnerDonneesEleveEntreDates(jourNote, jourNote), 2u);
  EXPECT_TRUE(EleveADesDonneesDeLAnnee());
  EXPECT_TRUE(EleveADesDonneesDeLAnnee(&drapeaux));
  EXPECT_EQ(drapeaux, 31u);
}

}  // namespace
}  // namespace korvale
