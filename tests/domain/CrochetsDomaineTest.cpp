// What the domain's units answer one another through hooks, over the whole domain started as the
// program starts it.
#include <gtest/gtest.h>

#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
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

}  // namespace
}  // namespace korvale
